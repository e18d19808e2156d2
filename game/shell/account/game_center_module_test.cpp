/*
 * Runs the session module against a scripted game server on a local port and a local account
 * centre, and checks what it sends, what it shows and which state it ends in. The fixture replaces
 * the entries of SessionServices: each dialog, tip or waiting call adds a line to `shown`, and the
 * dialog buttons are kept so that a test presses them by calling okAction or cancelAction. LogIn
 * takes a test to the point where the game server has received CSLogin. From there the test sends
 * server messages or closes the server, and pumps until the expected effect appears.
 */
#include "game/shell/account/game_center_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>

#include "engine/device.h"
#include "engine/location.h"
#include "framework/app/application_mgr.h"
#include "framework/core/local_http_server.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/account/session_services.h"
#include "game/shell/account/testing/session_fixture.h"
#include "game/shell/core/network_utils.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/link/time_manager.h"
#include "protocol/core/system.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::ScriptedGameServer;

// The session against a scripted game server and an account centre whose "role" reply the test sets.
class GameCenterModuleTest : public testing::SessionTest {
 protected:
  // The handlers capture `this` and run on the HTTP server's threads while the test runs on its
  // own, so they lock m_mutex before they touch the reply or the recorded bodies.
  GameCenterModuleTest()
      : centre([this](httplib::Server& s) {
          s.Post("/role", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(m_mutex);
            roleRequests.push_back(request.body);
            response.set_content(roleReply, "application/json");
          });
          s.Post("/Match/updateFightVal",
                 [this](const httplib::Request& request, httplib::Response& response) {
                   std::lock_guard lock(m_mutex);
                   matchRequests.push_back(request.body);
                   response.set_content("{}", "application/json");
                 });
        }) {
    // Must come before setCenterURL, because UsePlatform replaces the centre URL with the
    // platform's own and checks new URLs by that platform's rules.
    PlatformModel::Instance().UsePlatform(0);
    engine::DeviceFacts device = engine::Device::Facts();
    device.deviceName = "Pad";
    device.operatingSystem = "Linux 6";
    engine::Device::Set(device);
    EXPECT_TRUE(PlatformModel::Instance().setCenterURL(centre.Url("/")));
    // Latitude comes first here, but the role request sends the longitude first: "116.4,39.9".
    engine::LocationService::SetFix({39.9f, 116.4f, 0});

    SessionServices& services = SessionServices::Get();
    // Everything the player would see goes into one list, so a test can check the order as well as
    // the content.
    services.showWait = [this](bool visible) { shown.push_back(visible ? "wait" : "unwait"); };
    services.showTips = [this](int sn) { shown.push_back("tip " + std::to_string(sn)); };
    // Only the first parameter is recorded: sn 34 with an error name becomes "dialog 34
    // ERROR_RPC_PEER_DISCONNECTED".
    services.showMsgDialog = [this](int sn, SessionServices::Action ok, SessionServices::Action cancel,
                                    std::vector<std::string> pars) {
      shown.push_back("dialog " + std::to_string(sn) + (pars.empty() ? "" : " " + pars[0]));
      okAction = std::move(ok);
      cancelAction = std::move(cancel);
    };
    // This kind of dialog has one button, so cancelAction keeps whatever an earlier dialog left in
    // it.
    services.showDialog = [this](std::string title, std::string message, std::string ok,
                                 SessionServices::Action f) {
      shown.push_back("dialog " + title + "/" + message + "/" + ok);
      okAction = std::move(f);
    };
    // Makes message numbers visible in the expected text: a title taken from message 14004 reads
    // "msg14004".
    services.sysMsg = [](int sn) { return "msg" + std::to_string(sn); };
    services.openURL = [this](const std::string& url) { opened.push_back(url); };
    services.openAccountLoginPanel = [this](int arg) {
      shown.push_back("account sign-in " + std::to_string(arg));
    };
    // Read at each call, so a test can switch playerData on in the middle of a login.
    services.hasHumanInfo = [this] { return playerData; };
    // The id is too large for a double to hold exactly (it would become 90071992547409936), so a
    // detour through floating point anywhere would fail the id checks.
    services.humanId = [] { return std::int64_t{90071992547409930}; };
    services.level = [this] { return playerLevel; };
    services.setPreGetRewardTime = [this](std::int32_t seconds) { rewardTime = seconds; };
    services.setCurServerInfo = [this](const retServerInfo& server) { currentServer = server; };
    services.curServerInfo = [this] { return currentServer; };
  }

  // The port is the scripted server's, so the module connects back to the test. The sn 3, db_id 4
  // and the negative bro_role_id are the values later tests compare with.
  std::string RoleReply(int port) const {
    return R"({"retcode":0,"server":{"sn":3,"connIP":"127.0.0.1","connPort":)" + std::to_string(port) +
           R"(},"role":{"gm_account_role_id":90071992547409930,"gm_account_id":11,"db_id":4,"bro_role_id":-8,
              "bro_db_id":5,"is_matching":1},"matchInfo":{"role_id":7}})";
  }
  // Holds just the two ids the request needs. The db and bro values expected in CSLogin can
  // therefore come only from the account centre's reply.
  retRoleInfo Role() const {
    retRoleInfo role;
    role.gm_account_id = 11;
    role.gm_account_role_id = 90071992547409930;
    return role;
  }
  // Logs in to `to` up to the login message.
  std::shared_ptr<pb::CSLogin> LogIn(const ScriptedGameServer& to) {
    {
      // The reply has to be in place before loginServer sends the request that it answers.
      std::lock_guard lock(m_mutex);
      roleReply = RoleReply(to.Port());
    }
    module.loginServer(Role());
    // Gives null when no CSLogin arrives, hence the ASSERT_TRUE around the calls. It looks at the
    // first CSLogin the server ever received, so use a new server for each login whose message
    // matters.
    if (!PumpUntil([&] { return !to.Frames(pb::MsgDef::CSLogin).empty(); })) return nullptr;
    return std::static_pointer_cast<pb::CSLogin>(to.Frames(pb::MsgDef::CSLogin).front().message);
  }
  // The time is in milliseconds; the reward time is expected in whole seconds, so
  // 1'700'000'000'123 gives 1'700'000'000.
  void LoginResult(ScriptedGameServer& server, int code, std::int64_t serverTime = 1'700'000'000'123) {
    auto result = std::make_shared<pb::SCLoginResult>();
    result->setResultCode(code);
    result->setServerTime(serverTime);
    server.Send(result);
  }
  // Returns a copy made under the lock, so the caller can examine it while the centre goes on
  // recording.
  std::vector<std::string> RoleRequests() {
    std::lock_guard lock(m_mutex);
    return roleRequests;
  }
  std::vector<std::string> MatchRequests() {
    std::lock_guard lock(m_mutex);
    return matchRequests;
  }
  void SetRoleReply(std::string reply) {
    std::lock_guard lock(m_mutex);
    roleReply = std::move(reply);
  }

  // Guards roleReply, roleRequests and matchRequests, the members shared with the centre's
  // handlers.
  std::mutex m_mutex;
  std::string roleReply;
  std::vector<std::string> roleRequests, matchRequests;
  // Declared after the members its handlers use, so that it is built after them and destroyed
  // before them. Moving it up would let a late request reach a destroyed mutex or string.
  Quillon::LocalHttpServer centre;
  std::vector<std::string> shown, opened;
  SessionServices::Action okAction, cancelAction;
  std::int32_t playerLevel = 1;
  std::optional<std::int32_t> rewardTime;
  std::optional<retServerInfo> currentServer;
};

TEST_F(GameCenterModuleTest, LogsInWithTheRoleRequestAndEveryFieldOfTheLoginMessage) {
  ScriptedGameServer server;
  const auto login = LogIn(server);
  ASSERT_TRUE(login);
  const PlatformModel& platform = PlatformModel::Instance();
  ASSERT_EQ(RoleRequests().size(), 1u);
  // The whole body is compared, so the order of the fields counts too. Values are percent-encoded:
  // the space in "Linux 6" becomes %20 and the comma of the location %2C.
  EXPECT_EQ(RoleRequests()[0], "MAC=" + platform.deviceUniqueIdentifier() +
                                   "&IMEI=&IDFA=&ver=0.6.0&resVer=0&deviceName=Pad&osType=Linux%206" +
                                   "&aid=11&rid=90071992547409930&location=116.4%2C39.9");
  EXPECT_EQ(login->humanId(), 90071992547409930);
  EXPECT_EQ(login->dbId(), 4);
  EXPECT_EQ(login->mac(), platform.deviceUniqueIdentifier());
  EXPECT_EQ(login->deviceType(), "Desktop");
  EXPECT_EQ(login->deviceOS(), "Linux 6");
  EXPECT_EQ(login->network_type(), "WIFI");
  EXPECT_TRUE(login->network_operatorSpecified());
  EXPECT_EQ(login->version(), "0.6.0");
  EXPECT_EQ(login->humanIdBro(), -8);
  EXPECT_EQ(login->dbIdBro(), 5);
  // The reply's role data have been merged into the stored role; Role() itself never set
  // is_matching.
  EXPECT_EQ(module.roleInfo().is_matching, 1);
  ASSERT_TRUE(module.matchInfo());
  EXPECT_EQ(module.matchInfo()->role_id, 7);
  ASSERT_TRUE(currentServer);
  EXPECT_EQ(currentServer->sn, 3);

  // Accepted with the player's data: the clock, the level-1 reward time and the next phase.
  playerData = true;
  // playerData has to be true before the result is handled. Code 0 without the player's data ends
  // in dialog 18 instead, as the next test shows.
  LoginResult(server, 0);
  ASSERT_TRUE(PumpUntil([&] { return GameManager::Instance().gamePhase() != GamePhase::StartUp; }));
  EXPECT_EQ(rewardTime, 1'700'000'000);
  EXPECT_FALSE(module.isExit());
  // Success adds nothing to the list: no dialog, no tip, and no end of the waiting indicator at
  // this point.
  EXPECT_THAT(shown, ElementsAre("wait"));
}

TEST_F(GameCenterModuleTest, EachLoginResultHasItsDialogOrTip) {
  struct Row {
    int code;
    bool playerData;
    const char* shown;
    bool disconnects;
  };
  // Code 0 without player data is the one row that keeps the connection. It comes last, after rows
  // that left isExit true, so it also shows that the flag does not carry over into a new login.
  for (const Row row :
       {Row{42, false, "dialog 42", true}, Row{43, false, "dialog 43", true},
        Row{45, false, "dialog 45", true}, Row{7, false, "tip 7", true}, Row{0, false, "dialog 18", false}}) {
    SCOPED_TRACE(row.code);
    ScriptedGameServer server;
    shown.clear();
    playerData = row.playerData;
    ASSERT_TRUE(LogIn(server));
    LoginResult(server, row.code);
    // The first entry is the "wait" of loginServer, the second the answer to the result code.
    ASSERT_TRUE(PumpUntil([&] { return shown.size() == 2; }));
    EXPECT_EQ(shown[1], row.shown);
    EXPECT_EQ(module.isExit(), row.disconnects);
    EXPECT_EQ(api->Active(), !row.disconnects);
    EXPECT_EQ(GameManager::Instance().gamePhase(), GamePhase::StartUp);
    // The other button of dialog 42 leads to the account sign-in, with argument 1.
    if (row.code == 42) {
      cancelAction();
      EXPECT_EQ(shown.back(), "account sign-in 1");
    }
    // The row with code 0 is still connected here. Closing from the client's side keeps the end of
    // `server` from looking like a lost connection in the next row.
    api->Disconnect();
  }
}

TEST_F(GameCenterModuleTest, AccountCentreRefusalsShowTheirDialogs) {
  struct Row {
    std::string reply;
    const char* shown;
    const char* opens;  // the browser, after the button
  };
  // The four tip rows are a reply that is not JSON, a plain refusal code, a port above 65535 and a
  // reply without a server. For 5206 the desc may be a JSON object of languages or plain text; its
  // three languages hold the same word, so the row passes whichever one is in use. For 5215 the
  // browser opens for the https address but not for the file address.
  for (const Row& row :
       {Row{"ERROR-not-json", "tip 14001", ""}, Row{R"({"retcode":5201})", "tip 14001", ""},
        Row{R"({"retcode":0,"server":{"connIP":"127.0.0.1","connPort":70000}})", "tip 14001", ""},
        Row{R"({"retcode":0,"role":{}})", "tip 14001", ""},
        Row{R"({"retcode":5206,"desc":"{\"zhCN\":\"Closed\",\"zhTW\":\"Closed\",\"enUS\":\"Closed\"}"})",
            "dialog msg14004/Closed/msg28", ""},
        Row{R"({"retcode":5206,"desc":"Back soon"})", "dialog msg14004/Back soon/msg28", ""},
        Row{R"({"retcode":5215,"desc":"Update","updateURL":"https://example.invalid/get"})",
            "dialog UI_GAME_CENTER_1/Update/UI_GAME_CENTER_2", "https://example.invalid/get"},
        Row{R"({"retcode":5215,"desc":"Update","updateURL":"file:///bin/sh"})",
            "dialog UI_GAME_CENTER_1/Update/UI_GAME_CENTER_2", ""},
        Row{R"({"retcode":5216})", "dialog UI_GAME_CENTER_1/UI_GAME_CENTER_3/UI_GAME_CENTER_2", ""}}) {
    SCOPED_TRACE(row.reply);
    shown.clear();
    opened.clear();
    // The tip rows set no button, so without this the press below would repeat the action of an
    // earlier row.
    okAction = nullptr;
    SetRoleReply(row.reply);
    module.loginServer(Role());
    ASSERT_TRUE(PumpUntil([&] { return shown.size() == 3; }));
    EXPECT_THAT(shown, ElementsAre("wait", "unwait", row.shown));
    if (okAction) okAction();
    EXPECT_EQ(opened.empty() ? "" : opened[0], std::string(row.opens));
  }
  EXPECT_TRUE(Relogged());  // the button of 5216 runs the update check again
}

// First half: a kick closes the connection at once, but the login starts again only when the
// dialog is confirmed. Second half: the same SCLogout message means a login on another server
// during a switch, and a relogin otherwise.
TEST_F(GameCenterModuleTest, KickAndServerLogoutDisconnectAndLogInAgain) {
  ScriptedGameServer server;
  ASSERT_TRUE(LogIn(server));
  auto kick = std::make_shared<pb::SCHumanKick>();
  kick->setReason(36);
  server.Send(kick);
  ASSERT_TRUE(PumpUntil([&] { return shown.size() == 2; }));
  EXPECT_EQ(shown[1], "dialog 36");
  EXPECT_TRUE(module.isExit());
  EXPECT_FALSE(api->Active());
  EXPECT_TRUE(log().Contains(Quillon::LogLevel::Error, "收到被踢消息：36"));
  // isExit was set before the disconnect, which is what keeps it quiet.
  EXPECT_TRUE(disconnects.empty());  // the client's own disconnect raises nothing
  EXPECT_FALSE(Relogged());
  okAction();
  EXPECT_TRUE(Relogged());

  // A logout answer during a server switch logs in again with the stored role.
  ScriptedGameServer next;
  // The relogin of the first half must not count below, where Relogged is expected to be false
  // after the switch.
  log().Clear();
  ASSERT_TRUE(LogIn(next));
  module.SwitchServer(3);  // the current server: nothing
  EXPECT_TRUE(next.Frames(pb::MsgDef::CSLogout).empty());
  // Server 4 differs from the sn 3 of the role reply, so the switch begins with a logout, and the
  // new login waits for its answer.
  module.SwitchServer(4);
  ASSERT_TRUE(PumpUntil([&] { return !next.Frames(pb::MsgDef::CSLogout).empty(); }));
  const auto requestsBefore = RoleRequests().size();
  auto logout = std::make_shared<pb::SCLogout>();
  next.Send(logout);
  // One CSLogin came from LogIn, the second from the switch.
  ASSERT_TRUE(PumpUntil([&] { return next.Frames(pb::MsgDef::CSLogin).size() == 2; }));
  EXPECT_EQ(RoleRequests().size(), requestsBefore + 1);
  EXPECT_FALSE(Relogged());
  // The switch is used up by the first answer, so the same message now takes the ordinary path to
  // a relogin.
  next.Send(logout);
  ASSERT_TRUE(PumpUntil([&] { return Relogged(); }));
}

TEST_F(GameCenterModuleTest, PauseAndResumeReconnectAndResendOnlyOnceLoggedIn) {
  std::vector<bool> pauses;
  int reconnected = 0;
  // Declared after the variables the listeners capture, so the listeners are removed before those
  // variables go.
  engine::ScopedConnection events[2] = {
      Messenger::AddListener(GameEvent::GameCenter_Pause,
                             MessengerCallback<bool>::Bind(this, [&](bool p) { pauses.push_back(p); })),
      Messenger::AddListener(GameEvent::GameCenter_IsReconnected,
                             MessengerCallback<>::Bind(this, [&] { ++reconnected; }))};
  ScriptedGameServer server;
  ASSERT_TRUE(LogIn(server));
  // Before the player's data only the state is recorded.
  module.onApplicationPaused(true);
  module.onApplicationPaused(false);
  EXPECT_THAT(pauses, IsEmpty());

  playerData = true;
  // From here the module counts as logged in, and the same calls now send messages and raise
  // events.
  module.setIsLogined(true);
  module.onApplicationPaused(true);
  module.onApplicationPaused(true);  // a second pause does nothing
  ASSERT_TRUE(PumpUntil([&] { return !server.Frames(pb::MsgDef::CSLogout).empty(); }));
  const auto home = std::static_pointer_cast<pb::CSLogout>(server.Frames(pb::MsgDef::CSLogout)[0].message);
  EXPECT_EQ(home->type(), pb::ELogout::LogoutHome);

  module.onApplicationPaused(false);
  // Checked before any pumping: the flag goes up with the resume itself and falls once the
  // reconnect is accepted.
  EXPECT_TRUE(module.isInReconnecting());
  ASSERT_TRUE(PumpUntil([&] { return reconnected == 1; }));
  const auto frames = server.Frames(pb::MsgDef::CSReconnect);
  ASSERT_EQ(frames.size(), 1u);
  const auto reconnect = std::static_pointer_cast<pb::CSReconnect>(frames[0].message);
  EXPECT_EQ(reconnect->humanId(), 90071992547409930);
  EXPECT_EQ(reconnect->mac(), PlatformModel::Instance().deviceUniqueIdentifier());
  // The login used connection 1. A 2 proves that the resume opened a fresh connection instead of
  // writing to the old one.
  EXPECT_EQ(frames[0].connection, 2);
  EXPECT_FALSE(module.isInReconnecting());
  EXPECT_THAT(pauses, ElementsAre(true, false));
  EXPECT_EQ(shown.back(), "unwait");
}

TEST_F(GameCenterModuleTest, TheConnectionLostDialogRetriesOrLogsInAgain) {
  ScriptedGameServer server;
  ASSERT_TRUE(LogIn(server));
  playerData = true;
  // The server ends the connection, so isExit is false and the disconnect raises the dialog.
  server.Close();
  ASSERT_TRUE(
      PumpUntil([&] { return !shown.empty() && shown.back() == "dialog 34 ERROR_RPC_PEER_DISCONNECTED"; }));
  // A lost connection sets the same flag as a real pause; both the retry and the relogin must
  // clear it.
  EXPECT_TRUE(module.isApplicationPaused());
  okAction();  // retry: a fresh connection and the reconnect
  ASSERT_TRUE(PumpUntil([&] { return !server.Frames(pb::MsgDef::CSReconnect).empty(); }));
  EXPECT_FALSE(module.isApplicationPaused());

  server.Close();
  ASSERT_TRUE(PumpUntil([&] { return shown.back() == "dialog 34 ERROR_RPC_PEER_DISCONNECTED"; }));
  cancelAction();
  EXPECT_TRUE(Relogged());
  EXPECT_FALSE(module.isApplicationPaused());
}

TEST_F(GameCenterModuleTest, ExitGameLogsOutOrWithoutAConnectionLogsInAgainAtOnce) {
  ScriptedGameServer server;
  ASSERT_TRUE(LogIn(server));
  module.ChangeRole();
  EXPECT_EQ(shown.back(), "dialog 225");
  okAction();
  EXPECT_TRUE(module.isChangeRole());
  EXPECT_TRUE(module.isExit());
  ASSERT_TRUE(PumpUntil([&] { return !server.Frames(pb::MsgDef::CSLogout).empty(); }));
  // With a live connection the relogin waits for the server's SCLogout, which this script never
  // sends.
  EXPECT_FALSE(Relogged());
  // Now no answer could arrive, so ExitGame has to log in again directly.
  api->Disconnect();
  module.ExitGame();
  EXPECT_TRUE(Relogged());
}

TEST_F(GameCenterModuleTest, MatchDataGoOnlyForAMatchingRoleWhosePartnerHasANegativeId) {
  ScriptedGameServer server;
  ASSERT_TRUE(LogIn(server));  // the role reply has is_matching 1
  SessionServices::Get().combat = [] { return 4321; };
  // No partner, id 0 and a positive id: none of them may send match data.
  for (const std::optional<std::int64_t> bro :
       {std::optional<std::int64_t>(), std::optional<std::int64_t>(0), std::optional<std::int64_t>(8)}) {
    SessionServices::Get().broHumanId = [bro] { return bro; };
    module.UpdateMatchData();
  }
  // Read without pumping, so a request started by the loop would still be pending here.
  EXPECT_EQ(NetWorkUtils::Pending(), 0u);
  SessionServices::Get().broHumanId = [] { return std::optional<std::int64_t>(-8); };
  module.UpdateMatchData();
  ASSERT_TRUE(PumpUntil([&] { return NetWorkUtils::Pending() == 0; }));
  // Exactly one body, with the player's own id and not the partner's -8.
  EXPECT_THAT(MatchRequests(), ElementsAre("rid=90071992547409930&fight_val=4321"));
}

}  // namespace
}  // namespace game

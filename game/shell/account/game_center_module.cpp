/*
 * Takes a player from a chosen role into a running game session and back out of it. loginServer
 * asks the account centre for a game server, onGetServerInfo connects to it, onConnectServer
 * queues the login packet, and the SCLoginResult handler moves the game on or reports a refusal.
 * Pausing and resuming the application follow a second path, through onApplicationPaused and
 * OnReconnected to the SCReconnectResult handler. Both paths keep their connect subscription in
 * m_connectOutcome, and flags such as m_isInSwitch and m_isInReconnecting tell the message
 * handlers which flow a reply belongs to. Dialogs, tips and player data are reached through the
 * hooks in SessionServices.
 */
#include "game/shell/account/game_center_module.h"

#include <cctype>
#include <charconv>

#include "engine/device.h"
#include "engine/hook_call.h"
#include "engine/location.h"
#include "framework/app/application_mgr.h"
#include "framework/l10n/localization.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/account/session_services.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/game_manager.h"
#include "game/shell/core/network_utils.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/text/common_utils.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/system.msg.h"
#include "protocol/core/transport.msg.h"
#include "protocol/msg_def.h"

namespace game {

using engine::AskHook;
using engine::RunHook;

namespace {

void ShowWait(bool visible) { RunHook(SessionServices::Get().showWait, visible); }

void ReLogin() { GameManager::Instance().ReLogin(); }

bool IsWebAddress(std::string_view url) {
  const auto startsWith = [url](std::string_view prefix) {
    if (url.size() <= prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      // std::tolower is undefined for negative values other than EOF, so a char above 127 has to
      // go through unsigned char first.
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    }
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

// Platforms without a case of their own are reported as Desktop, so a further handheld platform
// needs one here.
std::string DeviceTypeName(engine::RuntimePlatform platform) {
  switch (platform) {
    case engine::RuntimePlatform::Android:
    case engine::RuntimePlatform::IPhonePlayer:
      return "Handheld";
    default:
      return "Desktop";
  }
}

// The languages the login message knows; another locale reads the English texts, so it asks for enUS.
pb::ELanguage LoginLanguage() {
  const std::string locale = Quillon::Localization::GetLocaleName();
  if (locale == "zhCN") return pb::ELanguage::zhCN;
  if (locale == "zhTW") return pb::ELanguage::zhTW;
  return pb::ELanguage::enUS;
}

// The shortest decimal text that reads back as the same float, culture-invariant ("116.4", "-0.5").
std::string Decimal(float value) {
  char text[32];
  // std::to_chars writes no terminating zero, which is why the string is built from the range up
  // to end.
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : "0";
}

template <class T>
std::shared_ptr<T> As(const MsgHandler::Message& message) {
  return MsgHandler::As<T>(message);
}

}  // namespace

void GameCenterModule::Init() {
  BaseModule::Init();
  m_isInReconnecting = false;
}

void GameCenterModule::DeInit() {
  BaseModule::DeInit();
  // These callbacks capture this module, so they are cut when it shuts down; a pause event would
  // otherwise still run onApplicationPaused.
  m_connectOutcome.Disconnect();
  for (auto& connection : m_pauseEvents) connection.Disconnect();
}

// Leaves m_isInSwitch and m_roleInfo alone; the SCLogout handler needs both to log the role in
// again during a server switch.
void GameCenterModule::Reset() {
  BaseModule::Reset();
  m_isLogined = false;
  m_isInReconnecting = false;
}

// Goes further than Reset: it also cuts the subscriptions and forgets the role, the match data and
// a switch in progress.
void GameCenterModule::ResetSingleton() {
  BaseModule::ResetSingleton();
  m_connectOutcome.Disconnect();
  for (auto& connection : m_pauseEvents) connection.Disconnect();
  m_isApplicationPaused = m_isExit = m_isLogined = m_isChangeRole = false;
  m_isInReconnecting = m_isInSwitch = false;
  m_roleInfo = {};
  m_matchInfo.reset();
}

// Each hook looks the module up when it is called, not when it is installed, so filling them does
// not need an instance yet.
void GameCenterModule::FillConnectSession() {
  ConnectSession& session = ConnectSession::Get();
  session.isApplicationPaused = [] { return Instance().isApplicationPaused(); };
  session.isExit = [] { return Instance().isExit(); };
  session.hasPlayerData = [] { return AskHook(SessionServices::Get().hasHumanInfo); };
  session.OnCheckRecvMsgErr = [](const std::string& errCode) { Instance().OnCheckRecvMsgErr(errCode); };
}

void GameCenterModule::RegMsgAndEvents() {
  using Callback = MsgHandler::Callback;
  EventHandler& handler = EHandler();
  handler.RegMsg(pb::MsgDef::SCStageSwitch, Callback::Bind(this, [](const MsgHandler::Message&) {}));
  handler.RegMsg(pb::MsgDef::SCHumanKick, Callback::Bind(this, [this](const MsgHandler::Message& m) {
                   const std::int32_t reason = As<pb::SCHumanKick>(m)->reason();
                   GameLog::Dev().Error("收到被踢消息：{0}", reason);
                   // The relogin waits as an action of the dialog, while the connection is closed
                   // at once below.
                   RunHook(SessionServices::Get().showMsgDialog, reason, &ReLogin, nullptr,
                           std::vector<std::string>{});
                   Disconnect();
                 }));
  handler.RegMsg(pb::MsgDef::SCMsgACK, Callback::Bind(this, [](const MsgHandler::Message& m) {
                   const auto ack = As<pb::SCMsgACK>(m);
                   if (ConnectAPI* api = ConnectAPI::Instance())
                     api->RemoveCachedMsg(ack->msgSeqCS(), ack->msgIdCS());
                 }));
  handler.RegMsg(pb::MsgDef::SCTimeoutMsg, Callback::Bind(this, [](const MsgHandler::Message& m) {
                   const std::int32_t msgId = As<pb::SCTimeoutMsg>(m)->msgId();
                   if (msgId != 0) GameLog::Dev().Error("请求超时:{0}", msgId);
                 }));
  // Without an application manager there are no pause events to subscribe to, and the module's
  // only other route into onApplicationPaused is OnCheckRecvMsgErr.
  if (Quillon::ApplicationMgr* application = Quillon::ApplicationMgr::Get()) {
    m_pauseEvents[0] =
        application->Paused.Add(engine::Callback<void()>::Bind(this, [this] { onApplicationPaused(true); }));
    m_pauseEvents[1] = application->Unpaused.Add(
        engine::Callback<void()>::Bind(this, [this] { onApplicationPaused(false); }));
  }
  // Every non-zero code ends in Disconnect; what differs is how the player is told. Code 42 opens
  // a dialog that can lead to the account login panel, 43 to 45 a dialog without actions, and
  // another code, such as 7, a tip. With code 0 the connection stays open and the player data
  // decides: it must have arrived before this message, or dialog 18 appears instead of the next
  // phase.
  handler.RegMsg(
      pb::MsgDef::SCLoginResult, Callback::Bind(this, [this](const MsgHandler::Message& m) {
        const auto result = As<pb::SCLoginResult>(m);
        SessionServices& services = SessionServices::Get();
        const std::int32_t code = result->resultCode();
        if (code == 42) {
          RunHook(
              services.showMsgDialog, 42, [] { ShowWait(false); },
              [] { RunHook(SessionServices::Get().openAccountLoginPanel, 1); }, std::vector<std::string>{});
          Disconnect();
        } else if (code >= 43 && code <= 45) {
          RunHook(services.showMsgDialog, code, nullptr, nullptr, std::vector<std::string>{});
          Disconnect();
        } else if (code != 0) {
          RunHook(services.showTips, code);
          Disconnect();
        } else if (AskHook(services.hasHumanInfo)) {
          TimeManager::Instance().SetServerTime(result->serverTime());
          // The division has to come before the narrowing: 1700000000000 does not fit in 32 bits,
          // but 1700000000 does.
          if (AskHook(services.level) == 1)
            RunHook(services.setPreGetRewardTime, static_cast<std::int32_t>(result->serverTime() / 1000));
          GameManager::Instance().GotoNextPhase();
        } else {
          RunHook(
              services.showMsgDialog, 18, [] { RunHook(SessionServices::Get().openLoginPanel); }, nullptr,
              std::vector<std::string>{});
        }
      }));
  // The server's answer to a logout. In a server switch the stored role goes through the whole
  // login again, starting with the account centre; otherwise the game returns to the login.
  handler.RegMsg(pb::MsgDef::SCLogout, Callback::Bind(this, [this](const MsgHandler::Message&) {
                   Disconnect();
                   if (m_isInSwitch) {
                     // The role is passed by value, so loginServer moves from its own copy and not
                     // from m_roleInfo into itself.
                     loginServer(m_roleInfo);
                   } else {
                     ReLogin();
                   }
                 }));
  handler.RegMsg(pb::MsgDef::SCReconnectResult, Callback::Bind(this, [this](const MsgHandler::Message& m) {
                   const auto result = As<pb::SCReconnectResult>(m);
                   if (result->resultCode() != 0) {
                     ShowWait(false);
                     RunHook(SessionServices::Get().showMsgDialog, result->resultCode(), &ReLogin, nullptr,
                             std::vector<std::string>{});
                     Disconnect();
                     return;
                   }
                   m_isExit = false;
                   // The connection gets the sequence number from the reply before listeners hear
                   // of the reconnect and may send packets of their own.
                   if (ConnectAPI* api = ConnectAPI::Instance()) api->SendBySeq(result->msgSeqCS());
                   if (m_isInReconnecting) {
                     // Cleared before the broadcast, so a listener that starts another reconnect
                     // does not have its flag wiped afterwards.
                     m_isInReconnecting = false;
                     Messenger::Broadcast(GameEvent::GameCenter_IsReconnected);
                   }
                   if (m_isLogined) ShowWait(false);
                 }));
}

// The role is stored because the later steps run in callbacks: onConnectServer builds the login
// packet from m_roleInfo. The wait display goes up here, and the failure branches further on take
// it down.
void GameCenterModule::loginServer(retRoleInfo roleInfo) {
  m_roleInfo = std::move(roleInfo);
  ShowWait(true);
  PlatformModel& platform = PlatformModel::Instance();
  const engine::DeviceFacts device = engine::Device::Facts();
  const engine::LocationInfo fix = engine::LocationService::lastData();
  // Names and values are paired by position, so a new field must go at the same place in both
  // lists. The location is sent longitude first, for example "116.4,39.9".
  NetWorkUtils::postUrl(
      platform.CenterURL() + "role",
      {"MAC", "IMEI", "IDFA", "ver", "resVer", "deviceName", "osType", "aid", "rid", "location"},
      {platform.deviceUniqueIdentifier(), std::string(), std::string(), platform.version(),
       std::int64_t{platform.resVersion()}, device.deviceName, device.operatingSystem,
       std::int64_t{m_roleInfo.gm_account_id}, std::int64_t{m_roleInfo.gm_account_role_id},
       Decimal(fix.longitude) + "," + Decimal(fix.latitude)},
      [this](const std::string& text) { onGetServerInfo(text); });
}

void GameCenterModule::onGetServerInfo(const std::string& text) {
  // ERROR is a marker for a failed request and not a reply to parse, so the error path gets no
  // record at all.
  if (text == NetWorkUtils::ERROR) {
    OnGetServerInfoErr(std::nullopt);
    return;
  }
  std::optional<retGetServer> reply = ParseRecord<retGetServer>(text);
  // The game server's address comes from outside: without a host and a port there is nothing to connect to.
  if (!reply || reply->retcode != 0 || !reply->server || reply->server->connIP.empty() ||
      reply->server->connPort < 1 || reply->server->connPort > 65535) {
    // The reply is passed on even when it is refused, because its retcode selects the message. A
    // reply with retcode 0 but port 70000 also ends here.
    OnGetServerInfoErr(reply);
    return;
  }
  SessionServices& services = SessionServices::Get();
  RunHook(services.setIsLogin, true);
  // A role in the reply replaces the one the login started with; without one the stored role
  // stays. The match data is overwritten either way.
  if (reply->role) m_roleInfo = *reply->role;
  m_matchInfo = reply->matchInfo;
  RunHook(services.friendRefreshData);
  ConnectAPI* api = ConnectAPI::Instance();
  if (!api) {
    GameLog::Dev().Error("the game connection is missing; the login of role {0} stops",
                         m_roleInfo.gm_account_role_id);
    // No connect outcome will follow, so nothing later in this login would take the wait display
    // down.
    ShowWait(false);
    return;
  }
  api->ClearCacheMsg();
  // Subscribed before Connect starts, so an outcome reported during that call is not missed.
  m_connectOutcome = api->onConnect.Add(engine::Callback<void(Quillon::NetErrors)>::Bind(
      this, [this](Quillon::NetErrors error) { onConnectServer(error); }));
  api->Connect(reply->server->connIP, reply->server->connPort);
  RunHook(services.setCurServerInfo, *reply->server);
}

// A missing reply counts as code 0. The version and maintenance branches read fields of the reply,
// so their constants must stay different from 0.
void GameCenterModule::OnGetServerInfoErr(const std::optional<retGetServer>& reply) {
  ShowWait(false);
  SessionServices& services = SessionServices::Get();
  const std::int32_t code = reply ? reply->retcode : 0;
  if (code == ServerConst::ERROR_RES_VERSION) {
    RunHook(services.showDialog, CommonUtils::GetLocString("UI_GAME_CENTER_1"),
            CommonUtils::GetLocString("UI_GAME_CENTER_3"), CommonUtils::GetLocString("UI_GAME_CENTER_2"),
            SessionServices::Action(&ReLogin));
  } else if (code == ServerConst::ERROR_VERSION) {
    // Copied because the dialog's action can run after the reply, a local of onGetServerInfo, is
    // gone.
    const std::string url = reply->updateURL;
    RunHook(services.showDialog, CommonUtils::GetLocString("UI_GAME_CENTER_1"),
            HttpLangue::GetDesc(reply->desc), CommonUtils::GetLocString("UI_GAME_CENTER_2"),
            SessionServices::Action([url] {
              // Only a web address goes to the browser; anything else from outside could start another
              // program.
              if (IsWebAddress(url)) {
                RunHook(SessionServices::Get().openURL, url);
              } else {
                GameLog::Dev().Error("the update address is not an http(s) address; it is not opened");
              }
            }));
  } else if (code == ServerConst::ERROR_MAINTAIN) {
    // An unfilled hook gives empty text, so the maintenance dialog is still requested.
    const auto sysMsg = [&services](int sn) { return services.sysMsg ? services.sysMsg(sn) : std::string(); };
    RunHook(services.showDialog, sysMsg(14004), HttpLangue::GetDesc(reply->desc), sysMsg(28),
            SessionServices::Action());
  } else {
    RunHook(services.showTips, 14001);
  }
}

void GameCenterModule::onConnectServer(Quillon::NetErrors error) {
  // One subscription serves one attempt. Left in place, it would queue a second login when a later
  // reconnect reports its outcome.
  m_connectOutcome.Disconnect();
  if (error != Quillon::NetErrors::ERROR_OK) {
    ShowWait(false);
    RunHook(SessionServices::Get().showTips, 14002);
    return;
  }
  PlatformModel& platform = PlatformModel::Instance();
  const engine::DeviceFacts device = engine::Device::Facts();
  auto login = std::make_shared<pb::CSLogin>();
  login->setHumanId(m_roleInfo.gm_account_role_id);
  login->setDbId(m_roleInfo.db_id);
  login->setMac(platform.deviceUniqueIdentifier());
  login->setDeviceType(DeviceTypeName(device.platform));
  login->setDeviceOS(device.operatingSystem);
  // With any other reachability the network type is not set.
  if (device.internetReachability == engine::NetworkReachability::ReachableViaCarrierDataNetwork) {
    login->setNetwork_type("3G/4G");
  } else if (device.internetReachability == engine::NetworkReachability::ReachableViaLocalAreaNetwork) {
    login->setNetwork_type("WIFI");
  }
  login->setNetwork_operator("");
  login->setVersion(platform.version());
  login->setResVer(platform.resVersion());
  login->setLanguage(LoginLanguage());
  login->setHumanIdBro(m_roleInfo.bro_role_id);
  login->setDbIdBro(m_roleInfo.bro_db_id);
  ConnectAPI::QueuePacket(login);
  // Disconnect raised this flag when an earlier session ended; the connection reads it through the
  // isExit hook.
  m_isExit = false;
  if (!m_isInSwitch) {
    SessionServices& services = SessionServices::Get();
    RunHook(services.chatLoadData);
    RunHook(services.chatRefreshFriendChat);
  }
  // Lowered only after the check above has used it to skip loading the chat data during a switch.
  m_isInSwitch = false;
}

void GameCenterModule::Disconnect() {
  // Raised before the connection closes, so the isExit hook already answers true if it is asked
  // during the closing.
  m_isExit = true;
  if (ConnectAPI* api = ConnectAPI::Instance()) api->Disconnect();
}

// Only queues the packet. The home type is used when the application pauses, the active type for
// leaving the game and for a server switch. What follows a logout is decided in the SCLogout
// handler.
void GameCenterModule::SendLogout(bool home) {
  auto logout = std::make_shared<pb::CSLogout>();
  logout->setType(home ? pb::ELogout::LogoutHome : pb::ELogout::LogoutActive);
  ConnectAPI::QueuePacket(logout);
}

// Asks the same question as ChangeAccount and ends in the same ExitGame; the difference is
// m_isChangeRole, which is set only when the dialog runs its first action.
void GameCenterModule::ChangeRole() {
  RunHook(
      SessionServices::Get().showMsgDialog, 225,
      [this] {
        m_isChangeRole = true;
        ExitGame();
      },
      [] {}, std::vector<std::string>{});
}

void GameCenterModule::ChangeAccount() {
  RunHook(
      SessionServices::Get().showMsgDialog, 225, [this] { ExitGame(); }, [] {}, std::vector<std::string>{});
}

// With a live connection the relogin does not happen here: the SCLogout handler closes the
// connection and calls ReLogin, provided m_isInSwitch is false.
void GameCenterModule::ExitGame() {
  m_isExit = true;
  ConnectAPI* api = ConnectAPI::Instance();
  if (api && api->Active()) {
    SendLogout(false);
  } else {
    // No server is there to answer the logout with its own, which would lead to the relogin.
    ReLogin();
  }
  // Runs in both cases and does not wait for the server to answer the logout.
  RunHook(SessionServices::Get().platformLogOut);
}

void GameCenterModule::SwitchServer(std::int32_t serverSn) {
  const std::optional<retServerInfo> current = AskHook(SessionServices::Get().curServerInfo);
  // Asking for the current server does nothing. When the current server is unknown, the switch
  // goes ahead.
  if (current && current->sn == serverSn) return;
  RunHook(SessionServices::Get().openMigratingDataPanel);
  // Must be set before SCLogout arrives, since that handler reads it to choose between a new login
  // and the relogin.
  m_isInSwitch = true;
  SendLogout(false);
}

void GameCenterModule::UpdateMatchData() {
  SessionServices& services = SessionServices::Get();
  const std::optional<std::int64_t> bro = AskHook(services.broHumanId);
  // Only a matching role whose broHumanId is present and negative is reported: -1 posts the value,
  // while 0 or 500 returns here. The reply to the post is ignored.
  if (m_roleInfo.is_matching != 1 || !bro || *bro >= 0) return;
  NetWorkUtils::postUrl(PlatformModel::Instance().CenterURL() + "Match/updateFightVal", {"rid", "fight_val"},
                        {AskHook(services.humanId), std::int64_t{AskHook(services.combat)}},
                        [](const std::string&) {});
}

void GameCenterModule::onApplicationPaused(bool isPause) {
  // Repeated reports of the same state are dropped, so one pause queues one logout and one resume
  // starts one reconnect.
  if (isPause == m_isApplicationPaused) return;
  // Recorded before the player data check, so the flag follows the application even when nobody is
  // in the game; in that case no packet and no broadcast follow.
  m_isApplicationPaused = isPause;
  if (!AskHook(SessionServices::Get().hasHumanInfo)) return;
  if (isPause) {
    SendLogout(true);
  } else {
    // Tells the SCReconnectResult handler to broadcast GameCenter_IsReconnected once the server
    // accepts.
    m_isInReconnecting = true;
    ShowWait(true);
    if (ConnectAPI* api = ConnectAPI::Instance()) {
      // As in onGetServerInfo, the subscription comes before the attempt, so an immediate outcome
      // still reaches OnReconnected.
      m_connectOutcome = api->onConnect.Add(engine::Callback<void(Quillon::NetErrors)>::Bind(
          this, [this](Quillon::NetErrors error) { OnReconnected(error); }));
      api->ReConnect();
    }
  }
  Messenger::Broadcast(GameEvent::GameCenter_Pause, isPause);
}

void GameCenterModule::OnReconnected(Quillon::NetErrors error) {
  m_connectOutcome.Disconnect();
  // The player data can disappear while the connection is being rebuilt; there is then no role to
  // reconnect.
  if (!AskHook(SessionServices::Get().hasHumanInfo)) return;
  if (error == Quillon::NetErrors::ERROR_OK) {
    auto reconnect = std::make_shared<pb::CSReconnect>();
    reconnect->setHumanId(AskHook(SessionServices::Get().humanId));
    reconnect->setMsgSeqSC(ConnectAPI::Instance() ? ConnectAPI::Instance()->lstSCSeq() : 0);
    reconnect->setMac(PlatformModel::Instance().deviceUniqueIdentifier());
    ConnectAPI::QueuePacket(reconnect);
  } else {
    OnCheckRecvMsgErr(Quillon::NetErrorsName(error));
  }
}

// Reached from the connection's hook and from a failed reconnect. It treats the error as a pause,
// so the retry can run as a resume; a retry that fails comes back here and asks again.
void GameCenterModule::OnCheckRecvMsgErr(const std::string& errCode) {
  // Without this step the onApplicationPaused(false) in the actions below would match the stored
  // state and return without reconnecting.
  onApplicationPaused(true);
  RunHook(
      SessionServices::Get().showMsgDialog, 34, [this] { onApplicationPaused(false); },
      [this] {
        // Giving up ends the connection's reconnecting state first, then starts the relogin. The
        // resume comes last; if the player data is gone by then, it only updates the pause flag.
        if (ConnectAPI* api = ConnectAPI::Instance()) api->setIsReconnecting(false);
        ReLogin();
        onApplicationPaused(false);
      },
      std::vector<std::string>{errCode});
}

}  // namespace game

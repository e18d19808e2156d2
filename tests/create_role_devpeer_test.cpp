// The role-creation screen against the local peer in one process: an account without roles creates one,
// which the peer then lists and hands to the session's role request.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <iterator>

#include "apps/client/scripted_sign_in.h"
#include "engine/ui/ui_input.h"
#include "game/config/testing/config_test.h"
#include "game/player/player_module.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/screens/create_role_panel.h"
#include "game/shell/screens/testing/screens_test.h"
#include "game/shell/text/sys_msg_manager.h"
#include "tests/composed_client.h"
#include "tests/shipped_script.h"
#include "tools/devpeer/devpeer.h"

namespace game {
namespace {

using ::testing::HasSubstr;

// Source is re-exported with public access here, so the fixture below can call Tables::Source
// without deriving from ConfigTest itself.
struct Tables : testing::ConfigTest {
  using ConfigTest::Source;
};

// Starts the peer with an account that owns no roles, which is what lets the first test expect an
// empty role list before it creates one.
devpeer::DevPeer::Options NewAccount() {
  devpeer::DevPeer::Options options;
  options.roles.newAccount = true;
  return options;
}

class CreateRoleDevPeerTest : public testing::ScreensTest {
 protected:
  CreateRoleDevPeerTest() : peer(ShippedScript(), NewAccount()) {
    EXPECT_TRUE(peer.Start());
    EXPECT_TRUE(ComposeOverFixture());  // the client as it ships
    PlatformModel::Instance().UsePlatform(2);
    // Url() reads the peer's port, so this has to stay after peer.Start().
    EXPECT_TRUE(PlatformModel::Instance().setCenterURL(Url()));
    PlayerModule::Instance().setAccountID(11);
    // The two rows belong together: the second one's skinFilter 10 matches the first one's
    // resourceSn 10. A role created from them carries skinSn 10 and icon 501, the values the first
    // test expects.
    EXPECT_TRUE(ConfCreatePlayerAppearance::ReadBytes(Tables::Source("CreatePlayerAppearance", R"([
      {"sn": 1, "type": 1, "sex": 1, "resourceSn": 10},
      {"sn": 2, "type": 3, "sex": 1, "resourceSn": 501, "skinFilter": 10}])")));
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(peer.httpPort()) + "/"; }
  // Null while the screen is not shown, so the tests wait for Opened before they use the result.
  CreateRoleCtrl* Ctrl() const {
    auto* view = Shown<CreateRolePanel>();
    return view ? static_cast<CreateRoleCtrl*>(view->ctrl()) : nullptr;
  }
  // Asks the peer over a connection of its own, past the client, so the answer shows what the peer
  // holds and not what the client remembers. Post blocks the test's thread until the reply.
  // Without a reply the result is a null json, whose size is 0.
  nlohmann::json RoleList() {
    httplib::Client client("127.0.0.1", peer.httpPort());
    const auto reply = client.Post("/server", "code=guest", "application/x-www-form-urlencoded");
    return reply ? nlohmann::json::parse(reply->body)["roleList"] : nlohmann::json();
  }

  devpeer::DevPeer peer;
};

TEST_F(CreateRoleDevPeerTest, AnAccountWithoutRolesCreatesOneAndLogsItIn) {
  ASSERT_TRUE(RoleList().empty());
  Open("CreateRolePanel", retGetAccount{});
  ASSERT_TRUE(PumpUntil([&] { return Opened("CreateRolePanel"); }));
  // The peer's areas: the first open one is chosen.
  ASSERT_TRUE(Ctrl()->selectedArea());
  EXPECT_EQ(Ctrl()->selectedArea()->name, "Local");

  CreateRolePanel* view = Shown<CreateRolePanel>();
  EXPECT_TRUE(engine::ui::UiInput::Click(view->m_enterCreateViewBtn->gameObject()));
  view->txtName->setText("Mei");
  EXPECT_TRUE(engine::ui::UiInput::Click(view->btnCreate->gameObject()));
  // The id stays 0 until the peer's answer has been taken in, so a non-zero id marks the creation
  // as done.
  ASSERT_TRUE(PumpUntil([] { return GameCenterModule::Instance().roleInfo().gm_account_role_id != 0; }));
  const retRoleInfo& created = GameCenterModule::Instance().roleInfo();
  EXPECT_EQ(created.gm_account_role_id, 2001);
  EXPECT_EQ(created.name, "Mei");
  EXPECT_EQ(created.skinSn, 10);
  EXPECT_EQ(created.icon, 501);
  EXPECT_EQ(created.area, 1);
  EXPECT_FALSE(view->btnCreate->interactable());

  // The account now owns it, and the session's role request asks for it.
  const nlohmann::json roles = RoleList();
  ASSERT_EQ(roles.size(), 1u);
  EXPECT_EQ(roles[0]["name"], "Mei");
  // The space after "role" matters: it keeps a longer path such as role/create from matching, so
  // only the role request itself counts.
  ASSERT_TRUE(
      PumpUntil([&] { return m_log.Contains(Quillon::LogLevel::Debug, "postURL:" + Url() + "role "); }));
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Debug, "rid=2001")) << m_log.Text();
  m_log.Clear();
}

TEST_F(CreateRoleDevPeerTest, ATakenNameIsRefusedAndTheButtonWorksAgain) {
  Open("CreateRolePanel", retGetAccount{});
  ASSERT_TRUE(PumpUntil([&] { return Opened("CreateRolePanel"); }));
  CreateRolePanel* view = Shown<CreateRolePanel>();
  Ctrl()->OnEnterCreateViewClick();
  view->txtName->setText("Mei");
  EXPECT_TRUE(engine::ui::UiInput::Click(view->btnCreate->gameObject()));
  ASSERT_TRUE(PumpUntil([] { return GameCenterModule::Instance().roleInfo().gm_account_role_id != 0; }));
  // Makes the client forget the role while the peer keeps it. The screen is still open with "Mei"
  // typed in, so the next press sends a name that is now taken.
  GameCenterModule::Instance().ResetSingleton();
  // A successful creation leaves the button disabled, so it has to be enabled by hand before it
  // can be pressed again.
  view->btnCreate->setInteractable(true);
  EXPECT_TRUE(engine::ui::UiInput::Click(view->btnCreate->gameObject()));
  ASSERT_TRUE(PumpUntil([&] { return view->btnCreate->interactable(); }));
  EXPECT_EQ(Tip(), SysMsgManager::Instance().GetMsg(12001));
  EXPECT_EQ(RoleList().size(), 1u);
  m_log.Clear();
}

// The scripted player against a name the account centre refuses: it presses Create a few times, each bringing
// only the refusal's tip, then gives up instead of pressing for ever.
TEST_F(CreateRoleDevPeerTest, TheScriptedPlayerGivesUpOnANameThatIsTaken) {
  // Takes the name before the screen opens, under the same account id 11 the fixture sets. This is
  // the single role still listed at the end.
  httplib::Client peerCentre("127.0.0.1", peer.httpPort());
  ASSERT_TRUE(
      peerCentre.Post("/role/create", "name=Scripted&areaId=1&aid=11", "application/x-www-form-urlencoded"));
  Open("CreateRolePanel", retGetAccount{});
  ASSERT_TRUE(PumpUntil([&] { return Opened("CreateRolePanel"); }));
  CreateRolePanel* view = Shown<CreateRolePanel>();
  client::ScriptedSignIn player;
  int creates = 0;
  // The 2000 steps only bound the loop, so a player that never gives up fails the assertion below
  // instead of hanging the test.
  for (int step = 0; step < 2000 && !player.gaveUp(); ++step) {
    // The account centre's answer comes on its own thread.
    ASSERT_TRUE(PumpUntil([&] { return view->btnCreate->interactable(); }));
    player.Step();
    Frames(6);
    // The log is cleared after every step, so one press is counted once and an earlier press is
    // not seen again.
    if (m_log.Contains(Quillon::LogLevel::Info, "scripted sign-in: CreateRolePanel.btnCreate")) ++creates;
    m_log.Clear();
  }
  ASSERT_TRUE(player.gaveUp());
  EXPECT_EQ(*player.gaveUp(),
            "the press CreateRolePanel.btnCreate changed nothing after 6 presses, the last "
            "tip was \"" +
                SysMsgManager::Instance().GetMsg(12001) + "\"");
  EXPECT_EQ(creates, client::ScriptedSignIn::kMaxAnswers + 1);
  EXPECT_EQ(RoleList().size(), 1u);
}

}  // namespace
}  // namespace game

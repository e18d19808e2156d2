// The session module against the local peer in the same process: login with the player's data, a pause and
// a resume that reconnects, and a logout that the peer answers, which leads to the relogin.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "framework/app/application_mgr.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/account/session_services.h"
#include "game/shell/account/testing/session_fixture.h"
#include "game/shell/core/shell_seams.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/core/role_records.msg.h"
#include "tests/composed_client.h"
#include "tests/shipped_script.h"
#include "tools/devpeer/devpeer.h"

namespace game {
namespace {

// The fixture starts a peer in this process, composes the client over it and listens for two
// events: the player's data, which fills human and marks the module as logged in, and the
// reconnect event, which raises a counter. The test then walks through login, pause with resume,
// and logout in that order, each step starting from the state the one before it left.
class SessionDevPeerTest : public testing::SessionTest {
 protected:
  SessionDevPeerTest() : peer(ShippedScript(), {}) {
    EXPECT_TRUE(peer.Start());
    EXPECT_TRUE(ComposeOverFixture());  // the client as it ships
    PlatformModel::Instance().UsePlatform(2);
    // The address carries the port of the peer started above, so the client's centre requests go
    // to that peer.
    EXPECT_TRUE(
        PlatformModel::Instance().setCenterURL("http://127.0.0.1:" + std::to_string(peer.httpPort()) + "/"));

    // These hooks read human at each call: they answer false and 0 until the player's data
    // arrives, and its values from then on.
    SessionServices& services = SessionServices::Get();
    services.hasHumanInfo = [this] { return human != nullptr; };
    services.humanId = [this] { return human ? human->humanId() : 0; };
    services.level = [this] { return human ? human->level() : 0; };
    playerData = MsgHandler::Reg(pb::MsgDef::SCHumanData,
                                 MsgHandler::Callback::Bind(this, [this](const MsgHandler::Message& m) {
                                   human = MsgHandler::As<pb::SCHumanData>(m)->dHuman()->dHumanBase();
                                   // Set after human is stored, so the hooks above already answer
                                   // with the player's data once the module counts as logged in.
                                   module.setIsLogined(true);
                                 }));
    reconnected = Messenger::AddListener(GameEvent::GameCenter_IsReconnected,
                                         MessengerCallback<>::Bind(this, [this] { ++reconnects; }));
  }

  devpeer::DevPeer peer;
  std::shared_ptr<pb::DHumanBase> human;
  int reconnects = 0;
  // Declared after human and reconnects, so destroyed before them; the callbacks write to both
  // through this.
  engine::ScopedConnection playerData, reconnected;
};

TEST_F(SessionDevPeerTest, LogsInPausesResumesWithAReconnectAndLogsOut) {
  retRoleInfo role;
  role.gm_account_id = 11;
  role.gm_account_role_id = 1001;
  module.loginServer(role);
  ASSERT_TRUE(PumpUntil([] { return GameManager::Instance().gamePhase() != GamePhase::StartUp; }));
  ASSERT_TRUE(human);
  // The id is the role chosen above, 1001, come back in the peer's data.
  EXPECT_EQ(human->humanId(), 1001);
  EXPECT_TRUE(api->Active());

  // No frame is pumped between the pause and the resume; the reconnect is awaited only afterwards.
  module.onApplicationPaused(true);
  module.onApplicationPaused(false);
  ASSERT_TRUE(PumpUntil([&] { return reconnects == 1; }));
  EXPECT_FALSE(module.isInReconnecting());
  EXPECT_TRUE(api->Active());

  module.ExitGame();
  ASSERT_TRUE(PumpUntil([&] { return Relogged(); }));
  EXPECT_FALSE(api->Active());
  EXPECT_TRUE(disconnects.empty());  // the client's own leaving raises no dialog
}

}  // namespace
}  // namespace game

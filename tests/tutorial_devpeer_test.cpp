// The tutorial against the local peer in one process: after a login, the unlocks whose show the server has
// recorded as played are not shown again, and each new show reaches the server's record under the player
// data key 1 (the sample content's functions and guides; guides switched off, so that each show ends at
// once without its screens).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/config/conf_function.h"
#include "game/config/conf_guide.h"
#include "game/config/testing/load_table.h"
#include "game/player/player_module.h"
#include "game/screens/guide_manager.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/account/testing/session_fixture.h"
#include "tests/composed_client.h"
#include "tests/peer_login.h"
#include "tests/shipped_script.h"
#include "tools/devpeer/devpeer.h"

namespace game {
namespace {

using ::testing::ElementsAre;

class TutorialDevPeerTest : public testing::SessionTest {
 protected:
  TutorialDevPeerTest() : peer(ShippedScript(), {}) {
    EXPECT_TRUE(peer.Start());
    EXPECT_TRUE(ComposeOverFixture());  // the client as it ships
    PlatformModel::Instance().UsePlatform(2);
    EXPECT_TRUE(
        PlatformModel::Instance().setCenterURL("http://127.0.0.1:" + std::to_string(peer.httpPort()) + "/"));
    testing::LoadTable<ConfFunction>("Function", SampleTable("Function"));
    testing::LoadTable<ConfGuide>("Guide", SampleTable("Guide"));
    player.Init();
    PlayerModule::FillSeams();
    guide.Init();
    guide.setEnableGuide(false);
    received = Messenger::AddListener(GameEvent::Player_ReceivePlayerData,
                                      MessengerCallback<>::Bind(this, [this] { ++receipts; }));
  }
  ~TutorialDevPeerTest() override {
    guide.DeInit();
    player.DeInit();
  }

  void LogIn() {
    retRoleInfo role;
    role.gm_account_id = 11;
    role.gm_account_role_id = 1001;
    module.loginServer(role);
    ASSERT_TRUE(PumpUntil([] { return GameManager::Instance().gamePhase() != GamePhase::StartUp; }));
    ASSERT_TRUE(PumpUntil([this] { return player.CurChallengeSn() > 0 && receipts > 0; }));
  }
  nlohmann::json Recorded() {
    for (const auto& entry : peer.state().Get("/playerProgress/saved")) {
      if (entry.value("key", 0) == 1) return nlohmann::json::parse(entry.value("strData", "null"));
    }
    return nullptr;
  }

  devpeer::DevPeer peer;
  PlayerModule& player = PlayerModule::Instance();
  GuideManager& guide = GuideManager::Instance();
  int receipts = 0;
  engine::ScopedConnection received;
};

TEST_F(TutorialDevPeerTest, PlayedShowsAreNotShownAgainAndEachNewOneReachesTheServer) {
  // The peer has the equipment's show (1, 0) as played; the cards' (2, 0) is new.
  peer.state().Set("/playerProgress/saved", nlohmann::json::parse(R"([{"key": 2, "strData": "1"},
      {"key": 1, "strData": "[{\"sn\":1,\"order\":0}]"}])"));
  LogIn();
  guide.CheckNeedGuide();
  ASSERT_TRUE(PumpUntil([this] { return Recorded().size() == 2; }));
  EXPECT_EQ(Recorded(), nlohmann::json::parse(R"([{"sn": 1, "order": 0}, {"sn": 2, "order": 0}])"));
  EXPECT_THAT(guide.playedMods(), ElementsAre(ModInfo{1, 0}, ModInfo{2, 0}));
  EXPECT_FALSE(guide.HasNewUnlockMod());
  // A second login shows nothing again.
  guide.Reset();
  guide.CheckNeedGuide();
  EXPECT_THAT(guide.playedMods(), ElementsAre(ModInfo{1, 0}, ModInfo{2, 0}));
  EXPECT_FALSE(guide.HasNewUnlockMod());
}

}  // namespace
}  // namespace game

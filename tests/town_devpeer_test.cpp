// The town against the local peer in one process: after the login's player data the town is shown, the
// peer confirms the stage, shows its visitor and walks it by its script (answers/town.json), and the
// client's own moves reach the peer.
#include <gtest/gtest.h>

#include <memory>

#include "game/config/conf_player.h"
#include "game/scene/interactive/testing/town_test.h"
#include "game/scene/interactive/town_module.h"
#include "game/scene/player_name.h"
#include "game/scene/scene_player_entity.h"
#include "protocol/core/login.msg.h"
#include "protocol/fight/stage.msg.h"
#include "tests/composed_client.h"
#include "tests/shipped_script.h"
#include "tools/devpeer/devpeer.h"

namespace game {
namespace {

constexpr std::int64_t kVisitor = 1002;

class TownDevPeerTest : public testing::TownWorldTest {
 protected:
  TownDevPeerTest() : peer(ShippedScript(), Options()) {
    EXPECT_TRUE(peer.Start());
    EXPECT_TRUE(ComposeOverFixture());  // the client as it ships
    Rows<ConfPlayer>(R"([{"sn": 1, "modelSn": "Hero", "nakedBodyParts": []},
      {"sn": 2, "modelSn": "Heroine", "nakedBodyParts": []}])");
    EXPECT_TRUE(ConnectToPort(peer.gamePort()));
  }
  static devpeer::DevPeer::Options Options() {
    devpeer::DevPeer::Options options;
    options.clock.rate = 0;  // the visitor walks when the test moves the peer's time on
    return options;
  }

  devpeer::DevPeer peer;
};

TEST_F(TownDevPeerTest, TheTownShowsThePeersVisitorWalkingByItsScript) {
  ConnectAPI::QueuePacket(std::make_shared<pb::CSLogin>());
  ASSERT_TRUE(PumpUntil([] { return PlayerModule::Instance().humanInfo() != nullptr; }));

  TownModule& town = TownModule::Instance();
  town.ShowTown();
  ASSERT_TRUE(PumpUntil([&] { return town.IsShow(); }));
  ASSERT_NE(town.Player(), nullptr);
  EXPECT_EQ(town.Player()->ID, 1001);
  ASSERT_TRUE(PumpUntil([&] { return town.OtherPlayer(kVisitor) != nullptr; }));
  ScenePlayerEntity* visitor = town.OtherPlayer(kVisitor);
  EXPECT_EQ(visitor->Name(), "Quorra");
  const engine::Vector3 start = visitor->Position();

  // Its first steps: a run, then a walk by path finding towards the far corner.
  peer.clock().Advance(std::chrono::seconds(3));
  ASSERT_TRUE(PumpUntil([&] { return visitor->IsPathFinding(); }));
  Step(32);
  EXPECT_GT(glm::distance(visitor->Position(), start), 0.5f);

  // The own player's entry and a move of its own reach the peer without a fault.
  town.SendStageMove();
  Step(4);
  EXPECT_TRUE(town.IsShow());
}

}  // namespace
}  // namespace game

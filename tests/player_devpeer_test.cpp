// The player module against the local peer in one process: a login fills the player's state from the
// peer's answers, a saved value comes back from the peer, and with the arena unlocked (its module's request
// faked) the arena request and then the daily score copy leave after the full unlock list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "game/player/player_hooks.h"
#include "game/player/player_module.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/account/testing/session_fixture.h"
#include "game/shell/link/connect_api.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/core/role_records.msg.h"
#include "protocol/fight/arena.msg.h"
#include "protocol/msg_def.h"
#include "tests/composed_client.h"
#include "tests/heard_requests.h"
#include "tests/shipped_script.h"
#include "tools/devpeer/devpeer.h"

namespace game {
namespace {

using ::testing::ElementsAre;

class PlayerDevPeerTest : public testing::SessionTest {
 protected:
  PlayerDevPeerTest() : peer(ShippedScript(), PeerOptions()) {
    EXPECT_TRUE(peer.Start());
    EXPECT_TRUE(ComposeOverFixture());  // the client as it ships
    PlatformModel::Instance().UsePlatform(2);
    EXPECT_TRUE(
        PlatformModel::Instance().setCenterURL("http://127.0.0.1:" + std::to_string(peer.httpPort()) + "/"));
    player.Init();
    PlayerModule::FillSeams();
    PlayerHooks::Get().arena.requestArenaInfo = [] {
      ConnectAPI::QueuePacket(std::make_shared<pb::CSArenaInfo>());
    };
    received = Messenger::AddListener(GameEvent::Player_ReceivePlayerData,
                                      MessengerCallback<>::Bind(this, [this] { ++receipts; }));
  }
  ~PlayerDevPeerTest() override { player.DeInit(); }

  // A feature of the test's own: which of the requests reached the peer, in order.
  devpeer::DevPeer::Options PeerOptions() {
    devpeer::DevPeer::Options options;
    options.features.push_back(requests.Feature({pb::MsgDef::CSArenaInfo, pb::MsgDef::CSDailyScoreCopy}));
    return options;
  }
  std::vector<std::int32_t> Heard() const { return requests.Heard(); }
  void LogIn() {
    retRoleInfo role;
    role.gm_account_id = 11;
    role.gm_account_role_id = 1001;
    module.loginServer(role);
    ASSERT_TRUE(PumpUntil([] { return GameManager::Instance().gamePhase() != GamePhase::StartUp; }));
    ASSERT_TRUE(PumpUntil([this] { return player.CurChallengeSn() > 0 && receipts > 0; }));
  }

  HeardRequests requests;
  devpeer::DevPeer peer;
  PlayerModule& player = PlayerModule::Instance();
  int receipts = 0;
  engine::ScopedConnection received;
};

TEST_F(PlayerDevPeerTest, ALoginFillsThePlayersStateAndASavedValueComesBack) {
  LogIn();
  ASSERT_NE(player.humanInfo(), nullptr);
  EXPECT_EQ(player.HumanId(), 1001);
  // The role's look and portrait, which the town, the model areas and the head cards show.
  const auto& model = player.humanInfo()->dModel();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->modelSn(), "Player_Male");
  EXPECT_EQ(model->bodySn(), 1);
  EXPECT_TRUE(model->hasBodyParts());
  const auto& icon = player.humanInfo()->dHumanBase()->dICON();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->icon(), 1);
  EXPECT_EQ(icon->iconFrame(), 2);
  EXPECT_TRUE(player.HasFun(pb::EMod::ModCard));
  EXPECT_TRUE(player.HasFun(pb::EMod::ModBroDeploy, 1));
  EXPECT_FALSE(player.HasFun(pb::EMod::ModArena));
  std::int32_t used = -1;
  EXPECT_EQ(player.GetLeftDailyValue(pb::EDailyResetType::CoinBuyNum, used), 8);
  EXPECT_EQ(used, 0);
  EXPECT_EQ(player.CurStageChapter(), 1);
  EXPECT_EQ(player.CurRepSn(), 1);
  ASSERT_TRUE(PumpUntil([this] { return Heard().size() == 1; }));
  EXPECT_THAT(Heard(), ElementsAre(pb::MsgDef::CSDailyScoreCopy));  // the arena is locked

  player.setCurStageChapter(2);
  ASSERT_TRUE(PumpUntil([this] { return receipts == 2; }));
  EXPECT_EQ(player.CurStageChapter(), 2);
  EXPECT_EQ(peer.state().Get("/playerProgress/saved"),
            nlohmann::json::parse(R"([{"key": 2, "strData": "2"}])"));
}

TEST_F(PlayerDevPeerTest, WithTheArenaUnlockedItsRequestLeavesBeforeTheDailyScoreCopy) {
  nlohmann::json unlocks = peer.state().Get("/playerProgress/unlocks");
  unlocks.push_back({{"sn", static_cast<int>(pb::EMod::ModArena)}, {"order", 0}});
  peer.state().Set("/playerProgress/unlocks", unlocks);
  LogIn();
  EXPECT_TRUE(player.HasFun(pb::EMod::ModArena));
  ASSERT_TRUE(PumpUntil([this] { return Heard().size() == 2; }));
  EXPECT_THAT(Heard(), ElementsAre(pb::MsgDef::CSArenaInfo, pb::MsgDef::CSDailyScoreCopy));
}

}  // namespace
}  // namespace game

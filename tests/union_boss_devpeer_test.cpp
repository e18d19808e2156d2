// The union boss against the local peer in one process, on the peer's standing clock: the raid screen shows
// on the fresh boss it asks for, a purchase counts into the boss state, a door's fight streams and ends
// with its result, the exchange opens its result screen once, and a piece of the pool is given to the
// player, announced on the peer's clock, received and another sold.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "engine/ui/ui_input.h"
#include "game/config/conf_map.h"
#include "game/config/conf_union_boss.h"
#include "game/config/conf_union_level.h"
#include "game/config/conf_union_position.h"
#include "game/player/testing/player_screens_test.h"
#include "game/scene/interactive/testing/town_test.h"
#include "game/shell/account/game_center_module.h"
#include "game/social/union/faction_module.h"
#include "game/social/unionboss/rescue_town_fight_panels.h"
#include "protocol/core/login.msg.h"
#include "protocol/fight/fight.msg.h"
#include "protocol/msg_def.h"
#include "protocol/social/union_boss.msg.h"
#include "protocol/social/union_boss_loot.msg.h"
#include "tests/composed_client.h"
#include "tests/peer_login.h"
#include "tests/shipped_script.h"
#include "tools/devpeer/devpeer.h"

namespace game {
namespace {

using ::testing::ElementsAre;

class UnionBossDevPeerTest : public testing::TownWorldTest {
 protected:
  UnionBossDevPeerTest() : peer(ShippedScript(), Options()), standIns({"GetBootyPanel", "NewClothesPanel"}) {
    EXPECT_TRUE(peer.Start());
    EXPECT_TRUE(ComposeOverFixture());  // the client as it ships
    Rows<ConfMap>(R"([{"sn": 4, "type": 4, "asset": "Street"}, {"sn": 8, "type": 5, "asset": "Street"}])");
    Rows<ConfUnionPosition>(R"([{"sn": 0, "name": "Member"}, {"sn": 1, "name": "Elite", "rights": [1]},
      {"sn": 2, "name": "Assistant", "rights": [1, 2, 3, 4, 5]}, {"sn": 3, "name": "Captain", "rights": [1, 2, 3, 4, 5]}])");
    Rows<ConfUnionLevel>(R"([{"sn": 1, "maxRole": 20, "bossSn": 1}, {"sn": 2, "maxRole": 30, "bossSn": 1}])");
    Rows<ConfUnionBoss>(SampleTable("UnionBoss"));
    faction.Init();
    loop.AddFrameService([this] { faction.Update(); });
  }
  ~UnionBossDevPeerTest() override {
    faction.Reset();
    faction.DeInit();
  }

  static devpeer::DevPeer::Options Options() {
    devpeer::DevPeer::Options options = StandingClock();
    options.log = [](const std::string& line) { std::fprintf(stderr, "peer: %s\n", line.c_str()); };
    return options;
  }
  std::function<bool(const std::function<bool()>&)> Pump() {
    return [this](const std::function<bool()>& done) { return PumpUntil(done); };
  }
  bool LogIn() {
    GameCenterModule::Instance().setIsLogined(false);
    if (!ConnectToPort(peer.gamePort())) return false;
    ConnectAPI::QueuePacket(std::make_shared<pb::CSLogin>());
    return PumpUntil([this] {
      return faction.BossInfo() && faction.allMembers() && faction.AllocationLogs() && faction.PreBossInfo();
    });
  }
  static bool Open(std::string_view className) {
    return PanelManager::Instance().IsPanelOpened(PanelRegistry::Find(className));
  }
  template <class T>
  std::shared_ptr<T> Ask(std::shared_ptr<pb::msg_base> request, std::int32_t replyId) {
    return AskPeer<T>(std::move(request), replyId, Pump());
  }

  devpeer::DevPeer peer;
  testing::StandInScreens standIns;
  FactionModule& faction = FactionModule::Instance();
};

TEST_F(UnionBossDevPeerTest, TheRaidShowsItsFreshBossCountsAPurchaseAndADoorsFightEndsWithItsResult) {
  ASSERT_TRUE(LogIn());
  const auto before = faction.BossInfo();
  PanelManager::Instance().Open(PanelRegistry::Find("RescueTownMainPanel"));
  ASSERT_TRUE(PumpUntil([] { return Open("RescueTownMainPanel"); }));
  EXPECT_NE(faction.BossInfo(), before);  // shown on the boss it asked for
  EXPECT_EQ(faction.BossInfo()->myTimes(), 2);

  // The open raid screen counts a purchase into the boss state.
  auto bought = Ask<pb::SCUnionBossBuyTimes>(std::make_shared<pb::CSUnionBossBuyTimes>(),
                                             pb::MsgDef::SCUnionBossBuyTimes);
  ASSERT_NE(bought, nullptr);
  EXPECT_EQ(bought->resultCode(), 0);
  EXPECT_EQ(faction.BossInfo()->myTimes(), 3);
  EXPECT_EQ(faction.BossInfo()->buyTimes(), 1);

  // Door 1 is fought as a stage: its waves stream, and its result comes as the last one ends.
  auto fight = std::make_shared<pb::CSUnionBossFight>();
  fight->setDoorIdx(1);
  std::shared_ptr<pb::SCFightEnter> entered;
  const engine::ScopedConnection hear =
      MsgHandler::Reg(pb::MsgDef::SCFightEnter,
                      MsgHandler::Callback::Bind(&entered, [&entered](const MsgHandler::Message& m) {
                        entered = MsgHandler::As<pb::SCFightEnter>(m);
                      }));
  ASSERT_EQ(Ask<pb::SCUnionBossFight>(fight, pb::MsgDef::SCUnionBossFight)->resultCode(), 0);
  ASSERT_TRUE(PumpUntil([&entered] { return entered != nullptr; }));
  EXPECT_EQ(entered->stageSn(), 7301);
  EXPECT_EQ(peer.state().Integer("/union/boss/myTimes"), 2);
  std::shared_ptr<pb::SCUnionBossFightResult> result;
  const engine::ScopedConnection heard =
      MsgHandler::Reg(pb::MsgDef::SCUnionBossFightResult,
                      MsgHandler::Callback::Bind(&result, [&result](const MsgHandler::Message& m) {
                        result = MsgHandler::As<pb::SCUnionBossFightResult>(m);
                      }));
  const auto started = Ask<pb::SCFightStart>(std::make_shared<pb::CSFightStart>(), pb::MsgDef::SCFightStart);
  ASSERT_NE(started, nullptr);
  ASSERT_EQ(started->resultCode(), 0);
  Step(10);
  EXPECT_EQ(result, nullptr);  // not before the wave has ended
  peer.clock().Advance(std::chrono::seconds(60));
  ASSERT_TRUE(PumpUntil([&result] { return result != nullptr; }));
  EXPECT_FALSE(result->isExchange());
  EXPECT_FLOAT_EQ(result->addHurt(), 30.0f);
  EXPECT_EQ(result->addExp(), 25);
  ASSERT_EQ(result->drops().size(), 1u);
  // The door kept the damage and the player's fight.
  const auto door = peer.state().Get("/union/boss/dUnionBossDoor/1");
  EXPECT_EQ(door["dUnionMonsters"][0]["dUnionMonsterPos"][0]["dMonsterPos"]["hpCur"], 1400);
  EXPECT_EQ(door["dUnionBossDoorMember"][0]["times"], 1);
  EXPECT_EQ(door["dUnionBossDoorMember"][0]["bossHP"], 600);

  // With no fight left the peer refuses with the tip of 42509.
  peer.state().Set("/union/boss/myTimes", 0);
  EXPECT_EQ(Ask<pb::SCUnionBossFight>(fight, pb::MsgDef::SCUnionBossFight)->resultCode(), 42509);
}

TEST_F(UnionBossDevPeerTest, TheExchangeOpensItsResultOnceAndStaysAndTheLootIsGivenReceivedAndSold) {
  // Every door down: the exchange is allowed.
  for (const char* door : {"/union/boss/dUnionBossDoor/0", "/union/boss/dUnionBossDoor/1"}) {
    nlohmann::json record = peer.state().Get(door);
    for (auto& pos : record["dUnionMonsters"][0]["dUnionMonsterPos"]) pos["dMonsterPos"]["hpCur"] = 0;
    peer.state().Set(door, record);
  }
  ASSERT_TRUE(LogIn());
  PanelManager::Instance().Open(PanelRegistry::Find("RescueTownExchangeRewardsPanel"));
  ASSERT_TRUE(PumpUntil([] { return Open("RescueTownExchangeRewardsPanel"); }));
  auto* exchange = dynamic_cast<RescueTownExchangeRewardsPanel*>(
      PanelManager::Instance().FindOpenedPanel(PanelRegistry::Find("RescueTownExchangeRewardsPanel")));
  ASSERT_NE(exchange, nullptr);
  ASSERT_TRUE(engine::ui::UiInput::Click(exchange->FindObject("btnExchange")));
  ASSERT_TRUE(PumpUntil([] { return Open("RescueTownFightOverPanel"); }));
  EXPECT_EQ(faction.BossInfo()->myTimes(), 0);
  EXPECT_FALSE(Open("RescueTownExchangeRewardsPanel"));
  EXPECT_EQ(peer.state().Integer("/union/boss/myTimes"), 0);

  // The captain gives a copy of the pool to the player; the peer announces it on its clock.
  auto allot = std::make_shared<pb::CSUnionBossAllocation>();
  allot->setClothingSn(7301);
  allot->setMemberHumanId(1001);
  ASSERT_EQ(Ask<pb::SCUnionBossAllocation>(allot, pb::MsgDef::SCUnionBossAllocation)->resultCode(), 0);
  ASSERT_TRUE(PumpUntil([this] { return faction.BossClothings().size() == 2; }));
  EXPECT_TRUE(faction.MyClothings().empty());
  peer.clock().Advance(std::chrono::seconds(3));
  ASSERT_TRUE(PumpUntil([this] { return faction.MyClothings().size() == 1; }));
  EXPECT_TRUE(faction.MemberHasClothing(1001, 7301));  // by the log

  auto receive = [this] {
    auto msg = std::make_shared<pb::CSUnionBossRecvClothing>();
    msg->setClothingSn(7301);
    const auto reply = Ask<pb::SCUnionBossRecvClothing>(msg, pb::MsgDef::SCUnionBossRecvClothing);
    return reply ? reply->resultCode() : -1;
  };
  ASSERT_EQ(receive(), 0);
  EXPECT_TRUE(faction.MyClothings().empty());
  EXPECT_EQ(receive(), 7304);  // received already

  auto sell = std::make_shared<pb::CSUnionBossClothingSell>();
  sell->setClothingSn(7302);
  const std::int64_t money = peer.state().Integer("/union/unions/0/money");
  ASSERT_EQ(Ask<pb::SCUnionBossClothingSell>(sell, pb::MsgDef::SCUnionBossClothingSell)->resultCode(), 0);
  EXPECT_EQ(peer.state().Integer("/union/unions/0/money"), money + 26);
  EXPECT_THAT(faction.BossClothings(), ElementsAre(7303));
}

}  // namespace
}  // namespace game

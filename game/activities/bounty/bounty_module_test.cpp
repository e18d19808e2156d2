// The bounty module: the action-point ladder, the member's counts and the slot flags as the server confirms
// them, the award record, and the two ways a bounty ends for the player.
#include "game/activities/bounty/bounty_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/activities/bounty/testing/bounty_test.h"
#include "game/shell/link/time_manager.h"
#include "protocol/core/reward.msg.h"

namespace game {
namespace {

using pb::ETeamPlay;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::shared_ptr<pb::DProduce>> Drops(std::int32_t sn, std::int32_t num) {
  auto drop = std::make_shared<pb::DProduce>();
  drop->setSn(sn);
  drop->setNum(num);
  return {drop};
}

class BountyModuleTest : public testing::BountyTest {
 protected:
  BountyModuleTest() {
    Hear({GameEvent::Bounty_PlayerTimesChange, GameEvent::Bounty_Leave, GameEvent::Team_TeamInfoChange});
  }

  // The module as a fresh client reads those two parameters.
  void ReadLadder(std::string_view list, int max) {
    // Init reads the ladder once, and Reset, DeInit and Init together keep it, as the relogin test
    // shows. ResetSingleton is therefore needed to make the module read again, and the table has
    // to be loaded before Init.
    bounty.DeInit();
    bounty.ResetSingleton();
    testing::LoadTable<ConfParam>("Param", R"([{"sn": "bountyActMaxNum", "value": ")" + std::to_string(max) +
                                               R"("}, {"sn": "bountyActBuyCostGlodNum", "value": ")" +
                                               std::string(list) + R"("}])");
    bounty.Init();
  }
  // Keeps duplicates, so the size of the result is the number of times the event was heard,
  // whatever else was recorded in between.
  std::vector<GameEvent> Heard(GameEvent evt) const {
    std::vector<GameEvent> heardOnly;
    for (GameEvent e : events)
      if (e == evt) heardOnly.push_back(e);
    return heardOnly;
  }
};

TEST_F(BountyModuleTest, TheLadderPricesEachPurchaseByTheNearestListedCountAndCountsTheLeadingFreeOnes) {
  struct Case {
    std::string_view list;
    int max;
    std::vector<std::pair<int, std::optional<int>>> costs;  // purchase ordinal, gold
    int free;
  };
  // An ordinal is first clamped to 1 through max, then takes the price of the highest listed count
  // not above it. In the first list 4 is missing and costs the 20 of 3, 0 costs what 1 does, and 9
  // falls back to 5 and costs 50. The expected free counts are the first paid count less one, so 2
  // when 3 is the first with a price, and 0 when no entry has one.
  const Case cases[] = {
      {"1;0|2;0|3;20|5;50", 5, {{0, 0}, {1, 0}, {2, 0}, {3, 20}, {4, 20}, {5, 50}, {9, 50}}, 2},
      // A free entry after a paid one is a price, not more free purchases.
      {"1;0|2;5|3;0|4;20", 5, {{2, 5}, {3, 0}, {4, 20}}, 1},
      // A piece without ";" is skipped, the rest still loads.
      {"1;0|7|3;20", 5, {{2, 0}, {3, 20}}, 2},
      {"1;10|2;20", 5, {{1, 10}, {2, 20}}, 0},
      {"1;0|2;0", 5, {{2, 0}}, 0},
      // Nothing listed at or below the ordinal: no price rather than a search below 1.
      {"3;20", 5, {{1, std::nullopt}, {4, 20}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    ReadLadder(c.list, c.max);
    EXPECT_EQ(BountyModule::ActMaxBuyTimes(), c.max);
    EXPECT_EQ(BountyModule::ActFreeTimes(), c.free);
    for (const auto& [times, cost] : c.costs) EXPECT_EQ(BountyModule::GetBuyActCost(times), cost) << times;
  }
}

TEST_F(BountyModuleTest, TheLadderIsReadOnceAndKeptAcrossRelogin) {
  EXPECT_EQ(BountyModule::GetBuyActCost(3), 20);
  // The new list would price the third purchase at 99 and leave none free, so the unchanged 20 and
  // 2 show that it was not read.
  testing::LoadTable<ConfParam>("Param", R"([{"sn": "bountyActMaxNum", "value": "5"},
      {"sn": "bountyActBuyCostGlodNum", "value": "1;99"}])");
  bounty.Reset();
  bounty.DeInit();
  bounty.Init();
  EXPECT_EQ(BountyModule::GetBuyActCost(3), 20);
  EXPECT_EQ(BountyModule::ActFreeTimes(), 2);
}

TEST_F(BountyModuleTest, CountsReachTheMemberOnlyAndAreAnnouncedEvenWithoutATeam) {
  // Starting at -1 shows that the call writes both zeros itself when it returns false.
  std::int32_t fight = -1, reward = -1;
  Deliver(Times(0, 3, 2));
  EXPECT_FALSE(bounty.GetPlayerFightTimes(fight, reward));
  EXPECT_EQ(fight, 0);
  EXPECT_EQ(reward, 0);
  EXPECT_EQ(Heard(GameEvent::Bounty_PlayerTimesChange).size(), 1u);

  // The mate stands first, so counts placed by position instead of by the player's id would land
  // on the wrong member.
  Deliver(BountyTeam({kMate, kOwnId}, {true, true}));
  // The arguments are the result code, the reward multiple and then the fights: 3 and 2 come back
  // as reward 3 and fight 2.
  Deliver(Times(0, 3, 2));
  EXPECT_TRUE(bounty.GetPlayerFightTimes(fight, reward));
  EXPECT_EQ(fight, 2);
  EXPECT_EQ(reward, 3);
  EXPECT_EQ(team.GetMember(kMate)->fightTimes(), 0);

  events.clear();
  // A non-zero code is a refusal: its 1 and 1 are not stored and nothing is announced.
  Deliver(Times(5003, 1, 1));
  EXPECT_EQ(ShownTip(), "msg 5003");
  EXPECT_TRUE(bounty.GetPlayerFightTimes(fight, reward));
  EXPECT_EQ(fight, 2);
  EXPECT_THAT(events, IsEmpty());
}

TEST_F(BountyModuleTest, SlotFlagsAreReplacedAsAWholeAndARefusalKeepsThem) {
  Deliver(BountyTeam({kOwnId}, {true, true, false, true}));
  events.clear();
  auto flags = std::make_shared<pb::SCTeamBountyEnableJoin>();
  // Two flags over four: merging slot by slot would leave the old last two behind.
  flags->isEnableJoin() = {true, false};
  Deliver(flags);
  EXPECT_THAT(team.MyTeamData()->isEnableJoin(), ElementsAre(true, false));
  EXPECT_THAT(events, ElementsAre(GameEvent::Team_TeamInfoChange));

  events.clear();
  // The message object is used again, now with a code; its single flag must not reach the team.
  flags->setResultCode(5305);
  flags->isEnableJoin() = {false};
  Deliver(flags);
  EXPECT_EQ(ShownTip(), "msg 5305");
  EXPECT_THAT(team.MyTeamData()->isEnableJoin(), ElementsAre(true, false));
  EXPECT_THAT(events, IsEmpty());
}

TEST_F(BountyModuleTest, AwardsAreKeptNewestFirstWithTheServerTimeAndAnEmptyOneIsDropped) {
  TimeManager::Instance().SetServerTime(1'000);
  bounty.AddAward(Drops(2, 10));
  bounty.AddAward({});
  TimeManager::Instance().SetServerTime(5'000);
  // This award goes in through the battle's hook instead of the direct call, so the test also
  // covers that the hook reaches the module.
  BattleHooks::Get().modes.bountyAddAward(Drops(3, 1));
  ASSERT_EQ(bounty.AllAwards().size(), 2u);
  EXPECT_EQ(bounty.AllAwards().front().time, 5'000);
  EXPECT_EQ(bounty.AllAwards().front().lstProduces.front()->sn(), 3);
  EXPECT_EQ(bounty.AllAwards().back().time, 1'000);

  bounty.Reset();
  EXPECT_THAT(bounty.AllAwards(), IsEmpty());
}

TEST_F(BountyModuleTest, TheTeamsEndLeavesForABountyTeamAtOnceOrAfterTheFight) {
  struct Case {
    const char* name;
    ETeamPlay play;
    bool fromLeaveStatus;
    bool toHall;
    bool willLeave;
  };
  const Case cases[] = {
      {"a dig team", ETeamPlay::ETP_Dig, false, false, false},
      {"the bounty, gone at once", ETeamPlay::ETP_Bounty, false, true, false},
      {"the bounty, left during the fight", ETeamPlay::ETP_Bounty, true, false, true},
  };
  // Counted outside the loop: the hook outlives each case, and the fight's end below reaches it too.
  int halls = 0;
  BountyHooks::Get().showHall = [&halls] { ++halls; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    halls = 0;
    // Each case starts without the WillLeave mark and the awards of the one before.
    bounty.Clear();
    // An award on hand makes the clearing visible: it is gone after leaving at once and still
    // there in the other two cases.
    bounty.AddAward(Drops(2, 1));
    events.clear();
    Messenger::Broadcast(GameEvent::Team_Leave, c.play, c.fromLeaveStatus);
    EXPECT_EQ(halls, c.toHall ? 1 : 0);
    EXPECT_EQ(Heard(GameEvent::Bounty_Leave).size(), c.toHall ? 1u : 0u);
    EXPECT_EQ(bounty.AllAwards().empty(), c.toHall);
    EXPECT_EQ(bounty.WillLeave(), c.willLeave);
    EXPECT_EQ(BattleHooks::Get().fightEnd.bountyWillLeave(), c.willLeave);
  }
  // The fight's end then leaves.
  halls = 0;
  // The table's last case ends with WillLeave set and no Bounty_Leave recorded, so the single
  // event counted below comes from this call. A case that leaves at once must not be put last.
  BattleHooks::Get().fightEnd.bountyLeave();
  EXPECT_EQ(halls, 1);
  EXPECT_FALSE(bounty.WillLeave());
  EXPECT_EQ(Heard(GameEvent::Bounty_Leave).size(), 1u);
}

TEST_F(BountyModuleTest, TheActionPointWidgetReadsTheFreeCount) {
  EXPECT_EQ(WidgetHooks::Get().actFreeTimes(), 2);
}

}  // namespace
}  // namespace game

// The daily module: records merged by sn, the active values it sums, the box and task claim rules with the
// two dots, the claim replies (tips, overlay, popup) and what a fight result is told.
#include "game/activities/daily/daily_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "game/activities/daily/testing/daily_test_data.h"
#include "game/battle/battle_module.h"
#include "game/player/testing/player_screens_test.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/widgets/get_booty_panel.h"
#include "protocol/core/reward.msg.h"
#include "protocol/msg_def.h"

namespace game {
namespace {

using testing::Dot;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace t = testing;
using Kind = BattleModule::UpdateModType;

// A sysMsg other than 0 turns the reply into a refusal.
std::shared_ptr<pb::SCActiveFinish> Finish(std::int32_t sn, std::int32_t drawNum, std::int32_t sysMsg = 0) {
  auto msg = std::make_shared<pb::SCActiveFinish>();
  msg->setSysMsg(sysMsg);
  msg->setSn(sn);
  msg->setDrawNum(drawNum);
  return msg;
}

// Without a type the field stays unset, which lets a test check how the default is read. The
// single drop, 30 of item 2, is in refusals as well.
std::shared_ptr<pb::SCActiveAward> Award(std::optional<pb::EActiveType> type, std::int32_t needValue,
                                         std::int32_t sysMsg = 0) {
  auto msg = std::make_shared<pb::SCActiveAward>();
  msg->setSysMsg(sysMsg);
  if (type) msg->setType(*type);
  msg->setNeedValue(needValue);
  auto drop = std::make_shared<pb::DProduce>();
  drop->setSn(2);
  drop->setNum(30);
  msg->drops().push_back(drop);
  return msg;
}

class DailyModuleTest : public t::PlayerScreensTest, protected t::HeardEvents {
 protected:
  // The names are the two panels the module opens. The tables are loaded before any message
  // arrives, because sums, boxes and dots are all read from them.
  DailyModuleTest() : PlayerScreensTest({"GetBootyPanel", "GetProducePanel"}) {
    t::LoadDailyTables();
    daily.Init();
    Hear({GameEvent::Daily_InfoChange, GameEvent::Daily_DailyActiveChange,
          GameEvent::Daily_WeeklyActiveChange});
  }
  // The module is a singleton that outlives a single test, so the Init above is paired with a
  // DeInit here.
  ~DailyModuleTest() override { daily.DeInit(); }

  // Goes through the message handler by id instead of calling the module, so the registration in
  // RegMsgAndEvents is exercised too.
  void Receive(std::shared_ptr<pb::msg_base> msg) {
    MsgHandler::Call(msg->_msgid(), msg);
    Frames(3);
  }
  // The active gains the overlay was shown with, in order.
  static std::vector<std::int32_t> Overlays() {
    std::vector<std::int32_t> gains;
    for (const auto& shown : t::ShownScreens()) {
      // Screens shown with other data, such as the rewards popup, give null here and are passed
      // over.
      if (const auto* data = std::any_cast<GetBootyCtrl::PanelData>(&shown.data))
        gains.push_back(data->value);
    }
    return gains;
  }
  // States come in table order; "closed" means neither claimed nor open, that is, above Curr.
  std::vector<std::string> BoxStates(std::int32_t period) const {
    std::vector<std::string> states;
    for (const auto& box : ConfActive::array()) {
      if (box->sn() != period) continue;
      states.push_back(daily.IsBoxClaimed(*box) ? "claimed" : daily.IsBoxOpen(*box) ? "open" : "closed");
    }
    return states;
  }

  DailyModule& daily = DailyModule::Instance();
};

TEST_F(DailyModuleTest, TheLoginListSumsTheActiveValuesAndSetsTheBoxesAndDots) {
  // Three fights at 15 points give 45 and one raid at 20 gives 20. With Last 20 the daily box at
  // 40 is open, while the weekly 20 reaches no box.
  Receive(t::ActiveInfo({t::Task(t::kFight, 3, 3), t::Task(t::kRaid, 1, 1)}, 20, 0));

  EXPECT_EQ(daily.CurrDailyActiveValue(), 45);
  EXPECT_EQ(daily.CurrWeeklyActiveValue(), 20);
  EXPECT_EQ(daily.LastDailyActiveValue(), 20);
  EXPECT_THAT(BoxStates(DailyModule::kDaily), ElementsAre("claimed", "open", "closed"));
  EXPECT_THAT(BoxStates(DailyModule::kWeekly), ElementsAre("closed", "closed"));
  EXPECT_TRUE(Dot(RedPointType::DailyReward));
  EXPECT_FALSE(Dot(RedPointType::WeeklyReward));
  EXPECT_EQ(daily.MaxDailyActiveValue(), 60);
  EXPECT_EQ(daily.MaxWeeklyActiveValue(), 200);
  // The exact order matters: both sums are announced before the general change, and none of the
  // events comes twice.
  EXPECT_THAT(events, ElementsAre(GameEvent::Daily_DailyActiveChange, GameEvent::Daily_WeeklyActiveChange,
                                  GameEvent::Daily_InfoChange));
  EXPECT_THAT(Overlays(), IsEmpty());

  // A later list of some tasks keeps the others.
  Receive(t::ActiveInfo({t::Task(t::kRun, 2, 0)}, 40, 100));
  EXPECT_NE(daily.Find(t::kFight), nullptr);
  // The run is held with drawNum 0, so it adds nothing to the 45.
  EXPECT_EQ(daily.CurrDailyActiveValue(), 45);
  EXPECT_THAT(BoxStates(DailyModule::kDaily), ElementsAre("claimed", "claimed", "closed"));
  // No box open, but the run is ready.
  EXPECT_TRUE(Dot(RedPointType::DailyReward));
}

// For the run, canNum is 2 and maxNum is 6. At num 9, four claims leave 6 - 4 = 2 and light the
// dot; five leave 1 and do not.
TEST_F(DailyModuleTest, DotsFollowTheOpenBoxOrElseAReadyTask) {
  struct Case {
    const char* name;
    std::shared_ptr<pb::DActiveInfo> task;
    std::int32_t lastDaily, lastWeekly;
    bool daily, weekly;
  };
  // The runs claimed so far (5 points each) stay below the next daily box, so only the task can light 71.
  const Case cases[] = {
      {"nothing ready", t::Task(t::kRun, 1, 0), 0, 0, false, false},
      {"two units of the run", t::Task(t::kRun, 2, 0), 0, 0, true, false},
      {"above maxNum, room for one claim", t::Task(t::kRun, 9, 4), 20, 0, true, false},
      {"above maxNum, less than a claim left", t::Task(t::kRun, 9, 5), 20, 0, false, false},
      // 5 raids × 20 = 100 reaches the first weekly box, though no raid is ready.
      {"an open weekly box", t::Task(t::kRaid, 5, 5), 0, 0, false, true},
      {"that box claimed", t::Task(t::kRaid, 5, 5), 0, 100, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lists merge into what is held, so without this the task of the previous case would still
    // count.
    daily.Reset();
    Receive(t::ActiveInfo({c.task}, c.lastDaily, c.lastWeekly));
    EXPECT_EQ(Dot(RedPointType::DailyReward), c.daily);
    EXPECT_EQ(Dot(RedPointType::WeeklyReward), c.weekly);
  }
}

TEST_F(DailyModuleTest, AClaimReplyRaisesTheValueAndPlaysTheGain) {
  Receive(t::ActiveInfo({t::Task(t::kRun, 4, 2)}, 0, 0));
  ASSERT_EQ(daily.CurrDailyActiveValue(), 10);
  // Drops the events of the login list, so the check below sees only those of the claim.
  events.clear();

  // Claims go from 2 to 4 at 5 points, so the value goes from 10 to 20 and the overlay shows the
  // difference of 10.
  Receive(Finish(t::kRun, 4));
  EXPECT_EQ(daily.Find(t::kRun)->drawNum(), 4);
  EXPECT_EQ(daily.CurrDailyActiveValue(), 20);
  EXPECT_THAT(Overlays(), ElementsAre(10));
  EXPECT_THAT(events, ElementsAre(GameEvent::Daily_DailyActiveChange));

  // A reply that changes nothing plays nothing.
  Receive(Finish(t::kRun, 4));
  // The list of overlays adds up over the test, so a single 10 proves that the second reply opened
  // none.
  EXPECT_THAT(Overlays(), ElementsAre(10));
  // A reply for a task not held still recomputes its period.
  Receive(Finish(t::kRaid, 3));
  EXPECT_EQ(daily.Find(t::kRaid), nullptr);
  EXPECT_EQ(events.back(), GameEvent::Daily_WeeklyActiveChange);
}

// The run's drawNum becomes 4, worth 20 points, yet the value stays 0 because a change push does
// not sum.
TEST_F(DailyModuleTest, AChangePushLeavesTheValuesAndTellsTheFightResult) {
  Receive(t::ActiveInfo({t::Task(t::kRun, 2, 0)}, 0, 0));
  auto change = std::make_shared<pb::SCActiveInfoChange>();
  change->dActiveInfo() = {t::Task(t::kRun, 4, 4), t::Task(t::kRaid, 1, 0)};
  Receive(change);

  EXPECT_EQ(daily.CurrDailyActiveValue(), 0);  // until the next 4006 or 4002
  EXPECT_EQ(daily.Find(t::kRun)->drawNum(), 4);
  const auto& mods = BattleModule::Instance().UpdateModDict();
  ASSERT_TRUE(mods.contains(Kind::Daily) && mods.contains(Kind::Weekly));
  EXPECT_EQ(mods.at(Kind::Daily).value, t::kRun);
  // Four done and four claimed leave 0, below the 2 a claim needs, and 4 claims are short of the 6
  // that would make it fully claimed.
  EXPECT_FALSE(mods.at(Kind::Daily).isFinish);
  EXPECT_EQ(mods.at(Kind::Weekly).value, t::kRaid);
  EXPECT_TRUE(mods.at(Kind::Weekly).isFinish);  // one raid done, none claimed
  EXPECT_FALSE(Dot(RedPointType::DailyReward));
  EXPECT_TRUE(Dot(RedPointType::WeeklyReward));
  EXPECT_EQ(events.back(), GameEvent::Daily_InfoChange);

  // Done beyond maxNum counts for the fight result without the cap.
  change->dActiveInfo() = {t::Task(t::kRun, 9, 5)};
  Receive(change);
  // Uncapped, 9 - 5 = 4 is enough for a claim of 2; with the cap at 6 only 1 would be left.
  EXPECT_TRUE(BattleModule::Instance().UpdateModDict().at(Kind::Daily).isFinish);
}

TEST_F(DailyModuleTest, ABoxReplyOpensItsRewardsAndMovesTheLastValue) {
  Receive(t::ActiveInfo({t::Task(t::kFight, 3, 3)}, 0, 0));
  // Lit by the open box at 40, as the value is 45. Claiming that box moves Last to 40, and the
  // next one at 60 is out of reach, so the dot goes out.
  ASSERT_TRUE(Dot(RedPointType::DailyReward));

  Receive(Award(std::nullopt, 40));  // no type reads daily
  EXPECT_EQ(daily.LastDailyActiveValue(), 40);
  EXPECT_FALSE(Dot(RedPointType::DailyReward));
  ASSERT_THAT(ShownNames(), ElementsAre("GetProducePanel"));
  // The cast needs the exact type, so this also pins down that the popup is given the list of
  // drops itself.
  const auto* drops = std::any_cast<std::vector<std::shared_ptr<pb::DProduce>>>(&t::ShownScreens()[0].data);
  ASSERT_TRUE(drops && drops->size() == 1);
  EXPECT_EQ((*drops)[0]->num(), 30);

  // The weekly reply must move only its own mark; the daily one stays at 40.
  Receive(Award(pb::EActiveType::EAWeek, 100));
  EXPECT_EQ(daily.LastWeeklyActiveValue(), 100);
  EXPECT_EQ(daily.LastDailyActiveValue(), 40);
  EXPECT_EQ(events.back(), GameEvent::Daily_WeeklyActiveChange);
}

// Both refusals carry values that differ from the held ones, 4 against a drawNum of 2 and 40
// against a Last of 20, so applying either by mistake would show below.
TEST_F(DailyModuleTest, ARefusedClaimShowsOnlyItsTip) {
  Receive(t::ActiveInfo({t::Task(t::kRun, 4, 2)}, 20, 0));
  events.clear();
  Receive(Finish(t::kRun, 4, 4001));
  EXPECT_EQ(Tip(), "msg 4001");
  Receive(Award(pb::EActiveType::EADaily, 40, 4002));
  EXPECT_EQ(Tip(), "msg 4002");

  EXPECT_EQ(daily.Find(t::kRun)->drawNum(), 2);
  EXPECT_EQ(daily.CurrDailyActiveValue(), 10);
  EXPECT_EQ(daily.LastDailyActiveValue(), 20);
  EXPECT_THAT(events, IsEmpty());
  EXPECT_THAT(ShownNames(), IsEmpty());
}

TEST_F(DailyModuleTest, ATaskWithoutARowCountsForNothing) {
  Receive(t::ActiveInfo({t::Task(999, 50, 50), t::Task(t::kFight, 1, 1)}, 0, 0));
  // Only the fight counts, 1 × 15. Task 999 is stored as a record but has no row to give it points
  // or a period.
  EXPECT_EQ(daily.CurrDailyActiveValue(), 15);
  events.clear();
  // Without a row the period is unknown, so the handler returns before it recomputes or
  // broadcasts.
  Receive(Finish(999, 60));
  EXPECT_THAT(events, IsEmpty());
  EXPECT_THAT(Overlays(), IsEmpty());
}

TEST_F(DailyModuleTest, ARelogKeepsTheValuesUntilTheNextList) {
  Receive(t::ActiveInfo({t::Task(t::kFight, 3, 3)}, 20, 100));
  daily.Reset();
  EXPECT_EQ(daily.Find(t::kFight), nullptr);
  EXPECT_EQ(daily.CurrDailyActiveValue(), 45);
  EXPECT_EQ(daily.LastWeeklyActiveValue(), 100);
  // The list is empty, so a sum of 0 also shows that Reset had dropped the fight; a record still
  // held would give 45 again.
  Receive(t::ActiveInfo({}, 0, 0));
  EXPECT_EQ(daily.CurrDailyActiveValue(), 0);
  EXPECT_EQ(daily.LastWeeklyActiveValue(), 0);
}

TEST_F(DailyModuleTest, ABoxsRewardsAreItsGroups) {
  const auto rewards = DailyModule::GetProduceListByActiveSnAndValue(1, 40);
  ASSERT_EQ(rewards.size(), 2u);
  EXPECT_EQ(rewards[1]->sn(), 2);
  EXPECT_EQ(rewards[1]->num(), 20);
  // The method sets only sn and num, so the item type checked here is the default of DProduce.
  EXPECT_EQ(rewards[1]->type(), pb::EDropConfType::ConfTypeItem);
  // The threshold must match exactly: 41 finds no row, even though a box at 40 exists.
  EXPECT_THAT(DailyModule::GetProduceListByActiveSnAndValue(1, 41), IsEmpty());
}

}  // namespace
}  // namespace game

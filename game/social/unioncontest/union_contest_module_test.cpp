// The union contest module: phases on the server clock, the pushes it keeps and merges, the claims, entering
// a fight and its end, the dots once a second and the countdown notices over the interval since the last
// check.
#include "game/social/unioncontest/union_contest_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/battle/battle_deploy_module.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/text/common_utils.h"
#include "game/social/unioncontest/testing/contest_test.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/core/reward.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace t = testing;

// The contest's sn is the key of the merge, so a later flag with the same sn replaces the earlier
// one. The final's flag is built the same way with kFinalSn.
std::shared_ptr<pb::DRankAwardDraw> Flag(std::int32_t contestSn, bool isCanDraw) {
  auto flag = std::make_shared<pb::DRankAwardDraw>();
  flag->setContestSn(contestSn);
  flag->setIsCanDraw(isCanDraw);
  return flag;
}

std::shared_ptr<pb::SCUnionContestCanFightChange> CanFight(std::int32_t contestSn, bool can) {
  auto change = std::make_shared<pb::SCUnionContestCanFightChange>();
  change->setContestSn(contestSn);
  change->setIsCanFight(can);
  return change;
}

// One reward of five pieces of item sn 1, put into granted replies so that the reward popup has
// something to show.
std::vector<std::shared_ptr<pb::DProduce>> Drops() {
  auto drop = std::make_shared<pb::DProduce>();
  drop->setSn(1);
  drop->setNum(5);
  return {drop};
}

// The fixture collects the three award events in the order they are broadcast. Tests compare the
// whole list, so an extra event fails them just as a missing one does.
class UnionContestModuleTest : public t::ContestTest, protected t::HeardEvents {
 protected:
  UnionContestModuleTest() {
    Hear({GameEvent::UnionContest_RegularProgressAwardChange, GameEvent::UnionContest_RegularRankAwardChange,
          GameEvent::UnionContest_FinalRankAwardChange});
  }
  // Whether the reward popup is open; it is closed.
  bool ProduceShown() {
    // The popup needs frames to open before it can be asked for. Closing it and running one more
    // frame lets the next call start from a closed popup, so one grant is not counted twice.
    Frames(2);
    const bool open = Manager().IsPanelOpen(Type("GetProducePanel"));
    Manager().Close(Type("GetProducePanel"), false);
    Frames(1);
    return open;
  }
  // One second's check at that server time.
  void TickAt(std::int64_t serverTime) {
    // The clock is set first, because the check works on the time between its previous call and
    // the server time it reads now.
    At(serverTime);
    contest.UpdatePerSec();
  }
  static std::string Hours(std::int32_t seconds) {
    // The display function takes milliseconds. The cast comes before the multiplication, so the
    // product is computed in 64 bits.
    return CommonUtils::TimeToDisplay(static_cast<std::int64_t>(seconds) * 1000, true);
  }
};

TEST_F(UnionContestModuleTest, PhasesComeFromTheServerClockAndNothingStartsBeforeTheSchedules) {
  At(Open(1));
  EXPECT_FALSE(contest.IsRegularContestStarted(0));
  EXPECT_FALSE(contest.IsRegularCanChallenge(0));
  // Starts at -1 so that the 0 expected below is proved to be written by the call even when no
  // contest has started.
  std::int32_t sn = -1;
  EXPECT_EQ(contest.GetLatestRegularContest(sn), -1);
  EXPECT_EQ(sn, 0);
  EXPECT_FALSE(contest.IsFinalContestStarted(0));
  EXPECT_EQ(contest.GetFinalContestingStageIndex(), -1);
  // Without a schedule the final's sn is unknown, and any sn such as 100 counts as regular. After
  // the schedules have come, kFinalSn is told apart from 101.
  EXPECT_TRUE(contest.IsRegularContest(100));

  Schedules(3, 2);
  struct Case {
    std::int64_t now;
    int latest;         // GetLatestRegularContest
    bool open1;         // IsRegularContesting(1)
    int phase0;         // 0 none, 1 preparing, 2 entry, 3 settling, 4 done
    int contestingLeg;  // GetFinalContestingStageIndex
  };
  // An opening belongs to the contest and a close does not: at Open(1) contest 1 is open, at
  // Close(1) it no longer is. The latest contest stays 1 after its close, since it means the last
  // one started. In the last row leg 0 is done while leg 1 takes entries, so the two columns move
  // independently.
  const Case cases[] = {
      {Open(0) - 1, -1, false, 0, -1}, {Open(1) - 1, 0, false, 0, -1}, {Open(1), 1, true, 0, -1},
      {Close(1) - 1, 1, true, 0, -1},  {Close(1), 1, false, 0, -1},    {Prepare(0), 2, false, 1, -1},
      {Enter(0), 2, false, 2, 0},      {Fight(0), 2, false, 3, -1},    {Rank(0), 2, false, 4, -1},
      {Enter(1), 2, false, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now - kBase);
    At(c.now);
    EXPECT_EQ(contest.GetLatestRegularContest(sn), c.latest);
    // Regular sns run from 100 in schedule order, so index 2 gives 102. With nothing started the
    // index is -1 and the sn 0.
    EXPECT_EQ(sn, c.latest < 0 ? 0 : 100 + c.latest);
    EXPECT_EQ(contest.IsRegularContesting(1), c.open1);
    // Started holds from the preparation on and stays true when the leg is done. The three checks
    // after it hold in one phase each.
    EXPECT_EQ(contest.IsFinalContestStarted(0), c.phase0 >= 1);
    EXPECT_EQ(contest.IsFinalPreparing(0), c.phase0 == 1);
    EXPECT_EQ(contest.IsFinalContesting(0), c.phase0 == 2);
    EXPECT_EQ(contest.IsFinalContestChecking(0), c.phase0 == 3);
    EXPECT_EQ(contest.GetFinalContestingStageIndex(), c.contestingLeg);
    EXPECT_EQ(contest.IsFinalCanChallenge(), c.contestingLeg >= 0);
  }
  EXPECT_FALSE(contest.IsRegularContest(kFinalSn));
  EXPECT_TRUE(contest.IsRegularContest(101));
}

TEST_F(UnionContestModuleTest, OnlyTheFirstFiveContestsCount) {
  Schedules(6, 1);
  // The sixth contest would be open at this time, so an uncapped search would give index 5. The
  // expected 4 is the fifth contest.
  At(Open(5) + 1);
  EXPECT_EQ(contest.RegularCount(), 5);
  EXPECT_EQ(contest.Regular(5), nullptr);
  std::int32_t sn = 0;
  EXPECT_EQ(contest.GetLatestRegularContest(sn), 4);
  EXPECT_FALSE(contest.IsRegularContesting(5));
  // The sixth has neither a dot nor a deploy kind: no staging starts for it.
  contest.StartContestDeploy(true, 5);
  EXPECT_FALSE(BattleDeployModule::Instance().IsActive());
}

TEST_F(UnionContestModuleTest, OnlyTheLatestCanFightPushCountsAndFinalFlagsCloseLegs) {
  Schedules(2, 2);
  At(Open(1) + 1);
  // The push names one contest and blocks just that one. Contest 100, of which nothing was said,
  // stays challengeable.
  Deliver(CanFight(101, false));
  EXPECT_FALSE(contest.IsRegularCanChallenge(1));
  EXPECT_TRUE(contest.IsRegularCanChallenge(0));
  // A push for contest 100 replaces the one for 101, which is challengeable again.
  Deliver(CanFight(100, false));
  EXPECT_TRUE(contest.IsRegularContestingAndCanChallenge(1));
  EXPECT_FALSE(contest.IsRegularCanChallenge(0));

  At(Enter(1));
  // No flags have come for the final yet, and a leg without a flag may be challenged while its
  // entry window is open.
  EXPECT_TRUE(contest.IsFinalCanChallenge(1));
  auto flags = std::make_shared<pb::SCUnionContestFinalChallenge>();
  // One flag per leg in leg order: leg 0 may be fought, leg 1 may not. Leg 0 still fails below, so
  // a true flag does not replace the time check.
  flags->challenge() = {true, false};
  Deliver(flags);
  EXPECT_FALSE(contest.IsFinalCanChallenge(1));
  EXPECT_FALSE(contest.IsFinalCanChallenge(0));  // its entry window is not open
}

TEST_F(UnionContestModuleTest, RankFlagsMergeByContestAndClaimsCloseThem) {
  Schedules(2, 1);
  auto first = std::make_shared<pb::SCUnionContestRankAwardDrawChange>();
  first->dRankAwardDraw() = {Flag(100, true)};
  Deliver(first);
  EXPECT_TRUE(contest.CanAcceptRegularRankAward(0));
  auto second = std::make_shared<pb::SCUnionContestRankAwardDrawChange>();
  // This push turns contest 100 off, adds 101 and carries the final's flag in the same list. The
  // checks below prove that entries are matched by sn and that the final is kept apart from the
  // regular contests.
  second->dRankAwardDraw() = {Flag(101, true), Flag(100, false), Flag(kFinalSn, true)};
  Deliver(second);
  EXPECT_FALSE(contest.CanAcceptRegularRankAward(0));
  EXPECT_TRUE(contest.CanAcceptRegularRankAward(1));
  EXPECT_TRUE(contest.CanAcceptFinalRankAward());

  // A refusal is its tip, changes nothing and tells no one.
  auto refused = std::make_shared<pb::SCUnionContestDrawRank>();
  refused->setSysMsg(42100);
  refused->setContestSn(101);
  Deliver(refused);
  EXPECT_EQ(Tip(), "msg 42100");
  EXPECT_TRUE(contest.CanAcceptRegularRankAward(1));
  // The two flag pushes above fired none of the heard events either, so a listener learns nothing
  // from them here.
  EXPECT_THAT(events, IsEmpty());

  auto granted = std::make_shared<pb::SCUnionContestDrawRank>();
  granted->setContestSn(101);
  granted->drops() = Drops();
  // The granted reply itself closes the flag. No further flag push is delivered before the check
  // that contest 101 has nothing left to claim.
  Deliver(granted);
  EXPECT_TRUE(ProduceShown());
  EXPECT_FALSE(contest.CanAcceptRegularRankAward(1));
  auto finalGranted = std::make_shared<pb::SCUnionContestFinalDraw>();
  finalGranted->setContestSn(kFinalSn);
  // The final's reply carries its rewards in award(), where the regular one uses drops(). Both
  // must end in the same popup.
  finalGranted->award() = Drops();
  Deliver(finalGranted);
  EXPECT_TRUE(ProduceShown());
  EXPECT_FALSE(contest.CanAcceptFinalRankAward());
  EXPECT_THAT(events, ElementsAre(GameEvent::UnionContest_RegularRankAwardChange,
                                  GameEvent::UnionContest_FinalRankAwardChange));
}

TEST_F(UnionContestModuleTest, ProgressBoxesTakeTheServersLevelsAndTheClaim) {
  Schedules(1, 1);
  auto info = std::make_shared<pb::SCUnionContestInfo>();
  auto box = std::make_shared<pb::DUnionContestAwardInfo>();
  box->setContestSn(100);
  box->setDrawIndex(1);
  box->setDrawIndexMax(1);
  info->info() = {box};
  Deliver(info);
  auto plan = std::make_shared<pb::SCUnionContestPlanChange>();
  plan->setContestSn(100);
  // Only the reached level is in this push: it goes from 1 to 3, while the claimed level stays at
  // the 1 that the info push gave.
  plan->setDrawIndexMax(3);
  Deliver(plan);
  std::int32_t reached = 0;
  // The return value is the claimed level and the out parameter the reached one. Here levels 2 and
  // 3 are still open to claim.
  EXPECT_EQ(contest.GetRegularAwardLevel(100, reached), 1);
  EXPECT_EQ(reached, 3);

  auto refused = std::make_shared<pb::SCUnionContestDraw>();
  refused->setSysMsg(42101);
  refused->setContestSn(100);
  // The refusal names index 2 as a granted claim would. The claimed level must stay 1, so the
  // message code has to be looked at before the index is taken over.
  refused->setIndex(2);
  Deliver(refused);
  EXPECT_EQ(Tip(), "msg 42101");
  EXPECT_FALSE(ProduceShown());
  EXPECT_EQ(contest.GetRegularAwardLevel(100, reached), 1);

  auto draw = std::make_shared<pb::SCUnionContestDraw>();
  draw->setContestSn(100);
  // A granted claim sets the claimed level to the reply's index, here from 1 to 2.
  draw->setIndex(2);
  draw->drops() = Drops();
  Deliver(draw);
  EXPECT_EQ(contest.GetRegularAwardLevel(100, reached), 2);
  // A single event for the whole test: neither the info push, the plan push nor the refusal fired
  // one.
  EXPECT_THAT(events, ElementsAre(GameEvent::UnionContest_RegularProgressAwardChange));
  EXPECT_TRUE(ProduceShown());
  // A contest without an entry has claimed and reached nothing.
  EXPECT_EQ(contest.GetRegularAwardLevel(555, reached), 0);
  // The out parameter is written even when the contest has no entry, so a level left from an
  // earlier call cannot pass for this contest's.
  EXPECT_EQ(reached, 0);
}

TEST_F(UnionContestModuleTest, TheOpeningChecksTheUnionAndTheFirstContestAndPicksTheTab) {
  contest.OpenContestPanel();
  EXPECT_EQ(Tip(), "msg 42009");  // in no union
  JoinUnion(2);
  contest.OpenContestPanel();
  EXPECT_EQ(Tip(), "msg 42009");  // its level holds no contest
  JoinUnion(1);
  contest.OpenContestPanel();
  EXPECT_EQ(Tip(), "msg 42008");  // no schedule yet
  Schedules();
  // With the schedule known but the first contest a millisecond away, the tip is the same as with
  // no schedule at all.
  At(Open(0) - 1);
  contest.OpenContestPanel();
  EXPECT_EQ(Tip(), "msg 42008");
  At(Open(0));
  contest.OpenContestPanel();
  Frames(2);
  At(Prepare(0));
  contest.OpenContestPanel();
  Frames(2);
  EXPECT_THAT(ShownNames(), ElementsAre("UnionContest.UnionContestPanel", "UnionContest.UnionContestPanel"));
  const auto& shown = t::ShownScreens();
  // The tab travels as an std::int32_t inside std::any. The contest screen casts to exactly that
  // type and falls back to the regular tab for any other, so the type matters as much as the
  // value.
  EXPECT_EQ(std::any_cast<std::int32_t>(shown[0].data), 0);
  EXPECT_EQ(std::any_cast<std::int32_t>(shown[1].data), 1);
}

TEST_F(UnionContestModuleTest, AFightIsAskedForOnlyWhileItsContestIsOpenAndForgetsTheLastEnd) {
  Schedules(2, 2);
  At(Open(1) + 1);
  contest.StartContestDeploy(true, 1);
  BattleDeployModule& staging = BattleDeployModule::Instance();
  // The stage comes from the contest's own row, the deploy kind from its index: index 1 gives
  // unionContest2, for a regular contest and for a final leg alike.
  EXPECT_EQ(staging.StageSn(), 501);
  EXPECT_EQ(staging.DeployType(), pb::ECardDeploy::unionContest2);
  // The staging module is one shared instance, so it is stopped before the test goes on. The
  // contest chosen for the fight outlives this, as StartContestFight below still sends 101.
  staging.ForceStop();

  Deliver(FightEnd(101, 10, 10));
  EXPECT_TRUE(contest.HasReceiveFightEndMsg());
  // Takes no argument: it fights the contest given to the last StartContestDeploy. The stored end
  // is dropped at once, so an old result cannot be taken for the new fight's.
  contest.StartContestFight();
  EXPECT_FALSE(contest.HasReceiveFightEndMsg());
  auto sent = Sent<pb::CSUnionContestEnter>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->contestSn(), 101);
  // A regular contest is fully named by its sn, so the leg number is left unset rather than sent
  // as 0.
  EXPECT_FALSE(sent[0]->contestIdxSpecified());

  // Closed by the time of the challenge: the tip, and still the end forgotten.
  Deliver(FightEnd(101, 10, 10));
  At(Close(1));
  contest.StartContestFight();
  EXPECT_EQ(Tip(), "msg 42006");
  EXPECT_FALSE(contest.HasReceiveFightEndMsg());

  // A final leg goes as the final's sn and the leg's number.
  At(Enter(1));
  contest.StartContestDeploy(false, 1);
  EXPECT_EQ(staging.StageSn(), 601);
  EXPECT_EQ(staging.DeployType(), pb::ECardDeploy::unionContest2);
  staging.ForceStop();
  contest.StartContestFight();
  sent = Sent<pb::CSUnionContestEnter>(2);
  // Two requests in all, one regular and one final: the attempt after the close sent nothing.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1]->contestSn(), kFinalSn);
  // Legs are indexed from 0 in the module and numbered from 1 on the wire, so leg index 1 goes out
  // as 2.
  EXPECT_EQ(sent[1]->contestIdx(), 2);

  auto refusedEnter = std::make_shared<pb::SCUnionContestEnter>();
  refusedEnter->setSysMsg(42102);
  Deliver(refusedEnter);
  EXPECT_EQ(Tip(), "msg 42102");
}

TEST_F(UnionContestModuleTest, ACountedFightSetsTheBestDamageAndARefusedOneKeepsIt) {
  Schedules(1, 1);
  Deliver(FightEnd(100, 300, 300));
  EXPECT_EQ(contest.GetMaxHurtByContestSn(100), 300);
  // The fourth argument is the refusal's message code. The end is stored with it, but its 900 must
  // not replace the best damage of 300.
  Deliver(FightEnd(100, 900, 900, 42103));
  EXPECT_TRUE(contest.HasReceiveFightEndMsg());
  EXPECT_EQ(contest.FightEndMsg()->sysMsg(), 42103);
  EXPECT_EQ(contest.GetMaxHurtByContestSn(100), 300);
  EXPECT_EQ(Tip(), "");  // the result screen shows the refusal

  auto best = std::make_shared<pb::SCUnionContestMyHurtMax>();
  auto entry = std::make_shared<pb::DUnionContestMyHurtMax>();
  entry->setContestSn(100);
  // Larger than any 32-bit integer, so the value would come back changed if it were narrowed
  // anywhere on the way.
  entry->setHurtMax(5'000'000'000);
  best->info() = {entry};
  Deliver(best);
  EXPECT_EQ(contest.GetMaxHurtByContestSn(100), 5'000'000'000);

  // A relogin drops the contest's state but keeps the end for the result screen.
  contest.Reset();
  EXPECT_EQ(contest.GetMaxHurtByContestSn(100), 0);
  EXPECT_EQ(contest.FinalInfo(), nullptr);
  EXPECT_TRUE(contest.HasReceiveFightEndMsg());
}

TEST_F(UnionContestModuleTest, DotsShowWhatTheContestsLeaveToDo) {
  Schedules(2, 1);
  // The dot type is dereferenced without a check, so the index must belong to a contest that has a
  // dot.
  const auto regular = [](int i) { return t::Dot(*UnionContestRegularType(i)); };
  // The dots are worked out in the check once a second. That is why each change in this test is
  // followed by a tick before a dot is read.
  TickAt(Open(0) + 1);
  EXPECT_TRUE(regular(0));  // open, fightable, not fought
  EXPECT_FALSE(regular(1));
  EXPECT_FALSE(t::Dot(RedPointType::UnionContestFinal));
  // A refused fight leaves it unfought; a counted one gives it an entry.
  Deliver(FightEnd(100, 9, 9, 42103));
  TickAt(Open(0) + 2);
  EXPECT_TRUE(regular(0));
  Deliver(FightEnd(100, 9, 9));
  TickAt(Open(0) + 3);
  EXPECT_FALSE(regular(0));

  // A box to claim, then a rank reward, keep it on after the close.
  auto info = std::make_shared<pb::SCUnionContestInfo>();
  auto box = std::make_shared<pb::DUnionContestAwardInfo>();
  box->setContestSn(100);
  // One level reached and none claimed leaves one box, which keeps the dot on although the contest
  // has closed.
  box->setDrawIndexMax(1);
  info->info() = {box};
  Deliver(info);
  TickAt(Close(0));
  EXPECT_TRUE(regular(0));
  // The delivered message shares this entry, so changing it and delivering the message again
  // reports the box as claimed: 1 of 1.
  box->setDrawIndex(1);
  Deliver(info);
  TickAt(Close(0) + 1);
  EXPECT_FALSE(regular(0));
  auto flags = std::make_shared<pb::SCUnionContestRankAwardDrawChange>();
  flags->dRankAwardDraw() = {Flag(100, true), Flag(kFinalSn, true)};
  Deliver(flags);
  TickAt(Enter(0));
  EXPECT_TRUE(regular(0));
  EXPECT_TRUE(t::Dot(RedPointType::UnionContestFinal));
  // The join dot follows the entry window: on at Enter(0), off at Fight(0). It is separate from
  // the final's dot, which the rank reward also lights.
  EXPECT_TRUE(t::Dot(RedPointType::UnionContestFinalJoin));
  TickAt(Fight(0));
  EXPECT_FALSE(t::Dot(RedPointType::UnionContestFinalJoin));
}

TEST_F(UnionContestModuleTest, CountdownNoticesCoverTheIntervalSinceTheLastCheck) {
  Schedules(3, 2);
  struct Case {
    const char* name;
    std::int64_t last, now;
    std::vector<std::string> raised;
  };
  const std::int64_t s = 1000;
  // A notice is due when its moment lies after the last check and no later than this one, so an
  // opening exactly at the second time counts. Expected strings hold the notice id and its
  // arguments, and contest and leg numbers in them are the index plus one. The final's start is
  // also its first leg's start, hence two notices in that row.
  const Case cases[] = {
      {"the third contest opens", Open(2) - s, Open(2), {"52020:3"}},
      {"two open within one interval: the earlier", Open(0) - s, Open(1) + s, {"52020:1"}},
      {"10,801 s to 10,799 s before the close",
       Close(0) - 10801 * s,
       Close(0) - 10799 * s,
       {"52021:1|" + Hours(10800)}},
      {"1,900 s to 1,100 s: only the larger mark",
       Close(1) - 1900 * s,
       Close(1) - 1100 * s,
       {"52021:2|" + Hours(1800)}},
      {"nothing crossed", Close(1) - 1000 * s, Close(1) - 999 * s, {}},
      {"an hour before the final", Prepare(0) - 3601 * s, Prepare(0) - 3599 * s, {"52022:" + Hours(3600)}},
      {"the final starts", Prepare(0) - s, Prepare(0), {"52023", "52024:1"}},
      {"the second leg starts", Prepare(1) - s, Prepare(1), {"52024:2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from a fresh module. A check time left by the row before would stretch the
    // interval and raise notices the row does not expect.
    contest.ResetSingleton();
    contest.Init();
    Schedules(3, 2);
    TickAt(c.last);  // only records the time
    EXPECT_THAT(Raised(), IsEmpty());
    TickAt(c.now);
    EXPECT_EQ(Raised(), c.raised);
  }
}

TEST_F(UnionContestModuleTest, TheFirstCheckAfterAReconnectOrWithoutTheUnionRaisesNothing) {
  Schedules(3, 2);
  TickAt(Open(2) - 1000);
  // The reconnect makes the module forget its last check. The next tick passes Open(2) but only
  // records the time, so no notice of that opening comes late.
  Messenger::Broadcast(GameEvent::GameCenter_IsReconnected);
  TickAt(Open(2) + 5000);
  EXPECT_THAT(Raised(), IsEmpty());
  // The tick before this one has set a new starting point, so the interval now covers the mark
  // 10,800 s before the close and the notices work again.
  TickAt(Close(2) - 10799 * 1000);
  EXPECT_THAT(Raised(), ElementsAre("52021:3|" + Hours(10800)));
}

}  // namespace
}  // namespace game

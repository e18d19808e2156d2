// The union contest's merges into the held lists and the phases of its schedules.
#include "protocol/social/contest_rules.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace pb::contest {
namespace {

// Only contestSn is set, so a test can tell members it set itself from those left unset.
template <class Record>
std::shared_ptr<Record> Entry(std::int32_t contestSn) {
  auto entry = std::make_shared<Record>();
  entry->setContestSn(contestSn);
  return entry;
}

TEST(ContestRules, FightEndSetsTheBestDamageOfItsContestOnlyWhenTheFightCounted) {
  SCUnionContestMyHurtMax held;
  held.info() = {Entry<DUnionContestMyHurtMax>(1)};
  held.info()[0]->setHurtMax(100);
  // Holds on to the record itself, so the later checks can tell a change in place from a replaced
  // entry.
  const auto first = held.info()[0];

  SCUnionContestFightEnd end;
  end.setContestSn(1);
  end.setHurtNow(80);
  end.setHurtMax(150);
  // A nonzero sysMsg marks the fight as refused, so the 150 above must not reach the held list.
  end.setSysMsg(3);
  Merge(held, end);
  EXPECT_EQ(first->hurtMax(), 100) << "a refused fight changes no best";

  end.setSysMsg(0);
  Merge(held, end);
  EXPECT_EQ(first->hurtMax(), 150);
  EXPECT_EQ(held.info()[0], first) << "changed in place";

  end.setContestSn(2);
  // With hurtMax unset the merge returns before it looks for an entry, so contest 2 must not
  // appear in the list at all.
  end.ResethurtMax();
  Merge(held, end);
  EXPECT_EQ(Find(held, 2), nullptr) << "no best damage sent, nothing changes";

  end.setHurtMax(40);
  Merge(held, end);
  ASSERT_NE(Find(held, 2), nullptr);
  EXPECT_EQ(Find(held, 2)->hurtMax(), 40);
  EXPECT_EQ(held.info().size(), 2u);
}

TEST(ContestRules, PlanChangeAndDrawMoveTheProgressRewardsOfTheirContest) {
  SCUnionContestInfo held;
  held.info() = {Entry<DUnionContestAwardInfo>(1)};
  held.info()[0]->setDrawIndex(1);
  held.info()[0]->setDrawIndexMax(1);
  // One reward claimed out of one reachable leaves nothing to claim, as 1 < 1 is false.
  EXPECT_FALSE(CanClaimProgress(Find(held, 1)));
  EXPECT_FALSE(CanClaimProgress(Find(held, 5))) << "a contest without an entry has claimed 0 of 0";

  SCUnionContestPlanChange plan;
  plan.setContestSn(1);
  // Raising the maximum to 3 while drawIndex stays at 1 makes the next reward claimable.
  plan.setDrawIndexMax(3);
  Merge(held, plan);
  EXPECT_EQ(Find(held, 1)->drawIndex(), 1);
  EXPECT_EQ(Find(held, 1)->drawIndexMax(), 3);
  EXPECT_TRUE(CanClaimProgress(Find(held, 1)));

  SCUnionContestDraw draw;
  draw.setContestSn(1);
  draw.setIndex(2);
  draw.setSysMsg(7);
  Merge(held, draw);
  EXPECT_EQ(Find(held, 1)->drawIndex(), 1) << "a refused claim changes nothing";
  draw.setSysMsg(0);
  Merge(held, draw);
  EXPECT_EQ(Find(held, 1)->drawIndex(), 2);

  // A contest the held list lacks gets an entry, with only the member the message carries.
  plan.setContestSn(4);
  Merge(held, plan);
  ASSERT_NE(Find(held, 4), nullptr);
  EXPECT_EQ(Find(held, 4)->drawIndexMax(), 3);
  // The added entry must leave drawIndex unset, not store a value the plan change never sent.
  EXPECT_FALSE(Find(held, 4)->drawIndexSpecified());
  // The draw still carries index 2 and sysMsg 0 from above, so the entry added for contest 6 reads
  // 2.
  draw.setContestSn(6);
  Merge(held, draw);
  ASSERT_NE(Find(held, 6), nullptr);
  EXPECT_EQ(Find(held, 6)->drawIndex(), 2);

  EXPECT_EQ(NextProgressLevel(0, 5), 1);
  EXPECT_EQ(NextProgressLevel(5, 5), 5);
  // One more than this drawIndex does not fit in int32; the sum is made in int64 and then capped
  // at 5.
  EXPECT_EQ(NextProgressLevel(std::numeric_limits<std::int32_t>::max(), 5), 5);
}

TEST(ContestRules, RankAwardFlagsMergeByContestAndClaimsCloseThem) {
  SCUnionContestRankAwardDrawChange held;
  SCUnionContestRankAwardDrawChange change;
  change.dRankAwardDraw() = {Entry<DRankAwardDraw>(1), Entry<DRankAwardDraw>(9)};
  change.dRankAwardDraw()[0]->setIsCanDraw(true);
  change.dRankAwardDraw()[1]->setIsCanDraw(true);
  Merge(held, change);
  ASSERT_EQ(held.dRankAwardDraw().size(), 2u);
  // Compares pointers: the entries themselves are shared, not copied.
  EXPECT_EQ(held.dRankAwardDraw()[0], change.dRankAwardDraw()[0]) << "taken whole while nothing is held";

  SCUnionContestRankAwardDrawChange partial;
  // The first entry never sets its flag, which reads false and replaces the true held for contest
  // 1. Contest 2 is not held yet and is appended, while contest 9 is not mentioned, giving three
  // entries.
  partial.dRankAwardDraw() = {Entry<DRankAwardDraw>(1), Entry<DRankAwardDraw>(2)};
  partial.dRankAwardDraw()[1]->setIsCanDraw(true);
  Merge(held, partial);
  ASSERT_EQ(held.dRankAwardDraw().size(), 3u);
  EXPECT_FALSE(Find(held, 1)->isCanDraw());
  EXPECT_TRUE(Find(held, 9)->isCanDraw()) << "an entry the change leaves out stays";
  EXPECT_TRUE(Find(held, 2)->isCanDraw());

  SCUnionContestDrawRank claim;
  claim.setContestSn(2);
  claim.setSysMsg(5);
  Merge(held, claim);
  EXPECT_TRUE(Find(held, 2)->isCanDraw());
  claim.setSysMsg(0);
  Merge(held, claim);
  EXPECT_FALSE(Find(held, 2)->isCanDraw());
  // Unlike the merges that set a value, a claim never adds an entry, so 77 must stay absent.
  claim.setContestSn(77);
  Merge(held, claim);
  EXPECT_EQ(Find(held, 77), nullptr) << "a contest without an entry was never claimable";

  SCUnionContestFinalDraw finalClaim;
  finalClaim.setContestSn(9);
  // sysMsg was never set on this reply, and the merge reads that as 0, a successful claim.
  Merge(held, finalClaim);
  EXPECT_FALSE(Find(held, 9)->isCanDraw());
  EXPECT_EQ(held.dRankAwardDraw().size(), 3u);
}

TEST(ContestRules, RegularContestIsFightableWhileOpenUnlessTheLatestChangeClosedIt) {
  DUnionContestConfInfo contest;
  contest.setContestSn(3);
  contest.setTimeOpen(1000);
  contest.setTimeClose(2000);
  EXPECT_FALSE(HasStarted(contest, 999));
  EXPECT_TRUE(HasStarted(contest, 1000));
  EXPECT_TRUE(IsOpen(contest, 1000));
  EXPECT_TRUE(IsOpen(contest, 1999));
  // The closing time itself is already outside, so a contest closing at 2000 and one opening at
  // 2000 never overlap.
  EXPECT_FALSE(IsOpen(contest, 2000));

  EXPECT_TRUE(CanFight(contest, nullptr, 1500));
  SCUnionContestCanFightChange change;
  change.setContestSn(3);
  change.setIsCanFight(false);
  EXPECT_FALSE(CanFight(contest, &change, 1500));
  // The flag is still false, but it now speaks of contest 4 and so no longer closes contest 3.
  change.setContestSn(4);
  EXPECT_TRUE(CanFight(contest, &change, 1500)) << "a newer change about another contest supersedes";
  // Past timeClose the times alone refuse the fight, whatever the latest change says.
  EXPECT_FALSE(CanFight(contest, &change, 2500));
}

TEST(ContestRules, FinalStagePassesItsFourPhases) {
  DFinalInfo stage;
  stage.setTimePrepare(100);
  stage.setTimeEnter(200);
  stage.setTimeFight(300);
  stage.setTimeRank(400);
  struct Case {
    std::int64_t now;
    FinalStagePhase phase;
  };
  // Times just before and exactly on a mark show that each phase begins on its mark: 199 is still
  // Preparing and 200 is Entry.
  for (const Case& c : {Case{99, FinalStagePhase::NotStarted}, Case{100, FinalStagePhase::Preparing},
                        Case{199, FinalStagePhase::Preparing}, Case{200, FinalStagePhase::Entry},
                        Case{299, FinalStagePhase::Entry}, Case{300, FinalStagePhase::Settling},
                        Case{400, FinalStagePhase::Ranked}}) {
    SCOPED_TRACE(c.now);
    EXPECT_EQ(PhaseAt(stage, c.now), c.phase);
  }
  EXPECT_EQ(PhaseAt(DFinalInfo(), 0), FinalStagePhase::Ranked) << "every time unset: started at 0, ranked";

  EXPECT_TRUE(CanFight(stage, 1, nullptr, 250)) << "before the first flags, open for entry is fightable";
  // At 150 the stage is only Preparing, and missing flags do not open it early.
  EXPECT_FALSE(CanFight(stage, 1, nullptr, 150));
  SCUnionContestFinalChallenge flags;
  flags.challenge() = {true, false};
  EXPECT_TRUE(CanFight(stage, 0, &flags, 250));
  EXPECT_FALSE(CanFight(stage, 1, &flags, 250));
  // The list holds flags for stages 0 and 1 only, so index 2 lies past its end and counts as
  // closed.
  EXPECT_FALSE(CanFight(stage, 2, &flags, 250)) << "no flag for the stage";

  DUnionContestFinalConfInfo schedule;
  schedule.setTimeShowOpen(10);
  schedule.setTimeShowClose(20);
  // The window from 10 to 20 includes both ends, so 9 and 21 are the nearest times outside it.
  EXPECT_FALSE(IsAnnounced(schedule, 9));
  EXPECT_TRUE(IsAnnounced(schedule, 20)) << "announced up to and including the close";
  EXPECT_FALSE(IsAnnounced(schedule, 21));
}

TEST(ContestRules, StageScoreBelowOneOrMissingIsNoScore) {
  DContestFinal row;
  row.scores() = {12, 0, -1};
  // Scores of 0 and -1 are present in the row, yet read the same as index 3, which the row does
  // not have.
  EXPECT_EQ(StageScore(row, 0), 12);
  EXPECT_EQ(StageScore(row, 1), std::nullopt);
  EXPECT_EQ(StageScore(row, 2), std::nullopt);
  EXPECT_EQ(StageScore(row, 3), std::nullopt) << "fewer entries than stages decode and read as none";
}

}  // namespace
}  // namespace pb::contest

// The end of a wave on the sample battle map against a scripted game server: the waits, the gear, the
// timeout, the result and fail screens by stage type (faked through the screen hook), the move after it, and
// a routine stopped by a new wave.
#include "game/battle/fight_end_routine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/battle/testing/walk_server_test.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "protocol/fight/bounty.msg.h"
#include "protocol/social/union_boss.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class FightEndRoutineTest : public testing::WalkServerTest {
 protected:
  FightEndRoutineTest() {
    auto& hooks = BattleHooks::Get().fightEnd;
    hooks.showTown = [this] { calls.push_back("town"); };
    hooks.bountyWillLeave = [] { return true; };
    hooks.bountyLeave = [this] { calls.push_back("leave bounty"); };
    hooks.unionContestHasReceiveFightEndMsg = [this] { return contestEnded; };
    hooks.showUnionContestFightResult = [this] { calls.push_back("contest result"); };
    hooks.isStageRankUnlock = [] { return true; };
    hooks.requestRankStageProgressRate = [this] { calls.push_back("stage rank"); };
    m_finishHeard =
        Messenger::AddListener(GameEvent::Battle_FightFinish,
                               MessengerCallback<>::Bind(this, [this] { calls.push_back("finish"); }));
    // A bounty stage clears the fight for the next bounty fight, which the team's data then sets up.
    m_clearHeard =
        Messenger::AddListener(GameEvent::Battle_ClearBattleInfo,
                               MessengerCallback<>::Bind(this, [this] { calls.push_back("cleared"); }));
  }
  // A fight of the stage in its first wave: the map entered, the players walked to the first zone and on
  // their fighting spots. A bounty stage has no map of its own here: its first wave runs from the entry on.
  void Fighting(std::int32_t stageSn, pb::EStageMonsterType type, int waves) {
    if (stageSn == 301) {
      auto enter = Enter(stageSn, type, waves);
      enter->setIsStart(true);
      enter->setNumCur(1);
      Deliver(enter);
      panels.clear();  // its fight screen
    } else {
      const std::size_t starts = Count(pb::MsgDef::CSFightStart);
      EnterMap(Enter(stageSn, type, waves));
      ASSERT_TRUE(RunUntilSent(pb::MsgDef::CSFightStart, starts + 1));
      Deliver(WaveStart(T));
      Run(1.5f);
    }
    ASSERT_TRUE(battle.IsStartFight());
    calls.clear();
  }

  std::vector<std::string> calls;
  bool contestEnded = false;

 private:
  engine::ScopedConnection m_finishHeard, m_clearHeard;
};

TEST_F(FightEndRoutineTest, AWonWaveBeforeTheLastShowsNothingAndWalksOnAtNormalSpeedAfterTwoSeconds) {
  Fighting(1, pb::EStageMonsterType::SMChallenge, 3);
  battle.setSpeedGear(pb::ESpeedGear::ESG_G1);  // 1.5 times: two seconds of game time in 1.33 s
  Deliver(End(pb::EFightEnd::EndWin, 1));
  EXPECT_FALSE(battle.IsStartFight());
  EXPECT_TRUE(battle.HasEnterFight());
  EXPECT_EQ(Path()->NextWaypointIndex(), 2);
  Run(1.2f);
  EXPECT_EQ(battle.SpeedGear(), pb::ESpeedGear::ESG_G1);
  EXPECT_FALSE(Own()->IsMoving());
  Run(0.2f);
  EXPECT_EQ(battle.SpeedGear(), pb::ESpeedGear::ESG_G0);
  EXPECT_TRUE(Own()->IsMoving());
  EXPECT_THAT(panels, IsEmpty());
  EXPECT_THAT(calls, IsEmpty());  // the fight goes on: no finish
  ASSERT_TRUE(RunUntilSent(pb::MsgDef::CSFightStartNext));
}

TEST_F(FightEndRoutineTest, ALostOrTimedOutChallengeOpensTheFailScreenAndAPlaceFightGoesBackToTheStart) {
  struct Case {
    std::int32_t stageSn;
    pb::EStageMonsterType type;
    pb::EFightEnd how;
    std::vector<std::string> screens;
    bool timeout;
  };
  const std::vector<Case> cases = {
      {1, pb::EStageMonsterType::SMChallenge, pb::EFightEnd::EndLose, {"FightFailPanel"}, false},
      {1, pb::EStageMonsterType::SMChallenge, pb::EFightEnd::EndTimeout, {"FightFailPanel"}, true},
      {1, pb::EStageMonsterType::SMPlace, pb::EFightEnd::EndTimeout, {}, true},
      {111,
       pb::EStageMonsterType::SMChallenge,
       pb::EFightEnd::EndLose,
       {"Home.CommerceFightResultPanel"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stageSn * 10 + static_cast<int>(c.how));
    battle.StopFight();
    panels.clear();
    panelData.clear();
    calls.clear();
    Fighting(c.stageSn, c.type, 2);
    ASSERT_TRUE(
        Own()->StartPathFinding(Own()->Position() + engine::Vector3(0, 0, 8), nullptr, 0.5f, MoveLevel::Run));
    Deliver(End(c.how, 1));
    EXPECT_FALSE(battle.HasEnterFight());
    // A timeout ends the clock and the walk at once, before the wait.
    EXPECT_EQ(battle.LeftTime() == 0, c.timeout);
    EXPECT_EQ(!Own()->IsMoving(), c.timeout);
    Run(3.4f);
    EXPECT_THAT(panels, IsEmpty());
    Run(0.2f);  // 2 s, then 1.5 s
    EXPECT_EQ(panels, c.screens);
    if (c.screens == std::vector<std::string>{"FightFailPanel"}) {
      EXPECT_EQ(std::any_cast<bool>(panelData[0]), c.timeout);
    }
    EXPECT_THAT(calls, ElementsAre("finish"));
    if (c.type == pb::EStageMonsterType::SMPlace) {
      EXPECT_EQ(Path()->NextWaypointIndex(), 1);  // back at the start, walking to Camp1
      EXPECT_TRUE(Own()->IsMoving());
    }
  }
}

TEST_F(FightEndRoutineTest, AChallengeWinWaitsForItsResultHoweverLateItComes) {
  Fighting(1, pb::EStageMonsterType::SMChallenge, 1);
  Deliver(End(pb::EFightEnd::EndWin, 1));
  Run(10);
  EXPECT_THAT(calls, ElementsAre("stage rank"));
  EXPECT_THAT(panels, IsEmpty());
  auto result = std::make_shared<pb::SCInstEnterEnd>();
  Deliver(result);
  Run(0.1f);
  EXPECT_THAT(panels, ElementsAre("FightResultPanel"));
  ASSERT_NE(battle.MsgSCInstEnterEnd(), nullptr);
  EXPECT_EQ(std::any_cast<std::shared_ptr<pb::SCInstEnterEnd>>(panelData[0]), battle.MsgSCInstEnterEnd());
  EXPECT_THAT(calls, ElementsAre("stage rank", "finish"));
  EXPECT_EQ(Path()->NextWaypointIndex(), 2);  // a won challenge stays
  EXPECT_FALSE(Own()->IsMoving());
}

TEST_F(FightEndRoutineTest, TheWinOfEachModeOpensItsScreenOnceWhatItShowsHasArrived) {
  struct Case {
    std::int32_t stageSn;
    pb::EFightEnd how;
    std::vector<std::string> screens;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {110, pb::EFightEnd::EndWin, {"Arena.ArenaFightResultPanel"}, {"finish"}},
      {111, pb::EFightEnd::EndWin, {"Home.CommerceFightResultPanel"}, {"finish"}},
      {401, pb::EFightEnd::EndWin, {"ActivityFightResultPanel"}, {"finish"}},
      {501, pb::EFightEnd::EndWin, {"RescueTownFightOverPanel"}, {"finish"}},
      {501, pb::EFightEnd::EndLose, {"RescueTownFightOverPanel"}, {"finish"}},
      {502, pb::EFightEnd::EndWin, {}, {"contest result", "finish"}},
      // A bounty fight goes on to the next one, after a loss too (leaving first when asked to).
      {301, pb::EFightEnd::EndWin, {"BountyFightResultPanel"}, {"finish", "cleared"}},
      {301, pb::EFightEnd::EndLose, {}, {"leave bounty", "finish", "cleared"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stageSn * 10 + static_cast<int>(c.how));
    battle.StopFight();
    panels.clear();
    calls.clear();
    contestEnded = false;
    Fighting(c.stageSn, pb::EStageMonsterType::SMChallenge, 1);
    Deliver(End(c.how, 1));
    Run(5);
    // The boss's result, the bounty's two messages and the contest's own end are still missing.
    if (c.stageSn == 501 || (c.stageSn == 301 && c.how == pb::EFightEnd::EndWin) || c.stageSn == 502) {
      EXPECT_THAT(panels, IsEmpty());
      EXPECT_THAT(calls, IsEmpty());
    }
    Deliver(std::make_shared<pb::SCUnionBossFightResult>());
    Deliver(std::make_shared<pb::SCTeamBountyFightEnd>());
    Deliver(std::make_shared<pb::SCTeamBountyAward>());
    contestEnded = true;
    Run(0.1f);
    EXPECT_EQ(panels, c.screens);
    EXPECT_EQ(calls, c.calls);
  }
}

TEST_F(FightEndRoutineTest, ANewWaveStopsTheRoutineWhereItStands) {
  Fighting(1, pb::EStageMonsterType::SMChallenge, 3);
  battle.setSpeedGear(pb::ESpeedGear::ESG_G1);
  Deliver(End(pb::EFightEnd::EndWin, 1));
  Run(0.5f);
  auto next = std::make_shared<pb::SCFightStartNext>();
  next->setResultCode(0);
  Deliver(next);
  Run(3);
  EXPECT_EQ(battle.SpeedGear(), pb::ESpeedGear::ESG_G1);  // the routine never reached its gear reset
  EXPECT_TRUE(battle.IsStartFight());
  EXPECT_EQ(battle.CurWaveNum(), 2);
}

}  // namespace
}  // namespace game

// Skill uses from the server's messages: the split of each target's totals over the skill's hits, one share
// per hit by the record's identity, the rest when the act ends; deaths at the killer's last share; buffs,
// hidden casters and the uses no act can stage.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

#include "game/battle/fighter_entity.h"
#include "game/battle/testing/battle_server_test.h"
#include "game/config/conf_skill.h"
#include "game/config/conf_skill_buff.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using P = pb::EPosType;

// Adds nothing, so the tests run FighterEntity's own behaviour.
class SkillUseTarget : public FighterEntity {};

bool ShowsANumber(const FighterEntity& fighter) {
  return fighter.normalHurtNumTips()->HasActiveItem() || fighter.critHurtNumTips()->HasActiveItem() ||
         fighter.topHurtNumTips()->HasActiveItem();
}

// A caster at Pos11 uses skills on two targets with 5000 hp each. The tests feed in server
// messages, let time run and compare the hp changes recorded per fighter.
class SkillUseTest : public testing::BattleServerTest {
 protected:
  SkillUseTest() {
    // Each row sets up one situation: 1 has as many hits as percentages, 4 has more hits than
    // percentages, 2 and 3 have no hits, 6 has no percentages, 7 names no act and 8 names one that
    // cannot be loaded. The type column ranks the skills when one interrupts another. Skill 99
    // must stay without a row.
    Rows<ConfSkill>(R"([
      {"sn": 1, "type": 1, "hitHurtProb": [30, 30, 40], "maleActName": ["ThreeHits"],
       "femaleActName": ["ThreeHits"]},
      {"sn": 2, "type": 2, "hitHurtProb": [100], "maleActName": ["NoHit"], "femaleActName": ["NoHit"]},
      {"sn": 3, "type": 3, "hitHurtProb": [100], "maleActName": ["NoHit"], "femaleActName": ["NoHit"]},
      {"sn": 4, "type": 1, "hitHurtProb": [30, 30, 40], "maleActName": ["FiveHits"],
       "femaleActName": ["FiveHits"]},
      {"sn": 6, "type": 1, "maleActName": ["ThreeHits"], "femaleActName": ["ThreeHits"]},
      {"sn": 7, "type": 1, "hitHurtProb": [50, 50]},
      {"sn": 8, "type": 1, "hitHurtProb": [50, 50], "maleActName": ["NoSuchAct"],
       "femaleActName": ["NoSuchAct"]}])");
    // Buff 9 has both an act and a text. Buff 404, used below, must stay without a row.
    Rows<ConfSkillBuff>(R"([{"sn": 9, "actName": "NoHit", "describe": "Languages_none", "battleFlySn": 1}])");
    caster = Place<SkillUseTarget>(P::Pos11, 1000);
    first = Place<SkillUseTarget>(P::Pos1, 5000);
    second = Place<SkillUseTarget>(P::Pos2, 5000);
  }

  std::shared_ptr<SkillUseTarget> caster, first, second;
};

TEST(SplitHurtTest, SharesTruncateTowardZeroAndTheLastTakesTheRest) {
  struct Case {
    std::vector<std::int32_t> percentages;
    std::int64_t total;
    std::vector<std::int64_t> shares;
  };
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  // 30 % of -1001 is -300.3, cut to -300 twice, and the last share is -1001 + 600 = -401. The last
  // percentage itself has no effect: {50, 60} of 100 gives 50 and 50, {10, 10} gives 10 and 90. An
  // empty list yields no shares at all.
  const Case cases[] = {
      {{30, 30, 40}, -1001, {-300, -300, -401}},
      {{30, 30, 40}, 1001, {300, 300, 401}},
      {{30, 30, 40}, -1000, {-300, -300, -400}},
      {{50, 60}, 100, {50, 50}},
      {{50, 60}, -100, {-50, -50}},
      {{100}, 100, {100}},
      {{10, 10}, 100, {10, 90}},
      {{}, 100, {}},
      // The products are taken in 128 bits.
      {{50, 50}, kMax, {kMax / 2, kMax - kMax / 2}},
      {{30, 70}, kMin, {-2767011611056432742, -6456360425798343066}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(::testing::PrintToString(row.percentages) + " of " + std::to_string(row.total));
    EXPECT_EQ(FighterEntity::SplitHurt(row.percentages, row.total), row.shares);
  }

  // The fixed seed makes a failing round repeatable.
  std::mt19937_64 random(47);
  for (int round = 0; round < 500; ++round) {
    // At least one percentage is needed: an empty list has no last share to take the rest, so its
    // sum would be 0 and not the total.
    std::vector<std::int32_t> percentages(1 + random() % 6);
    // Values from 0 to 199 make lists whose sum is far from 100; the shares must add up to the
    // total even then.
    for (std::int32_t& percentage : percentages) percentage = static_cast<std::int32_t>(random() % 200);
    // Totals stay within 2^59 either way, so five shares of 199 % come to less than 10 times 2^59
    // and the sum below cannot overflow 64 bits.
    const auto total =
        static_cast<std::int64_t>(random() % (std::int64_t{1} << 60)) - (std::int64_t{1} << 59);
    const std::vector<std::int64_t> shares = FighterEntity::SplitHurt(percentages, total);
    std::int64_t sum = 0;
    for (const std::int64_t share : shares) sum += share;
    ASSERT_EQ(sum, total) << "round " << round;
  }
}

TEST_F(SkillUseTest, EachHitDeliversTheNextShareOfItsOwnRecordAndExtraHitsDoNothing) {
  Deliver(Skill(P::Pos11, 1, {Hurt(P::Pos1, -1001), Hurt(P::Pos2, -500)}));
  // Stops at the second target's first share. The first target must then have exactly one as well,
  // which shows that one hit serves both targets.
  ASSERT_TRUE(FramesUntil([&] { return hpChanges[second.get()].size() == 1; }, 40, 0.05));
  EXPECT_THAT(hpChanges[first.get()], ElementsAre(-300));
  Run(1);
  EXPECT_THAT(hpChanges[first.get()], ElementsAre(-300, -300, -401));
  EXPECT_THAT(hpChanges[second.get()], ElementsAre(-150, -150, -200));
  // Counts the hurts as a positive amount over both targets: 1001 + 500.
  EXPECT_EQ(battle.TotalHurtToMonster(), 1501);
  EXPECT_TRUE(caster->HurtDict().empty()) << "the use ended with its act";

  // Five hits of three shares: the last two deliver nothing, and the end nothing more.
  hpChanges.clear();
  // -100 splits into -30, -30 and -40, used up by the first three of the five hits.
  Deliver(Skill(P::Pos11, 4, {Hurt(P::Pos1, -100)}));
  Run(1.5f);
  EXPECT_THAT(hpChanges[first.get()], ElementsAre(-30, -30, -40));
  EXPECT_EQ(caster->SkillIndex(), 2);
}

TEST_F(SkillUseTest, AnActWithoutHitsDeliversEverythingAtItsEndInTheReportsTargetOrder) {
  // Pos2 is listed before Pos1 on purpose, so that delivery in slot order would be noticed.
  Deliver(Skill(P::Pos11, 2, {Hurt(P::Pos2, -70), Hurt(P::Pos1, -30)}));
  Run(0.3f);
  // The act is still playing after 0.3 s, so nothing may have been delivered yet.
  EXPECT_THAT(hpOrder, IsEmpty());
  Run(1);
  EXPECT_EQ(hpOrder, (std::vector<FighterEntity*>{second.get(), first.get()}));
  EXPECT_EQ(first->HpCur(), 4970);
  EXPECT_EQ(second->HpCur(), 4930);
}

TEST_F(SkillUseTest, ADeathReportedBeforeTheHitsKillsAtTheKillersLastShareNotEarlier) {
  auto dead = std::make_shared<pb::SCFightDead>();
  auto info = std::make_shared<pb::DDeadInfo>();
  info->setEPosTypeDead(P::Pos1);
  // The record names both the attacker and the skill; the use delivered below matches the two.
  info->setEPosTypeAtk(P::Pos11);
  info->setSkillSn(1);
  dead->dDeadInfo().push_back(info);
  Deliver(dead);
  EXPECT_FALSE(first->IsDead()) << "its hp is above 0";

  Deliver(Skill(P::Pos11, 1, {Hurt(P::Pos1, -1000)}));
  ASSERT_TRUE(FramesUntil([&] { return hpChanges[first.get()].size() == 2; }, 40, 0.05));
  EXPECT_FALSE(first->IsDead());
  // Two shares of 30 % are gone: 5000 - 300 - 300.
  EXPECT_EQ(first->HpCur(), 4400);
  ASSERT_TRUE(FramesUntil([&] { return first->IsDead(); }, 10, 0.05));
  // The reported -1000 alone would leave 4000, so the 0 comes from the death and not from the
  // hurt.
  EXPECT_EQ(first->HpCur(), 0) << "the killing skill's last share takes the rest";

  // Another attacker's skill does not kill a fighter with a death record.
  info->setEPosTypeAtk(P::Pos12);
  // The skill number still fits, but the record now names Pos12 while the hurt comes from Pos11.
  second->SetDeadInfo(info);
  Deliver(Skill(P::Pos11, 1, {Hurt(P::Pos2, -10)}));
  Run(1);
  EXPECT_FALSE(second->IsDead());
}

TEST_F(SkillUseTest, UsesThatNoActStagesApplyTheirTotalsAtOnceWithoutNumbers) {
  struct Case {
    const char* what;
    std::function<void()> setUp;
    std::int32_t skillSn;
  };
  // The first three rows hide the use by a switch; in the last two the act itself is not
  // available. All must end the same way, with the hp changed in full.
  const Case cases[] = {
      {"a hidden caster", [&] { caster->setVisible(false); }, 1},
      {"skills hidden for the fight", [&] { battle.setDontShowSkill(true); }, 1},
      {"the caster's skills hidden", [&] { caster->setDontShowSkill(true); }, 1},
      {"no act for the caster's sex", [] {}, 7},
      {"an act that fails to load", [] {}, 8},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    hpChanges.clear();
    // Every switch a row may turn is put back first, so each case runs with its own obstacle
    // alone.
    caster->setVisible(true);
    caster->setDontShowSkill(false);
    battle.setDontShowSkill(false);
    row.setUp();
    // Skills 1, 7 and 8 all have percentages, so a total arriving in one piece shows that the
    // split was passed over. The positive 40 checks that gains take the same path.
    Deliver(Skill(P::Pos11, row.skillSn, {Hurt(P::Pos1, -1001), Hurt(P::Pos2, 40)}));
    Run(0.3f);
    EXPECT_THAT(hpChanges[first.get()], ElementsAre(-1001)) << "whole, in one";
    EXPECT_THAT(hpChanges[second.get()], ElementsAre(40));
    EXPECT_FALSE(ShowsANumber(*first));
    // Nothing may stay behind for a later hit or act end to deliver a second time.
    EXPECT_TRUE(caster->HurtDict().empty());
  }
  battle.setDontShowSkill(false);
  caster->setVisible(true);
  caster->setDontShowSkill(false);

  // A staged use shows its numbers.
  hpChanges.clear();
  // The counterpart to the cases above: without it, their missing numbers could also mean that
  // numbers never show.
  Deliver(Skill(P::Pos11, 2, {Hurt(P::Pos1, -5)}));
  ASSERT_TRUE(FramesUntil([&] { return !hpChanges[first.get()].empty(); }, 40, 0.05));
  EXPECT_TRUE(ShowsANumber(*first));
}

TEST_F(SkillUseTest, FaultyReportsAreDroppedOrLoggedAndLoseNothingElse) {
  // Outside a fight, or from an empty slot: nothing.
  battle.setHasEnterFight(false);
  Deliver(Skill(P::Pos11, 1, {Hurt(P::Pos1, -10)}));
  battle.setHasEnterFight(true);
  Deliver(Skill(P::Pos13, 1, {Hurt(P::Pos1, -10)}));
  // A skill without a row: dropped.
  Deliver(Skill(P::Pos11, 99, {Hurt(P::Pos1, -10)}));
  // No percentages: logged, and the act plays without shares.
  Deliver(Skill(P::Pos11, 6, {Hurt(P::Pos1, -10)}));
  // A share for an empty slot is used up; the other target gets its own.
  Deliver(Skill(P::Pos11, 2, {Hurt(P::Pos5, -10), Hurt(P::Pos2, -20)}));
  Run(1.5f);
  // All the faulty reports above aim at Pos1, so one empty list covers them together.
  EXPECT_THAT(hpChanges[first.get()], IsEmpty());
  // The -10 for empty Pos5 must neither block this share nor be passed on to it.
  EXPECT_THAT(hpChanges[second.get()], ElementsAre(-20));
  // Matches the logged text itself, so a reworded message has to be changed here too.
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Error, "Skill表格hitHurtProb字段不能为空"));

  // An empty hurt list: the act plays without targets.
  Deliver(Skill(P::Pos11, 2, {}));
  Run(0.2f);
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Error, "hurtList.count = 0"));
}

TEST_F(SkillUseTest, ANewSkillStopsTheActsOfItsOwnAndEveryLowerKindWhichDeliverTheirRest) {
  // Skill 2 has type 2 and an act without hits, so its -10 stays undelivered until the act ends or
  // is stopped.
  Deliver(Skill(P::Pos11, 2, {Hurt(P::Pos1, -10)}));
  ASSERT_TRUE(FramesUntil([&] { return caster->ActList().size() == 1; }, 10, 0.01));
  // Type 1 is below the playing type 2, so both acts run side by side.
  Deliver(Skill(P::Pos11, 1, {Hurt(P::Pos2, -10)}));
  ASSERT_TRUE(FramesUntil([&] { return caster->ActList().size() == 2; }, 10, 0.01));
  EXPECT_THAT(hpChanges[first.get()], IsEmpty()) << "a lower kind leaves the weapon skill playing";
  // Type 3 is above both playing acts and stops them. Its own -1 is not in the lists below,
  // because its act has no hits and has not ended after 0.05 s.
  Deliver(Skill(P::Pos11, 3, {Hurt(P::Pos2, -1)}));
  Run(0.05f);
  EXPECT_THAT(hpChanges[first.get()], ElementsAre(-10)) << "stopped, its rest delivered";
  // The rest keeps its split: -10 arrives as three shares and is not merged into one.
  EXPECT_THAT(hpChanges[second.get()], ElementsAre(-3, -3, -4)) << "stopped before its hits";
}

// Buff texts appear in the same three groups as the hurt numbers, so a count tells one text from
// two where ShowsANumber could not.
int ShownCount(const FighterEntity& fighter) {
  return fighter.normalHurtNumTips()->ActiveCount() + fighter.critHurtNumTips()->ActiveCount() +
         fighter.topHurtNumTips()->ActiveCount();
}

TEST_F(SkillUseTest, AUsesBuffTextsShowOnceAtItsFirstHitOrAtItsEndWithoutHits) {
  // Puts the buffs on Pos2 while the hurts in this test go to Pos1, so whatever shows on the
  // second fighter is a buff text.
  const auto withBuffs = [](std::shared_ptr<pb::SCFightSkillHurt> msg) {
    auto buffs = std::make_shared<pb::DBuffs>();
    buffs->setEPosType(P::Pos2);
    buffs->buffSN() = {9, 404};  // a row without a text shows nothing
    msg->dBuffs().push_back(buffs);
    return msg;
  };
  Deliver(withBuffs(Skill(P::Pos11, 1, {Hurt(P::Pos1, -10)})));
  ASSERT_TRUE(FramesUntil([&] { return !hpChanges[first.get()].empty(); }, 40, 0.05));
  EXPECT_EQ(ShownCount(*second), 1);
  Run(0.4f);
  EXPECT_EQ(ShownCount(*second), 1) << "not again at the later hits or the end";

  // Gives the first use's act and text time to end; the check for 0 below relies on it.
  Run(1.5f);
  Deliver(withBuffs(Skill(P::Pos11, 2, {Hurt(P::Pos1, -10)})));
  Run(0.3f);
  EXPECT_EQ(ShownCount(*second), 0) << "no hit yet";
  // Three shares of the first use plus the single one of this use make 4; the last use below adds
  // the fifth.
  ASSERT_TRUE(FramesUntil([&] { return hpChanges[first.get()].size() == 4; }, 40, 0.05));
  EXPECT_EQ(ShownCount(*second), 1);

  // Numbers hidden for the caster: no text, the hp still changes.
  Run(1.5f);
  // Unlike the switches that hide skills, this one leaves the act and its timing alone and drops
  // just the numbers and texts.
  caster->setDontShowHurtNum(true);
  Deliver(withBuffs(Skill(P::Pos11, 2, {Hurt(P::Pos1, -10)})));
  ASSERT_TRUE(FramesUntil([&] { return hpChanges[first.get()].size() == 5; }, 40, 0.05));
  EXPECT_EQ(ShownCount(*second), 0);
  EXPECT_FALSE(ShowsANumber(*first));
}

TEST_F(SkillUseTest, BuffsPlayTheirActsAndTheirHurtsComeFromTheFirstEnemySlotWithoutASkill) {
  auto add = std::make_shared<pb::SCFightBuffAdd>();
  add->setEPosType(P::Pos1);
  auto buff = std::make_shared<pb::DBuff>();
  buff->setBuffSN(9);
  // The buff sits on Pos1 but its hurt names Pos2, so the two slots cannot be mixed up unnoticed.
  buff->setDHurt(Hurt(P::Pos2, -25));
  add->dBuff().push_back(buff);
  auto unknown = std::make_shared<pb::DBuff>();
  unknown->setBuffSN(404);
  unknown->setDHurt(Hurt(P::Pos1, -5));
  add->dBuff().push_back(unknown);
  Deliver(add);
  ASSERT_TRUE(FramesUntil([&] { return first->ActList().size() == 1; }, 10, 0.01));
  EXPECT_THAT(hpChanges[second.get()], ElementsAre(-25)) << "the slot the hurt names";
  EXPECT_THAT(hpChanges[first.get()], ElementsAre(-5)) << "a buff without a row still hurts";
  // The act plays on the fighter that holds the buff, not on the one hurt by it.
  EXPECT_EQ(first->ActList().front()->Name(), "NoHit");

  // Damage over time kills a fighter whose death names the buffs' slot and skill 0.
  auto info = std::make_shared<pb::DDeadInfo>();
  // No skill is set on this record, which leaves it at 0. Pos1 is the slot buff hurts are credited
  // to, so the record matches the hurt delivered below.
  info->setEPosTypeDead(P::Pos2);
  info->setEPosTypeAtk(P::Pos1);
  second->SetDeadInfo(info);
  auto dot = std::make_shared<pb::SCFightBuffHurt>();
  dot->setDHurt(Hurt(P::Pos2, -1));
  Deliver(dot);
  // The hp would still be 5000 - 25 - 1 = 4974, so it is the matching record that kills.
  EXPECT_TRUE(second->IsDead());

  EXPECT_TRUE(ShowsANumber(*second)) << "buff hurts show their numbers";

  auto del = std::make_shared<pb::SCFightBuffDel>();
  del->setEPosType(P::Pos1);
  del->dBuff().push_back(buff);
  Deliver(del);
  Frames(2, 0.01);
  // This act lasts longer than 0.3 s, as the test without hits shows, and far less has passed
  // here, so removing the buff is what ended it.
  EXPECT_THAT(first->ActList(), IsEmpty());
}

}  // namespace
}  // namespace game

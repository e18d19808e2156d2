// A fighter's hp, death and revival, the hurt it receives, its bar's visibility and its fight start and
// stop, as the battle drives them.
#include "game/battle/fighter_entity.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/act/act_mgr.h"
#include "game/battle/battle_module.h"
#include "game/battle/testing/battle_test.h"
#include "game/config/conf_skill.h"
#include "game/config/conf_skill_buff.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "protocol/fight/fight.msg.h"

namespace game {
namespace {

// Opens up the death act list and the chosen act, which the tests could not otherwise set or read.
// The override replaces OnDie, so a death here only raises the count.
class FighterEntityTestFighter : public FighterEntity {
 public:
  void OnDie() override { ++dieCalls; }
  void SetDieActs(std::vector<std::string> names) { m_dieActNameArr = std::move(names); }
  const std::string& DieActName() const { return m_dieActName; }
  int dieCalls = 0;
};

// The record holds who kills and with which skill, not whom; the victim is whichever fighter it is
// set on.
std::shared_ptr<pb::DDeadInfo> DeadInfo(pb::EPosType attacker, std::int32_t skillSn) {
  auto info = std::make_shared<pb::DDeadInfo>();
  info->setEPosTypeAtk(attacker);
  info->setSkillSn(skillSn);
  return info;
}

class FighterEntityTest : public testing::BattleTest {
 protected:
  // Writes each event down as text in the order it arrives, so one comparison checks which events
  // came, how many and in what order.
  FighterEntityTest() {
    listening.emplace_back(Messenger::AddListener(GameEvent::Battle_HpChange,
                                                  MessengerCallback<FighterEntity*, std::int64_t>::Bind(
                                                      this, [this](FighterEntity*, std::int64_t before) {
                                                        events.push_back("hp from " + std::to_string(before));
                                                      })));
    listening.emplace_back(Messenger::AddListener(
        GameEvent::Battle_FighterDie,
        MessengerCallback<FighterEntity*>::Bind(this, [this](FighterEntity*) { events.push_back("die"); })));
    listening.emplace_back(
        Messenger::AddListener(GameEvent::Battle_TotalHurtToMonsterChange,
                               MessengerCallback<>::Bind(this, [this] { events.push_back("total"); })));
  }
  // Reads the animator's death pose, which is separate from IsDead(): a fighter that dies with an
  // act is dead without the pose.
  static bool Dead(const FighterEntity& fighter) { return fighter.animator()->GetBool("Dead"); }

  std::vector<std::string> events;
  // Declared after events and so destroyed before it; the callbacks write into events.
  std::vector<engine::ScopedConnection> listening;
};

TEST_F(FighterEntityTest, HpAndDeath) {
  // Same value: silent, and it cannot kill.
  auto fighter = Spawn<FighterEntityTestFighter>(pb::EPosType::Pos1, 500);
  // Drops whatever spawning raised, so the list holds only what the steps below cause.
  events.clear();
  fighter->SetDeadInfo(DeadInfo(pb::EPosType::Pos11, 5));
  EXPECT_FALSE(fighter->IsDead()) << "a death record alone does not kill";
  fighter->setHpCur(500);
  EXPECT_TRUE(events.empty());

  // 0 without a record: alive, its bar empty; with the record the hurt shown later kills.
  fighter->Revive();
  EXPECT_EQ(fighter->DeadInfo(), nullptr) << "a living fighter only loses its record";
  EXPECT_FALSE(fighter->IsDead());
  // The change is reported, but no "die" follows, because Revive has taken the record away.
  fighter->setHpCur(0);
  EXPECT_FALSE(fighter->IsDead());
  EXPECT_EQ(events, (std::vector<std::string>{"hp from 500"}));
  // Lifts hp off zero, so the next drop is a real change with a record in place.
  fighter->setHpCur(10);
  fighter->SetDeadInfo(DeadInfo(pb::EPosType::Pos11, 5));
  events.clear();
  // A value below zero kills just as zero does, and the hp change is reported before the death.
  fighter->setHpCur(-3);
  EXPECT_TRUE(fighter->IsDead());
  EXPECT_EQ(fighter->dieCalls, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"hp from 10", "die"}));

  // Revived: alive and visible again, out of its death pose.
  fighter->setVisible(false);
  fighter->Revive();
  EXPECT_FALSE(fighter->IsDead());
  EXPECT_TRUE(fighter->Visible());
  EXPECT_FALSE(Dead(*fighter));
  EXPECT_EQ(fighter->DeadInfo(), nullptr);
}

TEST_F(FighterEntityTest, AFighterCreatedAtZeroDiesOnLoadInItsDeathPoseWithoutAnAct) {
  // The last argument holds the model back; Load brings it in later, and the death comes only
  // then.
  auto fighter = Spawn<FighterEntityTestFighter>(pb::EPosType::Pos2, 0, 1000, false);
  // With an act on offer, the empty name below shows that none was chosen, not that there was none
  // to choose.
  fighter->SetDieActs({"die_a"});
  EXPECT_FALSE(fighter->IsDead());
  events.clear();
  Load(*fighter);
  EXPECT_TRUE(fighter->IsDead());
  EXPECT_TRUE(Dead(*fighter));
  EXPECT_EQ(fighter->DieActName(), "") << "no death act was chosen";
  EXPECT_EQ(events, (std::vector<std::string>{"die"}));
  // Asserted rather than expected, since the next line goes through the pointer.
  ASSERT_NE(fighter->hpBar(), nullptr);
  EXPECT_FALSE(fighter->hpBar()->hpGo()->activeSelf());
}

// Each case after the first changes one of the three conditions, so each is shown to be needed:
// the recorded attacker, the recorded skill and the last share.
TEST_F(FighterEntityTest, TheKillingSkillKillsOnItsLastShareAndOnlyThen) {
  struct Case {
    const char* name;
    pb::EPosType attacker;
    std::int32_t skillSn;
    bool checkDead;
    bool dies;
  };
  const Case cases[] = {
      {"the recorded skill's last share", pb::EPosType::Pos11, 5, true, true},
      {"an earlier share of it", pb::EPosType::Pos11, 5, false, false},
      {"the last share of another skill", pb::EPosType::Pos11, 6, true, false},
      {"the last share from another slot", pb::EPosType::Pos12, 5, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto fighter = Spawn<FighterEntityTestFighter>(pb::EPosType::Pos1, 500);
    fighter->SetDeadInfo(DeadInfo(pb::EPosType::Pos11, 5));
    fighter->OnHurt(-100, -100, false, false, SkillType::Normal, true, c.attacker, c.skillSn, c.checkDead);
    EXPECT_EQ(fighter->IsDead(), c.dies);
    // A survivor keeps 500 - 100 = 400. The killing share leaves 0 although its own hurt would
    // have left 400.
    EXPECT_EQ(fighter->HpCur(), c.dies ? 0 : 400);
    // Leaves the battle before the next case spawns a fighter in the same slot.
    fighter->DeInit();
  }
}

TEST_F(FighterEntityTest, DamageToTheEnemySideCountsEvenOnTheDeadAndTheDeadShowNothing) {
  BattleModule& battle = BattleModule::Instance();
  auto monster = Spawn<FighterEntityTestFighter>(pb::EPosType::Pos1, 100);
  auto player = Spawn<FighterEntityTestFighter>(pb::EPosType::Pos11, 100);
  events.clear();
  // The share is negative but the total grows by its size: -30 adds 30.
  monster->OnHurt(-30, -30, false, false, SkillType::Normal, true, pb::EPosType::Pos11, 5, false);
  EXPECT_EQ(battle.TotalHurtToMonster(), 30);
  EXPECT_TRUE(monster->normalHurtNumTips()->HasActiveItem());
  player->OnHurt(-30, -30, false, true, SkillType::Normal, true, pb::EPosType::Pos1, 5, false);
  monster->OnHurt(20, 20, false, false, SkillType::Normal, true, pb::EPosType::Pos11, 5, false);
  EXPECT_EQ(battle.TotalHurtToMonster(), 30) << "friendly damage and healing count nothing";

  monster->Die(false);
  // Takes away the numbers of the earlier hits, so an active item below could only come from the
  // hit on the dead.
  monster->ClearAllHurtInfo(pb::EPosType::Pos0, 0);
  events.clear();
  monster->OnHurt(-50, -50, false, false, SkillType::Normal, true, pb::EPosType::Pos11, 5, true);
  // 100 - 30 + 20 = 90, and the -50 on the dead monster changes nothing.
  EXPECT_EQ(monster->HpCur(), 90);
  EXPECT_FALSE(monster->normalHurtNumTips()->HasActiveItem());
  // The same -50 still counts: 30 + 50 = 80.
  EXPECT_EQ(battle.TotalHurtToMonster(), 80);
  // Neither an hp change nor a second death is reported, only the new total.
  EXPECT_EQ(events, (std::vector<std::string>{"total"}));
}

TEST_F(FighterEntityTest, AShareShowsItsNumberAndHitOnlyWhenThereIsOneAndTheFighterIsVisible) {
  auto fighter = Spawn<FighterEntityTestFighter>(pb::EPosType::Pos1, 500);
  engine::Animator* animator = fighter->animator();
  // The first value moves the hp and the second is the number shown, so this share costs 10 hp and
  // still shows nothing.
  fighter->OnHurt(-10, 0, false, false, SkillType::Normal, true, pb::EPosType::Pos11, 5, false);
  EXPECT_FALSE(fighter->normalHurtNumTips()->HasActiveItem()) << "hurt 0 shows no number";
  EXPECT_EQ(animator->GetInt("Hit"), 1);

  // Reset by hand, because the previous hit left it at 1 and would hide what the next call does.
  animator->SetInt("Hit", 0);
  fighter->OnHurt(10, 10, false, false, SkillType::Normal, false, pb::EPosType::Pos11, 5, false);
  EXPECT_FALSE(fighter->normalHurtNumTips()->HasActiveItem()) << "not asked to show";
  EXPECT_EQ(animator->GetInt("Hit"), 0) << "healing plays no hit";

  // Puts the animator into its attack state, with no time passing, before the hurt arrives.
  animator->Play("attack", 0);
  animator->Update(0);
  fighter->OnHurt(-10, -10, false, false, SkillType::Normal, true, pb::EPosType::Pos11, 5, false);
  EXPECT_EQ(animator->GetInt("Hit"), 0) << "an attack is never cut";
  EXPECT_TRUE(fighter->normalHurtNumTips()->HasActiveItem());

  // Clears the number just shown, so the check after the hidden hit starts from none.
  fighter->ClearAllHurtInfo(pb::EPosType::Pos0, 0);
  fighter->setHideInBattle(true);
  fighter->OnHurt(-10, -10, false, false, SkillType::Normal, true, pb::EPosType::Pos11, 5, false);
  EXPECT_FALSE(fighter->normalHurtNumTips()->HasActiveItem()) << "hidden in battle";
  // The hp follows every share, shown or not: 500 - 10 + 10 - 10 - 10 = 480.
  EXPECT_EQ(fighter->HpCur(), 480);
}

TEST_F(FighterEntityTest, TheHpPartShowsWhileFightingAndTwoStopsWithin0_3sHideItOnce) {
  auto fighter = Spawn<FighterEntityTestFighter>(pb::EPosType::Pos1, 500);
  HpBar* bar = fighter->hpBar();
  EXPECT_FALSE(bar->hpGo()->activeSelf());
  fighter->StartFight();
  EXPECT_TRUE(bar->hpGo()->activeSelf());

  fighter->StopFight(false);
  Frames(10, 0.02);           // 0.2 s
  fighter->StopFight(false);  // absorbed by the pending request
  EXPECT_TRUE(bar->hpGo()->activeSelf());
  Frames(6, 0.02);  // 0.32 s after the first stop
  EXPECT_FALSE(bar->hpGo()->activeSelf());
  // Shown again by hand, so that a hide still waiting from the second stop would be noticed.
  bar->ShowHp(true);
  // The second stop came at 0.2 s, so a hide of its own would fall at 0.5 s; these frames run to
  // 0.62 s.
  Frames(15, 0.02);  // past 0.3 s after the second stop: no second hide
  EXPECT_TRUE(bar->hpGo()->activeSelf());
}

TEST_F(FighterEntityTest, TheWholeBarFollowsVisibilityPermissionAndTheHideFlag) {
  auto fighter = Spawn<FighterEntityTestFighter>(pb::EPosType::Pos1, 500);
  // The bar's first child carries the whole content; hpGo, the part that fights show and hide, is
  // checked in the test above.
  engine::GameObject* content = fighter->hpBar()->transform()->GetChild(0)->gameObject();
  EXPECT_TRUE(content->activeSelf());
  fighter->HideHpBar(true);
  EXPECT_FALSE(content->activeSelf());
  fighter->HideHpBar(false);
  fighter->setIsHpBarVisible(false);
  EXPECT_FALSE(content->activeSelf());
  fighter->setIsHpBarVisible(true);
  // One flag takes away both the bar's content and the fighter's own object.
  fighter->setHideInBattle(true);
  EXPECT_FALSE(content->activeSelf());
  EXPECT_FALSE(fighter->gameObject()->activeSelf());
  fighter->setHideInBattle(false);
  EXPECT_TRUE(content->activeSelf());
  EXPECT_TRUE(fighter->IsFriendly() == false);
  // The side is read from the slot at each call: 11 is friendly, while 1 and 6 are not, so a
  // changed slot changes the side at once.
  fighter->setPosType(pb::EPosType::Pos11);
  EXPECT_TRUE(fighter->IsFriendly());
  fighter->setPosType(pb::EPosType::Pos6);
  EXPECT_FALSE(fighter->IsFriendly());
}

TEST_F(FighterEntityTest, TheFightReallyStartsAfterTheEntryDelayWhichALateModelStartsAgain) {
  int placed = 0;
  // The hook holds a reference to the local count, so it must be cleared before the test ends; the
  // battle module outlives it.
  BattleModule::Instance().moveToBattlePosition = [&](FighterEntity&) { ++placed; };
  auto fighter = Spawn<FighterEntityTestFighter>(pb::EPosType::Pos1, 500, 1000, false);
  EXPECT_FLOAT_EQ(fighter->CardFightDelayTime(), 1.5f) << "the sample's cardFightDelayTime of 1500 ms";
  fighter->StartFight();
  EXPECT_EQ(placed, 1);
  Frames(50, 0.02);  // 1 s
  EXPECT_FALSE(fighter->IsRealStartFight());
  Load(*fighter);  // the late model: placed again, the delay counted anew
  EXPECT_EQ(placed, 2);
  EXPECT_TRUE(fighter->hpBar()->hpGo()->activeSelf());
  // 1.2 s after the load but 2.2 s after StartFight: without the new count the fight would already
  // have started.
  Frames(60, 0.02);
  EXPECT_FALSE(fighter->IsRealStartFight());
  // Now 1.6 s after the load, past the 1.5 s delay.
  Frames(20, 0.02);
  EXPECT_TRUE(fighter->IsRealStartFight());
  fighter->StopFight(true);
  EXPECT_FALSE(fighter->IsStartFight());
  EXPECT_FALSE(fighter->IsRealStartFight());
  BattleModule::Instance().moveToBattlePosition = nullptr;
}

TEST_F(FighterEntityTest, ClearingTheShowPutsTheDeadBackInTheirPoseAndLeavesTheExcludedAlone) {
  auto dead = Spawn<FighterEntityTestFighter>(pb::EPosType::Pos1, 500);
  auto excluded = Spawn<FighterEntityTestFighter>(pb::EPosType::Pos2, 500);
  dead->Die(false);
  excluded->animator()->Play("attack", 0);
  excluded->animator()->Update(0);
  // Fighters are excluded by identity, through plain pointers; the set does not keep them alive.
  const std::set<FighterEntity*> exclude = {excluded.get()};
  dead->ClearShow(&exclude);
  excluded->ClearShow(&exclude);
  EXPECT_TRUE(Dead(*dead));
  EXPECT_TRUE(excluded->IsInAnimatorState(AnimatorStateTag::Attack));
  // With no set nobody is excluded, so the same fighter now leaves its attack; the change is
  // checked a frame later.
  excluded->ClearShow(nullptr);
  Frames(1);
  EXPECT_TRUE(excluded->IsInAnimatorState(AnimatorStateTag::Stand));
}

TEST_F(FighterEntityTest, ADeathWithItsActChoosesOneOfItsActsInsteadOfThePose) {
  auto fighter = Spawn<FighterEntityTestFighter>(pb::EPosType::Pos1, 500);
  // Two names, because the choice is not fixed; the check accepts either.
  fighter->SetDieActs({"die_a", "die_b"});
  fighter->Die(true);
  EXPECT_TRUE(fighter->DieActName() == "die_a" || fighter->DieActName() == "die_b") << fighter->DieActName();
  EXPECT_FALSE(Dead(*fighter)) << "the act plays the death, not the pose";
  EXPECT_FALSE(fighter->CanMove());
}

TEST_F(FighterEntityTest, ABuffPlaysItsActAndASkillIsPreloadedByTheFightersSex) {
  auto fighter = Spawn<FighterEntityTestFighter>(pb::EPosType::Pos1, 500);
  ActMgr& acts = ActMgr::Instance();
  Rows<ConfSkillBuff>(R"([{"sn": 3, "actName": "Idle"}])");
  pb::DBuff missing;
  missing.setBuffSN(4);
  fighter->AddBuff(missing);  // no row: nothing
  Frames(3);
  // No value at all means the act was never asked for, which is different from a count of zero.
  EXPECT_FALSE(acts.LoadedCount("Idle").has_value());
  pb::DBuff buff;
  buff.setBuffSN(3);
  fighter->AddBuff(buff);
  // The act does not have to be there at once, so the test allows it up to ten frames.
  EXPECT_TRUE(FramesUntil([&] { return acts.LoadedCount("Idle").value_or(0) == 1; }, 10));
  fighter->RemoveBuff(buff);
  // Removing a buff without a row must simply pass, as adding it did.
  fighter->RemoveBuff(missing);

  Rows<ConfSkill>(
      R"([{"sn": 1, "maleActName": ["Swing"], "femaleActName": ["Twirl"], "petActName": "Pounce"}])");
  fighter->PreloadSkill(3);  // no row: nothing
  fighter->PreloadSkill(1);
  // The checks below hold only for a male fighter, so the test stops here if that premise fails.
  ASSERT_TRUE(fighter->IsMale());
  EXPECT_TRUE(acts.PoolSize("Swing").has_value());
  // The pet's act is preloaded along with the list for the fighter's own sex.
  EXPECT_TRUE(acts.PoolSize("Pounce").has_value());
  EXPECT_FALSE(acts.PoolSize("Twirl").has_value()) << "not the other sex's list";
  Frames(3);
  // The act manager is shared, so the acts loaded here are cleared for whatever runs next.
  acts.ClearAllAct();
}

}  // namespace
}  // namespace game

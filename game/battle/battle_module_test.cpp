// What the battle module answers its fighters: attack targets, the fight clock, the hurt total and the
// schedule of coming skills.
#include "game/battle/battle_module.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/battle/fighter_entity.h"
#include "game/battle/testing/battle_test.h"
#include "game/config/conf_stage.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"

namespace game {
namespace {

class TestFighter : public FighterEntity {};

class BattleModuleTest : public testing::BattleTest {
 protected:
  BattleModule& battle = BattleModule::Instance();
};

TEST_F(BattleModuleTest, TheTargetIsTheFirstLivingFighterOfTheOtherSide) {
  auto player = Spawn<TestFighter>(pb::EPosType::Pos11, 100, 100, false);
  auto partner = Spawn<TestFighter>(pb::EPosType::Pos12, 100, 100, false);
  auto first = Spawn<TestFighter>(pb::EPosType::Pos1, 100, 100, false);
  auto third = Spawn<TestFighter>(pb::EPosType::Pos3, 100, 100, false);
  // Registered out of slot order, so the targets expected below can come only from the slots'
  // order and not from the order of the SetFighter calls.
  for (const auto& fighter : {third, partner, first, player})
    battle.SetFighter(fighter->PosType(), fighter.get());

  EXPECT_EQ(battle.GetAttackTarget(*player), first.get());
  EXPECT_EQ(battle.GetAttackTarget(*first), player.get());
  // Only the fighter dies here; its slot stays filled. The look-up therefore has to pass over the
  // dead one at Pos1 and go on to Pos3.
  first->Die(false);
  EXPECT_EQ(battle.GetAttackTarget(*player), third.get());
  third->Die(false);
  EXPECT_EQ(battle.GetAttackTarget(*partner), nullptr);
  EXPECT_EQ(battle.GetFighterEntityByPos(pb::EPosType::Pos12), partner.get());
  battle.SetFighter(pb::EPosType::Pos12, nullptr);
  EXPECT_EQ(battle.GetFighterEntityByPos(pb::EPosType::Pos12), nullptr);

  // The approach walks only while the fight runs and no card skill holds the stage.
  battle.isUsingAngerSkill = [&](const FighterEntity& fighter) { return &fighter == player.get(); };
  // The hook stands in for a running card skill and holds a reference to the local player. It is
  // cleared further down, which both releases the approach and keeps the singleton from holding a
  // reference past the test.
  EXPECT_TRUE(battle.IsPlayerUsingAngerSkill());
  first->Revive();
  first->StartFight();
  first->UpdateAttackTarget();
  EXPECT_EQ(first->AttackTarget(), nullptr);
  battle.isUsingAngerSkill = nullptr;
  first->UpdateAttackTarget();
  // The partner's slot was cleared above, so the player at Pos11 is the only fighter left on the
  // other side.
  EXPECT_EQ(first->AttackTarget(), player.get());
}

TEST_F(BattleModuleTest, TheScheduleKeepsEqualTimesInTheOrderTheyCame) {
  battle.AddSkillInfo(30, 1, false, 0, pb::EPosType::Pos11);
  battle.AddSkillInfo(15, 0, false, 7, pb::EPosType::Pos1);
  battle.AddSkillInfo(30, 2, true, 0, pb::EPosType::Pos12);
  battle.AddSkillInfo(12, 3, false, 0, pb::EPosType::Pos11);
  std::vector<std::pair<float, std::int32_t>> order;
  // Each entry has either a cardSn or a monsterSn and 0 for the other, so the sum names the entry:
  // 7 is the monster's skill, 1 and 2 are the two cards at time 30.
  for (const auto& info : battle.SkillInfoList()) order.emplace_back(info.time, info.cardSn + info.monsterSn);
  EXPECT_EQ(order, (std::vector<std::pair<float, std::int32_t>>{{12, 3}, {15, 7}, {30, 1}, {30, 2}}));
  // The limit is inclusive: 12 and 15 both go, and the two entries at 30 stay with card 1 still in
  // front.
  battle.RemoveExpireSkillInfos(15);
  EXPECT_EQ(battle.SkillInfoList().size(), 2u);
  EXPECT_EQ(battle.SkillInfoList().front().cardSn, 1);
}

TEST_F(BattleModuleTest, TheClockTheHurtTotalAndWhatAFightLeavesBehind) {
  Rows<ConfStage>(R"([{"sn": 100, "limitSec": 90}])");
  EXPECT_FLOAT_EQ(battle.ElapseTime(), 0) << "no stage";
  battle.setStageSn(100);
  battle.setLeftTime(60);
  // limitSec 90 minus the 60 left gives 30 elapsed.
  EXPECT_FLOAT_EQ(battle.ElapseTime(), 30);

  int announced = 0;
  engine::ScopedConnection listening = Messenger::AddListener(
      GameEvent::Battle_TotalHurtToMonsterChange, MessengerCallback<>::Bind(this, [&] { ++announced; }));
  battle.setTotalHurtToMonster(250);
  EXPECT_EQ(announced, 1);
  EXPECT_TRUE(battle.DontShowSkill()) << "skills are hidden until the loading screen goes";
  // Turned off first, so that the check after Reset shows the flag being set again and not merely
  // left at its starting value.
  battle.setDontShowSkill(false);
  battle.AddSkillInfo(5, 1, false, 0, pb::EPosType::Pos11);

  battle.ClearBattleInfo();
  EXPECT_EQ(battle.TotalHurtToMonster(), 0);
  EXPECT_EQ(announced, 1) << "cleared without an event";
  EXPECT_TRUE(battle.SkillInfoList().empty());
  battle.Reset();
  EXPECT_TRUE(battle.DontShowSkill());
  EXPECT_EQ(battle.StageSn(), 0);
}

}  // namespace
}  // namespace game

// A monster from its wave record and its row: what it takes over, the hurt it brings, its special skill on
// the battle's schedule, its idle walks before the fight and its hiding after death.
#include "game/battle/monster_entity.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <vector>

#include "engine/random.h"
#include "engine/ui/widgets.h"
#include "game/battle/battle_module.h"
#include "game/battle/testing/battle_test.h"
#include "game/config/conf_monster.h"
#include "game/config/conf_skill.h"
#include "game/config/conf_stage.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "protocol/fight/fight.msg.h"

namespace game {
namespace {

class MonsterEntityTest : public testing::BattleTest {
 protected:
  // Row 7 is the full one; row 8 names a special skill whose cooldown is 0; row 9 names none.
  // Stage 100 lasts 60 s and is set before a monster is made, as Init reads it for the schedule.
  MonsterEntityTest() {
    Rows<ConfMonster>(R"([
      {"sn": 7, "type": 3, "modelSn": "Fighter", "dist": 250, "atkSkillSn": [11, 12], "specialSkillSn": 20,
       "dieAct": ["die_a"]},
      {"sn": 8, "type": 1, "modelSn": "Fighter", "specialSkillSn": 21},
      {"sn": 9, "modelSn": "Fighter"}])");
    Rows<ConfSkill>(R"([{"sn": 20, "CD": 15000}, {"sn": 21, "CD": 0}])");
    Rows<ConfStage>(R"([{"sn": 100, "limitSec": 60}])");
    BattleModule::Instance().setStageSn(100);
  }

  // Only a monster with a row is waited for: without one, Init returns before a model is asked
  // for, and there is no loading to wait out.
  std::shared_ptr<MonsterEntity> Monster(std::int32_t sn, pb::EPosType pos, std::int64_t hpCur = 1000,
                                         std::int64_t hpMax = 1000) {
    pb::DMonsterPos record;
    record.setSn(sn);
    record.setEPosType(pos);
    record.setHpMax(hpMax);
    record.setHpCur(hpCur);
    auto monster = std::make_shared<MonsterEntity>();
    monster->Init(record);
    WorldModule::Instance().AddEntity(monster);
    if (monster->CfgMonster()) {
      EXPECT_TRUE(FramesUntil([&] { return monster->IsAllAssetLoaded(); }, 20));
      Frames(1);
    }
    return monster;
  }
  static std::vector<float> Schedule() {
    std::vector<float> times;
    for (const auto& info : BattleModule::Instance().SkillInfoList()) times.push_back(info.time);
    return times;
  }
};

// With 400 of 1000 hp left the monster brings 600 hurt, announced once. A dist of 250 becomes a
// range of 2.5, and type 3 is Boss.
TEST_F(MonsterEntityTest, AMonsterTakesOverItsRecordAndRowAndCountsTheHurtItCameWith) {
  int announced = 0;
  engine::ScopedConnection listening = Messenger::AddListener(
      GameEvent::Battle_TotalHurtToMonsterChange, MessengerCallback<>::Bind(this, [&] { ++announced; }));
  auto monster = Monster(7, pb::EPosType::Pos2, 400, 1000);
  EXPECT_EQ(BattleModule::Instance().TotalHurtToMonster(), 600);
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(monster->PosType(), pb::EPosType::Pos2);
  EXPECT_EQ(monster->HpCur(), 400);
  EXPECT_EQ(monster->HpMax(), 1000);
  EXPECT_FLOAT_EQ(monster->AttackRange(), 2.5f);
  EXPECT_EQ(monster->SkillList(), (std::vector<std::int32_t>{11, 12}));
  EXPECT_EQ(monster->MType(), MonsterEntity::MonsterType::Boss);
  EXPECT_EQ(monster->layer(), "Monster");
  ASSERT_NE(monster->gameObject(), nullptr);
  EXPECT_TRUE(monster->hpBar()->bossGo()->activeSelf()) << "a monster with a special skill carries the mark";
  EXPECT_FALSE(monster->hpBar()->nameLb()->gameObject()->activeSelf());
  EXPECT_FALSE(Monster(9, pb::EPosType::Pos3)->hpBar()->bossGo()->activeSelf());
}

// The server's hp values are 64-bit and may sit at the limits: sums hold there instead of wrapping.
TEST_F(MonsterEntityTest, HpAndHurtAtTheSixtyFourBitLimitsSaturate) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  struct Case {
    const char* name;
    std::int64_t hpCur, hpMax, hurtReal;
    std::int64_t totalOnEntry, hpAfter, totalAfter;
  };
  // In the third case kMax + kMin = -1 fits and hp becomes exactly -1, while the total, 0 - kMin,
  // passes the top and holds at kMax. In the fourth the monster arrives with kMax - 1 hurt, so one
  // more reaches kMax without saturating.
  const Case cases[] = {
      // Dead from the start, it keeps its hp; the hurt still counts.
      {"lowest hp under the highest max, the lowest hurt", kMin, kMax, kMin, kMax, kMin, kMax},
      {"highest hp over the lowest max, the highest heal", kMax, kMin, kMax, kMin, kMax, kMin},
      {"full at the highest, the lowest hurt", kMax, kMax, kMin, 0, -1, kMax},
      {"one below the top, one more hurt", 1, kMax, -1, kMax - 1, 0, kMax},
      {"one hp under the lowest max, healed by the highest", 1, kMin, kMax, kMin, kMax, kMin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The total belongs to the battle and outlives a case, so it goes back to 0 before the
    // monster's Init adds to it.
    BattleModule::Instance().setTotalHurtToMonster(0);
    auto monster = Monster(9, pb::EPosType::Pos2, c.hpCur, c.hpMax);
    EXPECT_EQ(BattleModule::Instance().TotalHurtToMonster(), c.totalOnEntry);
    // Hurt is signed: a negative value takes hp away and raises the total, a positive one heals
    // and lowers it.
    monster->OnHurt(c.hurtReal, c.hurtReal, false, false, SkillType::Normal, true, pb::EPosType::Pos11, 5,
                    false);
    EXPECT_EQ(monster->HpCur(), c.hpAfter);
    EXPECT_EQ(BattleModule::Instance().TotalHurtToMonster(), c.totalAfter);
    monster->DeInit();
  }
}

TEST_F(MonsterEntityTest, AMonsterWithoutARowLogsAndStaysAnEmptyEntity) {
  auto monster = Monster(77, pb::EPosType::Pos2, 400, 1000);
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Error, "Monster表格找不到数据sn:77"));
  // Updates have to run without a row too. MType falls back to Small, and the record's 600 missing
  // hp stay out of the total because Init returned before it got there.
  Frames(5);
  EXPECT_EQ(monster->gameObject(), nullptr);
  EXPECT_EQ(monster->PosType(), pb::EPosType::Pos0);
  EXPECT_EQ(monster->HpMax(), 0);
  EXPECT_EQ(monster->MType(), MonsterEntity::MonsterType::Small);
  EXPECT_EQ(BattleModule::Instance().TotalHurtToMonster(), 0);
}

// A cooldown of 15000 ms gives 15, 30 and 45 s; the entries carry the monster's row and slot, and
// 0 for the card.
TEST_F(MonsterEntityTest, TheSpecialSkillComesAtEveryCooldownBelowTheStagesLimit) {
  Monster(7, pb::EPosType::Pos2);
  EXPECT_EQ(Schedule(), (std::vector<float>{15, 30, 45})) << "60 is not below the limit";
  const auto& first = BattleModule::Instance().SkillInfoList().front();
  EXPECT_EQ(first.monsterSn, 7);
  EXPECT_EQ(first.posType, pb::EPosType::Pos2);
  EXPECT_EQ(first.cardSn, 0);
  EXPECT_FALSE(first.isCp);

  Monster(8, pb::EPosType::Pos3);  // a cooldown of 0 adds nothing, and ends
  Monster(9, pb::EPosType::Pos4);  // no special skill row
  // No row exists for stage 101, so the monster has a skill but no limit to fill the schedule up
  // to; the list must stay as it was.
  BattleModule::Instance().setStageSn(101);
  Monster(7, pb::EPosType::Pos5);  // no stage row
  EXPECT_EQ(Schedule(), (std::vector<float>{15, 30, 45}));
}

// One monster is free to walk and the other three each fail one condition: walking disabled, not
// standing, fight started.
TEST_F(MonsterEntityTest, BeforeTheFightAStandingMonsterWalksAboutItsCentre) {
  Floor();
  // A fixed seed makes the waits and the chosen points repeat from run to run.
  engine::Random::Shared().InitState(3);
  auto monster = Monster(9, pb::EPosType::Pos1);
  monster->setPosition({2, 0, 2});
  monster->setPositionCenter({2, 0, 2});
  auto held = Monster(9, pb::EPosType::Pos2);
  held->setDisableRandomMove(true);
  auto busy = Monster(9, pb::EPosType::Pos3);
  auto started = Monster(9, pb::EPosType::Pos4);
  started->StartFight();

  // Over 7 s every timer has run out at least once.
  bool walked = false;
  bool othersWalked = false;
  for (int frame = 0; frame < 7 * 32; ++frame) {
    busy->animator()->Play("attack", 0);  // never in its standing state
    Frames(1, 1.0 / 32);
    if (monster->IsPathFinding() && !walked) {
      walked = true;
      EXPECT_EQ(monster->moveLevel(), MoveLevel::Walk);
      EXPECT_LE(glm::distance(monster->MoveTargetPos(), engine::Vector3(2, 0, 2)), 1.5f + 0.01f);
    }
    // Collected in each frame, as a walk that had already ended would be missed by a single look
    // after the loop.
    othersWalked |= held->IsPathFinding() || busy->IsPathFinding() || started->IsPathFinding();
  }
  EXPECT_TRUE(walked);
  EXPECT_FALSE(othersWalked);
}

// Both die together, and 100 frames of 0.04 s bring them to 4 s, inside the delay of 5. The revive
// does not stop the countdown: it runs out during the next 1.2 s, and the revived monster stays
// visible because it is no longer dead then.
TEST_F(MonsterEntityTest, ADeadMonsterIsHiddenFiveSecondsLaterUnlessItWasRevived) {
  auto dead = Monster(9, pb::EPosType::Pos1);
  auto revived = Monster(9, pb::EPosType::Pos2);
  dead->Die(false);
  revived->Die(false);
  Frames(100, 0.04);  // 4 s
  revived->Revive();
  EXPECT_TRUE(dead->Visible());
  Frames(30, 0.04);
  EXPECT_FALSE(dead->Visible());
  EXPECT_TRUE(revived->Visible());
}

}  // namespace
}  // namespace game

/*
 * Builds a monster from its wave record and config row, then runs its idle walks and its delayed
 * hiding through two countdowns in Update. Init looks the row up first, since range, skills,
 * schedule and model are read from it. The slot is set before the special skill is scheduled
 * because each schedule entry carries it. OnDie starts the hiding countdown and Update finishes
 * it.
 */
#include "game/battle/monster_entity.h"

#include "engine/numeric.h"
#include "engine/random.h"
#include "game/battle/battle_module.h"
#include "game/config/conf_monster.h"
#include "game/config/conf_skill.h"
#include "game/config/conf_stage.h"
#include "game/scene/scene_utils.h"
#include "game/shell/core/game_log.h"
#include "protocol/fight/fight.msg.h"

namespace game {

void MonsterEntity::Init(const pb::DMonsterPos& dMonster) {
  FighterEntity::Init();
  m_cfgMonster = ConfMonster::Get(dMonster.sn());
  if (!m_cfgMonster) {
    GameLog::Logic().Error("Monster表格找不到数据sn:{0}", dMonster.sn());
    return;
  }
  setLayer("Monster");
  setPosType(dMonster.ePosType());
  m_skillList = m_cfgMonster->atkSkillSn();
  m_dieActNameArr = m_cfgMonster->dieAct();
  setHpMax(dMonster.hpMax());
  m_hpCur = dMonster.hpCur();
  setAttackRange(static_cast<float>(m_cfgMonster->dist()) / 100.0f);
  BattleModule& battle = BattleModule::Instance();
  // The server's hp values may sit at the 64-bit limits: the total saturates rather than wraps.
  battle.setTotalHurtToMonster(
      engine::SaturatingAdd(battle.TotalHurtToMonster(), engine::SaturatingSub(HpMax(), HpCur())));
  AddSpecialSkillSchedule();
  LoadAssetBySn(m_cfgMonster->modelSn(), BundleType::Character, PrefabCategory::Monster);
  m_randomMoveTime = GetRandomMoveTime();
}

void MonsterEntity::AddSpecialSkillSchedule() {
  const auto skill = ConfSkill::Get(m_cfgMonster->specialSkillSn());
  BattleModule& battle = BattleModule::Instance();
  const auto stage = ConfStage::Get(battle.StageSn());
  // A cooldown of 0 or less would never pass the limit.
  if (!skill || !stage || skill->CD() <= 0) return;
  const float step = static_cast<float>(skill->CD()) / 1000.0f;
  const auto limit = static_cast<float>(stage->limitSec());
  for (int n = 1;; ++n) {
    // Each time is a product, not a running sum, so float rounding does not build up. With a step
    // of 15 s and a limit of 60 s the loop adds 15, 30 and 45 and stops at 60.
    const float time = step * static_cast<float>(n);
    if (time >= limit) break;
    battle.AddSkillInfo(time, 0, false, m_cfgMonster->sn(), PosType());
  }
}

MonsterEntity::MonsterType MonsterEntity::MType() const {
  if (!m_cfgMonster) return MonsterType::Small;
  return static_cast<MonsterType>(m_cfgMonster->type());
}

void MonsterEntity::PreloadSkills() {
  for (std::int32_t skillSn : m_skillList) PreloadSkill(skillSn);
}

float MonsterEntity::GetRandomMoveTime() { return 1.0f + 5.0f * engine::Random::Shared().Value(); }

void MonsterEntity::Update(float deltaTime) {
  FighterEntity::Update(deltaTime);
  // The entity's own flags first: the loading check reads the skin manager's parts, and in a fight the
  // flags already say no.
  if (!m_disableRandomMove && !IsStartFight() && !IsDead() && IsAllAssetLoaded() &&
      IsInAnimatorState(AnimatorStateTag::Stand)) {
    // The wait runs down only while all these conditions hold; out of the standing state it keeps
    // its value, so it measures time spent standing.
    m_randomMoveTime -= deltaTime;
    if (m_randomMoveTime <= 0) {
      m_randomMoveTime = GetRandomMoveTime();
      StartPathFinding(SceneUtils::GetRandomPosition(m_positionCenter, kWalkRadius, 0), nullptr,
                       kWalkStopDistance, MoveLevel::Walk);
    }
  }
  if (m_waitHideTime > 0) {
    m_waitHideTime -= deltaTime;
    // Death is asked again at the end, since a revive leaves the countdown running; dying once
    // more sets it back to the full delay.
    if (m_waitHideTime <= 0 && IsDead()) setVisible(false);
  }
}

void MonsterEntity::OnDie() {
  FighterEntity::OnDie();
  m_waitHideTime = kHideDelay;
}

}  // namespace game

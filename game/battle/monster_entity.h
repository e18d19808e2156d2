// A monster of a stage wave, a union boss door or a commerce order.
//
//   Init(record)     no Monster row: "Monster表格找不到数据sn:{0}" on Logic, and nothing else (no slot,
//                    hp or model). Else: layer "Monster", slot, attack skills, death acts, hp from the
//                    record, range = dist / 100; the hurt it took before this client saw it (HpMax -
//                    HpCur) counts in the battle's TotalHurtToMonster; its special skill's entries at
//                    CD, 2 CD, ... below the stage's limitSec on the battle's schedule (none for a CD of 0
//                    or less); the model; the first idle walk in 1 to 6 s
//   Update           before the fight, loaded, alive, standing and not disabled: an idle walk every 1 to
//                    6 s to a point within 1.5 of PositionCenter; dead: hidden 5 s after death
#pragma once

#include <memory>

#include "engine/value_types.h"
#include "game/battle/fighter_entity.h"

namespace pb {
class DMonsterPos;
}

namespace game {

class ConfMonster;

class MonsterEntity : public FighterEntity {
 public:
  enum class MonsterType : std::int32_t { Small = 1, Elite = 2, Boss = 3 };
  static constexpr float kHideDelay = 5;
  static constexpr float kWalkRadius = 1.5f;
  static constexpr float kWalkStopDistance = 1.0f;

  void Init(const pb::DMonsterPos& dMonster);
  void Update(float deltaTime) override;
  void StartFight() override { FighterEntity::StartFight(); }
  void StopFight(bool inFight) override { FighterEntity::StopFight(inFight); }

  const std::shared_ptr<const ConfMonster>& CfgMonster() const { return m_cfgMonster; }
  MonsterType MType() const;
  engine::Vector3 PositionCenter() const { return m_positionCenter; }
  void setPositionCenter(engine::Vector3 center) { m_positionCenter = center; }
  bool DisableRandomMove() const { return m_disableRandomMove; }
  void setDisableRandomMove(bool disable) { m_disableRandomMove = disable; }
  void PreloadSkills();
  // 1 to 6 seconds.
  static float GetRandomMoveTime();

 protected:
  void OnDie() override;

 private:
  void AddSpecialSkillSchedule();

  std::shared_ptr<const ConfMonster> m_cfgMonster;
  float m_randomMoveTime = 0;
  float m_waitHideTime = 0;
  engine::Vector3 m_positionCenter{0, 0, 0};
  bool m_disableRandomMove = false;
};

}  // namespace game

// The one module that plays a fight. What stands here so far is what the fighters read and feed:
//
//   state                  who writes it                      who reads it
//   fighter slots          the fight flow (SetFighter)        GetFighterEntityByPos, GetAttackTarget
//   StageSn, LeftTime      the fight flow                     ElapseTime (limitSec - LeftTime), schedules
//   DontShowSkill          construction, Stop: true           the skill use of every fighter
//   TotalHurtToMonster     fighters and monsters (OnHurt,     the fight screen; every write broadcasts
//                          Init); ClearBattleInfo: 0 silent   Battle_TotalHurtToMonsterChange
//   SkillInfoList          player and monster schedules       the skill timeline; kept ordered by time,
//                          (AddSkillInfo)                     equal times in insertion order
//
// Placing a fighter at its point of the battle zone belongs to the stage path walk, which fills the hook.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "game/shell/core/base_module.h"
#include "protocol/core/card_records.msg.h"

namespace game {

class FighterEntity;

class BattleModule final : public BaseModule {
 public:
  static constexpr std::string_view kName = "BattleModule";
  static BattleModule& Instance();
  std::string_view Name() const override { return kName; }

  BattleModule() = default;
  void Reset() override;

  struct SkillInfo {
    float time = 0;  // seconds of fight time
    std::int32_t cardSn = 0;
    bool isCp = false;  // the card belongs to another player than the main one
    std::int32_t monsterSn = 0;
    pb::EPosType posType = pb::EPosType::Pos0;
  };

  // The fighters of the current wave by slot; none clears the slot.
  void SetFighter(pb::EPosType pos, FighterEntity* fighter);
  FighterEntity* GetFighterEntityByPos(pb::EPosType pos) const;
  // The first living fighter of the other side, slots in rising order; none.
  FighterEntity* GetAttackTarget(const FighterEntity& caster) const;
  // Some player fighter performs its card skill now; the player fighters answer it.
  bool IsPlayerUsingAngerSkill() const;
  std::function<bool(const FighterEntity&)> isUsingAngerSkill;

  // Walks or places the fighter at its point of the current battle zone.
  void MoveToBattlePosition(FighterEntity& fighter);
  std::function<void(FighterEntity&)> moveToBattlePosition;

  bool DontShowSkill() const { return m_dontShowSkill; }
  void setDontShowSkill(bool hide) { m_dontShowSkill = hide; }

  std::int64_t TotalHurtToMonster() const { return m_totalHurtToMonster; }
  void setTotalHurtToMonster(std::int64_t total);

  std::int32_t StageSn() const { return m_stageSn; }
  void setStageSn(std::int32_t stageSn) { m_stageSn = stageSn; }
  float LeftTime() const { return m_leftTime; }
  void setLeftTime(float leftTime) { m_leftTime = leftTime; }
  // The current stage's limitSec minus LeftTime; 0 when the stage has no row.
  float ElapseTime() const;

  void AddSkillInfo(float time, std::int32_t cardSn, bool isCp, std::int32_t monsterSn, pb::EPosType posType);
  void RemoveExpireSkillInfos(float time);
  const std::vector<SkillInfo>& SkillInfoList() const { return m_skillInfoList; }

  // What a fight leaves behind: the schedule, the slots, the hurt total (without an event).
  void ClearBattleInfo();

 private:
  std::map<pb::EPosType, std::weak_ptr<FighterEntity>> m_fighterDict;
  std::vector<SkillInfo> m_skillInfoList;
  std::int32_t m_stageSn = 0;
  float m_leftTime = 0;
  bool m_dontShowSkill = true;
  std::int64_t m_totalHurtToMonster = 0;
};

}  // namespace game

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
//   HasEnterFight,         the fight flow                     the skill, buff, death and anger handlers
//   MainPlayer, IsPause                                       (battle_skill_messages.cpp), the players
//
// The skill, buff, death and anger messages (9138 to 9154) are ignored outside an entered fight; while the
// module exists it takes the hit and bullet events' damage reports (OnFighterSkillHurt).
//
// Placing a fighter at its point of the battle zone, and the centres and facings of the sides, belong to the
// stage path walk, which fills the hooks.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "engine/value_types.h"
#include "game/act/events/act_hurt_report.h"
#include "game/shell/core/base_module.h"
#include "protocol/core/card_records.msg.h"

namespace pb {
class SCFightAngerChange;
class SCFightBuffAdd;
class SCFightBuffDel;
class SCFightBuffHurt;
class SCFightDead;
class SCFightSkillHurt;
}  // namespace pb

namespace game {

class FighterEntity;
class PlayerEntity;

class BattleModule final : public BaseModule {
 public:
  static constexpr std::string_view kName = "BattleModule";
  static BattleModule& Instance();
  std::string_view Name() const override { return kName; }

  BattleModule() = default;
  void Init() override;
  void DeInit() override;
  void RegMsgAndEvents() override;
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

  // The middle of a side's fighting spots, and the way that side faces, for an attacker's slot.
  engine::Vector3 GetBattleCenter(pb::EPosType pos, bool friendly) const;
  std::function<engine::Vector3(pb::EPosType pos, bool friendly)> getBattleCenter;
  engine::Vector3 GetBattleForward(pb::EPosType pos) const;
  std::function<engine::Vector3(pb::EPosType pos)> getBattleForward;

  // One hit of a skill act for one target: the caster's next share for that record.
  void OnFighterSkillHurt(pb::EPosType attackerPos, int skillIndex, const ActHurtRecord& dHurt);
  // A whole hurt at once (buffs, unstaged skill uses), as the last share of the attacker's skill.
  void OnFighterHurt(const pb::DHurt& dHurt, bool showHurtNum, pb::EPosType attackerPos,
                     std::int32_t attackSkillSn);

  bool HasEnterFight() const { return m_hasEnterFight; }
  void setHasEnterFight(bool entered) { m_hasEnterFight = entered; }
  PlayerEntity* MainPlayer() const;
  void setMainPlayer(PlayerEntity* player);
  // The server's pause holds every fighter but one.
  bool IsPause() const { return m_isPause; }
  void setIsPause(bool pause) { m_isPause = pause; }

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
  void OnSCFightSkillHurt(const pb::SCFightSkillHurt& msg);
  void OnSCFightAngerChange(const pb::SCFightAngerChange& msg);
  void OnSCFightDead(const pb::SCFightDead& msg);
  void OnSCFightBuffHurt(const pb::SCFightBuffHurt& msg);
  void OnSCFightBuffAdd(const pb::SCFightBuffAdd& msg);
  void OnSCFightBuffDel(const pb::SCFightBuffDel& msg);

  std::map<pb::EPosType, std::weak_ptr<FighterEntity>> m_fighterDict;
  std::weak_ptr<PlayerEntity> m_mainPlayer;
  bool m_hasEnterFight = false;
  bool m_isPause = false;
  std::vector<SkillInfo> m_skillInfoList;
  std::int32_t m_stageSn = 0;
  float m_leftTime = 0;
  bool m_dontShowSkill = true;
  std::int64_t m_totalHurtToMonster = 0;
};

}  // namespace game

// How a skill act's hit and bullet events hand over damage. The fighter stores the skill use's records on the
// act under "Hurt" as an ActHurtList (one record per hit target; the battle matches a report to its record by
// identity, so the list holds shared records), with "AttackerPos" (pb::EPosType), "SkillIndex" (int) and
// "Skill" (std::shared_ptr<const ConfSkill>).
//
//   Report(act, record)  in the game (the battle's entry set): battle(AttackerPos, SkillIndex, record); else,
//                        in the act preview stage (its entry set), preview(record, Skill) when "Skill" is a
//                        skill row; else nothing
//   ReportAll(act)       every record of "Hurt" in order; nothing when "Hurt" is absent or another type
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/config/conf_skill.h"
#include "protocol/core/card_records.msg.h"
#include "protocol/fight/fight.msg.h"

namespace game {

class ActObject;

using ActHurtRecord = std::shared_ptr<const pb::DHurt>;
using ActHurtList = std::vector<ActHurtRecord>;

struct ActHurtReport {
  static ActHurtReport& Get();

  // BattleModule.OnFighterSkillHurt; the battle room fills it.
  std::function<void(pb::EPosType attackerPos, int skillIndex, const ActHurtRecord& record)> battle;
  // The act preview stage's hurt display.
  std::function<void(const ActHurtRecord& record, const ConfSkill& skill)> preview;

  static void Report(const ActObject& act, const ActHurtRecord& record);
  static void ReportAll(const ActObject& act);
};

}  // namespace game

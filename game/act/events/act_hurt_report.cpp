/*
 * Passes a skill's damage records to whichever handler is installed, battle before preview,
 * reading the remaining arguments from the act's parameters at the moment of the call.
 */
#include "game/act/events/act_hurt_report.h"

#include "engine/singleton.h"
#include "game/act/act_object.h"
#include "game/act/act_param_key.h"

namespace game {

ActHurtReport& ActHurtReport::Get() { return engine::Singleton<ActHurtReport>::Instance(); }

void ActHurtReport::Report(const ActObject& act, const ActHurtRecord& record) {
  const ActHurtReport& report = Get();
  if (report.battle) {
    // A missing parameter falls back to Pos0 or index 0, so the battle still receives the record.
    const auto* attacker = act.GetParam<pb::EPosType>(ActParamKey::AttackerPos);
    const auto* skillIndex = act.GetParam<int>(ActParamKey::SkillIndex);
    report.battle(attacker ? *attacker : pb::EPosType::Pos0, skillIndex ? *skillIndex : 0, record);
    return;
  }
  if (!report.preview) return;
  const auto* skill = act.GetParam<std::shared_ptr<const ConfSkill>>(ActParamKey::Skill);
  // The parameter may be present and still hold a null pointer, hence both tests.
  if (skill && *skill) report.preview(record, **skill);
}

void ActHurtReport::ReportAll(const ActObject& act) {
  const auto* hurts = act.GetParam<ActHurtList>(ActParamKey::Hurt);
  if (!hurts) return;
  // A report may change the act's parameters: walk a copy.
  const ActHurtList records = *hurts;
  for (const ActHurtRecord& record : records) Report(act, record);
}

}  // namespace game

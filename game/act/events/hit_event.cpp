/*
 * Reports the damage at the trigger and then spawns one effect per reachable target, which the
 * stop hands back.
 */
#include "game/act/events/hit_event.h"

#include "game/act/act_event_utils.h"
#include "game/act/act_object.h"
#include "game/act/events/act_effects.h"
#include "game/act/events/act_hurt_report.h"

namespace game {

void HitEvent::OnLoadRes() {
  if (m_hitPrefab.IsValid()) m_hitPrefab.Load();
}

// An unset prefab counts as ready, so an event without an effect still triggers and reports.
bool HitEvent::IsResReady() const { return IsEffectReadyOrUnset(m_hitPrefab); }

void HitEvent::OnTrigger() {
  ActObject* act = ActObj();
  if (!act) return;
  // Comes before the loop, so damage is reported even with no targets left.
  ActHurtReport::ReportAll(*act);
  for (const auto& target : act->TargetList()) {
    engine::GameObject* root = target.Get();
    if (!root) continue;
    engine::Transform* at =
        m_targetMount.empty() ? root->transform() : ActEventUtils::GetBindPointTransform(root, m_targetMount);
    // A missing bind point costs this target its effect only.
    if (!at) continue;
    if (engine::Transform* effect = SpawnEffect(m_hitPrefab, at->position(), at->rotation(), m_hitScale))
      m_spawned.emplace_back(effect);
  }
}

void HitEvent::OnStop(bool) {
  // A triggered event has reported already; this covers the others, and precedes the prefab check
  // because it needs no effect.
  if (!HasTriggered() && ActObj()) ActHurtReport::ReportAll(*ActObj());
  if (!m_hitPrefab.IsValid()) return;
  GiveBackEffects(m_hitPrefab, m_spawned, m_isPaused);
  m_isPaused = false;
}

void HitEvent::OnDestroy() { m_hitPrefab.Destroy(); }

void HitEvent::Pause(bool isPause) {
  m_isPaused = isPause;
  PauseEffects(m_spawned, isPause);
}

void HitEvent::VisitFields(FieldVisitor& visitor) {
  ActEvent::VisitFields(visitor);
  visitor.Field("m_hitPrefab", m_hitPrefab);
  visitor.Field("m_hitScale", m_hitScale);
  visitor.Field("m_hitDuration", m_hitDuration);
  visitor.Field("m_targetMount", m_targetMount);
}

}  // namespace game

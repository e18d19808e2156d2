// The moment a skill's blow lands: it reports the skill use's damage records and shows a hit effect on every
// target, at the target's root or its bind point `m_targetMount`, for `m_hitDuration` act seconds.
//
// It reports once a play: at its trigger, or at its stop when it never triggered (its effect was still
// loading, it was disabled, the act stopped first), so that no damage is lost.
#pragma once

#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/transform.h"
#include "framework/assets/ab_object.h"
#include "game/act/act_event.h"

namespace game {

class HitEvent final : public ActEvent {
 public:
  Quillon::ABObject m_hitPrefab;
  float m_hitScale = 1;
  float m_hitDuration = 0;
  std::string m_targetMount;

  float Duration() const override { return m_hitDuration; }
  void OnLoadRes() override;
  bool IsResReady() const override;
  void OnTrigger() override;
  void OnStop(bool interrupt) override;
  void OnDestroy() override;
  void Pause(bool isPause) override;
  void VisitFields(FieldVisitor& visitor) override;

  // The effects shown in this play, until its stop.
  const std::vector<engine::WeakRef<engine::Transform>>& Spawned() const { return m_spawned; }

 private:
  std::vector<engine::WeakRef<engine::Transform>> m_spawned;
  bool m_isPaused = false;
};

}  // namespace game

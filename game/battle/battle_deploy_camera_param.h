// The camera move of a deploy scene: from a far view to the deploy view while the staging starts (Play), and
// back when the player leaves the deploy screen (Restore). The first one found in the deploy scene is used.
//
//   Play(callback)      the main camera's GameCamera (the one held before without a main camera); the first
//                       time its look target is kept; it looks at m_target (else this object) with smoothing,
//                       rear view, collision, swipe and pinch off; one step of the move at once
//   Restore(callback)   the move backwards
//   each frame          p = time / duration in 0..1 (1 for a duration of 0 or less), a = curve(p) (curve(1 -
//   p)
//                       backwards), distance, pitch, yaw and offset = start + (end - start) * a, a unclamped;
//                       at the duration the callback runs once, and after a backward move RevertToOldValue
//   RevertToOldValue    the kept look target and the camera's own origin values, without smoothing
#pragma once

#include <functional>

#include "engine/animation_curve.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/value_types.h"
#include "game/scene/game_camera.h"

namespace engine {
class Transform;
}

namespace game {

struct BattleDeployCameraParam final : public engine::Cloneable<BattleDeployCameraParam> {
  float m_duration = 1;
  engine::AnimationCurve m_curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::Transform* m_target = nullptr;
  float m_startDistance = 50;
  float m_startPitchAngle = 8;
  float m_startYawAngle = 0;
  engine::Vector3 m_startOffset{0, 0, 0};
  float m_endDistance = 20;
  float m_endPitchAngle = 8;
  float m_endYawAngle = 0;
  engine::Vector3 m_endOffset{0, 0, 0};

  bool m_trigger = false;
  bool m_inverse = false;
  float m_time = 0;
  engine::WeakRef<GameCamera> m_camera;
  bool m_backupOldValue = false;
  engine::Transform* m_oldTarget = nullptr;
  std::function<void()> m_callback;

  void Play(std::function<void()> callback);
  void Restore(std::function<void()> callback);
  void RevertToOldValue();

  void RemapReferences(const engine::CloneMap& map) override { m_target = map(m_target); }

 protected:
  void Update() override;

 private:
  void Step();
};

}  // namespace game

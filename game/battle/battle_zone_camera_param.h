// The camera setting of a battle zone: while a wave is fought there the game camera takes the zone's pitch
// and target offset, changed over m_duration along m_curve, and gets its template's values back afterwards.
//
//   Play(skipAnim)     the main camera's GameCamera (the one held before without a main camera; nothing
//                      without either); its template's pitch and offset become the old values; skipAnim
//                      sets the zone's values at once, else a change runs forwards
//   Restore(skipAnim)  nothing without a held camera; skipAnim sets the old values at once, else a change
//                      runs backwards
//   each frame         while a change runs: k = time / duration in 0..1 (1 for a duration of 0 or less),
//                      a = curve(k) (curve(1 - k) backwards), value = old + (zone's - old) * a, a not
//                      clamped; the change ends when its time reaches the duration
//
// It must stand outside the stage path: the path deactivates its waypoints, and an inactive object gets no
// frames.
#pragma once

#include "engine/animation_curve.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/value_types.h"
#include "game/scene/game_camera.h"

namespace game {

struct BattleZoneCameraParam final : public engine::Cloneable<BattleZoneCameraParam> {
  float m_duration = 0.5f;
  float m_pitchAngle = 20;
  engine::Vector3 m_offset{0, 0, 0};
  engine::AnimationCurve m_curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  bool m_trigger = false;
  bool m_inverse = false;
  float m_time = 0;
  engine::WeakRef<GameCamera> m_camera;  // the camera of the last Play
  float m_oldPitchAngle = 0;
  engine::Vector3 m_oldOffset{0, 0, 0};

  void Play(bool skipAnim);
  void Restore(bool skipAnim);

 protected:
  void Update() override;

 private:
  void Apply(float amount);
};

}  // namespace game

/*
 * Blends the game camera between its own pitch and offset and a battle zone's. Play and Restore
 * either finish at once or arm a change that Update advances through Apply. Both share one timer
 * and direction, so starting one replaces the other's running change.
 */
#include "game/battle/battle_zone_camera_param.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/time.h"

namespace game {

void BattleZoneCameraParam::Play(bool skipAnim) {
  if (engine::Camera* main = engine::Camera::main()) {
    if (auto* camera = main->GetComponent<GameCamera>()) m_camera = camera;
  }
  GameCamera* camera = m_camera.Get();
  if (!camera) return;
  // Origin values are read, not current ones, so a Play during a running change stores no
  // half-blended pitch.
  m_oldPitchAngle = camera->originPitchAngle();
  m_oldOffset = camera->originOffset();
  if (skipAnim) {
    m_trigger = false;
    Apply(1);
    return;
  }
  m_trigger = true;
  m_inverse = false;
  m_time = 0;
}

void BattleZoneCameraParam::Restore(bool skipAnim) {
  if (!m_camera) return;
  if (skipAnim) {
    m_trigger = false;
    Apply(0);
    return;
  }
  m_trigger = true;
  m_inverse = true;
  m_time = 0;
}

void BattleZoneCameraParam::Update() {
  if (!m_trigger) return;
  m_time += engine::Time::deltaTime();
  // With a duration of 0.5 and 0.2 elapsed, k is 0.4; backwards the curve is read at 0.6.
  const float k = m_duration <= 0 ? 1.0f : std::clamp(m_time / m_duration, 0.0f, 1.0f);
  // The curve may overshoot on purpose; its value is not clamped.
  Apply(m_curve.Evaluate(m_inverse ? 1 - k : k));
  if (m_time >= m_duration) m_trigger = false;
}

void BattleZoneCameraParam::Apply(float amount) {
  GameCamera* camera = m_camera.Get();
  if (!camera) {
    m_trigger = false;
    return;
  }
  camera->pitchAngle = m_oldPitchAngle + (m_pitchAngle - m_oldPitchAngle) * amount;
  camera->targetOffset = m_oldOffset + (m_offset - m_oldOffset) * amount;
}

}  // namespace game

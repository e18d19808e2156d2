/*
 * Moves the game camera between two sets of view values over a duration and tells the caller when
 * it is there. Play and Restore set up the direction, clock and callback, and Update feeds frame
 * time to Step, which writes the values and finishes the move. Both directions share one clock and
 * one callback, so starting a move replaces the one under way.
 */
#include "game/battle/battle_deploy_camera_param.h"

#include <algorithm>
#include <utility>

#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/time.h"

namespace game {

void BattleDeployCameraParam::Play(std::function<void()> callback) {
  m_callback = std::move(callback);
  m_trigger = true;
  m_inverse = false;
  m_time = 0;
  if (engine::Camera* main = engine::Camera::main()) {
    if (auto* camera = main->GetComponent<GameCamera>()) m_camera = camera;
  }
  if (GameCamera* camera = m_camera.Get()) {
    // A second Play before a revert must not take the deploy target for the old one, so the first
    // kept target stands.
    if (!m_backupOldValue) {
      m_backupOldValue = true;
      m_oldTarget = camera->TargetTransform();
    }
    camera->SetTargetTransform(m_target ? m_target : transform());
    camera->isSmooth = false;
    camera->m_isRearView = false;
    camera->m_detectCollision = false;
    camera->m_allowSwipe = false;
    camera->m_allowScale = false;
  }
  // With a duration of 0 this step already ends the move, so the callback can run before Play
  // returns.
  Step();
}

void BattleDeployCameraParam::Restore(std::function<void()> callback) {
  m_callback = std::move(callback);
  m_trigger = true;
  m_inverse = true;
  m_time = 0;
}

void BattleDeployCameraParam::RevertToOldValue() {
  m_backupOldValue = false;
  GameCamera* camera = m_camera.Get();
  if (!camera) return;
  camera->SetTargetTransform(m_oldTarget);
  camera->RevertOriginValues();
  camera->SkipSmoothProcess();
}

void BattleDeployCameraParam::Update() {
  if (!m_trigger) return;
  m_time += engine::Time::deltaTime();
  Step();
}

void BattleDeployCameraParam::Step() {
  const float p = m_duration <= 0 ? 1.0f : std::clamp(m_time / m_duration, 0.0f, 1.0f);
  // The curve may overshoot on purpose; its value is not clamped.
  const float a = m_curve.Evaluate(m_inverse ? 1 - p : p);
  if (GameCamera* camera = m_camera.Get()) {
    // With the default values, 0.25 s into a move back gives p = 0.25, a = 0.75 and a distance of
    // 50 - 30 * 0.75 = 27.5.
    camera->distance = m_startDistance + (m_endDistance - m_startDistance) * a;
    camera->pitchAngle = m_startPitchAngle + (m_endPitchAngle - m_startPitchAngle) * a;
    camera->yawAngle = m_startYawAngle + (m_endYawAngle - m_startYawAngle) * a;
    camera->targetOffset = m_startOffset + (m_endOffset - m_startOffset) * a;
  }
  if (m_time < m_duration) return;
  m_trigger = false;
  // The callback is taken out before it runs, so one that it sets by starting another move is not
  // lost.
  if (auto callback = std::exchange(m_callback, nullptr)) callback();
  if (m_inverse) RevertToOldValue();
}

}  // namespace game

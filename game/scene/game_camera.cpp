#include "game/scene/game_camera.h"

#include "engine/transform.h"

namespace game {

GameCamera::GameCamera(const GameCamera& other)
    : m_isRearView(other.m_isRearView),
      m_detectCollision(other.m_detectCollision),
      m_allowSwipe(other.m_allowSwipe),
      m_allowScale(other.m_allowScale) {
  targetTransform = other.targetTransform;
  targetOffset = other.targetOffset;
  distance = other.distance;
  pitchAngle = other.pitchAngle;
  yawAngle = other.yawAngle;
  isSmooth = other.isSmooth;
  smoothTime = other.smoothTime;
}

void GameCamera::Awake() {
  BackupOriginValues();
  m_lastDistance = distance;
  if (targetTransform) m_lastTargetEulerY = targetTransform->eulerAngles().y;
}

void GameCamera::SetTargetTransform(engine::Transform* target) {
  ThirdPersonCamera::SetTargetTransform(target);
  if (target) m_lastTargetEulerY = target->eulerAngles().y;
}

void GameCamera::BackupOriginValues() {
  m_originDistance = distance;
  m_originPitchAngle = pitchAngle;
  m_originYawAngle = yawAngle;
  m_originOffset = targetOffset;
  m_originSmooth = isSmooth;
  m_originRearView = m_isRearView;
  m_originDetectCollision = m_detectCollision;
  m_originAllowSwipe = m_allowSwipe;
  m_originAllowScale = m_allowScale;
}

void GameCamera::RevertOriginValues() {
  distance = m_originDistance;
  pitchAngle = m_originPitchAngle;
  yawAngle = m_originYawAngle;
  targetOffset = m_originOffset;
  isSmooth = m_originSmooth;
  m_isRearView = m_originRearView;
  m_detectCollision = m_originDetectCollision;
  m_allowSwipe = m_originAllowSwipe;
  m_allowScale = m_originAllowScale;
  SkipSmoothProcess();
}

void GameCamera::SkipSmoothProcess() {
  if (targetTransform && m_isRearView) m_lastTargetEulerY = targetTransform->eulerAngles().y;
  m_lastDistance = distance;
  Reset();
}

}  // namespace game

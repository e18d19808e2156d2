/*
 * Places the camera once a frame, after the target has moved, by finding a look-at point, stepping
 * back from it along the view direction and adding any shake. LateUpdate runs these steps in that
 * order, and each feeds the next. Reset takes the same path without smoothing, subscribers or
 * shake, and leaves the target position from which the next smoothed frame starts.
 */
#include "framework/input/third_person_camera.h"

#include <algorithm>

#include "engine/time.h"
#include "engine/transform.h"

namespace Quillon {
namespace {

using engine::Quaternion;
using engine::Vector3;

Quaternion YawOnly(const engine::Transform& target) {
  return engine::QuaternionEuler(Vector3(0, target.eulerAngles().y, 0));
}

}  // namespace

// The decay factor approximates exp(-x). From 0 towards 10 at rest, with smoothTime 0.3 and a step
// of 0.1, x is 0.667, decay about 0.513 and the result about 1.45. A zero step returns current
// unchanged.
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = current - target;
  Vector3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  Vector3 output = target + (change + temp) * decay;
  // Never overshoot the target.
  if (glm::dot(target - current, output - target) > 0) {
    output = target;
    // output already equals target here, so the velocity becomes zero.
    velocity = deltaTime > 0 ? (output - target) / deltaTime : Vector3(0, 0, 0);
  }
  return output;
}

Quaternion ThirdPersonCamera::ViewRotation() const {
  return engine::QuaternionEuler(Vector3(pitchAngle, yawAngle, 0));
}

Vector3 ThirdPersonCamera::CalcLookAtPos() {
  engine::Transform* target = TargetTransform();
  Vector3 position = target->position();
  if (isSmooth && smoothTime > 0)
    position = SmoothDamp(m_lastTargetPos, position, m_velocity, smoothTime, engine::Time::deltaTime());
  // Stored even when smoothing is off, so switching it on starts from the latest position without
  // a jump. The offset is added unsmoothed.
  m_lastTargetPos = position;
  return position + YawOnly(*target) * targetOffset;
}

Vector3 ThirdPersonCamera::GetCameraOffset(Vector3 lookAtPos) {
  Vector3 forward = ViewRotation() * Vector3(0, 0, 1);
  return -forward * GetCameraDistance(lookAtPos, forward);
}

float ThirdPersonCamera::GetCameraDistance(Vector3 lookAtPos, Vector3 cameraForward) {
  (void)lookAtPos;
  (void)cameraForward;
  return distance;
}

Vector3 ThirdPersonCamera::GetCameraShake(Vector3 lookAtPos) {
  (void)lookAtPos;
  float frameTime = engine::Time::deltaTime();
  m_duration -= frameTime;
  if (m_duration <= 0) return Vector3(0, 0, 0);
  m_shakeDelta += frameTime;
  if (m_shakeDelta < m_frequency) return m_lastShake;
  Vector3 swing = m_shakeSide ? m_amplitude : -m_amplitude;
  m_lastShake = glm::normalize(ViewRotation()) * swing;
  m_shakeSide = !m_shakeSide;
  // Keeps the remainder instead of zeroing it, so swings hold their average rhythm when frames and
  // period do not line up.
  m_shakeDelta -= m_frequency;
  return m_lastShake;
}

void ThirdPersonCamera::Shake(float duration, float frequency, Vector3 amplitude) {
  m_duration = duration;
  m_frequency = frequency;
  m_amplitude = amplitude;
  m_shakeDelta = frequency;
  m_shakeSide = true;
}

void ThirdPersonCamera::Reset() {
  engine::Transform* target = TargetTransform();
  if (!target) return;
  m_lastTargetPos = target->position();
  m_lastLookAtPos = m_lastTargetPos + YawOnly(*target) * targetOffset;
  transform()->setPosition(m_lastLookAtPos + GetCameraOffset(m_lastTargetPos));
  transform()->LookAt(m_lastLookAtPos);
}

void ThirdPersonCamera::LateUpdate() {
  if (!TargetTransform()) return;
  Vector3 lookAt = CalcLookAtPos();
  Vector3 offset = GetCameraOffset(lookAt);
  Vector3 position = lookAt + offset;
  if (!OnUpdateCamera.empty()) {
    OnUpdateCamera(position);
    // Rebuilt from the changed position so that the viewing angle stays the same.
    lookAt = position - offset;
  }
  Vector3 shake = GetCameraShake(lookAt);
  transform()->setPosition(position + shake);
  transform()->LookAt(lookAt + shake);
  m_lastLookAtPos = lookAt;
}

}  // namespace Quillon

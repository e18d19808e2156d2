// A camera that follows a target from a distance at a pitch and yaw, optionally smoothing the target's
// motion, and shakes. Each frame's pose is computed in virtual steps (look-at point, offset, distance,
// shake), so a derived camera changes one step and keeps the rest. Runs after every per-frame update of
// the scene, in scaled time.
#pragma once

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/value_types.h"

namespace Quillon {

class ThirdPersonCamera : public engine::Component {
 public:
  engine::Transform* targetTransform = nullptr;
  engine::Vector3 targetOffset;  // in the target's horizontal frame
  float distance = 7;
  float pitchAngle = 30;
  float yawAngle = -90;
  bool isSmooth = false;
  float smoothTime = 0.3f;

  // Receives the camera position before it is applied and may change it; the look-at point follows.
  engine::Event<engine::Vector3&> OnUpdateCamera;

  virtual engine::Transform* TargetTransform() const { return targetTransform; }
  virtual void SetTargetTransform(engine::Transform* target) { targetTransform = target; }

  // Replaces any shake under way: the camera jumps between +amplitude and -amplitude (in its own frame)
  // every `frequency` seconds for `duration` seconds.
  void Shake(float duration, float frequency, engine::Vector3 amplitude);
  // Snaps the camera onto the target at once.
  void Reset();

 protected:
  void Start() override { Reset(); }
  void LateUpdate() override;

  virtual engine::Vector3 CalcLookAtPos();
  virtual engine::Vector3 GetCameraOffset(engine::Vector3 lookAtPos);
  virtual float GetCameraDistance(engine::Vector3 lookAtPos, engine::Vector3 cameraForward);
  virtual engine::Vector3 GetCameraShake(engine::Vector3 lookAtPos);

  engine::Quaternion ViewRotation() const;

 private:
  engine::Vector3 m_lastTargetPos;
  engine::Vector3 m_lastLookAtPos;
  engine::Vector3 m_velocity;
  engine::Vector3 m_amplitude;
  float m_frequency = 0;
  float m_duration = 0;
  float m_shakeDelta = 0;
  bool m_shakeSide = true;
  engine::Vector3 m_lastShake;
};

// One step of a critically damped spring from current towards target (no speed limit); velocity carries
// between steps.
engine::Vector3 SmoothDamp(engine::Vector3 current, engine::Vector3 target, engine::Vector3& velocity,
                           float smoothTime, float deltaTime);

}  // namespace Quillon

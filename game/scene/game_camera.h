// The camera of map scenes and of screens' 3D stages: the framework's follow camera with, tried in this
// order each frame, a rear view (swung behind the target's facing), a redirect (turning to a given yaw) and
// swipe inertia; swipe turning or target panning, pinch zoom within a range, and a pull-in when scenery
// ("Default", "Scene") comes between target and camera. The values its scene template gave it are kept at
// creation, so that a screen can put the camera back as the template had it.
//
//   rear view swipe     swings off the facing by at most m_swipeMaxAngle; held m_swipeStopTime s of real
//                       time after the swipe (0: no hold), then swung back over m_backRearSmoothTime
//   other swipe         turns the camera without limit and ends a redirect
//   inertia             after a swipe the speed falls by m_swipeInertiaDecelerationRate^dt, stopping below
//                       10 degrees a second
//   collision           a sphere cast of m_colliderRadius: the distance drops at once, grows back smoothed
//   DisableSwipe        (the joystick is held) swipes do nothing
#pragma once

#include "engine/callback.h"
#include "engine/value_types.h"
#include "framework/input/third_person_camera.h"
#include "framework/input/touch_input.h"

namespace game {

class GameCamera : public engine::Cloneable<GameCamera, Quillon::ThirdPersonCamera> {
 public:
  static constexpr float kInertiaStopSpeed = 10;  // degrees per second

  bool m_isRearView = false;
  float m_rearSmoothTime = 1;
  bool m_allowSwipe = true;
  float m_swipeSpeed = 0.1f;  // degrees per pixel
  float m_swipeMaxAngle = 90;
  float m_swipeStopTime = 0;
  float m_backRearSmoothTime = 1;
  bool m_detectCollision = true;
  float m_colliderRadius = 0.5f;
  float m_distanceSmoothTime = 0.5f;
  bool m_allowScale = true;
  engine::Vector2 m_distanceRange{10, 100};
  float m_scaleSpeed = 0.1f;
  float m_defaultDistance = 20;
  bool m_swipeTarget = false;
  bool m_allowSwipeTargetX = true;
  bool m_allowSwipeTargetZ = true;
  engine::Vector2 m_swipeSpeedRange{1, 10};
  bool m_swipeInertia = false;
  float m_swipeInertiaDecelerationRate = 0.01f;
  bool m_resetTargetPos = false;
  bool DisableSwipe = false;

  GameCamera() = default;
  // The template's values; a copy hears no one yet.
  GameCamera(const GameCamera& other);
  void RemapReferences(const engine::CloneMap& map) override { targetTransform = map(targetTransform); }

  void SetTargetTransform(engine::Transform* target) override;

  // The template's distance, angles, offset, smoothing and the four switches back, without smoothing.
  void RevertOriginValues();
  void BackupOriginValues();
  // The template's pitch and target offset, as kept at creation (or by BackupOriginValues).
  float originPitchAngle() const { return m_originPitchAngle; }
  engine::Vector3 originOffset() const { return m_originOffset; }
  // Jumps to the current state without smoothing.
  void SkipSmoothProcess();
  void ResetEulerY();
  void ResetEulerY(float eulerY);
  void SetTargetEulerAngleY(float eulerY);
  void ResetRedirectForward() { m_redirectForward = false; }
  void StopSwipeInertia() { m_swipeInertiaVelocity = 0; }
  void ScaleCamera(float delta);

  // The touch recogniser's events, bound while the camera is active.
  void OnSwipeStart(int finger, engine::Vector2 start, engine::Vector2 position,
                    Quillon::TouchInput::SwipeType type, float length, engine::Vector2 vector);
  void OnSwipe(int finger, engine::Vector2 start, engine::Vector2 position,
               Quillon::TouchInput::SwipeType type, float length, engine::Vector2 vector);
  void OnSwipeEnd(int finger, engine::Vector2 start, engine::Vector2 position,
                  Quillon::TouchInput::SwipeType type, float length, engine::Vector2 vector);
  void OnPinch(float deltaPinch);

  float swipeAngle() const { return m_swipeAngle; }
  float swipeInertiaVelocity() const { return m_swipeInertiaVelocity; }
  bool redirecting() const { return m_redirectForward; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  engine::Vector3 GetCameraOffset(engine::Vector3 lookAtPos) override;
  float GetCameraDistance(engine::Vector3 lookAtPos, engine::Vector3 cameraForward) override;

 private:
  void RearViewStep();
  void RedirectStep();
  void InertiaStep();

  float m_originDistance = 0;
  float m_originPitchAngle = 0;
  float m_originYawAngle = 0;
  engine::Vector3 m_originOffset{0, 0, 0};
  bool m_originSmooth = false;
  bool m_originRearView = false;
  bool m_originDetectCollision = true;
  bool m_originAllowSwipe = true;
  bool m_originAllowScale = true;
  engine::Vector3 m_originTargetPos{0, 0, 0};

  float m_lastTargetEulerY = 0;
  float m_rearTurnRoundVelocity = 0;
  float m_swipeAngle = 0;
  bool m_isSwiping = false;
  float m_backRearVelocity = 0;
  float m_lastDistance = 0;
  float m_distanceVelocity = 0;
  bool m_isBackRearFirst = false;
  float m_curStopTime = 0;
  bool m_redirectForward = false;
  float m_targetEulerAngleY = 0;
  float m_swipeInertiaVelocity = 0;
  float m_swipeDeltaAngle = 0;
  engine::ScopedConnection m_swipeStartHeard, m_swipeHeard, m_swipeEndHeard, m_pinchHeard;
};

}  // namespace game

/*
 * Turns touch input and the target's facing into the yaw and distance that the base follow camera
 * places itself by. Touch handlers change the swing, yaw or distance and leave notes for the next
 * frame, such as the swiping flag and the last turn. GetCameraOffset then runs one yaw step, with
 * rear view before redirect before inertia, and GetCameraDistance applies collision. The springs
 * keep their velocities in members between frames, so code that jumps to a new state must also
 * clear them, as SkipSmoothProcess and ResetEulerY do.
 */
#include "game/scene/game_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/media/layer_mask.h"
#include "engine/nav/physics.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "game/ui/cameras/ui_tools.h"

namespace game {

namespace {

// One step of a critically damped spring, as the follow camera's, on one number.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  // Keeps the division below finite when the smoothing time is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  // The caller's velocity carries the motion from frame to frame. From 0 towards 10 at rest, with
  // smoothTime 1 and deltaTime 0.02, the first step moves less than 0.01 but leaves a velocity of
  // about 0.77, so the motion eases in.
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  if ((target - current > 0) == (output > target)) {  // never overshoot
    output = target;
    velocity = 0;
  }
  return output;
}

// The shorter way from one angle to another, -180..180.
float DeltaAngle(float from, float to) {
  // fmod keeps the sign of its first argument, so the result can lie anywhere between -360 and 360
  // and needs the two corrections. From 350 to 10 gives -340, which becomes 20.
  float delta = std::fmod(to - from, 360.0f);
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  return delta;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  // The target is restated relative to current, so the spring crosses the 0/360 seam the short
  // way. The result is not wrapped: going from 350 to 10 ends at 370.
  return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime);
}

float Yaw(const engine::Transform& transform) { return transform.eulerAngles().y; }

}  // namespace

// Copies the settings by hand, so a new setting must be added here or a clone silently gets its
// default. Swipe state, spring velocities, kept origin values and event connections are left out
// and start afresh.
GameCamera::GameCamera(const GameCamera& other)
    : m_isRearView(other.m_isRearView),
      m_rearSmoothTime(other.m_rearSmoothTime),
      m_allowSwipe(other.m_allowSwipe),
      m_swipeSpeed(other.m_swipeSpeed),
      m_swipeMaxAngle(other.m_swipeMaxAngle),
      m_swipeStopTime(other.m_swipeStopTime),
      m_backRearSmoothTime(other.m_backRearSmoothTime),
      m_detectCollision(other.m_detectCollision),
      m_colliderRadius(other.m_colliderRadius),
      m_distanceSmoothTime(other.m_distanceSmoothTime),
      m_allowScale(other.m_allowScale),
      m_distanceRange(other.m_distanceRange),
      m_scaleSpeed(other.m_scaleSpeed),
      m_defaultDistance(other.m_defaultDistance),
      m_swipeTarget(other.m_swipeTarget),
      m_allowSwipeTargetX(other.m_allowSwipeTargetX),
      m_allowSwipeTargetZ(other.m_allowSwipeTargetZ),
      m_swipeSpeedRange(other.m_swipeSpeedRange),
      m_swipeInertia(other.m_swipeInertia),
      m_swipeInertiaDecelerationRate(other.m_swipeInertiaDecelerationRate),
      m_resetTargetPos(other.m_resetTargetPos) {
  // These belong to the base class, so they cannot stand in the initialiser list and are assigned
  // here.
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
  if (targetTransform) {
    m_lastTargetEulerY = Yaw(*targetTransform);
    m_originTargetPos = targetTransform->position();
  }
}

void GameCamera::OnEnable() {
  using Quillon::TouchInput;
  using Swipe = TouchInput::SwipeEvent::Listener;
  m_swipeStartHeard = TouchInput::OnSwipeStart.Add(Swipe(this, &GameCamera::OnSwipeStart));
  m_swipeEndHeard = TouchInput::OnSwipeEnd.Add(Swipe(this, &GameCamera::OnSwipeEnd));
  m_swipeHeard = TouchInput::OnSwipe.Add(Swipe(this, &GameCamera::OnSwipe));
  m_pinchHeard = TouchInput::OnPinch.Add(TouchInput::PinchEvent::Listener(this, &GameCamera::OnPinch));
  // Puts a target that swipes have panned back to where Awake found it, then drops the smoothing
  // so the camera does not glide there.
  if (m_resetTargetPos && targetTransform) {
    targetTransform->setPosition(m_originTargetPos);
    SkipSmoothProcess();
  }
}

void GameCamera::OnDisable() {
  m_swipeStartHeard = {};
  m_swipeHeard = {};
  m_swipeEndHeard = {};
  m_pinchHeard = {};
  // Without this, a camera switched off in mid-glide would go on turning when it is enabled again.
  m_swipeInertiaVelocity = 0;
}

void GameCamera::SetTargetTransform(engine::Transform* target) {
  ThirdPersonCamera::SetTargetTransform(target);
  // The rear view starts from the new target's facing instead of swinging round from the old
  // one's.
  if (target) m_lastTargetEulerY = Yaw(*target);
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
  // Must come last, as it reads the restored m_isRearView and distance.
  SkipSmoothProcess();
}

// Sets the smoothed yaw to its goal and clears the springs, so the next step finds nothing left to
// close. Rear view takes precedence over a redirect, as in GetCameraOffset.
void GameCamera::SkipSmoothProcess() {
  if (targetTransform) {
    if (m_isRearView) {
      m_lastTargetEulerY = Yaw(*targetTransform);
    } else if (m_redirectForward) {
      m_lastTargetEulerY = m_targetEulerAngleY;
    }
  }
  m_rearTurnRoundVelocity = 0;
  m_swipeAngle = 0;
  m_backRearVelocity = 0;
  m_distanceVelocity = 0;
  m_swipeInertiaVelocity = 0;
  m_lastDistance = distance;
  // The follow camera's last target position and smoothing velocity.
  Reset();
}

void GameCamera::ResetEulerY() {
  if (!targetTransform) return;
  ResetEulerY(Yaw(*targetTransform));
}

void GameCamera::ResetEulerY(float eulerY) {
  m_lastTargetEulerY = eulerY;
  m_backRearVelocity = 0;
  m_rearTurnRoundVelocity = 0;
  m_swipeAngle = 0;
  // Otherwise the next rear view step would measure the swing anew from the camera's present yaw
  // and bring back the angle just cleared.
  m_isBackRearFirst = false;
}

// The redirect stays in force after the yaw is reached and holds it there, until a swipe outside
// rear view or ResetRedirectForward ends it. While m_isRearView is set it waits without effect.
void GameCamera::SetTargetEulerAngleY(float eulerY) {
  m_targetEulerAngleY = eulerY;
  m_redirectForward = true;
}

engine::Vector3 GameCamera::GetCameraOffset(engine::Vector3 lookAtPos) {
  if (m_isRearView) {
    RearViewStep();
  } else if (m_redirectForward) {
    RedirectStep();
  } else if (m_swipeInertia) {
    InertiaStep();
  }
  // The steps above write yawAngle, so they have to run before the base class works out the
  // offset.
  return ThirdPersonCamera::GetCameraOffset(lookAtPos);
}

void GameCamera::RearViewStep() {
  const float dt = engine::Time::deltaTime();
  if (engine::Transform* target = targetTransform) {
    const float targetYaw = Yaw(*target);
    m_lastTargetEulerY =
        m_rearSmoothTime == 0
            ? targetYaw
            : SmoothDampAngle(m_lastTargetEulerY, targetYaw, m_rearTurnRoundVelocity, m_rearSmoothTime, dt);
    // With a target, yawAngle is set afresh from the facing in each step, so adding the swing
    // below does not pile up over frames.
    yawAngle = m_lastTargetEulerY;
  }
  if (!m_isSwiping) {
    if (m_swipeStopTime != 0 && engine::Time::realtimeSinceStartup() - m_curStopTime < m_swipeStopTime) {
      yawAngle += m_swipeAngle;  // the swing is held
      return;
    }
    if (m_isBackRearFirst) {
      m_isBackRearFirst = false;
      // The swing back starts from where the camera really stands, which may differ from the swing
      // asked for. With the facing at 30 and the camera at 120 it is 90; with 10 and 350 it is
      // -20.
      m_swipeAngle = DeltaAngle(yawAngle, Yaw(*transform()));
      m_backRearVelocity = 0;
    }
    m_swipeAngle = m_backRearSmoothTime == 0
                       ? 0
                       : SmoothDampAngle(m_swipeAngle, 0, m_backRearVelocity, m_backRearSmoothTime, dt);
  }
  yawAngle += m_swipeAngle;
}

void GameCamera::RedirectStep() {
  m_lastTargetEulerY = m_rearSmoothTime == 0
                           ? m_targetEulerAngleY
                           : SmoothDampAngle(m_lastTargetEulerY, m_targetEulerAngleY, m_rearTurnRoundVelocity,
                                             m_rearSmoothTime, engine::Time::deltaTime());
  yawAngle = m_lastTargetEulerY;
}

void GameCamera::InertiaStep() {
  const float dt = engine::Time::deltaTime();
  if (dt == 0) return;
  if (m_isSwiping) {
    // Eases the speed towards that of the last move, so one jerky frame does not decide the glide.
    // At dt 0.02 a fifth of the gap closes per frame: with 10 degrees a frame (500 a second) it
    // goes 0, 100, 180.
    m_swipeInertiaVelocity +=
        (m_swipeDeltaAngle / dt - m_swipeInertiaVelocity) * std::clamp(dt * 10, 0.0f, 1.0f);
    // A frame without a move then counts as speed 0, so holding the finger still before letting go
    // bleeds the glide away.
    m_swipeDeltaAngle = 0;
    return;
  }
  if (m_swipeInertiaVelocity == 0) return;
  // Raising the rate to dt makes the slowdown independent of frame rate. At 0.01, one second
  // leaves a hundredth of the speed, in however many frames.
  m_swipeInertiaVelocity *= std::pow(m_swipeInertiaDecelerationRate, dt);
  if (std::fabs(m_swipeInertiaVelocity) < kInertiaStopSpeed) m_swipeInertiaVelocity = 0;
  yawAngle += dt * m_swipeInertiaVelocity;
}

float GameCamera::GetCameraDistance(engine::Vector3 lookAtPos, engine::Vector3 cameraForward) {
  float d = distance;
  if (m_detectCollision) {
    const int scenery = engine::LayerMask::GetMask({"Default", "Scene"});
    if (auto hit = engine::Physics::SphereCast(lookAtPos, m_colliderRadius, -cameraForward, d, scenery))
      d = hit->distance;
    // In at once, out smoothly.
    if (d > m_lastDistance)
      d = SmoothDamp(m_lastDistance, d, m_distanceVelocity, m_distanceSmoothTime, engine::Time::deltaTime());
  }
  // Kept with collision off as well, so that switching it on continues from the distance in use.
  m_lastDistance = d;
  return d;
}

void GameCamera::OnSwipeStart(int, engine::Vector2, engine::Vector2, Quillon::TouchInput::SwipeType, float,
                              engine::Vector2) {
  // A swipe that begins over the UI never sets the flag, so OnSwipe ignores its moves even after
  // the finger has left the UI.
  if (!UITools::IsPointerOverUIObject() && gameObject()->activeInHierarchy()) m_isSwiping = true;
}

void GameCamera::OnSwipe(int, engine::Vector2, engine::Vector2, Quillon::TouchInput::SwipeType, float,
                         engine::Vector2 vector) {
  if (!m_allowSwipe || !m_isSwiping || DisableSwipe) return;
  if (m_swipeTarget) {
    engine::Transform* target = targetTransform;
    if (!target) return;
    const float span = m_distanceRange.y - m_distanceRange.x;
    // Panning speeds up with distance. With the default ranges, distance 55 lies halfway, giving
    // speed 5.5 and a factor of 0.00055, so 100 pixels move the target 0.055 units. A range of
    // zero width counts as its near end.
    const float along = span != 0 ? std::clamp((distance - m_distanceRange.x) / span, 0.0f, 1.0f) : 0.0f;
    const float factor =
        (m_swipeSpeedRange.x + (m_swipeSpeedRange.y - m_swipeSpeedRange.x) * along) * 0.0001f;
    const engine::Vector2 pan = vector * factor;
    engine::Vector3 local = target->localPosition();
    // The limit applies to the position relative to the target's parent, so the target stays
    // within half a unit of it on this axis.
    if (m_allowSwipeTargetX) local.x = std::clamp(local.x - pan.x, -0.5f, 0.5f);
    if (m_allowSwipeTargetZ) local.z = std::clamp(local.z - pan.y, -0.5f, 0.5f);
    target->setLocalPosition(local);
    return;
  }
  const float delta = vector.x * m_swipeSpeed;
  m_swipeDeltaAngle = delta;
  if (m_isRearView) {
    // The swing is kept apart from yawAngle, because RearViewStep rebuilds that from the facing
    // and would lose a turn added here.
    m_swipeAngle = std::clamp(m_swipeAngle + delta, -m_swipeMaxAngle, m_swipeMaxAngle);
  } else {
    yawAngle += delta;
    // Otherwise RedirectStep would overwrite the turn in the next frame.
    m_redirectForward = false;
  }
}

void GameCamera::OnSwipeEnd(int, engine::Vector2, engine::Vector2, Quillon::TouchInput::SwipeType, float,
                            engine::Vector2) {
  m_isSwiping = false;
  // Real time, so the hold runs out even while game time is paused.
  if (m_swipeStopTime > 0) m_curStopTime = engine::Time::realtimeSinceStartup();
  m_isBackRearFirst = true;
}

void GameCamera::OnPinch(float deltaPinch) { ScaleCamera(deltaPinch); }

void GameCamera::ScaleCamera(float delta) {
  if (delta == 0 || !m_allowScale) return;
  // A positive delta brings the camera closer: from 20, a pinch of 50 at scale speed 0.1 gives 15.
  distance = std::clamp(distance - m_scaleSpeed * delta, m_distanceRange.x, m_distanceRange.y);
  // Makes a zoom out take effect at once; GetCameraDistance would otherwise smooth it like a
  // retreat from a wall.
  m_lastDistance = distance;
}

}  // namespace game

// Events that stage a skill for the eye through the main camera. The parameter and target events need its
// game camera, the shake only the orbit camera it derives from; without them they do nothing.
//
//   CameraParamEvent   the camera follows a "Target" under a "CameraTarget" placed where the owner stood at
//                      the trigger, facing its way; the curves (act seconds since the trigger) give the
//                      target's offset, the distance, pitch and yaw (on the owner's facing). One is active in
//                      the whole client: a newer one stops the older first (which restores the camera). At
//                      its stop every saved value goes back and the camera skips its smoothing; a camera
//                      destroyed meanwhile restores nothing. Other players' skills in a team bounty leave the
//                      camera alone.
//   CameraShakeEvent   a shake of m_duration ÷ act speed (m_count is read and unused)
//   CameraTargetEvent  the camera follows the first target's root ("Target"; nothing without targets), the
//                      owner's root ("Self") or a "LockTarget" left where the owner stands ("None"), until
//                      the stop puts the earlier target back
#pragma once

#include "engine/animation_curve.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/value_types.h"
#include "game/act/act_event.h"

namespace game {

class GameCamera;

class CameraParamEvent final : public ActEvent {
 public:
  engine::AnimationCurve m_offsetXCurve = engine::AnimationCurve::Linear(0, 0, 10, 0);
  engine::AnimationCurve m_offsetYCurve = engine::AnimationCurve::Linear(0, 0, 10, 0);
  engine::AnimationCurve m_offsetZCurve = engine::AnimationCurve::Linear(0, 0, 10, 0);
  engine::AnimationCurve m_distanceCurve = engine::AnimationCurve::Linear(0, 20, 10, 20);
  engine::AnimationCurve m_pitchCurve = engine::AnimationCurve::Linear(0, 30, 10, 30);
  engine::AnimationCurve m_yawCurve = engine::AnimationCurve::Linear(0, 0, 10, 0);

  ~CameraParamEvent() override;

  // The one in effect, or none.
  static CameraParamEvent* Active();

  void OnTrigger() override;
  void OnUpdate(float deltaTime) override;
  void OnStop(bool interrupt) override;
  void VisitFields(FieldVisitor& visitor) override;

 private:
  struct Saved {
    float distance = 0;
    float pitchAngle = 0;
    float yawAngle = 0;
    engine::WeakRef<engine::Transform> target;
    engine::Vector3 targetOffset{0, 0, 0};
    bool isSmooth = false;
    bool isRearView = false;
    bool allowSwipe = false;
    bool allowScale = false;
    bool detectCollision = false;
  };
  void SetCamera(GameCamera& camera, float time);

  engine::WeakRef<GameCamera> m_camera;
  Saved m_saved;
  float m_elapsed = 0;
  engine::WeakRef<engine::GameObject> m_cameraTarget;
  engine::WeakRef<engine::Transform> m_target;
  bool m_valid = false;
};

class CameraShakeEvent final : public ActEvent {
 public:
  float m_frequency = 0.05f;
  engine::Vector3 m_amplitude{0, 0, 0.5f};
  int m_count = 4;

  void OnTrigger() override;
  void VisitFields(FieldVisitor& visitor) override;
};

class CameraTargetEvent final : public ActEvent {
 public:
  enum class TargetType { None = 0, Self = 1, Target = 2 };
  TargetType m_type = TargetType::None;

  void OnTrigger() override;
  void OnStop(bool interrupt) override;
  void VisitFields(FieldVisitor& visitor) override;

 private:
  engine::WeakRef<GameCamera> m_camera;
  engine::WeakRef<engine::Transform> m_previous;
  engine::WeakRef<engine::GameObject> m_lockTarget;
};

}  // namespace game

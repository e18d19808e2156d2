// The eleven kinds of animator-state events. Each acts on the caller its emitter chose; the firing emitter
// (MotionEventEmitter::current) gives the firing state and hosts the timed parts. Errors go to the
// "MotionEvent" channel.
//
//   AnimatorParamEvent  sets a float, int or bool parameter of the caller's animator, or fires a trigger
//   AudioEvent          plays its clip on the caller (through the sound manager when there is one) for
//                       the clip's length
//   BulletEvent         flies a template instance from a mount of the caller to each target, straight or on
//                       a Catmull-Rom arc through the raised midpoint; stops at the first spawn that fails;
//                       finishEvent starts on each target at arrival
//   CameraParamEvent    sets the main camera's orbit values, restored after `duration` of scaled time (or at
//                       Stop)
//   CameraShakeEvent    shakes the orbit camera of the object tagged "MainCamera"
//   FunctionEvent       sends a message with at most one argument to the caller, upwards or down
//   HitDetectEvent      fills `to` with the objects of `from` inside a fan, line, box or sphere
//   MoveByEvent         moves the caller by an amount; MoveToEvent to a position; with their messages
//   PrefabEvent         places a template instance at a mount, returned to its pool after `duration`
//   TimeScaleEvent      the game's Act time scale for `duration` seconds of real time (act_time_scale.h)
//
// Moving by OwnerForward, OwnerCenter, OwnerCenter2D or Direction: the caller moves in world space by
// amount.z along the emitter's forward axis, the unit vector from the emitter's object to the caller, that
// vector's world z part normalised, or `direction` normalised.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/animator_controller.h"
#include "engine/media/audio.h"
#include "engine/routine.h"
#include "engine/send_message.h"
#include "framework/assets/ab_object.h"
#include "framework/input/third_person_camera.h"
#include "framework/tween/easing_curve.h"
#include "game/act/motion/motion_event.h"

namespace Quillon {

class AudioBase;

class AnimatorParamEvent final : public MotionEvent {
 public:
  std::string parameter;
  engine::AnimatorControllerParameterType paramType = engine::AnimatorControllerParameterType::Float;
  float floatParam = 0;
  int intParam = 0;
  bool boolParam = false;

  void Start(engine::GameObject* caller) override;
  void VisitFields(game::FieldVisitor& visitor) override;
};

class AudioEvent final : public MotionEvent {
 public:
  ABObject audioClip;
  float volume = 1;
  float pitch = 1;
  float duration = 0.5f;  // not applied

  void Start(engine::GameObject* caller) override;
  void Stop() override;
  void LoadPrefab() override { audioClip.Load(); }
  void Destroy() override;
  void VisitFields(game::FieldVisitor& visitor) override;

 private:
  engine::WeakRef<AudioBase> m_sound;
  engine::WeakRef<engine::AudioSource> m_source;
  bool m_ownSource = false;  // the source was added to the caller
};

class BulletEvent final : public MotionEvent {
 public:
  float duration = 0.5f;
  float speed = 0;   // above 0: units per second instead of the flight time
  float height = 0;  // above 0: the arc's rise at its middle
  ABObject prefab;
  engine::Vector3 position{0, 0, 0};
  std::string mount;
  EaseType ease = EaseType::Linear;
  std::shared_ptr<VarGameObjects> targets;
  engine::Vector3 targetPosition{0, 0, 0};
  std::string targetMount;
  std::shared_ptr<MotionEvent> finishEvent;

  // The object's descendant (or itself) named `name`; the object when the name is empty or not found.
  static engine::GameObject* GetMount(engine::GameObject* object, std::string_view name);
  // The point of the flight at progress t of 0 to 1: straight, or on the arc through the raised midpoint.
  static engine::Vector3 PathPoint(engine::Vector3 start, engine::Vector3 end, float height, float t);

  void Start(engine::GameObject* caller) override;
  void LoadPrefab() override;
  void VisitFields(game::FieldVisitor& visitor) override;
};

class CameraParamEvent final : public MotionEvent {
 public:
  float duration = 0.5f;
  bool changeTarget = false;  // not applied
  engine::Vector3 targetOffset{0, 0, 0};
  float distance = 7;
  float pitchAngle = 30;
  float yawAngle = -90;
  bool onlyOffsetSmooth = true;  // not applied
  float smoothTime = 0.3f;

  void Start(engine::GameObject* caller) override;
  void Stop() override;
  void VisitFields(game::FieldVisitor& visitor) override;

 private:
  struct Values {
    engine::Vector3 targetOffset{0, 0, 0};
    float distance = 0;
    float pitchAngle = 0;
    float yawAngle = 0;
    float smoothTime = 0;
  };
  // The routine holds no reference to the event, which may go before it ends.
  static engine::Routine Restore(engine::WeakRef<ThirdPersonCamera> camera, Values values, float seconds,
                                 std::shared_ptr<bool> pending);
  static void Apply(ThirdPersonCamera& camera, const Values& values);

  engine::WeakRef<ThirdPersonCamera> m_camera;
  bool m_cameraSought = false;
  engine::RoutineHandle m_restore;
  std::shared_ptr<bool> m_pending = std::make_shared<bool>(false);  // the restore is still to come
  Values m_previous;
};

class CameraShakeEvent final : public MotionEvent {
 public:
  float duration = 0.5f;
  float frequency = 0;
  engine::Vector3 amplitude{0.5f, 0.5f, 0.5f};

  void Start(engine::GameObject* caller) override;
  void VisitFields(game::FieldVisitor& visitor) override;

 private:
  engine::WeakRef<ThirdPersonCamera> m_camera;
  bool m_cameraSought = false;
};

enum class AnimationEventParamTypes {
  None = 0,
  Int32 = 1,
  Long = 2,
  Float = 3,
  String = 4,
  Boolean = 5,
  GameObject = 6
};
enum class AnimationEventEmitTypes { Default = 0, Upwards = 1, Broadcast = 2 };

class FunctionEvent final : public MotionEvent {
 public:
  std::string functionName;
  AnimationEventParamTypes paramType = AnimationEventParamTypes::None;
  int intParam = 0;
  std::int64_t longParam = 0;
  float floatParam = 0;
  std::string stringParam;
  bool boolParam = false;
  std::shared_ptr<VarGameObject> goParam;
  AnimationEventEmitTypes emitType = AnimationEventEmitTypes::Default;

  // The argument for paramType; none for None.
  engine::MessageArgument parameter() const;

  void Start(engine::GameObject* caller) override;
  void VisitFields(game::FieldVisitor& visitor) override;
};

// Where PrefabEvent and HitDetectEvent find their reference.
enum class MountSpace { World = 0, Scene = 1, Self = 2, Follow = 3 };

// The mount an event last found, by the mount text it was found for.
struct MountMemory {
  std::string text;
  engine::WeakRef<engine::GameObject> mount;

  // The reference for a start on the caller: the caller, or the mount found (or remembered); none when a
  // Scene mount's template is not an instance of the firing state (logged).
  engine::GameObject* Find(engine::GameObject* caller, MountSpace space, const std::string& mountText);
};

class HitDetectEvent final : public MotionEvent {
 public:
  enum class DamageShape { Fan = 0, Line = 1, Point = 2, Box = 3, Sphere = 4 };

  MountSpace space = MountSpace::Self;
  std::string mount;
  engine::Vector3 position{0, 0, 0};
  std::shared_ptr<VarGameObjects> from;
  std::shared_ptr<VarGameObjects> to;
  DamageShape damageShape = DamageShape::Fan;
  float angle = 0;
  float radius = 0;
  engine::Vector3 boxSize{0, 0, 0};

  // The area's reach along the reference's forward axis.
  float GetRange() const;
  // Whether the point lies in the area around the centre, with the reference's axes.
  bool Contains(engine::Vector3 point, engine::Vector3 centre, engine::Vector3 forward, engine::Vector3 right,
                engine::Vector3 up) const;

  void Start(engine::GameObject* caller) override;
  void VisitFields(game::FieldVisitor& visitor) override;

 private:
  engine::Vector3 m_centre{0, 0, 0};
  MountMemory m_mount;
};

class MoveByEvent final : public MotionEvent {
 public:
  enum class Space {
    World = 0,
    Self = 1,
    OwnerForward = 2,
    OwnerCenter = 3,
    OwnerCenter2D = 4,
    Direction = 5
  };

  float duration = 0.5f;
  std::shared_ptr<VarVector3> amount;
  std::shared_ptr<VarVector3> direction;
  bool orientToPath = false;  // not applied
  Space space = Space::World;
  EaseType ease = EaseType::EaseInQuad;
  std::string onStart;
  std::string onUpdate;
  std::string onComplete;

  void Start(engine::GameObject* caller) override;
  void VisitFields(game::FieldVisitor& visitor) override;
};

class MoveToEvent final : public MotionEvent {
 public:
  enum class Space { World = 0, Self = 1 };

  float duration = 0.5f;
  std::shared_ptr<VarVector3> position;
  bool orientToPath = false;  // not applied
  Space space = Space::World;
  EaseType ease = EaseType::EaseInQuad;
  std::string onStart;
  std::string onUpdate;
  std::string onComplete;

  void Start(engine::GameObject* caller) override;
  void VisitFields(game::FieldVisitor& visitor) override;
};

class PrefabEvent final : public MotionEvent {
 public:
  ABObject prefab;
  float duration = 0.5f;  // 0 or less keeps the instance
  MountSpace space = MountSpace::Self;
  std::string mount;
  bool attach = false;
  bool scaleFlowCaller = false;
  std::shared_ptr<VarVector3> position;
  std::shared_ptr<VarQuaternion> rotation;
  std::shared_ptr<VarVector3> scale = OneScale();
  std::shared_ptr<VarGameObject> lookAt;

  void Start(engine::GameObject* caller) override;
  void Stop() override;
  void LoadPrefab() override { prefab.Load(); }
  engine::GameObject* FindInstance(std::string_view name) override;
  void Destroy() override { prefab.Destroy(); }
  void VisitFields(game::FieldVisitor& visitor) override;

 private:
  static std::shared_ptr<VarVector3> OneScale();

  engine::WeakRef<engine::Transform> m_instance;
  MountMemory m_mount;
};

class TimeScaleEvent final : public MotionEvent {
 public:
  float scale = 1;
  float duration = 0.5f;

  void Start(engine::GameObject* caller) override;
  void VisitFields(game::FieldVisitor& visitor) override;
};

}  // namespace Quillon

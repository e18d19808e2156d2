// The kinds that act on the animator, sound, the camera, messages, moves and the time scale; bullets, hit
// areas and placed templates are in their own files.
#include "game/act/motion/motion_event_kinds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/media/camera.h"
#include "engine/time.h"
#include "framework/audio/audio_base.h"
#include "framework/audio/sound_manager.h"
#include "framework/core/log.h"
#include "game/act/act_time_scale.h"
#include "game/act/motion/motion_event_emitter.h"
#include "game/act/motion/motion_fields.h"

namespace Quillon {
namespace {

// In these tables the numbers have to match the enumerators' own values, since VisitFields hands
// each table over with the enum field it names.
constexpr game::EnumName kParameterTypeNames[] = {{1, "Float"}, {3, "Int"}, {4, "Bool"}, {9, "Trigger"}};
constexpr game::EnumName kMotionEventKindsParamTypeNames[] = {
    {0, "None"}, {1, "Int32"}, {2, "Long"}, {3, "Float"}, {4, "String"}, {5, "Boolean"}, {6, "GameObject"}};
constexpr game::EnumName kEmitTypeNames[] = {{0, "Default"}, {1, "Upwards"}, {2, "Broadcast"}};
// Follows MoveByEvent::Space from 0 to 5. A further space needs a pair here and a case in
// MoveByEvent::Start.
constexpr game::EnumName kMoveBySpaceNames[] = {{0, "World"},       {1, "Self"},          {2, "OwnerForward"},
                                                {3, "OwnerCenter"}, {4, "OwnerCenter2D"}, {5, "Direction"}};
constexpr game::EnumName kMoveToSpaceNames[] = {{0, "World"}, {1, "Self"}};

// The length check avoids dividing by zero: a vector of almost no length gives zero, so a move
// along it goes nowhere. (0, 0, -4) gives (0, 0, -1).
engine::Vector3 Normalised(engine::Vector3 vector) {
  const float length = glm::length(vector);
  return length > 1e-6f ? vector / length : engine::Vector3(0, 0, 0);
}

// Moves the object from one position to another, in world space or in its parent's, sending the messages
// (with the object as argument) at the start, at each step and at the end.
struct Move {
  // Both ends are in the space that `world` selects; mixing a world end with a local one would
  // send the object to the wrong place.
  engine::Vector3 from;
  engine::Vector3 to;
  bool world = true;
  // In seconds; 0 or less puts the object at `to` in a single step.
  float duration = 0;
  EaseType ease = EaseType::Linear;
  std::string onStart;
  std::string onUpdate;
  std::string onComplete;
};

// Looks the object up afresh for each message, because the receiver of an earlier one may have
// destroyed it. An empty message name means that none is wanted.
void Tell(const engine::WeakRef<engine::GameObject>& target, const std::string& message) {
  engine::GameObject* object = target.Get();
  if (!object || message.empty()) return;
  engine::MessageReceivers::Send(*object, message, object, engine::SendMessageOptions::DontRequireReceiver);
}

// Takes its arguments by value, so the routine keeps its own copies across frames and does not
// depend on the event that started it.
engine::Routine Run(engine::WeakRef<engine::GameObject> target, Move move) {
  Tell(target, move.onStart);
  float elapsed = 0;
  for (;;) {
    // The object can go during the wait or in a message receiver. The routine then ends without
    // sending onComplete.
    engine::GameObject* object = target.Get();
    if (!object) co_return;
    // The cap makes the last step use exactly 1 however far the frame overshot: 0.12 s of a 0.1 s
    // move would be 1.2. A duration of 0 skips the division and finishes on the first pass.
    const float progress = move.duration > 0 ? std::min(elapsed / move.duration, 1.0f) : 1.0f;
    // Worked out from the fixed ends, not from where the object is now, so anything else that
    // moves it meanwhile is overwritten at the next step.
    const engine::Vector3 at =
        move.from + (move.to - move.from) * EasingCurve::GetValue(move.ease, 0, 1, progress);
    if (move.world) {
      object->transform()->setPosition(at);
    } else {
      object->transform()->setLocalPosition(at);
    }
    // Sent after the position is set, so the receiver sees the object where this step put it.
    Tell(target, move.onUpdate);
    // Tested before the wait, so onComplete follows the last step with no frame between them.
    if (progress >= 1) break;
    co_await engine::NextFrame();
    elapsed += engine::Time::deltaTime();
  }
  Tell(target, move.onComplete);
}

// Holds the component weakly, since AudioEvent::Stop may have destroyed it before the time is up.
engine::Routine DestroyAfter(engine::WeakRef<engine::Component> component, float seconds) {
  co_await engine::WaitSeconds(seconds);
  if (engine::Component* alive = component.Get()) engine::Object::Destroy(alive);
}

}  // namespace

// paramType decides which one of the value fields is read; the others are ignored, and a trigger
// uses none of them.
void AnimatorParamEvent::Start(engine::GameObject* caller) {
  auto* animator = caller->GetComponent<engine::Animator>();
  if (!animator) {
    Log::MotionEvent().Error("AnimatorParamEvent - not find Animator. at {0}", caller->name());
    return;
  }
  switch (paramType) {
    case engine::AnimatorControllerParameterType::Float:
      animator->SetFloat(parameter, floatParam);
      break;
    case engine::AnimatorControllerParameterType::Int:
      animator->SetInt(parameter, intParam);
      break;
    case engine::AnimatorControllerParameterType::Bool:
      animator->SetBool(parameter, boolParam);
      break;
    case engine::AnimatorControllerParameterType::Trigger:
      animator->SetTrigger(parameter);
      break;
  }
}

void AnimatorParamEvent::VisitFields(game::FieldVisitor& visitor) {
  MotionEvent::VisitFields(visitor);
  visitor.Field("parameter", parameter);
  visitor.Field("paramType", paramType, kParameterTypeNames);
  visitor.Field("floatParam", floatParam);
  visitor.Field("intParam", intParam);
  visitor.Field("boolParam", boolParam);
}

void AudioEvent::Start(engine::GameObject* caller) {
  // A sound clip is a plain asset: neither a template nor a resource.
  const AssetRef& loaded = audioClip.GetObject();
  // Returns without a log entry, also when the clip has not been loaded.
  if (!loaded || loaded->gameObject() || loaded->resource()) return;
  auto clip = std::make_shared<engine::AudioClip>(engine::AudioClip{loaded->name(), 0});
  engine::Component* added = nullptr;
  // With a sound manager the caller gets an AudioBase and the manager supplies the source. Without
  // one the source itself is added to the caller, and only then does `pitch` apply.
  if (SoundManager* sounds = SoundManager::Get()) {
    auto* sound = caller->AddComponent<AudioBase>();
    sound->audioClip = clip;
    sound->volume = volume;
    sound->audioType = AudioType::audio_Effet;
    sound->trigger = Trigger::None;
    m_sound = sound;
    m_source = sounds->PlaySound(sound);
    // Tells Stop that the source is the manager's: it may be stopped but not destroyed.
    m_ownSource = false;
    added = sound;
  } else {
    auto* source = caller->AddComponent<engine::AudioSource>();
    source->setClip(clip);
    source->setVolume(volume);
    source->setPitch(pitch);
    source->Play();
    m_source = source;
    m_ownSource = true;
    added = source;
  }
  added->StartRoutine(DestroyAfter(added, clip->length));
}

// Both references are weak and are cleared at the end, so a call after the sound has gone, or a
// second call, finds nothing to do.
void AudioEvent::Stop() {
  if (AudioBase* sound = m_sound.Get()) engine::Object::Destroy(sound);
  if (engine::AudioSource* source = m_source.Get()) {
    source->Stop();
    if (m_ownSource) engine::Object::Destroy(source);
  }
  m_sound = nullptr;
  m_source = nullptr;
}

void AudioEvent::Destroy() {
  // Playing ends before the clip's handle is given up.
  Stop();
  audioClip.Destroy();
}

void AudioEvent::VisitFields(game::FieldVisitor& visitor) {
  MotionEvent::VisitFields(visitor);
  visitor.Field("audioClip", audioClip);
  visitor.Field("volume", volume);
  visitor.Field("pitch", pitch);
  visitor.Field("duration", duration);
}

// Serves both the change and its undoing. A value added here must also go into Values and be
// recorded in Start, or it would not come back.
void CameraParamEvent::Apply(ThirdPersonCamera& camera, const Values& values) {
  camera.targetOffset = values.targetOffset;
  camera.distance = values.distance;
  camera.pitchAngle = values.pitchAngle;
  camera.yawAngle = values.yawAngle;
  camera.smoothTime = values.smoothTime;
}

// `pending` is shared with the event, which learns through it that the restore has happened; the
// routine clears it even when the camera is gone.
engine::Routine CameraParamEvent::Restore(engine::WeakRef<ThirdPersonCamera> camera, Values values,
                                          float seconds, std::shared_ptr<bool> pending) {
  co_await engine::WaitSeconds(seconds);
  *pending = false;
  if (ThirdPersonCamera* alive = camera.Get()) Apply(*alive, values);
}

void CameraParamEvent::Start(engine::GameObject*) {
  // The search is made once per event, and the flag is set even when it finds nothing, so later
  // starts do not repeat it.
  if (!m_cameraSought) {
    m_cameraSought = true;
    if (engine::Camera* main = engine::Camera::main()) m_camera = main->GetComponent<ThirdPersonCamera>();
  }
  ThirdPersonCamera* camera = m_camera.Get();
  if (!camera) return;
  if (*m_pending) {
    // A change still to be undone keeps the values from before it, so the camera does come back.
    camera->StopRoutine(m_restore);
  } else {
    // Filled by position, so the order must be that of the members of Values. This has to come
    // before Apply, or the event's own values would be recorded as the ones to restore.
    m_previous = {camera->targetOffset, camera->distance, camera->pitchAngle, camera->yawAngle,
                  camera->smoothTime};
  }
  // Each start gets a new flag, so a routine from an earlier start holds a different one and
  // cannot mark this restore as done.
  m_pending = std::make_shared<bool>(true);
  m_restore = camera->StartRoutine(Restore(camera, m_previous, duration, m_pending));
  Apply(*camera, {targetOffset, distance, pitchAngle, yawAngle, smoothTime});
}

void CameraParamEvent::Stop() {
  ThirdPersonCamera* camera = m_camera.Get();
  // Once the restore has run there is nothing to undo, and applying m_previous again would
  // overwrite whatever the camera was given since.
  if (!camera || !*m_pending) return;
  // Stopped first, so that the routine does not apply the old values a second time later.
  camera->StopRoutine(m_restore);
  *m_pending = false;
  Apply(*camera, m_previous);
}

void CameraParamEvent::VisitFields(game::FieldVisitor& visitor) {
  MotionEvent::VisitFields(visitor);
  visitor.Field("duration", duration);
  visitor.Field("changeTarget", changeTarget);
  visitor.Field("targetOffset", targetOffset);
  visitor.Field("distance", distance);
  visitor.Field("pitchAngle", pitchAngle);
  visitor.Field("yawAngle", yawAngle);
  visitor.Field("onlyOffsetSmooth", onlyOffsetSmooth);
  visitor.Field("smoothTime", smoothTime);
}

// Finds its camera by tag, where CameraParamEvent asks for the main camera; with no orbit camera
// there the event does nothing.
void CameraShakeEvent::Start(engine::GameObject*) {
  if (!m_cameraSought) {
    m_cameraSought = true;
    if (engine::GameObject* main = engine::GameObject::FindWithTag("MainCamera"))
      m_camera = main->GetComponent<ThirdPersonCamera>();
  }
  if (ThirdPersonCamera* camera = m_camera.Get()) camera->Shake(duration, frequency, amplitude);
}

void CameraShakeEvent::VisitFields(game::FieldVisitor& visitor) {
  MotionEvent::VisitFields(visitor);
  visitor.Field("duration", duration);
  visitor.Field("frequency", frequency);
  visitor.Field("amplitude", amplitude);
}

// Called at the moment of sending, so a GameObject argument is the variable's value at that time.
engine::MessageArgument FunctionEvent::parameter() const {
  switch (paramType) {
    case AnimationEventParamTypes::None:
      return {};
    case AnimationEventParamTypes::Int32:
      return intParam;
    case AnimationEventParamTypes::Long:
      return longParam;
    case AnimationEventParamTypes::Float:
      return floatParam;
    case AnimationEventParamTypes::String:
      return stringParam;
    case AnimationEventParamTypes::Boolean:
      return boolParam;
    case AnimationEventParamTypes::GameObject:
      return VarGameObject::ValueOf(goParam.get());
  }
  // Reached only when paramType holds a number outside its enumerators; the message then goes
  // without an argument.
  return {};
}

void FunctionEvent::Start(engine::GameObject* caller) {
  if (functionName.empty()) {
    Log::MotionEvent().Error("FunctionEvent - Function name is null. at {0}: {1}", FiringEmitterName(),
                             FiringStateName());
    return;
  }
  // A message that nobody handles is accepted, whichever way it is sent.
  constexpr auto kOptional = engine::SendMessageOptions::DontRequireReceiver;
  switch (emitType) {
    case AnimationEventEmitTypes::Default:
      engine::MessageReceivers::Send(*caller, functionName, parameter(), kOptional);
      break;
    case AnimationEventEmitTypes::Upwards:
      engine::MessageReceivers::SendUpwards(*caller, functionName, parameter(), kOptional);
      break;
    case AnimationEventEmitTypes::Broadcast:
      engine::MessageReceivers::Broadcast(*caller, functionName, parameter(), kOptional);
      break;
  }
}

void FunctionEvent::VisitFields(game::FieldVisitor& visitor) {
  MotionEvent::VisitFields(visitor);
  visitor.Field("functionName", functionName);
  visitor.Field("paramType", paramType, kMotionEventKindsParamTypeNames);
  visitor.Field("intParam", intParam);
  visitor.Field("longParam", longParam);
  visitor.Field("floatParam", floatParam);
  visitor.Field("stringParam", stringParam);
  visitor.Field("boolParam", boolParam);
  visitor.One("goParam", goParam);
  visitor.Field("emitType", emitType, kEmitTypeNames);
}

void MoveByEvent::Start(engine::GameObject* caller) {
  engine::Transform* moved = caller->transform();
  // Only z of the amount counts, in every space; a negative one moves the opposite way.
  const float by = VarVector3::ValueOf(amount.get()).z;
  // `to` begins equal to `from`, so a space without a case below leaves the caller in place while
  // its messages are still sent.
  Move move{moved->position(), moved->position(), true, duration, ease, onStart, onUpdate, onComplete};
  MotionEventEmitter* emitter = MotionEventEmitter::current();
  // Without a current emitter the caller stands in for it: OwnerForward then uses its own forward
  // axis, and both centre spaces give a zero direction and no move.
  const engine::Transform* source = emitter ? emitter->transform() : moved;
  switch (space) {
    case Space::World:
      move.to = move.from + engine::Vector3(0, 0, by);
      break;
    case Space::Self:
      // Start and end are both local positions, so the move runs along the parent's z axis, not
      // the caller's own forward axis.
      move.world = false;
      move.from = moved->localPosition();
      move.to = move.from + engine::Vector3(0, 0, by);
      break;
    case Space::OwnerForward:
      move.to = move.from + source->forward() * by;
      break;
    case Space::OwnerCenter:
      // With the emitter at the origin, the caller at (3, 0, 4) and amount.z 10, the direction is
      // (0.6, 0, 0.8) and the move ends at (9, 0, 12).
      move.to = move.from + Normalised(moved->position() - source->position()) * by;
      break;
    case Space::OwnerCenter2D:
      // Only the sign of the z difference remains. With the caller at z 5, the emitter at z 8 and
      // amount.z 2, the direction is -1 and the move ends at z 3.
      move.to = move.from + Normalised({0, 0, (moved->position() - source->position()).z}) * by;
      break;
    case Space::Direction:
      move.to = move.from + Normalised(VarVector3::ValueOf(direction.get())) * by;
      break;
  }
  MotionEventEmitter::Host(Run(caller, std::move(move)));
}

void MoveByEvent::VisitFields(game::FieldVisitor& visitor) {
  MotionEvent::VisitFields(visitor);
  visitor.Field("duration", duration);
  visitor.One("amount", amount);
  visitor.One("direction", direction);
  visitor.Field("orientToPath", orientToPath);
  visitor.Field("space", space, kMoveBySpaceNames);
  visitor.Field("ease", ease, EaseNames());
  visitor.Field("onStart", onStart);
  visitor.Field("onUpdate", onUpdate);
  visitor.Field("onComplete", onComplete);
}

void MoveToEvent::Start(engine::GameObject* caller) {
  engine::Transform* moved = caller->transform();
  const bool world = space == Space::World;
  // `from` is read in the space the target is given in. Under an unrotated, unscaled parent at x
  // 10, a caller at local x 1 starts from 11 for World and from 1 for Self.
  Move move{world ? moved->position() : moved->localPosition(),
            VarVector3::ValueOf(position.get()),
            world,
            duration,
            ease,
            onStart,
            onUpdate,
            onComplete};
  MotionEventEmitter::Host(Run(caller, std::move(move)));
}

void MoveToEvent::VisitFields(game::FieldVisitor& visitor) {
  MotionEvent::VisitFields(visitor);
  visitor.Field("duration", duration);
  visitor.One("position", position);
  visitor.Field("orientToPath", orientToPath);
  visitor.Field("space", space, kMoveToSpaceNames);
  visitor.Field("ease", ease, EaseNames());
  visitor.Field("onStart", onStart);
  visitor.Field("onUpdate", onUpdate);
  visitor.Field("onComplete", onComplete);
}

void TimeScaleEvent::Start(engine::GameObject*) {
  // Written back to the field, so a negative scale reads as 0 from then on.
  scale = std::max(0.0f, scale);
  game::ActTimeScale::Apply(scale, duration);
}

void TimeScaleEvent::VisitFields(game::FieldVisitor& visitor) {
  MotionEvent::VisitFields(visitor);
  visitor.Field("scale", scale);
  visitor.Field("duration", duration);
}

}  // namespace Quillon

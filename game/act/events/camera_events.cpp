/*
 * Takes over the main camera for the length of an act event and puts back what it changed at the
 * stop. The parameter event saves the camera's settings, switches off its automatic behaviour and
 * writes curve values into it on each update, while a shared pointer keeps a second such event
 * from running alongside. The target event swaps only the followed transform, and the shake event
 * fires once and leaves the rest to the orbit camera. Cameras and scene objects are held by weak
 * references, as they can vanish before the stop.
 */
#include "game/act/events/camera_events.h"

#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/singleton.h"
#include "framework/input/third_person_camera.h"
#include "game/act/act_object.h"
#include "game/act/events/act_event_hooks.h"
#include "game/scene/game_camera.h"

namespace game {
namespace {

constexpr EnumName kTargetTypeNames[] = {{0, "None"}, {1, "Self"}, {2, "Target"}};

// The one camera parameter event in effect, shared by every act.
struct ActiveCameraParam {
  CameraParamEvent* active = nullptr;
};

// Returns a reference so that callers can assign the shared pointer as well as read it.
CameraParamEvent*& ActiveEvent() { return engine::Singleton<ActiveCameraParam>::Instance().active; }

GameCamera* MainGameCamera() {
  engine::Camera* main = engine::Camera::main();
  return main ? main->GetComponent<GameCamera>() : nullptr;
}

}  // namespace

// Clears the shared pointer when it still names this event; otherwise the next trigger would call
// Stop on a destroyed object.
CameraParamEvent::~CameraParamEvent() {
  if (ActiveEvent() == this) ActiveEvent() = nullptr;
}

CameraParamEvent* CameraParamEvent::Active() { return ActiveEvent(); }

void CameraParamEvent::OnTrigger() {
  GameCamera* camera = MainGameCamera();
  ActObject* act = ActObj();
  engine::GameObject* owner = act ? act->Owner() : nullptr;
  if (!camera || !owner) return;
  if (ActEventHooks::IsOtherPlayersInBounty(owner)) return;
  // Has to happen before the values are saved: the older event restores the camera as it stops, so
  // the copy below holds the settings from before either event.
  if (CameraParamEvent* older = ActiveEvent(); older && older != this) older->Stop(false);

  m_camera = camera;
  // Filled by position, so the order must match the fields of Saved.
  m_saved = {camera->distance,     camera->pitchAngle,       camera->yawAngle,     camera->TargetTransform(),
             camera->targetOffset, camera->isSmooth,         camera->m_isRearView, camera->m_allowSwipe,
             camera->m_allowScale, camera->m_detectCollision};
  camera->isSmooth = false;
  camera->m_isRearView = false;
  camera->m_allowSwipe = false;
  camera->m_allowScale = false;
  camera->m_detectCollision = false;
  // The camera's own smoothing, swiping, zooming and collision would compete with the curves, so
  // they are off until the stop.
  camera->ResetRedirectForward();
  camera->StopSwipeInertia();

  // The outer object keeps the owner's place and facing from this moment, and the inner one
  // carries the curve offset. An offset of z = 2 is therefore two units ahead of the owner's
  // starting pose, even if the owner moves on.
  engine::GameObject* holder = engine::GameObject::Create("CameraTarget");
  holder->transform()->SetPositionAndRotation(owner->transform()->position(),
                                              engine::QuaternionLookRotation(owner->transform()->forward()));
  engine::GameObject* target = engine::GameObject::Create("Target", holder->transform());
  m_cameraTarget = holder;
  m_target = target->transform();
  camera->SetTargetTransform(target->transform());
  camera->targetOffset = {0, 0, 0};

  m_valid = true;
  ActiveEvent() = this;
  m_elapsed = 0;
  // Applies the curves at time 0 now, so the camera does not wait for the first update.
  SetCamera(*camera, 0);
}

void CameraParamEvent::SetCamera(GameCamera& camera, float time) {
  engine::Transform* target = m_target.Get();
  if (!target) return;
  target->setLocalPosition(
      {m_offsetXCurve.Evaluate(time), m_offsetYCurve.Evaluate(time), m_offsetZCurve.Evaluate(time)});
  camera.distance = m_distanceCurve.Evaluate(time);
  camera.pitchAngle = m_pitchCurve.Evaluate(time);
  // The inner target has no turn of its own, so its world yaw is the owner's at the trigger:
  // facing 90 with a curve value of 15 gives 105.
  camera.yawAngle = target->eulerAngles().y + m_yawCurve.Evaluate(time);
}

void CameraParamEvent::OnUpdate(float deltaTime) {
  if (!m_valid) return;
  m_elapsed += deltaTime;
  if (GameCamera* camera = m_camera.Get()) SetCamera(*camera, m_elapsed);
}

void CameraParamEvent::OnStop(bool) {
  // A trigger that returned early saved nothing, so there is nothing to restore. This also makes a
  // second stop harmless.
  if (!m_valid || !HasTriggered()) return;
  // A camera gone with its scene restores nothing.
  if (GameCamera* camera = m_camera.Get()) {
    camera->distance = m_saved.distance;
    camera->pitchAngle = m_saved.pitchAngle;
    camera->yawAngle = m_saved.yawAngle;
    // The saved target is weak and yields null if it was destroyed in the meantime. It is handed
    // over before the temporary objects are destroyed, so the camera is not left on one of them.
    camera->SetTargetTransform(m_saved.target.Get());
    camera->targetOffset = m_saved.targetOffset;
    camera->isSmooth = m_saved.isSmooth;
    camera->m_isRearView = m_saved.isRearView;
    camera->m_allowSwipe = m_saved.allowSwipe;
    camera->m_allowScale = m_saved.allowScale;
    camera->m_detectCollision = m_saved.detectCollision;
    camera->SkipSmoothProcess();
  }
  if (engine::GameObject* holder = m_cameraTarget.Get()) engine::Object::Destroy(holder);
  m_cameraTarget = nullptr;
  m_target = nullptr;
  m_camera = nullptr;
  m_valid = false;
  // Leaves the pointer alone if another event has taken it.
  if (ActiveEvent() == this) ActiveEvent() = nullptr;
}

void CameraParamEvent::VisitFields(FieldVisitor& visitor) {
  ActEvent::VisitFields(visitor);
  visitor.Field("m_offsetXCurve", m_offsetXCurve);
  visitor.Field("m_offsetYCurve", m_offsetYCurve);
  visitor.Field("m_offsetZCurve", m_offsetZCurve);
  visitor.Field("m_distanceCurve", m_distanceCurve);
  visitor.Field("m_pitchCurve", m_pitchCurve);
  visitor.Field("m_yawCurve", m_yawCurve);
}

void CameraShakeEvent::OnTrigger() {
  engine::Camera* main = engine::Camera::main();
  auto* orbit = main ? main->GetComponent<Quillon::ThirdPersonCamera>() : nullptr;
  if (!orbit) return;
  const ActObject* act = ActObj();
  // A stopped act clock would make the shake endless.
  const float speed = act && act->SimulationSpeed() > 0 ? act->SimulationSpeed() : 1;
  // m_duration 1 at act speed 2 shakes for 0.5 s.
  orbit->Shake(m_duration / speed, m_frequency, m_amplitude);
}

void CameraShakeEvent::VisitFields(FieldVisitor& visitor) {
  ActEvent::VisitFields(visitor);
  visitor.Field("m_frequency", m_frequency);
  visitor.Field("m_amplitude", m_amplitude);
  visitor.Field("m_count", m_count);
}

void CameraTargetEvent::OnTrigger() {
  GameCamera* camera = MainGameCamera();
  ActObject* act = ActObj();
  engine::GameObject* owner = act ? act->Owner() : nullptr;
  if (!camera) return;
  m_camera = camera;
  // Remembered before the switch, for OnStop to put back.
  m_previous = camera->TargetTransform();
  engine::Transform* follow = nullptr;
  switch (m_type) {
    case TargetType::Target:
      if (!act->TargetList().empty()) {
        if (engine::GameObject* first = act->TargetList().front().Get()) follow = first->transform();
      }
      break;
    case TargetType::Self:
      if (owner) follow = owner->transform();
      break;
    case TargetType::None:
      if (owner) {
        engine::GameObject* lock = engine::GameObject::Create("LockTarget");
        lock->transform()->SetPositionAndRotation(owner->transform()->position(),
                                                  owner->transform()->rotation());
        m_lockTarget = lock;
        follow = lock->transform();
      }
      break;
  }
  // Without a usable object to follow, this passes null and the camera has no target until the
  // stop.
  camera->SetTargetTransform(follow);
}

void CameraTargetEvent::OnStop(bool) {
  if (!HasTriggered()) return;
  // The earlier target goes back before the lock object is destroyed. If the trigger found no
  // camera, the reference is empty and nothing is restored.
  if (GameCamera* camera = m_camera.Get()) camera->SetTargetTransform(m_previous.Get());
  if (engine::GameObject* lock = m_lockTarget.Get()) engine::Object::Destroy(lock);
  m_lockTarget = nullptr;
  m_previous = nullptr;
  m_camera = nullptr;
}

void CameraTargetEvent::VisitFields(FieldVisitor& visitor) {
  ActEvent::VisitFields(visitor);
  visitor.Field("m_type", m_type, kTargetTypeNames);
}

}  // namespace game

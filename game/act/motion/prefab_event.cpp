/*
 * Puts an instance of a prefab into the scene when an event fires and gives it back when the event
 * stops or its duration ends. Start looks up a reference object through MountMemory, takes an
 * instance from the prefab and places it by the event's space. The instance is kept in m_instance,
 * through which Stop gives it back and FindInstance offers it to other events of the same state
 * that mount on it.
 */
#include "framework/core/log.h"
#include "framework/scene/scene_utils.h"
#include "game/act/motion/motion_event_emitter.h"
#include "game/act/motion/motion_event_kinds.h"
#include "game/act/motion/motion_fields.h"

namespace Quillon {

// Returns null only when a Scene mount names a template that no event of the firing state has
// made. A child that is not found leads to the last mount found, and without one to the caller.
engine::GameObject* MountMemory::Find(engine::GameObject* caller, MountSpace space,
                                      const std::string& mountText) {
  if (space == MountSpace::World || mountText.empty()) return caller;
  engine::GameObject* parent = caller;
  std::string name = mountText;
  if (space == MountSpace::Scene) {
    // "template.child": an object that an event of the firing state made from that template.
    const auto dot = mountText.find('.');
    // "Sword.Tip" looks for the object made from "Sword" and then for its child "Tip". Without a
    // dot, the whole text is the template's name.
    const std::string templateName = mountText.substr(0, dot);
    engine::GameObject* made = nullptr;
    if (MotionEventEmitter* emitter = MotionEventEmitter::current(); emitter && emitter->fireingState()) {
      for (const auto& event : emitter->fireingState()->events) {
        if ((made = event->FindInstance(templateName))) break;
      }
    }
    if (!made) {
      Log::MotionEvent().Error("PrefabEvent - not find scene object {0}", templateName);
      return nullptr;
    }
    name = dot == std::string::npos ? made->name() : mountText.substr(dot + 1);
    parent = made;
  }
  if (engine::GameObject* found = SceneUtils::FindChild(parent, name)) {
    text = mountText;
    mount = found;
  }
  engine::GameObject* remembered = mount.Get();
  return remembered ? remembered : caller;
}

// Makes a new variable at each call, so a change to one event's scale does not reach another's.
std::shared_ptr<VarVector3> PrefabEvent::OneScale() {
  auto scale = std::make_shared<VarVector3>();
  scale->value = {1, 1, 1};
  return scale;
}

void PrefabEvent::Start(engine::GameObject* caller) {
  if (!prefab.IsValid()) {
    Log::MotionEvent().Error("PrefabEvent - Prefab is null, Maybe parse failed!  at {0}: {1}",
                             FiringEmitterName(), FiringStateName());
    return;
  }
  const AssetRef& loaded = prefab.GetObject();
  if (!loaded || !loaded->gameObject()) {
    Log::MotionEvent().Error("PrefabEvent - {0} load failed!  at {1}: {2}", prefab.assetPath,
                             FiringEmitterName(), FiringStateName());
    // Asks for the prefab again, but this firing still makes nothing. A later Start tests afresh
    // whether it is loaded.
    prefab.Load();
    return;
  }
  // Looked up before the instance is taken, so a mount that fails leaves no unplaced instance
  // behind.
  engine::GameObject* reference = m_mount.Find(caller, space, mount);
  if (!reference) return;
  engine::Transform* instance = prefab.Instance();
  if (!instance) {
    Log::MotionEvent().Error("PrefabEvent - instance prefab failed. ({0})", prefab.assetPath);
    return;
  }
  m_instance = instance;
  const engine::Vector3 at = VarVector3::ValueOf(position.get());
  const engine::Quaternion turn = VarQuaternion::ValueOf(rotation.get());
  const engine::Vector3 given = VarVector3::ValueOf(scale.get());
  // With a given scale of (1, 1, 1) and a caller scaled by 2, the result is (2, 2, 2). The
  // attached branch uses the given scale instead, because there the parent's scale already
  // applies.
  const engine::Vector3 scaled = scaleFlowCaller ? given * caller->transform()->lossyScale() : given;
  engine::Transform* placed = reference->transform();
  // Follow attaches whatever the attach flag says, while Scene and Self attach only when it is
  // set.
  if (space == MountSpace::Follow || ((space == MountSpace::Scene || space == MountSpace::Self) && attach)) {
    instance->SetParent(placed, false);
    instance->setLocalPosition(at);
    instance->setLocalRotation(turn);
    instance->setLocalScale(given);
  } else if (space == MountSpace::World) {
    instance->SetPositionAndRotation(at, turn);
    instance->setLocalScale(scaled);
  } else {
    instance->SetPositionAndRotation(placed->TransformPoint(at), placed->rotation() * turn);
    instance->setLocalScale(scaled);
  }
  // Looking at the target replaces the rotation set above, so the turn is applied once more, now
  // as an offset from the looking direction.
  if (engine::GameObject* target = VarGameObject::ValueOf(lookAt.get())) {
    instance->LookAt(*target->transform());
    instance->setRotation(instance->rotation() * turn);
  }
  // With a duration of 0 or less no return is scheduled, and the instance stays until Stop.
  if (duration > 0) prefab.Uninstance(instance, duration);
}

void PrefabEvent::Stop() {
  engine::Transform* instance = m_instance.Get();
  if (instance && instance->gameObject()->activeInHierarchy()) prefab.Uninstance(instance);
}

// Compares with the name of the loaded prefab and not that of the instance, so a renamed instance
// is still found by its template.
engine::GameObject* PrefabEvent::FindInstance(std::string_view name) {
  engine::Transform* instance = m_instance.Get();
  const AssetRef& loaded = prefab.GetObject();
  if (!instance || !loaded || !loaded->gameObject() || loaded->gameObject()->name() != name) return nullptr;
  return instance->gameObject();
}

void PrefabEvent::VisitFields(game::FieldVisitor& visitor) {
  MotionEvent::VisitFields(visitor);
  visitor.Field("prefab", prefab);
  visitor.Field("duration", duration);
  visitor.Field("space", space, MountSpaceNames());
  visitor.Field("mount", mount);
  visitor.Field("attach", attach);
  visitor.Field("scaleFlowCaller", scaleFlowCaller);
  visitor.One("position", position);
  visitor.One("rotation", rotation);
  visitor.One("scale", scale);
  visitor.One("lookAt", lookAt);
}

}  // namespace Quillon

#include "game/act/motion/motion_states.h"

#include "game/act/motion/motion_event_kinds.h"

namespace Quillon {

void MotionState::VisitFields(game::FieldVisitor& visitor) {
  visitor.Field("name", name);
  visitor.Field("index", index);
  visitor.Field("layer", layer);
  visitor.Field("stateNameHash", stateNameHash);
  visitor.List("events", events, true);
}

void MotionStates::Preload() {
  for (const auto& state : states) {
    for (const auto& event : state->events) {
      if (event->isEnable) event->LoadPrefab();
    }
  }
}

void MotionStates::VisitFields(game::FieldVisitor& visitor) { visitor.List("states", states, false); }

engine::Result<MotionStates> MotionStates::FromJson(std::string_view text) {
  RegisterMotionTypes();
  game::TaggedLimits limits;
  limits.maxBytes = kMaxBytes;
  MotionStates read;
  if (auto done = game::TaggedJson::ReadObject(text, read, limits); !done) return engine::Error{done.error()};
  return read;
}

std::string MotionStates::ToJson() {
  RegisterMotionTypes();
  return game::TaggedJson::WriteObject(*this);
}

void RegisterMotionTypes() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterVariableTypes();
  constexpr std::string_view kModule = "game_act_motion";
  game::TaggedTypes::Register<AnimatorParamEvent>("Quillon.AnimatorParamEvent", kModule);
  game::TaggedTypes::Register<AudioEvent>("Quillon.AudioEvent", kModule);
  game::TaggedTypes::Register<BulletEvent>("Quillon.BulletEvent", kModule);
  game::TaggedTypes::Register<CameraParamEvent>("Quillon.CameraParamEvent", kModule);
  game::TaggedTypes::Register<CameraShakeEvent>("Quillon.CameraShakeEvent", kModule);
  game::TaggedTypes::Register<FunctionEvent>("Quillon.FunctionEvent", kModule);
  game::TaggedTypes::Register<HitDetectEvent>("Quillon.HitDetectEvent", kModule);
  game::TaggedTypes::Register<MoveByEvent>("Quillon.MoveByEvent", kModule);
  game::TaggedTypes::Register<MoveToEvent>("Quillon.MoveToEvent", kModule);
  game::TaggedTypes::Register<PrefabEvent>("Quillon.PrefabEvent", kModule);
  game::TaggedTypes::Register<TimeScaleEvent>("Quillon.TimeScaleEvent", kModule);
}

}  // namespace Quillon

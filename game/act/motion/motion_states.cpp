/*
 * Turns motion data from text into objects in two stages. Read checks the asset's outer object and
 * keeps its state and variable parts as texts; FromJson then builds states and events from the
 * first of these through the tagged JSON reader, and ToJson writes them back. FromJson and ToJson
 * register the types first, so callers need not do so.
 */
#include "game/act/motion/motion_states.h"

#include <nlohmann/json.hpp>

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
      // Disabled events are passed over, so one that is enabled later has not been preloaded from
      // here.
      if (event->isEnable) event->LoadPrefab();
    }
  }
}

void MotionStates::VisitFields(game::FieldVisitor& visitor) { visitor.List("states", states, false); }

engine::Result<MotionStates> MotionStates::FromJson(std::string_view text) {
  RegisterMotionTypes();
  game::TaggedLimits limits;
  // Only the size limit is set; the others keep the defaults of TaggedLimits.
  limits.maxBytes = kMaxBytes;
  MotionStates read;
  if (auto done = game::TaggedJson::ReadObject(text, read, limits); !done) return engine::Error{done.error()};
  return read;
}

engine::Result<std::shared_ptr<MotionEventAsset>> MotionEventAsset::Read(std::string assetName,
                                                                         std::string_view text) {
  using Json = nlohmann::json;
  if (text.size() > MotionStates::kMaxBytes) return engine::Error{"motion data over 4 MiB"};
  bool tooDeep = false;
  // The parser passes the current depth at each step. Returning false discards a value but does
  // not stop the parse, so the flag stays set to discard what follows and to tell excess depth
  // from bad syntax afterwards.
  const Json::parser_callback_t depthLimit = [&tooDeep](int depth, Json::parse_event_t, Json&) {
    if (depth > kMaxDepth) tooDeep = true;
    return !tooDeep;
  };
  // With false as the last argument, a syntax error gives a discarded value instead of an
  // exception. The depth flag is tested first, as a text that is too deep may come back discarded
  // too.
  const Json json = Json::parse(text, depthLimit, false);
  if (tooDeep) return engine::Error{"motion data nested too deep"};
  if (json.is_discarded() || !json.is_object()) return engine::Error{"motion data is no JSON object"};
  auto asset = std::make_shared<MotionEventAsset>(std::move(assetName));
  if (const auto version = json.find("version"); version != json.end()) {
    // A 2 passes, while 1.5 or a quoted "2" is refused; without the key the version stays 0.
    if (!version->is_number_integer()) return engine::Error{"version is no whole number"};
    asset->version = version->get<int>();
  }
  // Either JSON may stand as a text (as the editing tools write it) or in place.
  const auto text_of = [&json](const char* key, std::string& out) -> engine::Result<> {
    const auto found = json.find(key);
    if (found == json.end()) return {};
    if (found->is_string()) {
      out = found->get<std::string>();
    } else if (found->is_object() || found->is_array()) {
      out = found->dump();
    } else {
      return engine::Error{std::string(key) + " is no JSON"};
    }
    return {};
  };
  if (auto read = text_of("stateJson", asset->stateJson); !read) return engine::Error{read.error()};
  if (auto read = text_of("variableJson", asset->variableJson); !read) return engine::Error{read.error()};
  return asset;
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
  // Together with a name below this forms the tag in the JSON, as in "Quillon.AudioEvent,
  // game_act_motion"; changing either string breaks the match with data already written.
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

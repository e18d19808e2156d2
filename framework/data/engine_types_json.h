// JSON converters of engine value types: vectors, rotations, scene-object references and animation curves
// travel as JSON strings ("1.5,-2,0"; "0,0,0,1"; ""; "2,4|0,0,0,1,0@1,1,1,0,0").
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/animation_curve.h"
#include "engine/game_object.h"
#include "engine/value_types.h"

namespace Quillon {

// A converter text with fewer fields than its type needs.
class EngineTypeTextError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Numbers are written culture-invariant and read leniently: a field that is no number reads 0; a missing
// field throws EngineTypeTextError, which reaches the caller of the JSON reader.
class EngineTypesJson {
 public:
  static std::string Vector3Serialize(const engine::Vector3& value);
  static engine::Vector3 Vector3Deserialize(std::string_view text);
  // x, y, z, w.
  static std::string QuaternionSerialize(const engine::Quaternion& value);
  static engine::Quaternion QuaternionDeserialize(std::string_view text);
  // Object references are not carried: written as the empty text, read as none.
  static std::string SceneObjectSerialize(const engine::GameObject* value);
  static engine::GameObject* SceneObjectDeserialize(std::string_view text);
  // "pre,post|time,value,in,out,0@..." with the wrap modes' numbers; the tangent mode is written as 0 and
  // ignored on reading. A curve without keys is written as "pre,post|", which does not read back.
  static std::string AnimationCurveSerialize(const engine::AnimationCurve& curve);
  static engine::AnimationCurve AnimationCurveDeserialize(std::string_view text);
};

}  // namespace Quillon

namespace nlohmann {

template <>
struct adl_serializer<engine::Vector3> {
  static void to_json(json& j, const engine::Vector3& value) {
    j = Quillon::EngineTypesJson::Vector3Serialize(value);
  }
  static void from_json(const json& j, engine::Vector3& value) {
    value = Quillon::EngineTypesJson::Vector3Deserialize(j.get_ref<const std::string&>());
  }
};

template <>
struct adl_serializer<engine::Quaternion> {
  static void to_json(json& j, const engine::Quaternion& value) {
    j = Quillon::EngineTypesJson::QuaternionSerialize(value);
  }
  static void from_json(const json& j, engine::Quaternion& value) {
    value = Quillon::EngineTypesJson::QuaternionDeserialize(j.get_ref<const std::string&>());
  }
};

template <>
struct adl_serializer<engine::GameObject*> {
  static void to_json(json& j, const engine::GameObject* value) {
    j = Quillon::EngineTypesJson::SceneObjectSerialize(value);
  }
  static void from_json(const json& j, engine::GameObject*& value) {
    value = Quillon::EngineTypesJson::SceneObjectDeserialize(j.get_ref<const std::string&>());
  }
};

template <>
struct adl_serializer<engine::AnimationCurve> {
  static void to_json(json& j, const engine::AnimationCurve& curve) {
    j = Quillon::EngineTypesJson::AnimationCurveSerialize(curve);
  }
  static void from_json(const json& j, engine::AnimationCurve& curve) {
    curve = Quillon::EngineTypesJson::AnimationCurveDeserialize(j.get_ref<const std::string&>());
  }
};

}  // namespace nlohmann

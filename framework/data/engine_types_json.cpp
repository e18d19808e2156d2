/*
 * Turns engine values into delimited texts and back. Writing joins the numbers in a fixed order;
 * reading cuts the text at its separators, checks that enough fields came out and converts them by
 * position, so a text with too few throws. Curves are cut at three levels: "|" parts the wrap
 * modes from the keys, "@" one key from the next and "," the numbers.
 */
#include "framework/data/engine_types_json.h"

#include <vector>

#include "framework/core/general_utils.h"
#include "framework/core/text_format.h"

namespace Quillon {
namespace {

// The pieces are views into the caller's text and must not outlive it. There is one piece more
// than there are separators, so "1,,2" gives "1", "" and "2", and an empty text gives one empty
// piece, not none.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (true) {
    const auto at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

// Only a shortage is refused: surplus fields are returned as well, and the callers pass over them
// because they read by index.
std::vector<std::string_view> Fields(std::string_view text, char separator, std::size_t needed,
                                     const char* what) {
  std::vector<std::string_view> fields = Split(text, separator);
  if (fields.size() < needed) {
    throw EngineTypeTextError(std::string("EngineTypesJson - ") + what + " needs " + std::to_string(needed) +
                              " fields: \"" + std::string(text) + "\"");
  }
  return fields;
}

std::string Number(float value) { return ShortestNumberText(value, true); }

}  // namespace

std::string EngineTypesJson::Vector3Serialize(const engine::Vector3& value) {
  return Number(value.x) + "," + Number(value.y) + "," + Number(value.z);
}

engine::Vector3 EngineTypesJson::Vector3Deserialize(std::string_view text) {
  const auto f = Fields(text, ',', 3, "a vector");
  return {GeneralUtils::ForceFloat(f[0]), GeneralUtils::ForceFloat(f[1]), GeneralUtils::ForceFloat(f[2])};
}

std::string EngineTypesJson::QuaternionSerialize(const engine::Quaternion& value) {
  return Number(value.x) + "," + Number(value.y) + "," + Number(value.z) + "," + Number(value.w);
}

engine::Quaternion EngineTypesJson::QuaternionDeserialize(std::string_view text) {
  const auto f = Fields(text, ',', 4, "a rotation");
  // glm takes w first.
  return engine::Quaternion(GeneralUtils::ForceFloat(f[3]), GeneralUtils::ForceFloat(f[0]),
                            GeneralUtils::ForceFloat(f[1]), GeneralUtils::ForceFloat(f[2]));
}

std::string EngineTypesJson::SceneObjectSerialize(const engine::GameObject*) { return ""; }

engine::GameObject* EngineTypesJson::SceneObjectDeserialize(std::string_view) { return nullptr; }

std::string EngineTypesJson::AnimationCurveSerialize(const engine::AnimationCurve& curve) {
  std::string text = std::to_string(static_cast<int>(curve.preWrapMode())) + "," +
                     std::to_string(static_cast<int>(curve.postWrapMode())) + "|";
  bool first = true;
  for (const engine::Keyframe& key : curve.keys()) {
    if (!first) text += "@";
    first = false;
    text += Number(key.time) + "," + Number(key.value) + "," + Number(key.inTangent) + "," +
            Number(key.outTangent) + ",0";
  }
  return text;
}

engine::AnimationCurve EngineTypesJson::AnimationCurveDeserialize(std::string_view text) {
  const auto parts = Fields(text, '|', 2, "a curve");
  const auto wrap = Fields(parts[0], ',', 2, "a curve's wrap part");
  engine::AnimationCurve curve;
  curve.setPreWrapMode(static_cast<engine::WrapMode>(GeneralUtils::ForceInt(wrap[0])));
  curve.setPostWrapMode(static_cast<engine::WrapMode>(GeneralUtils::ForceInt(wrap[1])));
  // With nothing after the "|", Split still yields one empty piece, which has 1 of the 5 needed
  // fields and throws.
  for (std::string_view piece : Split(parts[1], '@')) {
    // The fifth field has to be present although its value is not used.
    const auto f = Fields(piece, ',', 5, "a curve key");
    curve.AddKey({GeneralUtils::ForceFloat(f[0]), GeneralUtils::ForceFloat(f[1]),
                  GeneralUtils::ForceFloat(f[2]), GeneralUtils::ForceFloat(f[3])});
  }
  return curve;
}

}  // namespace Quillon

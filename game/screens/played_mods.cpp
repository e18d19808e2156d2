/*
 * Turns the saved text of played unlock shows into a list of ModInfo and back. Parse checks the
 * text, then each element, and takes both numbers through Member; the first failure ends it, so a
 * caller gets the whole list or an error.
 */
#include "game/screens/played_mods.h"

#include <exception>
#include <limits>
#include <nlohmann/json.hpp>

#include "game/player/player_saved_data.h"

namespace game::played_mods {

namespace {

// A missing member reads as 0, but one of another type is an error, and so is a fraction such as
// 1.0.
engine::Result<std::int32_t> Member(const nlohmann::json& element, const char* name) {
  const auto found = element.find(name);
  if (found == element.end()) return 0;  // as a new ModInfo has it
  if (!found->is_number_integer()) return engine::Error{std::string("\"") + name + "\" is no integer"};
  // Unsigned values are compared as unsigned first, since a huge one read as int64 could wrap into
  // range. 2147483648 is refused here; negatives take the signed path below.
  if (found->is_number_unsigned()) {
    const auto value = found->get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
      return engine::Error{std::string("\"") + name + "\" is out of range"};
    return static_cast<std::int32_t>(value);
  }
  const auto value = found->get<std::int64_t>();
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return engine::Error{std::string("\"") + name + "\" is out of range"};
  return static_cast<std::int32_t>(value);
}

}  // namespace

engine::Result<std::vector<ModInfo>> Parse(std::string_view text) {
  if (text.empty()) return std::vector<ModInfo>{};
  nlohmann::json parsed;
  try {
    // The parser reports failure by throwing; it is turned into an Error here.
    parsed = saved_data::ParseJson(text);
  } catch (const std::exception& failure) {
    return engine::Error{failure.what()};
  }
  if (!parsed.is_array()) return engine::Error{"the played list is no array"};
  std::vector<ModInfo> played;
  played.reserve(parsed.size());
  for (std::size_t i = 0; i < parsed.size(); ++i) {
    const nlohmann::json& element = parsed[i];
    const std::string at = "element " + std::to_string(i) + ": ";
    if (!element.is_object()) return engine::Error{at + "no object"};
    const auto sn = Member(element, "sn");
    // Tests for an error, not for the number: an sn of 0 passes.
    if (!sn) return engine::Error{at + sn.error()};
    const auto order = Member(element, "order");
    if (!order) return engine::Error{at + order.error()};
    played.push_back({sn.value(), order.value()});
  }
  return played;
}

// An empty list gives "[]".
std::string Write(const std::vector<ModInfo>& played) {
  std::string text = "[";
  for (std::size_t i = 0; i < played.size(); ++i) {
    if (i) text += ',';
    text += "{\"sn\":" + std::to_string(played[i].sn) + ",\"order\":" + std::to_string(played[i].order) + "}";
  }
  return text + "]";
}

}  // namespace game::played_mods

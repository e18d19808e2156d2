/*
 * Turns the script's text into a checked DevPeerScript, or into an error that says which part is
 * wrong. ParseBoundedJson limits length and nesting and insists on an object; ParseDevPeerScript
 * then copies the required objects, the optional lists and the player's members, stopping at the
 * first fault. Nothing is returned half filled, so a caller that holds a script can rely on the
 * shapes checked here.
 */
#include "tools/devpeer/devpeer_script.h"

#include <limits>

namespace devpeer {

namespace {

using Json = nlohmann::json;

// Reads an optional member of the player: a missing one gives `fallback`, a present one must be an
// integer that fits T. 2.5 and "3" are refused, not converted.
template <class T>
engine::Result<T> WholeNumber(const Json& object, const char* name, T fallback) {
  const auto found = object.find(name);
  if (found == object.end()) return fallback;
  if (!found->is_number_integer())
    return engine::Error{std::string("player.") + name + " is not a whole number"};
  // Checked before the signed read, which would wrap: 9223372036854775808 read as std::int64_t
  // becomes the lowest negative value and would pass the range check below for a 64-bit T.
  if (found->is_number_unsigned() &&
      found->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<T>::max()))
    return engine::Error{std::string("player.") + name + " is out of range"};
  const auto value = found->get<std::int64_t>();
  if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
    return engine::Error{std::string("player.") + name + " is out of range"};
  return static_cast<T>(value);
}

}  // namespace

engine::Result<Json> ParseBoundedJson(std::string_view text) {
  if (text.size() > DevPeerScript::kMaxBytes)
    return engine::Error{"the script is longer than " + std::to_string(DevPeerScript::kMaxBytes) + " bytes"};
  bool tooDeep = false;
  // Called by the parser as it goes, so deep nesting is noticed during the parse. Returning false
  // makes the parser discard the value; the flag keeps the reason.
  const Json::parser_callback_t bound = [&tooDeep](int depth, Json::parse_event_t, Json&) {
    if (depth > DevPeerScript::kMaxDepth) tooDeep = true;
    return !tooDeep;
  };
  Json json = Json::parse(text.begin(), text.end(), bound, /*allow_exceptions=*/false);
  // Asked before the object check, since discarded values could otherwise make a text that nests
  // too deep look like one that is not an object. Malformed text does end there: without
  // exceptions the parser returns a discarded value, which is no object.
  if (tooDeep)
    return engine::Error{"the script nests deeper than " + std::to_string(DevPeerScript::kMaxDepth)};
  if (!json.is_object()) return engine::Error{"the script is not a JSON object"};
  return json;
}

engine::Result<DevPeerScript> ParseDevPeerScript(std::string_view text) {
  auto parsed = ParseBoundedJson(text);
  if (!parsed) return engine::Error{parsed.error()};
  const Json json = std::move(parsed).value();
  DevPeerScript script;
  for (const auto& [name, into] : {std::pair<const char*, Json*>{"account", &script.account},
                                   {"role", &script.role},
                                   {"server", &script.server}}) {
    const auto found = json.find(name);
    if (found == json.end() || !found->is_object())
      return engine::Error{std::string(name) + " is not an object"};
    *into = *found;
  }
  for (const auto& [name, into] :
       {std::pair<const char*, Json*>{"moreRoles", &script.moreRoles}, {"areas", &script.areas}}) {
    const auto found = json.find(name);
    if (found == json.end()) continue;
    if (!found->is_array()) return engine::Error{std::string(name) + " is not a list"};
    for (const Json& element : *found) {
      if (!element.is_object())
        return engine::Error{std::string(name) + " holds a value that is not an object"};
    }
    *into = *found;
  }
  // Null means that the script has no "areas": a null in the text was refused above as not a list,
  // and an empty list is kept as it is. The one area made here takes the role's area when that is
  // an integer, else 1.
  if (script.areas.is_null()) {
    const auto area = script.role.find("area");
    const auto areaName = script.role.find("areaName");
    script.areas = Json::array(
        {Json{{"areaId", area != script.role.end() && area->is_number_integer() ? *area : Json(1)},
              {"name", areaName != script.role.end() && areaName->is_string() ? *areaName : Json("")},
              {"isOpen", 1}}});
  }
  const auto player = json.find("player");
  if (player == json.end() || !player->is_object()) return engine::Error{"player is not an object"};
  auto humanId = WholeNumber<std::int64_t>(*player, "humanId", 0);
  auto accountId = WholeNumber<std::int64_t>(*player, "accountId", 0);
  auto level = WholeNumber<std::int32_t>(*player, "level", 1);
  auto combat = WholeNumber<std::int32_t>(*player, "combat", 0);
  auto stageSn = WholeNumber<std::int32_t>(*player, "stageSn", 0);
  // All five numbers are read first, then the first error in this order is returned. An empty
  // error text counts as success, so WholeNumber's errors must not be empty.
  for (const std::string* error :
       {&humanId.error(), &accountId.error(), &level.error(), &combat.error(), &stageSn.error()}) {
    if (!error->empty()) return engine::Error{*error};
  }
  script.humanId = humanId.value();
  script.accountId = accountId.value();
  script.level = level.value();
  script.combat = combat.value();
  script.stageSn = stageSn.value();
  if (const auto name = player->find("name"); name != player->end()) {
    if (!name->is_string()) return engine::Error{"player.name is not a text"};
    script.name = name->get<std::string>();
  }
  return script;
}

}  // namespace devpeer

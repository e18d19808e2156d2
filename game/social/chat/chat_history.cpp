/*
 * Converts chat lines, friend lines and friend ids to JSON text and back. Writers build a JSON
 * array and dump it; readers parse with a bound, then pick members through typed getters that
 * yield nothing on a missing or mistyped member, and Set leaves such a member at its default. The
 * member names are the link between each writer and its reader, so a rename on one side makes
 * stored data unreadable for that member. A reader returns none for text of the wrong outer shape
 * and an empty list for a valid but empty one.
 */
#include "game/social/chat/chat_history.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "game/shell/core/bounded_json.h"
#include "protocol/core/role_records.msg.h"

namespace game::chat_history {

namespace {

using Json = nlohmann::json;

// Uses the discarded value as the single mark for "not an array", which the callers test. The text
// [] is not discarded, so it reads as an empty list.
Json ParseArray(std::string_view text) {
  Json json = ParseBoundedJson(text);
  return json.is_array() ? json : Json(Json::value_t::discarded);
}

// The pointer refers into the given object and must not outlive it. A member holding JSON null is
// found, but then fails the type checks of the getters.
const Json* Find(const Json& object, const char* name) {
  const auto found = object.find(name);
  return found == object.end() ? nullptr : &*found;
}

// Accepts integers only, so 1.0 gives none. The parser holds non-negative integers as unsigned,
// and those above the signed maximum are refused before the conversion: 9223372036854775808 gives
// none instead of wrapping to a negative number.
std::optional<std::int64_t> Long(const Json& object, const char* name) {
  const Json* value = Find(object, name);
  if (!value || !value->is_number_integer()) return std::nullopt;
  if (value->is_number_unsigned() &&
      value->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    return std::nullopt;
  return value->get<std::int64_t>();
}

// Narrows through Long with a range check, so 2147483648 gives none instead of wrapping to
// -2147483648.
std::optional<std::int32_t> Int(const Json& object, const char* name) {
  const std::optional<std::int64_t> value = Long(object, name);
  if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
      *value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

std::optional<std::string> Text(const Json& object, const char* name) {
  const Json* value = Find(object, name);
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

// Nothing is converted from other types: the numbers 0 and 1 are not taken as flags.
std::optional<bool> Bool(const Json& object, const char* name) {
  const Json* value = Find(object, name);
  if (!value || !value->is_boolean()) return std::nullopt;
  return value->get<bool>();
}

// Calls the setter only when a value was read, so an absent or mistyped member leaves the target
// as it was constructed.
template <class T, class Setter>
void Set(const std::optional<T>& value, Setter setter) {
  if (value) setter(*value);
}

// Writes only the members marked as specified, so that an unset member stays absent from the text
// instead of coming back as an explicit zero or empty string.
Json WriteHuman(const pb::DHumanBase& human) {
  Json json = Json::object();
  if (human.areaIdSpecified()) json["areaId"] = human.areaId();
  if (human.accountIdSpecified()) json["accountId"] = human.accountId();
  if (human.humanIdSpecified()) json["humanId"] = human.humanId();
  if (human.dbSNSpecified()) json["dbSN"] = human.dbSN();
  if (human.serverSNSpecified()) json["serverSN"] = human.serverSN();
  if (human.nameSpecified()) json["name"] = human.name();
  if (human.playerSnSpecified()) json["playerSn"] = human.playerSn();
  if (human.combatSpecified()) json["combat"] = human.combat();
  if (human.levelSpecified()) json["level"] = human.level();
  if (human.honourAdvLvSpecified()) json["honourAdvLv"] = human.honourAdvLv();
  if (human.honourLvSpecified()) json["honourLv"] = human.honourLv();
  if (human.isOnlineSpecified()) json["isOnline"] = human.isOnline();
  if (human.unionNameSpecified()) json["unionName"] = human.unionName();
  // The icon object is written whenever the record exists, even as {} with no member set, and
  // ReadHuman then creates an empty record again.
  if (const auto& icon = human.dICON()) {
    Json iconJson = Json::object();
    if (icon->iconSpecified()) iconJson["icon"] = icon->icon();
    if (icon->iconFrameSpecified()) iconJson["iconFrame"] = icon->iconFrame();
    if (icon->iconFrameTimeSpecified()) iconJson["iconFrameTime"] = icon->iconFrameTime();
    json["dICON"] = iconJson;
  }
  return json;
}

// Mirrors WriteHuman name by name. accountId, humanId and the icon's iconFrameTime are read as
// 64-bit; the other numbers must fit 32 bits or they are skipped.
std::shared_ptr<pb::DHumanBase> ReadHuman(const Json& json) {
  auto human = std::make_shared<pb::DHumanBase>();
  Set(Int(json, "areaId"), [&](auto v) { human->setAreaId(v); });
  Set(Long(json, "accountId"), [&](auto v) { human->setAccountId(v); });
  Set(Long(json, "humanId"), [&](auto v) { human->setHumanId(v); });
  Set(Int(json, "dbSN"), [&](auto v) { human->setDbSN(v); });
  Set(Int(json, "serverSN"), [&](auto v) { human->setServerSN(v); });
  Set(Text(json, "name"), [&](auto v) { human->setName(v); });
  Set(Int(json, "playerSn"), [&](auto v) { human->setPlayerSn(v); });
  Set(Int(json, "combat"), [&](auto v) { human->setCombat(v); });
  Set(Int(json, "level"), [&](auto v) { human->setLevel(v); });
  Set(Int(json, "honourAdvLv"), [&](auto v) { human->setHonourAdvLv(v); });
  Set(Int(json, "honourLv"), [&](auto v) { human->setHonourLv(v); });
  Set(Bool(json, "isOnline"), [&](auto v) { human->setIsOnline(v); });
  Set(Text(json, "unionName"), [&](auto v) { human->setUnionName(v); });
  if (const Json* icon = Find(json, "dICON"); icon && icon->is_object()) {
    auto record = std::make_shared<pb::DICON>();
    Set(Int(*icon, "icon"), [&](auto v) { record->setIcon(v); });
    Set(Int(*icon, "iconFrame"), [&](auto v) { record->setIconFrame(v); });
    Set(Long(*icon, "iconFrameTime"), [&](auto v) { record->setIconFrameTime(v); });
    human->setDICON(std::move(record));
  }
  return human;
}

}  // namespace

// Type, content, isSystem, time and uuid are written for each line, the rest only when specified
// or filled. Null lines are left out, so the array can be shorter than the input.
std::string WriteLines(const std::vector<std::shared_ptr<pb::DChat>>& lines) {
  Json array = Json::array();
  for (const auto& line : lines) {
    if (!line) continue;
    Json json = Json::object();
    json["type"] = static_cast<std::int32_t>(line->type());
    json["content"] = line->content();
    if (line->dHumanBase()) json["dHumanBase"] = WriteHuman(*line->dHumanBase());
    if (line->isSpecialSpecified()) json["isSpecial"] = line->isSpecial();
    if (!line->parameter().empty()) json["parameter"] = line->parameter();
    json["isSystem"] = line->isSystem();
    if (line->isShortcutSpecified()) json["isShortcut"] = line->isShortcut();
    if (line->isVoiceSpecified()) json["isVoice"] = line->isVoice();
    json["time"] = line->time();
    json["uuid"] = line->uuid();
    array.push_back(std::move(json));
  }
  // Replacement characters for bad UTF-8 in a player's words, rather than a throw that loses the channel.
  return array.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The order of the stored array is kept. Each object gives a line even when members are missing
// from it, so {} reads as a line with defaults.
std::optional<std::vector<std::shared_ptr<pb::DChat>>> ReadLines(std::string_view text) {
  const Json array = ParseArray(text);
  if (array.is_discarded()) return std::nullopt;
  std::vector<std::shared_ptr<pb::DChat>> lines;
  for (const Json& json : array) {
    if (!json.is_object()) continue;
    auto line = std::make_shared<pb::DChat>();
    Set(Int(json, "type"), [&](auto v) { line->setType(static_cast<pb::EChannel>(v)); });
    Set(Text(json, "content"), [&](auto v) { line->setContent(v); });
    if (const Json* human = Find(json, "dHumanBase"); human && human->is_object())
      line->setDHumanBase(ReadHuman(*human));
    Set(Bool(json, "isSpecial"), [&](auto v) { line->setIsSpecial(v); });
    // Elements that are not strings are dropped and the rest close up: ["a", 5, "b"] reads as "a",
    // "b".
    if (const Json* parameters = Find(json, "parameter"); parameters && parameters->is_array()) {
      for (const Json& parameter : *parameters) {
        if (parameter.is_string()) line->parameter().push_back(parameter.get<std::string>());
      }
    }
    Set(Bool(json, "isSystem"), [&](auto v) { line->setIsSystem(v); });
    Set(Bool(json, "isShortcut"), [&](auto v) { line->setIsShortcut(v); });
    Set(Bool(json, "isVoice"), [&](auto v) { line->setIsVoice(v); });
    Set(Long(json, "time"), [&](auto v) { line->setTime(v); });
    Set(Int(json, "uuid"), [&](auto v) { line->setUuid(v); });
    lines.push_back(std::move(line));
  }
  return lines;
}

// FriendChatLine has no marks for unset members, so all of them are written, defaults included.
std::string WriteFriendLines(const std::vector<FriendChatLine>& lines) {
  Json array = Json::array();
  for (const FriendChatLine& line : lines) {
    // A braced list made up of pairs that each begin with a string becomes a JSON object, not a
    // nested array.
    array.push_back({{"gm_account_role_friends_chat_id", line.gm_account_role_friends_chat_id},
                     {"gm_account_role_id", line.gm_account_role_id},
                     {"gm_account_id", line.gm_account_id},
                     {"friend_account_id", line.friend_account_id},
                     {"friend_role_id", line.friend_role_id},
                     {"sender_id", line.sender_id},
                     {"send_time", line.send_time},
                     {"content", line.content},
                     {"chat_type", line.chat_type},
                     {"is_sys", line.is_sys},
                     {"is_unRead", line.is_unRead}});
  }
  return array.dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace {

// Shared by the stored conversations and the centre's reply, which use the same member names. A
// member the reply lacks, such as is_unRead, keeps the default from FriendChatLine.
std::vector<FriendChatLine> FriendLinesOf(const Json& array) {
  std::vector<FriendChatLine> lines;
  for (const Json& json : array) {
    if (!json.is_object()) continue;
    // The reference holds only until the next emplace_back, which may move the vector's storage.
    FriendChatLine& line = lines.emplace_back();
    Set(Long(json, "gm_account_role_friends_chat_id"),
        [&](auto v) { line.gm_account_role_friends_chat_id = v; });
    Set(Long(json, "gm_account_role_id"), [&](auto v) { line.gm_account_role_id = v; });
    Set(Long(json, "gm_account_id"), [&](auto v) { line.gm_account_id = v; });
    Set(Long(json, "friend_account_id"), [&](auto v) { line.friend_account_id = v; });
    Set(Long(json, "friend_role_id"), [&](auto v) { line.friend_role_id = v; });
    Set(Long(json, "sender_id"), [&](auto v) { line.sender_id = v; });
    Set(Long(json, "send_time"), [&](auto v) { line.send_time = v; });
    Set(Text(json, "content"), [&](auto v) { line.content = v; });
    Set(Int(json, "chat_type"), [&](auto v) { line.chat_type = v; });
    Set(Int(json, "is_sys"), [&](auto v) { line.is_sys = v; });
    Set(Bool(json, "is_unRead"), [&](auto v) { line.is_unRead = v; });
  }
  return lines;
}

}  // namespace

std::optional<std::vector<FriendChatLine>> ReadFriendLines(std::string_view text) {
  const Json array = ParseArray(text);
  if (array.is_discarded()) return std::nullopt;
  return FriendLinesOf(array);
}

// Separates a reply that cannot be read from one without lines: text that is no object gives none,
// while an object whose "chats" is missing or no array gives an empty list.
// ChatModule::OnFriendChats stops at the first and carries on with the second.
std::optional<std::vector<FriendChatLine>> ReadFriendChatsReply(std::string_view text) {
  const Json reply = ParseBoundedJson(text);
  if (!reply.is_object()) return std::nullopt;
  const Json* chats = Find(reply, "chats");
  if (!chats || !chats->is_array()) return std::vector<FriendChatLine>{};
  return FriendLinesOf(*chats);
}

// The ids 7 and 9 become [7,9], and an empty list becomes [].
std::string WriteIds(const std::vector<std::int64_t>& ids) { return Json(ids).dump(); }

// Applies the same signed-range rule as Long to each element and drops what fails it: [7, "x", 9]
// reads as 7 and 9.
std::optional<std::vector<std::int64_t>> ReadIds(std::string_view text) {
  const Json array = ParseArray(text);
  if (array.is_discarded()) return std::nullopt;
  std::vector<std::int64_t> ids;
  for (const Json& id : array) {
    if (id.is_number_integer() &&
        !(id.is_number_unsigned() &&
          id.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())))
      ids.push_back(id.get<std::int64_t>());
  }
  return ids;
}

}  // namespace game::chat_history

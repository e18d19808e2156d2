/*
 * Turns the text of JSON replies into records. ParseRecord has ParseBoundedJson check size, depth
 * and syntax, and gives none for whatever is not an object; otherwise the record's Read overload
 * hands each listed name to Member, which picks the Value overload by the field's C++ type. Value
 * for optionals and lists calls Read again for the records inside. A value of the wrong type
 * leaves its field as it was, so a reply is read as far as it fits.
 */
#include "game/shell/core/http_records.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "game/shell/core/bounded_json.h"

namespace game {

namespace {

using Json = nlohmann::json;

// Declared ahead because the Value templates call Read for nested records. Argument-dependent
// lookup does not search an unnamed namespace, so an overload for a nested record must be visible
// above the templates.
void Read(const Json& json, retServerInfo& record);
void Read(const Json& json, retRoleInfo& record);
void Read(const Json& json, retMatchInfo& record);
void Read(const Json& json, retGetServer& record);
void Read(const Json& json, retGetAccount& record);
void Read(const Json& json, retCheckVersion& record);
void Read(const Json& json, retCreateRole& record);
void Read(const Json& json, retGetLocalServer& record);
void Read(const Json& json, retAread& record);
void Read(const Json& json, retGetArea& record);
void Read(const Json& json, retMatch& record);
void Read(const Json& json, retCreateTeam& record);
void Read(const Json& json, retFriend& record);
void Read(const Json& json, retGetFriend& record);
void Read(const Json& json, retFriendChat& record);
void Read(const Json& json, retGetFriendChats& record);
void Read(const Json& json, getRoleInfoRet& record);
void Read(const Json& json, httpRoleAttrs& record);
void Read(const Json& json, httpRolePropGroup& record);
void Read(const Json& json, getRoleAttrs& record);
void Read(const Json& json, retGmChatitem& record);
void Read(const Json& json, retGmChat& record);
void Read(const Json& json, LangueDesc& record);
void Read(const Json& json, HttpNoticeItem& record);
void Read(const Json& json, HttpNotice& record);

// Takes whole numbers in the 32-bit range and leaves the field alone otherwise: 2147483647 is
// stored, while 2147483648, 1.0 and "5" are not.
void Value(const Json& json, std::int32_t& field) {
  if (json.is_number_integer()) {
    const auto value = json.get<std::int64_t>();
    // Checked on the unsigned value, because a number above the int64 range wraps when read as
    // int64: 18446744073709551615 would become -1 and pass the range test below.
    if (json.is_number_unsigned() && json.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max())
      return;
    if (value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max())
      field = static_cast<std::int32_t>(value);
  }
}
void Value(const Json& json, std::int64_t& field) {
  if (json.is_number_unsigned()) {
    if (json.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      field = static_cast<std::int64_t>(json.get<std::uint64_t>());
  } else if (json.is_number_integer()) {
    // For parsed text this is the negative case, since the parser stores whole numbers from 0 up
    // as unsigned; a stored signed value always fits.
    field = json.get<std::int64_t>();
  }
}
// A number is not turned into text, and null leaves the field alone; get_ref gives the stored
// string without a temporary copy.
void Value(const Json& json, std::string& field) {
  if (json.is_string()) field = json.get_ref<const std::string&>();
}
// Only true and false count: a 1 sent for is_unRead leaves it false.
void Value(const Json& json, bool& field) {
  if (json.is_boolean()) field = json.get<bool>();
}
// An empty object still creates a record, filled with defaults, whereas null, a list or a missing
// member leaves the optional empty.
template <class T>
void Value(const Json& json, std::optional<T>& field) {
  if (!json.is_object()) return;
  field.emplace();
  Read(json, *field);
}
// Elements that are not objects are left out, so positions may differ from the JSON list: an
// object, a 5 and another object give two entries.
template <class T>
void Value(const Json& json, std::vector<T>& field) {
  if (!json.is_array()) return;
  for (const Json& element : json) {
    if (!element.is_object()) continue;
    Read(element, field.emplace_back());
  }
}

// Looks the name up exactly, case included. A missing name and a value refused by Value end alike:
// the field keeps its default.
template <class T>
void Member(const Json& json, const char* name, T& field) {
  const auto found = json.find(name);
  if (found != json.end()) Value(*found, field);
}

// One reader per record, each member read by name under Member's rule. nlohmann's paste machinery lists
// the members; its WITH_DEFAULT macro is not used because it refuses the whole reply at one member of
// another type, where these readers keep that member's default.
#define HTTP_RECORD_MEMBER(field) Member(json, #field, record.field);
// Defines one Read overload. The struct's member name is also the JSON name, through #field, so
// renaming a member changes which JSON value it reads; a listed name that the struct lacks does
// not compile.
#define HTTP_RECORD(Type, ...)                                                 \
  void Read(const Json& json, Type& record) {                                  \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(HTTP_RECORD_MEMBER, __VA_ARGS__)) \
  }

// A member missing from its list compiles but stays at its default. The field's type decides what
// is accepted: is_open is an int here, so a JSON true leaves it 0.
HTTP_RECORD(retServerInfo, sn, tier, server_id, platform, name, open_date, localIP, localPort, connIP,
            connPort, conn_encrypt, db_id, display_date, is_open, level, type, status, status_remark,
            online_count, role_count, max_role_count, max_online_count)

HTTP_RECORD(retRoleInfo, gm_account_role_id, gm_account_id, name, type, fight_val, level, sex,
            blacklist_status, blacklist_date, server_id, server_name, remark, server_level, server_type,
            update_status, db_id, player_sn, hpMax, atk, def, cur_stage, max_stage, tiers, server_ids,
            is_matching, bro_account_id, bro_role_id, bro_db_id, bro_player_sn, bro_name, purchased_products,
            home_lv, honour_promote, honour_lv, icon, icon_frame, icon_frame_time, headSn, hairSn, capSn,
            bodySn, handSn, legSn, footSn, skinSn, area, areaName)

HTTP_RECORD(retMatchInfo, role_id, account_id, server_id, db_id, fight_val, sex, level, stage, activity,
            match_time, match_count, is_sex_first, is_matching, name, match_lv, match_combat, match_stage,
            match_activity, area_id)

HTTP_RECORD(retGetServer, retcode, desc, updateURL, server, role, matchInfo)

HTTP_RECORD(retGetAccount, isNew, retcode, aid, channel, account_type, blacklist_type, birthdayTime,
            monthRecharge, lastRechargeTime, roleList, notice, desc)

HTTP_RECORD(retCheckVersion, retcode, desc, update, updateURL, resURL, resDesc, resVer, isFource, isTest)

HTTP_RECORD(retCreateRole, retcode, desc, role)

HTTP_RECORD(retGetLocalServer, retcode, servers)

HTTP_RECORD(retAread, areaId, name, openTime, isOpen, roleCount)

HTTP_RECORD(retGetArea, retcode, areas)

HTTP_RECORD(retMatch, retcode, matchInfo)

HTTP_RECORD(retCreateTeam, retcode, desc, errRids)

HTTP_RECORD(retFriend, gm_account_role_friends_id, gm_account_role_id, gm_account_id, friend_account_id,
            friend_role_id, friend_player_sn, friend_name, remark_name, request_time, request_type,
            request_content, union_name, cur_stage, max_stage, request_id, is_online, is_bro, is_CP,
            fight_val, level, honour_promote, honour_lv, icon, icon_frame, icon_frame_time, cp_is_online,
            cp_cur_stage, cp_max_stage, cp_honour_promote, cp_honour_lv, cp_level, cp_account_id, cp_role_id,
            cp_name, cp_union_name, cp_fight_val, cp_icon, cp_icon_frame, cp_icon_frame_time)

HTTP_RECORD(retGetFriend, retcode, desc, friends)

HTTP_RECORD(retFriendChat, gm_account_role_friends_chat_id, gm_account_role_id, gm_account_id,
            friend_account_id, friend_role_id, sender_id, send_time, content, chat_type, is_sys, is_unRead)

HTTP_RECORD(retGetFriendChats, retcode, desc, chats)

HTTP_RECORD(getRoleInfoRet, retcode, desc, role, broInfo)

HTTP_RECORD(httpRoleAttrs, UUID, HumanId, Name, Type, Base, Level, ItemEquip, HonourPromotePropJSON, GMProp,
            HomeFurniturePropJSON, CardStarPropJSON, Fashion, SuitPropJSON)

HTTP_RECORD(httpRolePropGroup, HpMax, Atk, Def)

HTTP_RECORD(getRoleAttrs, retcode, desc, attrs)

HTTP_RECORD(retGmChatitem, is_gm, gm_chat_id, account_id, role_id, content, is_read, time)

HTTP_RECORD(retGmChat, retGms)

HTTP_RECORD(LangueDesc, zhCN, zhTW, enUS)

HTTP_RECORD(HttpNoticeItem, title, content)

HTTP_RECORD(HttpNotice, zhCN, zhTW, enUS)

#undef HTTP_RECORD
#undef HTTP_RECORD_MEMBER

}  // namespace

// Starts from a record of defaults and fills in what the JSON has, so {} gives a record, not none.
// A reply without retcode therefore reads as retcode 0.
template <class T>
std::optional<T> ParseRecord(std::string_view text) {
  const Json json = ParseBoundedJson(text);
  if (!json.is_object()) return std::nullopt;
  T record;
  Read(json, record);
  return record;
}

// The template's body is visible only in this source, so callers elsewhere link against these
// instantiations. A new record needs a line here as well as a Read declaration and an HTTP_RECORD
// list.
template std::optional<retServerInfo> ParseRecord<retServerInfo>(std::string_view);
template std::optional<retRoleInfo> ParseRecord<retRoleInfo>(std::string_view);
template std::optional<retMatchInfo> ParseRecord<retMatchInfo>(std::string_view);
template std::optional<retGetServer> ParseRecord<retGetServer>(std::string_view);
template std::optional<retGetAccount> ParseRecord<retGetAccount>(std::string_view);
template std::optional<retCheckVersion> ParseRecord<retCheckVersion>(std::string_view);
template std::optional<retCreateRole> ParseRecord<retCreateRole>(std::string_view);
template std::optional<retGetLocalServer> ParseRecord<retGetLocalServer>(std::string_view);
template std::optional<retAread> ParseRecord<retAread>(std::string_view);
template std::optional<retGetArea> ParseRecord<retGetArea>(std::string_view);
template std::optional<retMatch> ParseRecord<retMatch>(std::string_view);
template std::optional<retCreateTeam> ParseRecord<retCreateTeam>(std::string_view);
template std::optional<retFriend> ParseRecord<retFriend>(std::string_view);
template std::optional<retGetFriend> ParseRecord<retGetFriend>(std::string_view);
template std::optional<retFriendChat> ParseRecord<retFriendChat>(std::string_view);
template std::optional<retGetFriendChats> ParseRecord<retGetFriendChats>(std::string_view);
template std::optional<getRoleInfoRet> ParseRecord<getRoleInfoRet>(std::string_view);
template std::optional<httpRoleAttrs> ParseRecord<httpRoleAttrs>(std::string_view);
template std::optional<httpRolePropGroup> ParseRecord<httpRolePropGroup>(std::string_view);
template std::optional<getRoleAttrs> ParseRecord<getRoleAttrs>(std::string_view);
template std::optional<retGmChatitem> ParseRecord<retGmChatitem>(std::string_view);
template std::optional<retGmChat> ParseRecord<retGmChat>(std::string_view);
template std::optional<LangueDesc> ParseRecord<LangueDesc>(std::string_view);
template std::optional<HttpNoticeItem> ParseRecord<HttpNoticeItem>(std::string_view);
template std::optional<HttpNotice> ParseRecord<HttpNotice>(std::string_view);

// Returns a discarded value instead of throwing when the text is too long, too deeply nested or
// not valid JSON. A text of exactly 1048576 bytes is still read.
nlohmann::json ParseBoundedJson(std::string_view text) {
  if (text.size() > HttpRecordLimits::kMaxBytes) return Json(Json::value_t::discarded);
  // Refuses nesting beyond the bound while reading, before it can deepen the reader's recursion.
  bool tooDeep = false;
  const Json::parser_callback_t bound = [&tooDeep](int depth, Json::parse_event_t, Json&) {
    // Returning false only drops the value at hand, which could leave an incomplete but
    // valid-looking object. The flag stays set, so every later event is refused as well and the
    // whole result is thrown away below.
    if (depth > HttpRecordLimits::kMaxDepth) tooDeep = true;
    return !tooDeep;
  };
  Json json = Json::parse(text.begin(), text.end(), bound, /*allow_exceptions=*/false);
  return tooDeep ? Json(Json::value_t::discarded) : json;
}

}  // namespace game

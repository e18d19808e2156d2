#include "game/shell/core/http_records.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace game {

namespace {

using Json = nlohmann::json;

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

void Value(const Json& json, std::int32_t& field) {
  if (json.is_number_integer()) {
    const auto value = json.get<std::int64_t>();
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
    field = json.get<std::int64_t>();
  }
}
void Value(const Json& json, std::string& field) {
  if (json.is_string()) field = json.get_ref<const std::string&>();
}
void Value(const Json& json, bool& field) {
  if (json.is_boolean()) field = json.get<bool>();
}
template <class T>
void Value(const Json& json, std::optional<T>& field) {
  if (!json.is_object()) return;
  field.emplace();
  Read(json, *field);
}
template <class T>
void Value(const Json& json, std::vector<T>& field) {
  if (!json.is_array()) return;
  for (const Json& element : json) {
    if (!element.is_object()) continue;
    Read(element, field.emplace_back());
  }
}

template <class T>
void Member(const Json& json, const char* name, T& field) {
  const auto found = json.find(name);
  if (found != json.end()) Value(*found, field);
}

void Read(const Json& json, retServerInfo& record) {
  Member(json, "sn", record.sn);
  Member(json, "tier", record.tier);
  Member(json, "server_id", record.server_id);
  Member(json, "platform", record.platform);
  Member(json, "name", record.name);
  Member(json, "open_date", record.open_date);
  Member(json, "localIP", record.localIP);
  Member(json, "localPort", record.localPort);
  Member(json, "connIP", record.connIP);
  Member(json, "connPort", record.connPort);
  Member(json, "conn_encrypt", record.conn_encrypt);
  Member(json, "db_id", record.db_id);
  Member(json, "display_date", record.display_date);
  Member(json, "is_open", record.is_open);
  Member(json, "level", record.level);
  Member(json, "type", record.type);
  Member(json, "status", record.status);
  Member(json, "status_remark", record.status_remark);
  Member(json, "online_count", record.online_count);
  Member(json, "role_count", record.role_count);
  Member(json, "max_role_count", record.max_role_count);
  Member(json, "max_online_count", record.max_online_count);
}

void Read(const Json& json, retRoleInfo& record) {
  Member(json, "gm_account_role_id", record.gm_account_role_id);
  Member(json, "gm_account_id", record.gm_account_id);
  Member(json, "name", record.name);
  Member(json, "type", record.type);
  Member(json, "fight_val", record.fight_val);
  Member(json, "level", record.level);
  Member(json, "sex", record.sex);
  Member(json, "blacklist_status", record.blacklist_status);
  Member(json, "blacklist_date", record.blacklist_date);
  Member(json, "server_id", record.server_id);
  Member(json, "server_name", record.server_name);
  Member(json, "remark", record.remark);
  Member(json, "server_level", record.server_level);
  Member(json, "server_type", record.server_type);
  Member(json, "update_status", record.update_status);
  Member(json, "db_id", record.db_id);
  Member(json, "player_sn", record.player_sn);
  Member(json, "hpMax", record.hpMax);
  Member(json, "atk", record.atk);
  Member(json, "def", record.def);
  Member(json, "cur_stage", record.cur_stage);
  Member(json, "max_stage", record.max_stage);
  Member(json, "tiers", record.tiers);
  Member(json, "server_ids", record.server_ids);
  Member(json, "is_matching", record.is_matching);
  Member(json, "bro_account_id", record.bro_account_id);
  Member(json, "bro_role_id", record.bro_role_id);
  Member(json, "bro_db_id", record.bro_db_id);
  Member(json, "bro_player_sn", record.bro_player_sn);
  Member(json, "bro_name", record.bro_name);
  Member(json, "purchased_products", record.purchased_products);
  Member(json, "home_lv", record.home_lv);
  Member(json, "honour_promote", record.honour_promote);
  Member(json, "honour_lv", record.honour_lv);
  Member(json, "icon", record.icon);
  Member(json, "icon_frame", record.icon_frame);
  Member(json, "icon_frame_time", record.icon_frame_time);
  Member(json, "headSn", record.headSn);
  Member(json, "hairSn", record.hairSn);
  Member(json, "capSn", record.capSn);
  Member(json, "bodySn", record.bodySn);
  Member(json, "handSn", record.handSn);
  Member(json, "legSn", record.legSn);
  Member(json, "footSn", record.footSn);
  Member(json, "skinSn", record.skinSn);
  Member(json, "area", record.area);
  Member(json, "areaName", record.areaName);
}

void Read(const Json& json, retMatchInfo& record) {
  Member(json, "role_id", record.role_id);
  Member(json, "account_id", record.account_id);
  Member(json, "server_id", record.server_id);
  Member(json, "db_id", record.db_id);
  Member(json, "fight_val", record.fight_val);
  Member(json, "sex", record.sex);
  Member(json, "level", record.level);
  Member(json, "stage", record.stage);
  Member(json, "activity", record.activity);
  Member(json, "match_time", record.match_time);
  Member(json, "match_count", record.match_count);
  Member(json, "is_sex_first", record.is_sex_first);
  Member(json, "is_matching", record.is_matching);
  Member(json, "name", record.name);
  Member(json, "match_lv", record.match_lv);
  Member(json, "match_combat", record.match_combat);
  Member(json, "match_stage", record.match_stage);
  Member(json, "match_activity", record.match_activity);
  Member(json, "area_id", record.area_id);
}

void Read(const Json& json, retGetServer& record) {
  Member(json, "retcode", record.retcode);
  Member(json, "desc", record.desc);
  Member(json, "updateURL", record.updateURL);
  Member(json, "server", record.server);
  Member(json, "role", record.role);
  Member(json, "matchInfo", record.matchInfo);
}

void Read(const Json& json, retGetAccount& record) {
  Member(json, "isNew", record.isNew);
  Member(json, "retcode", record.retcode);
  Member(json, "aid", record.aid);
  Member(json, "channel", record.channel);
  Member(json, "account_type", record.account_type);
  Member(json, "blacklist_type", record.blacklist_type);
  Member(json, "birthdayTime", record.birthdayTime);
  Member(json, "monthRecharge", record.monthRecharge);
  Member(json, "lastRechargeTime", record.lastRechargeTime);
  Member(json, "roleList", record.roleList);
  Member(json, "notice", record.notice);
  Member(json, "desc", record.desc);
}

void Read(const Json& json, retCheckVersion& record) {
  Member(json, "retcode", record.retcode);
  Member(json, "desc", record.desc);
  Member(json, "update", record.update);
  Member(json, "updateURL", record.updateURL);
  Member(json, "resURL", record.resURL);
  Member(json, "resDesc", record.resDesc);
  Member(json, "resVer", record.resVer);
  Member(json, "isFource", record.isFource);
  Member(json, "isTest", record.isTest);
}

void Read(const Json& json, retCreateRole& record) {
  Member(json, "retcode", record.retcode);
  Member(json, "desc", record.desc);
  Member(json, "role", record.role);
}

void Read(const Json& json, retGetLocalServer& record) {
  Member(json, "retcode", record.retcode);
  Member(json, "servers", record.servers);
}

void Read(const Json& json, retAread& record) {
  Member(json, "areaId", record.areaId);
  Member(json, "name", record.name);
  Member(json, "openTime", record.openTime);
  Member(json, "isOpen", record.isOpen);
  Member(json, "roleCount", record.roleCount);
}

void Read(const Json& json, retGetArea& record) {
  Member(json, "retcode", record.retcode);
  Member(json, "areas", record.areas);
}

void Read(const Json& json, retMatch& record) {
  Member(json, "retcode", record.retcode);
  Member(json, "matchInfo", record.matchInfo);
}

void Read(const Json& json, retCreateTeam& record) {
  Member(json, "retcode", record.retcode);
  Member(json, "desc", record.desc);
  Member(json, "errRids", record.errRids);
}

void Read(const Json& json, retFriend& record) {
  Member(json, "gm_account_role_friends_id", record.gm_account_role_friends_id);
  Member(json, "gm_account_role_id", record.gm_account_role_id);
  Member(json, "gm_account_id", record.gm_account_id);
  Member(json, "friend_account_id", record.friend_account_id);
  Member(json, "friend_role_id", record.friend_role_id);
  Member(json, "friend_player_sn", record.friend_player_sn);
  Member(json, "friend_name", record.friend_name);
  Member(json, "remark_name", record.remark_name);
  Member(json, "request_time", record.request_time);
  Member(json, "request_type", record.request_type);
  Member(json, "request_content", record.request_content);
  Member(json, "union_name", record.union_name);
  Member(json, "cur_stage", record.cur_stage);
  Member(json, "max_stage", record.max_stage);
  Member(json, "request_id", record.request_id);
  Member(json, "is_online", record.is_online);
  Member(json, "is_bro", record.is_bro);
  Member(json, "is_CP", record.is_CP);
  Member(json, "fight_val", record.fight_val);
  Member(json, "level", record.level);
  Member(json, "honour_promote", record.honour_promote);
  Member(json, "honour_lv", record.honour_lv);
  Member(json, "icon", record.icon);
  Member(json, "icon_frame", record.icon_frame);
  Member(json, "icon_frame_time", record.icon_frame_time);
  Member(json, "cp_is_online", record.cp_is_online);
  Member(json, "cp_cur_stage", record.cp_cur_stage);
  Member(json, "cp_max_stage", record.cp_max_stage);
  Member(json, "cp_honour_promote", record.cp_honour_promote);
  Member(json, "cp_honour_lv", record.cp_honour_lv);
  Member(json, "cp_level", record.cp_level);
  Member(json, "cp_account_id", record.cp_account_id);
  Member(json, "cp_role_id", record.cp_role_id);
  Member(json, "cp_name", record.cp_name);
  Member(json, "cp_union_name", record.cp_union_name);
  Member(json, "cp_fight_val", record.cp_fight_val);
  Member(json, "cp_icon", record.cp_icon);
  Member(json, "cp_icon_frame", record.cp_icon_frame);
  Member(json, "cp_icon_frame_time", record.cp_icon_frame_time);
}

void Read(const Json& json, retGetFriend& record) {
  Member(json, "retcode", record.retcode);
  Member(json, "desc", record.desc);
  Member(json, "friends", record.friends);
}

void Read(const Json& json, retFriendChat& record) {
  Member(json, "gm_account_role_friends_chat_id", record.gm_account_role_friends_chat_id);
  Member(json, "gm_account_role_id", record.gm_account_role_id);
  Member(json, "gm_account_id", record.gm_account_id);
  Member(json, "friend_account_id", record.friend_account_id);
  Member(json, "friend_role_id", record.friend_role_id);
  Member(json, "sender_id", record.sender_id);
  Member(json, "send_time", record.send_time);
  Member(json, "content", record.content);
  Member(json, "chat_type", record.chat_type);
  Member(json, "is_sys", record.is_sys);
  Member(json, "is_unRead", record.is_unRead);
}

void Read(const Json& json, retGetFriendChats& record) {
  Member(json, "retcode", record.retcode);
  Member(json, "desc", record.desc);
  Member(json, "chats", record.chats);
}

void Read(const Json& json, getRoleInfoRet& record) {
  Member(json, "retcode", record.retcode);
  Member(json, "desc", record.desc);
  Member(json, "role", record.role);
  Member(json, "broInfo", record.broInfo);
}

void Read(const Json& json, httpRoleAttrs& record) {
  Member(json, "UUID", record.UUID);
  Member(json, "HumanId", record.HumanId);
  Member(json, "Name", record.Name);
  Member(json, "Type", record.Type);
  Member(json, "Base", record.Base);
  Member(json, "Level", record.Level);
  Member(json, "ItemEquip", record.ItemEquip);
  Member(json, "HonourPromotePropJSON", record.HonourPromotePropJSON);
  Member(json, "GMProp", record.GMProp);
  Member(json, "HomeFurniturePropJSON", record.HomeFurniturePropJSON);
  Member(json, "CardStarPropJSON", record.CardStarPropJSON);
  Member(json, "Fashion", record.Fashion);
  Member(json, "SuitPropJSON", record.SuitPropJSON);
}

void Read(const Json& json, httpRolePropGroup& record) {
  Member(json, "HpMax", record.HpMax);
  Member(json, "Atk", record.Atk);
  Member(json, "Def", record.Def);
}

void Read(const Json& json, getRoleAttrs& record) {
  Member(json, "retcode", record.retcode);
  Member(json, "desc", record.desc);
  Member(json, "attrs", record.attrs);
}

void Read(const Json& json, retGmChatitem& record) {
  Member(json, "is_gm", record.is_gm);
  Member(json, "gm_chat_id", record.gm_chat_id);
  Member(json, "account_id", record.account_id);
  Member(json, "role_id", record.role_id);
  Member(json, "content", record.content);
  Member(json, "is_read", record.is_read);
  Member(json, "time", record.time);
}

void Read(const Json& json, retGmChat& record) { Member(json, "retGms", record.retGms); }

void Read(const Json& json, LangueDesc& record) {
  Member(json, "zhCN", record.zhCN);
  Member(json, "zhTW", record.zhTW);
  Member(json, "enUS", record.enUS);
}

void Read(const Json& json, HttpNoticeItem& record) {
  Member(json, "title", record.title);
  Member(json, "content", record.content);
}

void Read(const Json& json, HttpNotice& record) {
  Member(json, "zhCN", record.zhCN);
  Member(json, "zhTW", record.zhTW);
  Member(json, "enUS", record.enUS);
}

}  // namespace

template <class T>
std::optional<T> ParseRecord(std::string_view text) {
  if (text.size() > HttpRecordLimits::kMaxBytes) return std::nullopt;
  // Refuses nesting beyond the bound while reading, before it can deepen the reader's recursion.
  bool tooDeep = false;
  const Json::parser_callback_t bound = [&tooDeep](int depth, Json::parse_event_t, Json&) {
    if (depth > HttpRecordLimits::kMaxDepth) tooDeep = true;
    return !tooDeep;
  };
  Json json = Json::parse(text.begin(), text.end(), bound, /*allow_exceptions=*/false);
  if (tooDeep || !json.is_object()) return std::nullopt;
  T record;
  Read(json, record);
  return record;
}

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

}  // namespace game

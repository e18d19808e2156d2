// The account centre's JSON replies as records. A reply is read by member name: a member the record has
// takes its value when the JSON value has the member's type (a whole number in range for int and long, a
// string for text, true or false for bool, an object for a record, an array for a list, whose elements of
// another type are skipped); any other member keeps its default (0, "", none, empty), and members the record
// does not have are ignored.
//
//   ParseRecord<retGetServer>(text)   the record, or none when the text is not one JSON object within the
//                                     bounds below
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// one game server
struct retServerInfo {
  std::int32_t sn = 0;
  std::int32_t tier = 0;
  std::int32_t server_id = 0;
  std::int32_t platform = 0;
  std::string name;
  std::int32_t open_date = 0;
  std::string localIP;
  std::int32_t localPort = 0;
  std::string connIP;
  std::int32_t connPort = 0;
  std::int32_t conn_encrypt = 0;
  std::int32_t db_id = 0;
  std::int32_t display_date = 0;
  std::int32_t is_open = 0;
  std::int32_t level = 0;
  std::int32_t type = 0;
  std::int32_t status = 0;
  std::string status_remark;
  std::int32_t online_count = 0;
  std::int32_t role_count = 0;
  std::int32_t max_role_count = 0;
  std::int32_t max_online_count = 0;
};

// one role of an account; role ids are 64-bit
struct retRoleInfo {
  std::int64_t gm_account_role_id = 0;
  std::int32_t gm_account_id = 0;
  std::string name;
  std::int32_t type = 0;
  std::int32_t fight_val = 0;
  std::int32_t level = 0;
  std::int32_t sex = 0;
  std::int32_t blacklist_status = 0;
  std::int32_t blacklist_date = 0;
  std::int32_t server_id = 0;
  std::string server_name;
  std::string remark;
  std::int32_t server_level = 0;
  std::int32_t server_type = 0;
  std::int32_t update_status = 0;
  std::int32_t db_id = 0;
  std::int32_t player_sn = 0;
  std::int32_t hpMax = 0;
  std::int32_t atk = 0;
  std::int32_t def = 0;
  std::int32_t cur_stage = 0;
  std::int32_t max_stage = 0;
  std::string tiers;
  std::string server_ids;
  std::int32_t is_matching = 0;
  std::int32_t bro_account_id = 0;
  std::int64_t bro_role_id = 0;
  std::int32_t bro_db_id = 0;
  std::int32_t bro_player_sn = 0;
  std::string bro_name;
  std::string purchased_products;
  std::int32_t home_lv = 0;
  std::int32_t honour_promote = 0;
  std::int32_t honour_lv = 0;
  std::int32_t icon = 0;
  std::int32_t icon_frame = 0;
  std::int64_t icon_frame_time = 0;
  std::int32_t headSn = 0;
  std::int32_t hairSn = 0;
  std::int32_t capSn = 0;
  std::int32_t bodySn = 0;
  std::int32_t handSn = 0;
  std::int32_t legSn = 0;
  std::int32_t footSn = 0;
  std::int32_t skinSn = 0;
  std::int32_t area = 0;
  std::string areaName;
};

// a partner-matching entry
struct retMatchInfo {
  std::int64_t role_id = 0;
  std::int32_t account_id = 0;
  std::int32_t server_id = 0;
  std::int32_t db_id = 0;
  std::int32_t fight_val = 0;
  std::int32_t sex = 0;
  std::int32_t level = 0;
  std::int32_t stage = 0;
  std::int32_t activity = 0;
  std::int32_t match_time = 0;
  std::int32_t match_count = 0;
  std::int32_t is_sex_first = 0;
  std::int32_t is_matching = 0;
  std::string name;
  std::int32_t match_lv = 0;
  std::int32_t match_combat = 0;
  std::int32_t match_stage = 0;
  std::int32_t match_activity = 0;
  std::int32_t area_id = 0;
};

// reply of "role"
struct retGetServer {
  std::int32_t retcode = 0;
  std::string desc;
  std::string updateURL;
  std::optional<retServerInfo> server;
  std::optional<retRoleInfo> role;
  std::optional<retMatchInfo> matchInfo;
};

// reply of "server" (sign-in)
struct retGetAccount {
  std::int32_t isNew = 0;
  std::int32_t retcode = 0;
  std::int32_t aid = 0;
  std::int32_t channel = 0;
  std::int32_t account_type = 0;
  std::int32_t blacklist_type = 0;
  std::int64_t birthdayTime = 0;
  std::int32_t monthRecharge = 0;
  std::int32_t lastRechargeTime = 0;
  std::vector<retRoleInfo> roleList;
  std::string notice;
  std::string desc;
};

// reply of "server/checkVersion"
struct retCheckVersion {
  std::int32_t retcode = 0;
  std::string desc;
  std::string update;
  std::string updateURL;
  std::string resURL;
  std::string resDesc;
  std::int32_t resVer = 0;
  std::int32_t isFource = 0;
  std::int32_t isTest = 0;
};

// reply of "role/create"
struct retCreateRole {
  std::int32_t retcode = 0;
  std::string desc;
  std::optional<retRoleInfo> role;
};

// reply of "server/getAllLocalServer"
struct retGetLocalServer {
  std::int32_t retcode = 0;
  std::vector<retServerInfo> servers;
};

// one area
struct retAread {
  std::int32_t areaId = 0;
  std::string name;
  std::int32_t openTime = 0;
  std::int32_t isOpen = 0;
  std::int32_t roleCount = 0;
};

// reply of "Area/getAllArea"
struct retGetArea {
  std::int32_t retcode = 0;
  std::vector<retAread> areas;
};

// reply of a team screen's matching request
struct retMatch {
  std::int32_t retcode = 0;
  std::optional<retMatchInfo> matchInfo;
};

// reply of "Team/createTeam"
struct retCreateTeam {
  std::int32_t retcode = 0;
  std::string desc;
  std::string errRids;
};

// one friend or request
struct retFriend {
  std::int64_t gm_account_role_friends_id = 0;
  std::int64_t gm_account_role_id = 0;
  std::int64_t gm_account_id = 0;
  std::int64_t friend_account_id = 0;
  std::int64_t friend_role_id = 0;
  std::int32_t friend_player_sn = 0;
  std::string friend_name;
  std::string remark_name;
  std::int64_t request_time = 0;
  std::int32_t request_type = 0;
  std::string request_content;
  std::string union_name;
  std::int32_t cur_stage = 0;
  std::int32_t max_stage = 0;
  std::int32_t request_id = 0;
  std::int32_t is_online = 0;
  std::int32_t is_bro = 0;
  std::int32_t is_CP = 0;
  std::int32_t fight_val = 0;
  std::int32_t level = 0;
  std::int32_t honour_promote = 0;
  std::int32_t honour_lv = 0;
  std::int32_t icon = 0;
  std::int32_t icon_frame = 0;
  std::int64_t icon_frame_time = 0;
  std::int32_t cp_is_online = 0;
  std::int32_t cp_cur_stage = 0;
  std::int32_t cp_max_stage = 0;
  std::int32_t cp_honour_promote = 0;
  std::int32_t cp_honour_lv = 0;
  std::int32_t cp_level = 0;
  std::int64_t cp_account_id = 0;
  std::int64_t cp_role_id = 0;
  std::string cp_name;
  std::string cp_union_name;
  std::int32_t cp_fight_val = 0;
  std::int32_t cp_icon = 0;
  std::int32_t cp_icon_frame = 0;
  std::int64_t cp_icon_frame_time = 0;
};

// reply of "Friend"
struct retGetFriend {
  std::int32_t retcode = 0;
  std::string desc;
  std::vector<retFriend> friends;
};

// one private chat line
struct retFriendChat {
  std::int64_t gm_account_role_friends_chat_id = 0;
  std::int64_t gm_account_role_id = 0;
  std::int64_t gm_account_id = 0;
  std::int64_t friend_account_id = 0;
  std::int64_t friend_role_id = 0;
  std::int64_t sender_id = 0;
  std::int64_t send_time = 0;
  std::string content;
  std::int32_t chat_type = 0;
  std::int32_t is_sys = 0;
  bool is_unRead = false;
};

// reply of "Friend/getChats"
struct retGetFriendChats {
  std::int32_t retcode = 0;
  std::string desc;
  std::vector<retFriendChat> chats;
};

// reply of "Role/getRoleInfo"
struct getRoleInfoRet {
  std::int32_t retcode = 0;
  std::string desc;
  std::optional<retRoleInfo> role;
  std::optional<retRoleInfo> broInfo;
};

// another player's attributes
struct httpRoleAttrs {
  std::string UUID;
  std::int32_t HumanId = 0;
  std::string Name;
  std::int32_t Type = 0;
  std::string Base;
  std::string Level;
  std::string ItemEquip;
  std::string HonourPromotePropJSON;
  std::string GMProp;
  std::string HomeFurniturePropJSON;
  std::string CardStarPropJSON;
  std::string Fashion;
  std::string SuitPropJSON;
};

// one source's bonus inside httpRoleAttrs: each group text is itself this JSON object
struct httpRolePropGroup {
  std::int32_t HpMax = 0;
  std::int32_t Atk = 0;
  std::int32_t Def = 0;
};

// reply of "Role/getRoleAttrs"
struct getRoleAttrs {
  std::int32_t retcode = 0;
  std::string desc;
  std::optional<httpRoleAttrs> attrs;
};

// one line of the game masters' chat (read by no screen yet)
struct retGmChatitem {
  std::int32_t is_gm = 0;
  std::int64_t gm_chat_id = 0;
  std::int64_t account_id = 0;
  std::int64_t role_id = 0;
  std::string content;
  std::int32_t is_read = 0;
  std::int64_t time = 0;
};

// the game masters' chat (read by no screen yet)
struct retGmChat {
  std::vector<retGmChatitem> retGms;
};

// a text in three languages, sent as JSON inside a reply's desc
struct LangueDesc {
  std::string zhCN;
  std::string zhTW;
  std::string enUS;
};

// one notice
struct HttpNoticeItem {
  std::string title;
  std::string content;
};

// the notice wall's content
struct HttpNotice {
  std::vector<HttpNoticeItem> zhCN;
  std::vector<HttpNoticeItem> zhTW;
  std::vector<HttpNoticeItem> enUS;
};

struct HttpRecordLimits {
  static constexpr std::size_t kMaxBytes = 1u << 20;
  static constexpr int kMaxDepth = 16;  // objects and arrays inside one another
};

// Defined for the records above.
template <class T>
std::optional<T> ParseRecord(std::string_view text);

}  // namespace game

/*
 * Turns the account centre's friend list and the game server's pushes into three local lists and
 * the events that announce changes. RefreshData posts a request, and its reply goes through
 * InitData, which rebuilds the lists from nothing; an online or offline push edits one record in
 * place, while pushes about requests and relations announce the news and ask for a reload.
 * m_newNotifyFriendId carries an applicant's id from the push to the reload that holds the
 * request's words. Pointers from Find reach into the lists and last only until the next rebuild or
 * Reset.
 */
#include "game/social/friends/friend_module.h"

#include <algorithm>
#include <string>

#include "game/config/conf_stage.h"
#include "game/config/loc_text.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/core/bounded_json.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/social/chat/centre_call.h"
#include "game/social/chat/chat_module.h"
#include "game/ui/panels/ui_services.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

using pb::EFriend;

constexpr std::int32_t kErrorData = 5213;
// Stages of this type are no place of their own: friends stand on the next one.
constexpr std::int32_t kSkippedStageType = 101;

std::int64_t OwnRoleId() { return GameCenterModule::Instance().roleInfo().gm_account_role_id; }

// Each listed record's request_id whole, in the order the records are read (elements that are no object
// skipped); 0 where it is missing or no whole number.
std::vector<std::int64_t> RequesterIds(const std::string& reply) {
  std::vector<std::int64_t> ids;
  const nlohmann::json json = ParseBoundedJson(reply);
  if (!json.is_object()) return ids;
  const auto list = json.find("friends");
  if (list == json.end() || !list->is_array()) return ids;
  for (const nlohmann::json& record : *list) {
    // Skipping these keeps the positions in step with the parsed records, since InitData pairs the
    // two lists by index.
    if (!record.is_object()) continue;
    const auto id = record.find("request_id");
    // nlohmann::json counts unsigned numbers as integers too, so the first case is narrowed to
    // signed ones and the second takes unsigned ones below 2^63. The value 4000000001 passes
    // whole, while 2^63 or a quoted number gives 0.
    ids.push_back(id != record.end() && id->is_number_integer() && !id->is_number_unsigned()
                      ? id->get<std::int64_t>()
                  : id != record.end() && id->is_number_unsigned() && id->get<std::uint64_t>() < (1ull << 63)
                      ? static_cast<std::int64_t>(id->get<std::uint64_t>())
                      : 0);
  }
  return ids;
}

// The text a friend push announces, and the list its request would stand in; none: no announcement.
struct PushKind {
  EFriend type;
  const char* text;
  FriendItemType list;
};
// A kind that is neither here nor handled earlier in OnSCFriendStatus causes no reload, just the
// closing Friend_InfoChange. FriendApply has an empty text; the applicant's own words come with
// the reload.
constexpr PushKind kPushKinds[] = {
    {EFriend::FriendApply, "", FriendItemType::Request},
    {EFriend::FriendDel, "Code_FriendModule_1", FriendItemType::Friend},
    {EFriend::FriendAgree, "Code_FriendModule_2", FriendItemType::Request},
    {EFriend::FriendReject, "Code_FriendModule_3", FriendItemType::Request},
    {EFriend::FriendCancel, "Code_FriendModule_4", FriendItemType::Notify},
    {EFriend::FriendApplyBro, "Code_FriendModule_5", FriendItemType::Request},
    {EFriend::FriendCancelBro, "Code_FriendModule_6", FriendItemType::Request},
    {EFriend::FriendAgreeBro, "Code_FriendModule_7", FriendItemType::Request},
    {EFriend::FriendRejectBro, "Code_FriendModule_8", FriendItemType::Request}};

}  // namespace

void FriendModule::RegMsgAndEvents() {
  BaseModule::RegMsgAndEvents();
  EHandler().RegMsg(pb::MsgDef::SCFriendStatus,
                    On<pb::SCFriendStatus>(this, [this](const auto& msg) { OnSCFriendStatus(*msg); }));
}

void FriendModule::Reset() {
  BaseModule::Reset();
  m_DictFriends.clear();
  m_newNotifyFriendId = 0;
}

void FriendModule::ResetSingleton() {
  BaseModule::ResetSingleton();
  Reset();
}

void FriendModule::RefreshData() {
  PostToCentre("Friend", {}, {"UI_FriendModule_1", {}, "UI_FriendModule_2", ""},
               [](const std::string& reply) {
                 // A reply that does not parse leaves the present lists untouched.
                 if (const std::optional<retGetFriend> friends = ParseRecord<retGetFriend>(reply))
                   Instance().InitData(friends->friends, RequesterIds(reply));
               });
}

void FriendModule::InitData(const std::vector<retFriend>& friends,
                            const std::vector<std::int64_t>& requesters) {
  m_DictFriends.clear();
  const std::int64_t ownId = OwnRoleId();
  for (std::size_t i = 0; i < friends.size(); ++i) {
    const retFriend& record = friends[i];
    const std::int64_t requester = i < requesters.size() ? requesters[i] : record.request_id;
    if (record.request_type == 0) {
      m_DictFriends[FriendItemType::Friend].push_back(record);
      // Plain friends leave the loop here, so their unread lines are kept; ClearFriendUnRead below
      // is reached by requests alone.
      continue;
    }
    if (record.request_type != 1 && record.request_type != 2) continue;
    // The requester tells the direction: a request the player made goes to Request, one made to
    // the player goes to Notify.
    if (requester == ownId) {
      m_DictFriends[FriendItemType::Request].push_back(record);
    } else {
      m_DictFriends[FriendItemType::Notify].push_back(record);
      // The remembered id outlasts reloads that lack the applicant's record and is zeroed once
      // announced, so a later reload with the same request stays silent.
      if (m_newNotifyFriendId > 0 && m_newNotifyFriendId == record.friend_role_id) {
        // The applicant's own words go to a rich-text bubble: shown as written.
        Messenger::Broadcast(GameEvent::Chat_ShowInfo, record.friend_name,
                             Ui::EscapeRichText(record.request_content));
        m_newNotifyFriendId = 0;
      }
    }
    ChatModule::Instance().ClearFriendUnRead(record.friend_role_id);
    // Partner requests are between friends.
    if (record.request_type == 2) m_DictFriends[FriendItemType::Friend].push_back(record);
  }
  Messenger::Broadcast(GameEvent::Friend_InfoChange);
}

std::vector<retFriend> FriendModule::GetFriends(FriendItemType type) const {
  const auto found = m_DictFriends.find(type);
  return found == m_DictFriends.end() ? std::vector<retFriend>{} : found->second;
}

std::optional<retFriend> FriendModule::getFriend(FriendItemType type, std::int64_t friendId) const {
  const auto found = m_DictFriends.find(type);
  if (found == m_DictFriends.end()) return std::nullopt;
  for (const retFriend& record : found->second) {
    if (record.friend_role_id == friendId) return record;
  }
  return std::nullopt;
}

retFriend* FriendModule::Find(FriendItemType type, std::int64_t friendId) {
  const auto found = m_DictFriends.find(type);
  if (found == m_DictFriends.end()) return nullptr;
  for (retFriend& record : found->second) {
    if (record.friend_role_id == friendId) return &record;
  }
  return nullptr;
}

std::int32_t FriendModule::GetTeamStage(const retFriend& record) {
  // A cp_max_stage of 0 sets no limit: 15 with 12 gives 12, 15 with 0 stays 15.
  return record.cp_max_stage > 0 ? std::min(record.max_stage, record.cp_max_stage) : record.max_stage;
}

std::map<std::int32_t, std::vector<retFriend>> FriendModule::GetFriends4Stage(
    bool includeSelf, const std::optional<std::vector<retFriend>>& extFriends) const {
  std::map<std::int32_t, std::vector<retFriend>> byStage;
  const std::vector<retFriend> records = extFriends ? *extFriends : GetFriends(FriendItemType::Friend);
  const std::int64_t ownId = PlayerModule::Instance().HumanId();
  for (const retFriend& record : records) {
    // Matches the player on either side of the pair, so a friend whose partner is the player is
    // left out as well.
    if (!includeSelf && (record.friend_role_id == ownId || record.cp_role_id == ownId)) continue;
    // Without the player, friends stand one past the pair's own stage: 10 gives 11, and if 11 is
    // of the skipped type and 12 is not, they land on 12. A stage without a row ends the walk.
    std::int32_t stage = GetTeamStage(record) + (includeSelf ? 0 : 1);
    // Bounded by the table: each step needs a row of its own.
    for (auto row = ConfStage::Get(stage); row && row->type() == kSkippedStageType;
         row = ConfStage::Get(stage))
      ++stage;
    std::vector<retFriend>& placed = byStage[stage];
    // Both partners may be in the friend list, each naming the other. The first one placed on this
    // stage stands for the pair, so the order of the records decides who is kept.
    const bool samePair = std::any_of(placed.begin(), placed.end(), [&record](const retFriend& held) {
      return held.cp_role_id == record.friend_role_id || held.friend_role_id == record.friend_role_id ||
             held.friend_role_id == record.cp_role_id;
    });
    if (!samePair) placed.push_back(record);
  }
  return byStage;
}

void FriendModule::ProcessBro(const retFriend& request, EFriend type) {
  // Unread lines are cleared at once, whatever the centre answers; the lists change only through
  // the reload after a success.
  ChatModule::Instance().ClearFriendUnRead(request.friend_role_id);
  PostToCentre("Friend/processBro",
               {{"friendAid", std::int64_t{request.friend_account_id}},
                {"friendRid", request.friend_role_id},
                {"type", std::int64_t{static_cast<std::int32_t>(type)}}},
               {"UI_ChatBox_36", {{kErrorData, "UI_ChatBox_38"}}, "UI_ChatBox_39", "UI_ChatBox_37"},
               [](const std::string&) { Instance().RefreshData(); });
}

void FriendModule::OnSCFriendStatus(const pb::SCFriendStatus& status) {
  const EFriend type = status.eFriendType();
  const std::int64_t friendId = status.friendId();
  if (type == EFriend::FriendOnline || type == EFriend::FriendOffline) {
    // Someone outside the Friend list changes nothing here, yet the closing broadcast still goes
    // out.
    if (retFriend* record = Find(FriendItemType::Friend, friendId)) {
      record->is_online = type == EFriend::FriendOnline ? 1 : 0;
      Messenger::Broadcast(GameEvent::Friend_OnlineChange, *record);
    }
  } else if (type == EFriend::FriendChat) {
    ChatModule::Instance().RefreshFriendChat();
  } else {
    for (const PushKind& kind : kPushKinds) {
      if (kind.type != type) continue;
      // The kind's own list is tried first, then the friends; a stranger gets no announcement from
      // the push itself. person points into the lists, so it is used before RefreshData can lead
      // to a rebuild.
      const retFriend* person = Find(kind.list, friendId);
      if (!person) person = Find(FriendItemType::Friend, friendId);
      // Has to be set before the RefreshData below, whose reply is checked against it.
      if (type == EFriend::FriendApply) m_newNotifyFriendId = friendId;
      if (person) {
        const std::string text = *kind.text ? LocText::GetLocString(kind.text) : std::string();
        Messenger::Broadcast(GameEvent::Chat_ShowInfo, person->friend_name, text);
      }
      ChatModule::Instance().ClearFriendUnRead(friendId);
      RefreshData();
      break;
    }
  }
  Messenger::Broadcast(GameEvent::Friend_InfoChange);
}

}  // namespace game

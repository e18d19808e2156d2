/*
 * Holds the chat lines and unread counts of the signed-in role, and keeps part of them in the
 * preferences. Server lines enter through OnSCChat and friend lines through RefreshFriendChat and
 * OnFriendChats; both store the line, adjust the counts, save and broadcast events. LoadData
 * brings back the stored state and needs the role to be known, because the role id is part of each
 * key. A friend's unread lines are counted twice, once per friend and once in ChannelFriend's
 * total, so the two have to be changed together.
 */
#include "game/social/chat/chat_module.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <utility>

#include "engine/preferences.h"
#include "game/config/loc_text.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/core/game_const.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/messenger.h"
#include "game/shell/core/network_utils.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/text/common_utils.h"
#include "game/social/chat/centre_call.h"
#include "game/social/chat/chat_history.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/role_records.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

using pb::EChannel;

// The name ends up inside preference keys, so changing one cuts the channel off from what was
// stored under the old name.
struct ChannelName {
  EChannel channel;
  std::string_view name;
};

// Every channel in the order of its values, with the member name the stored keys carry.
constexpr std::array<ChannelName, 10> kChannels = {{{EChannel::ChannelSystem, "ChannelSystem"},
                                                    {EChannel::ChannelPrivate, "ChannelPrivate"},
                                                    {EChannel::ChannelWorld, "ChannelWorld"},
                                                    {EChannel::ChannelTeam, "ChannelTeam"},
                                                    {EChannel::ChannelRecruit, "ChannelRecruit"},
                                                    {EChannel::ChannelCPBro, "ChannelCPBro"},
                                                    {EChannel::ChannelFriend, "ChannelFriend"},
                                                    {EChannel::ChannelTown, "ChannelTown"},
                                                    {EChannel::ChannelNewbie, "ChannelNewbie"},
                                                    {EChannel::ChannelUnion, "ChannelUnion"}}};

// A channel outside the table is named by its number, so it still gets a key of its own.
std::string ChannelNameOf(EChannel channel) {
  for (const ChannelName& entry : kChannels) {
    if (entry.channel == channel) return std::string(entry.name);
  }
  return std::to_string(static_cast<std::int32_t>(channel));
}

// Role 7 turns a key K into "K_7_", which keeps the data of several roles on one device apart.
std::string Prefixed(std::string_view key, std::int64_t roleId) {
  return std::string(key) + "_" + std::to_string(roleId) + "_";
}

const retRoleInfo& Role() { return GameCenterModule::Instance().roleInfo(); }
std::int64_t RoleId() { return Role().gm_account_role_id; }

// A line without a sender counts as someone else's, so it can raise the unread count.
bool IsOwnLine(const pb::DChat& line) {
  const auto& sender = line.dHumanBase();
  return sender && sender->humanId() == PlayerModule::Instance().HumanId();
}

bool IsOwnFriendLine(const FriendChatLine& line) { return line.sender_id == line.gm_account_role_id; }

}  // namespace

void ChatModule::RegMsgAndEvents() {
  BaseModule::RegMsgAndEvents();
  EHandler().RegMsg(pb::MsgDef::SCChat, On<pb::SCChat>(this, [this](const auto& msg) { OnSCChat(*msg); }));
}

// Clears only what is in memory. The preferences stay, so that LoadData can fill the module again.
void ChatModule::Reset() {
  BaseModule::Reset();
  m_dictAllMsg.clear();
  m_dictUnReadCount.clear();
  m_unReadOrder.clear();
  m_dictLastTime.clear();
  m_dictUnReadFriendChat.clear();
  m_lstAllSysMsg.clear();
  m_dictAllFriendMsg.clear();
  curChatItemData.reset();
}

void ChatModule::ResetSingleton() {
  BaseModule::ResetSingleton();
  Reset();
}

// Lines are stored and counted one by one, but each touched channel is broadcast and saved once,
// after the whole message is in. With a last time of 100, a line of time 90 is kept but neither
// counted nor saved as the last time; one of time 110 is counted, unless it is the player's own,
// and moves the last time to 110.
void ChatModule::OnSCChat(const pb::SCChat& data) {
  std::vector<EChannel> touched;
  for (const Line& line : data.chat()) {
    if (!line) continue;
    const EChannel type = line->type();
    Lines& lines = GetChatByType(type);
    // The whole channel is searched, so a repeat inside this message is dropped as well.
    const bool repeat = std::any_of(lines.begin(), lines.end(), [&line](const Line& held) {
      return held->time() == line->time() && held->uuid() == line->uuid();
    });
    if (repeat) continue;
    lines.push_back(line);
    const auto [lastTime, isFirst] = m_dictLastTime.try_emplace(type, line->time());
    // On the first line of a channel try_emplace has just stored that line's own time. Comparing
    // with it would find nothing newer, so 0 stands in and the line is counted.
    const std::int64_t last = isFirst ? 0 : lastTime->second;
    if (line->time() > last) {
      lastTime->second = line->time();
      if (!IsOwnLine(*line)) AddUnRead(type);
      SaveLastTime(type);
    }
    if (std::find(touched.begin(), touched.end(), type) == touched.end()) touched.push_back(type);
  }
  for (const EChannel type : touched) {
    Messenger::Broadcast(GameEvent::Chat_TypeChange, type);
    SaveData(type);
  }
  Messenger::Broadcast(GameEvent::Chat_InfoChange);
}

// Creates an empty entry for a channel not seen before and returns the live list, so changes by
// the caller change the store.
ChatModule::Lines& ChatModule::GetChatByType(EChannel type) { return m_dictAllMsg[type]; }

// An unknown friend gets a shared empty list and no entry is created, so asking does not add the
// friend to FriendIds or to the saved index.
const ChatModule::FriendLines& ChatModule::GetFriendChats(std::int64_t friendId) const {
  static const FriendLines kNone;
  const auto found = m_dictAllFriendMsg.find(friendId);
  return found == m_dictAllFriendMsg.end() ? kNone : found->second;
}

std::vector<std::int64_t> ChatModule::FriendIds() const {
  std::vector<std::int64_t> ids;
  for (const auto& [id, lines] : m_dictAllFriendMsg) ids.push_back(id);
  return ids;
}

std::optional<std::int64_t> ChatModule::LastTime(EChannel type) const {
  const auto found = m_dictLastTime.find(type);
  if (found == m_dictLastTime.end()) return std::nullopt;
  return found->second;
}

std::int32_t ChatModule::GetUnReadCount(EChannel type) const {
  const auto found = m_dictUnReadCount.find(type);
  return found == m_dictUnReadCount.end() ? 0 : found->second;
}

std::int32_t ChatModule::GetFriendUnRead(std::int64_t friendId) const {
  const auto found = m_dictUnReadFriendChat.find(friendId);
  return found == m_dictUnReadFriendChat.end() ? 0 : found->second;
}

// Channels come in the order in which they first had an unread line. A cleared channel keeps its
// place with a count of 0: after World, Union, clearing World and a new World line, World is still
// listed first.
std::vector<EChannel> ChatModule::UnReadTypes() const {
  std::vector<EChannel> types;
  for (const EChannel type : m_unReadOrder) {
    if (GetUnReadCount(type) > 0) types.push_back(type);
  }
  return types;
}

// The channel joins m_unReadOrder only when its count entry is created, so it is listed there
// once.
void ChatModule::AddUnRead(EChannel type) {
  const auto [count, isNew] = m_dictUnReadCount.try_emplace(type, 0);
  if (isNew) m_unReadOrder.push_back(type);
  ++count->second;
}

// Sets the count to zero instead of erasing it, since a fresh entry would put the channel into
// m_unReadOrder a second time. The counts per friend are not touched.
void ChatModule::ClearUnRead(EChannel type) {
  if (const auto found = m_dictUnReadCount.find(type); found != m_dictUnReadCount.end()) found->second = 0;
  Messenger::Broadcast(GameEvent::Chat_TypeUnReadClear, type);
}

// Raises the friend's count and the ChannelFriend total together; ClearFriendUnRead takes both
// back.
void ChatModule::AddFriendUnRead(std::int64_t friendId) {
  ++m_dictUnReadFriendChat[friendId];
  AddUnRead(EChannel::ChannelFriend);
  Messenger::Broadcast(GameEvent::Chat_FriendUnReadChange, friendId);
}

// The floor at zero matters because ClearUnRead can zero the channel's total while the friends'
// own counts remain: 0 minus 3 stays 0.
void ChatModule::SubUnRead(EChannel type, std::int32_t count) {
  if (const auto found = m_dictUnReadCount.find(type); found != m_dictUnReadCount.end())
    found->second = std::max(0, found->second - count);
  Messenger::Broadcast(GameEvent::Chat_TypeUnReadClear, EChannel::ChannelFriend);
}

// Takes only this friend's share from the total: with 3 unread from this friend and 5 in all, 2
// remain. The flags on the lines are lowered before the save, otherwise LoadFriendChat would count
// the same lines again at the next load.
void ChatModule::ClearFriendUnRead(std::int64_t friendId) {
  std::int32_t count = 0;
  if (const auto found = m_dictUnReadFriendChat.find(friendId); found != m_dictUnReadFriendChat.end())
    count = std::exchange(found->second, 0);
  SubUnRead(EChannel::ChannelFriend, count);
  Messenger::Broadcast(GameEvent::Chat_FriendUnReadChange, friendId);
  if (const auto found = m_dictAllFriendMsg.find(friendId); found != m_dictAllFriendMsg.end()) {
    for (FriendChatLine& line : found->second) line.is_unRead = false;
  }
  SaveFriendChats(friendId);
}

// Empties the lines but leaves the unread count and last time alone. The stored text has to be
// deleted here, because SaveData returns early on an empty channel and would leave the old lines
// in place.
void ChatModule::ClearMsg(EChannel type) {
  m_dictAllMsg[type] = {};
  // The partner's lines would come back with the next start, after the pair has ended.
  if (type == EChannel::ChannelCPBro) engine::Preferences::Instance().DeleteKey(ChannelKey(RoleId(), type));
  Messenger::Broadcast(GameEvent::Chat_TypeChange, type);
}

// System notices go to a list of their own, are stamped with the server time and are not saved.
void ChatModule::AddSysMsg(std::string msg) {
  auto line = std::make_shared<pb::DChat>();
  line->setContent(std::move(msg));
  line->setTime(TimeManager::Instance().ServerTime());
  line->setIsSystem(true);
  m_lstAllSysMsg.push_back(std::move(line));
  Messenger::Broadcast(GameEvent::Chat_NoticeUpdate);
}

std::string ChatModule::GetContent(const pb::DChat& dChat) {
  std::string content = dChat.content();
  // A player's own words are shown as written: no table reference may be smuggled into them.
  const bool playerWords = dChat.dHumanBase() && dChat.parameter().empty();
  if (!playerWords && content.find("&LocString") != std::string::npos) {
    // If the expansion fails, the content stays as it was and still goes through GetLocContent.
    if (engine::Result<std::string> expanded = CommonUtils::FormatConfParameter(content))
      content = expanded.value();
  }
  std::vector<std::string> parameters = dChat.parameter();
  return CommonUtils::GetLocContent(content, parameters);
}

// Takes a difference in milliseconds and rounds down to whole units. 119,999 gives the first text,
// as does a negative difference; 150,000 gives 2 with the minute text, 7,199,999 gives 1 with the
// hour text and 90,000,000 gives 1 with the day text.
std::string ChatModule::ShowTime(std::int64_t diffTime) {
  constexpr std::int64_t kMinute = 60'000;
  constexpr std::int64_t kHour = 3'600'000;
  constexpr std::int64_t kDay = 86'400'000;
  if (diffTime < 2 * kMinute) return LocText::GetLocString("Code_Chat_1");
  if (diffTime < kHour) return std::to_string(diffTime / kMinute) + LocText::GetLocString("Code_Chat_2");
  if (diffTime < kDay) return std::to_string(diffTime / kHour) + LocText::GetLocString("Code_Chat_3");
  return std::to_string(diffTime / kDay) + LocText::GetLocString("Code_Chat_4");
}

void ChatModule::RefreshFriendChat() {
  PostToCentre("Friend/getChats", {}, {"UI_ChatModule_1", {}, "UI_ChatModule_2", ""},
               [](const std::string& reply) { Instance().OnFriendChats(reply); });
}

// An unreadable reply ends here, before clearChats, so nothing is cleared at the centre for lines
// that were not taken over. Otherwise each line is stored and saved first and the clearing is
// posted last.
void ChatModule::OnFriendChats(const std::string& reply) {
  std::optional<FriendLines> chats = chat_history::ReadFriendChatsReply(reply);
  if (!chats) return;
  for (FriendChatLine& chat : *chats) {
    chat.is_unRead = true;
    // The id and the ownership are read before the line is moved into AddFriendChat, as the
    // moved-from line should not be relied on.
    const std::int64_t friendId = chat.friend_role_id;
    const bool own = IsOwnFriendLine(chat);
    AddFriendChat(std::move(chat), true);
    if (!own) AddFriendUnRead(friendId);
    Messenger::Broadcast(GameEvent::Chat_FriendChange, friendId);
  }
  Messenger::Broadcast(GameEvent::Chat_InfoChange);
  clearChats();
}

// Appends without looking for repeats. With saveData false, only the memory changes.
void ChatModule::AddFriendChat(FriendChatLine chat, bool saveData) {
  const std::int64_t friendId = chat.friend_role_id;
  m_dictAllFriendMsg[friendId].push_back(std::move(chat));
  if (saveData) SaveFriendChats(friendId);
}

// Rewrites the friend's whole conversation and then the index of all friends held. The index is
// needed because LoadFriendChat finds conversations only through it.
void ChatModule::SaveFriendChats(std::int64_t friendId) {
  const auto found = m_dictAllFriendMsg.find(friendId);
  if (found == m_dictAllFriendMsg.end()) return;
  engine::Preferences& preferences = engine::Preferences::Instance();
  preferences.SetString(FriendChatKey(RoleId(), friendId), chat_history::WriteFriendLines(found->second));
  preferences.SetString(FriendIndexKey(RoleId()), chat_history::WriteIds(FriendIds()));
}

// Posts directly instead of through PostToCentre, so no wait indicator or tip appears, and the
// reply is ignored.
void ChatModule::clearChats() {
  const retRoleInfo& role = Role();
  NetWorkUtils::postUrl(PlatformModel::Instance().CenterURL() + "Friend/clearChats", {"aid", "rid"},
                        {std::int64_t{role.gm_account_id}, role.gm_account_role_id},
                        [](const std::string&) {});
}

// Each channel's last time is overwritten, while its lines are replaced only when stored text
// exists and can be read.
void ChatModule::LoadData() {
  const engine::Preferences& preferences = engine::Preferences::Instance();
  const std::int64_t roleId = RoleId();
  for (const ChannelName& entry : kChannels) {
    const std::string last = preferences.GetString(LastTimeKey(roleId, entry.channel), "0");
    std::int64_t time = 0;
    const auto [end, error] = std::from_chars(last.data(), last.data() + last.size(), time);
    // The whole text must be a number: "120" gives 120, but "120x", an empty text or an overflow
    // gives 0.
    m_dictLastTime[entry.channel] = error == std::errc() && end == last.data() + last.size() ? time : 0;
    const std::string stored = preferences.GetString(ChannelKey(roleId, entry.channel));
    if (stored.empty()) continue;
    if (std::optional<Lines> lines = chat_history::ReadLines(stored))
      m_dictAllMsg[entry.channel] = std::move(*lines);
  }
  LoadFriendChat();
}

// Unread counts are not stored; they are rebuilt from the is_unRead flags of the friend's lines
// and added to the counts already held, so the load expects those to start from zero.
void ChatModule::LoadFriendChat() {
  const engine::Preferences& preferences = engine::Preferences::Instance();
  const std::int64_t roleId = RoleId();
  const std::string index = preferences.GetString(FriendIndexKey(roleId));
  if (index.empty()) return;
  const std::optional<std::vector<std::int64_t>> ids = chat_history::ReadIds(index);
  if (!ids) return;
  for (const std::int64_t id : *ids) {
    const std::string stored = preferences.GetString(FriendChatKey(roleId, id));
    if (stored.empty()) continue;
    std::optional<FriendLines> lines = chat_history::ReadFriendLines(stored);
    if (!lines) {
      GameLog::Dev().Error("读取好友聊天记录失败");
      GameLog::Dev().Error("the stored conversation of {0} is not a JSON array of lines", id);
      // One unreadable conversation is logged and skipped, and the other friends still load.
      continue;
    }
    m_dictAllFriendMsg[id] = std::move(*lines);
    for (const FriendChatLine& line : m_dictAllFriendMsg[id]) {
      if (line.is_unRead && !IsOwnFriendLine(line)) AddFriendUnRead(line.friend_role_id);
    }
  }
}

void ChatModule::SaveLastTime(EChannel type) {
  engine::Preferences::Instance().SetString(LastTimeKey(RoleId(), type),
                                            std::to_string(LastTime(type).value_or(0)));
}

// Only the ChannelCPBro lines are written here, without the system lines. If just system lines are
// held, an empty array replaces the stored text.
void ChatModule::SaveData(EChannel type) {
  if (type != EChannel::ChannelCPBro) return;
  const Lines& lines = GetChatByType(type);
  if (lines.empty()) return;
  Lines kept;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(kept),
               [](const Line& line) { return !line->isSystem(); });
  engine::Preferences::Instance().SetString(ChannelKey(RoleId(), type), chat_history::WriteLines(kept));
}

std::string ChatModule::LastTimeKey(std::int64_t roleId, EChannel type) {
  return Prefixed(PlayerDataConst::ChatLastTime, roleId) + ChannelNameOf(type);
}

std::string ChatModule::ChannelKey(std::int64_t roleId, EChannel type) {
  return Prefixed(PlayerDataConst::ChatData, roleId) + ChannelNameOf(type);
}

// For role 7 and friend 42 the key is the ChatData constant followed by "_7_ChannelFriend_42", so
// each conversation has its own entry.
std::string ChatModule::FriendChatKey(std::int64_t roleId, std::int64_t friendId) {
  return ChannelKey(roleId, EChannel::ChannelFriend) + "_" + std::to_string(friendId);
}

// One key per role, ending in the role id without the trailing underscore that Prefixed adds.
std::string ChatModule::FriendIndexKey(std::int64_t roleId) {
  return std::string(PlayerDataConst::FriendChatData) + "_" + std::to_string(roleId);
}

}  // namespace game

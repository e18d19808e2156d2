// The chat store: every line the client knows of, by channel, the friend conversations from the account
// centre and the local system lines; unread counts per channel and per friend; the newest time per channel;
// the partner channel and the friend conversations kept in the device preferences.
//
//   SCChat (1502)          each line appended to its channel unless the channel holds one of equal time and
//                          uuid (so also a repeat inside the message); a line newer than the channel's last
//                          time raises it, counts unread unless it is the player's own, and stores the time;
//                          then per touched channel Chat_TypeChange and the partner history stored, once
//                          Chat_InfoChange
//   "Friend/getChats"      (RefreshFriendChat) each line unread into its conversation, stored, counted
//                          unless the player's own; Chat_FriendChange per line, Chat_InfoChange, then
//                          "Friend/clearChats" acknowledges them. "ERROR": tip UI_ChatModule_1; a refusal
//                          (or no JSON): tip UI_ChatModule_2 with the code; nothing changes
//   LoadData()             the stored last times, the partner channel and the friend conversations
//   ClearMsg(channel)      the channel empty (the partner channel's stored copy too); Chat_TypeChange
//   AddSysMsg(text)        a system line; Chat_NoticeUpdate
//   unread counts          Chat_TypeUnReadClear (ClearUnRead, SubUnRead), Chat_FriendUnReadChange
//
// Event arguments: channels as pb::EChannel, friend role ids as std::int64_t. Reset (relogin) empties the
// memory; the stored history stays. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/singleton.h"
#include "game/shell/core/base_module.h"
#include "game/social/chat/chat_history.h"
#include "protocol/social/chat.msg.h"

namespace game {

// The channel the chat window shows: its channel, and for the friend channel the friend's role id.
struct ShownChannel {
  pb::EChannel type = pb::EChannel::ChannelSystem;
  std::int64_t humanId = 0;
};

class ChatModule final : public BaseModule {
 public:
  using Line = std::shared_ptr<pb::DChat>;
  using Lines = std::vector<Line>;
  using FriendLines = std::vector<FriendChatLine>;

  static constexpr std::string_view kName = "ChatModule";
  static ChatModule& Instance() { return engine::Singleton<ChatModule>::Instance(); }
  std::string_view Name() const override { return kName; }

  void RegMsgAndEvents() override;
  void Reset() override;
  void ResetSingleton();

  void OnSCChat(const pb::SCChat& data);

  // The channel's lines; a missing list is made and kept.
  Lines& GetChatByType(pb::EChannel type);
  const Lines& AllSysMsg() const { return m_lstAllSysMsg; }
  // The friend's conversation; empty (and nothing kept) for a friend without one.
  const FriendLines& GetFriendChats(std::int64_t friendId) const;
  // The friends that have a conversation, in id order.
  std::vector<std::int64_t> FriendIds() const;
  std::optional<std::int64_t> LastTime(pb::EChannel type) const;

  std::int32_t GetUnReadCount(pb::EChannel type) const;
  std::int32_t GetFriendUnRead(std::int64_t friendId) const;
  // Channels with unread lines, in the order they first got a count since the last reset.
  std::vector<pb::EChannel> UnReadTypes() const;
  void AddUnRead(pb::EChannel type);
  void ClearUnRead(pb::EChannel type);
  void AddFriendUnRead(std::int64_t friendId);
  void SubUnRead(pb::EChannel type, std::int32_t count);
  void ClearFriendUnRead(std::int64_t friendId);

  void ClearMsg(pb::EChannel type);
  void AddSysMsg(std::string msg);
  // The text a line shows: table references and parameters expanded, except in a player's own words.
  static std::string GetContent(const pb::DChat& dChat);
  // An elapsed time in ms as the lists word it ("just now", "5 min ago" ...).
  static std::string ShowTime(std::int64_t diffTime);

  void RefreshFriendChat();
  void AddFriendChat(FriendChatLine chat, bool saveData);
  void SaveFriendChats(std::int64_t friendId);
  void clearChats();
  void LoadData();
  void LoadFriendChat();
  void SaveLastTime(pb::EChannel type);
  void SaveData(pb::EChannel type);

  // What the chat window shows now; none on its channel list, its friend manager, or while it is closed.
  std::optional<ShownChannel> curChatItemData;

  // The device preference keys of the logged-in role's history.
  static std::string LastTimeKey(std::int64_t roleId, pb::EChannel type);
  static std::string ChannelKey(std::int64_t roleId, pb::EChannel type);
  static std::string FriendChatKey(std::int64_t roleId, std::int64_t friendId);
  static std::string FriendIndexKey(std::int64_t roleId);

 private:
  void OnFriendChats(const std::string& reply);

  std::map<pb::EChannel, Lines> m_dictAllMsg;
  std::map<pb::EChannel, std::int32_t> m_dictUnReadCount;
  std::vector<pb::EChannel> m_unReadOrder;
  std::map<pb::EChannel, std::int64_t> m_dictLastTime;
  std::map<std::int64_t, std::int32_t> m_dictUnReadFriendChat;
  Lines m_lstAllSysMsg;
  std::map<std::int64_t, FriendLines> m_dictAllFriendMsg;
};

}  // namespace game

// The chat history as the device preferences keep it: a channel's lines (DChat) and a friend conversation
// (FriendChatLine) as JSON arrays of objects keyed by member name, and the index of friend ids as a JSON
// array of numbers. Reading is bounded (HttpRecordLimits) and refuses anything but an array; inside it an
// element that is no object, or a member of another type, is skipped, so a damaged entry loses only itself.
//
//   WriteLines(lines) -> text        ReadLines(text)       -> lines, or none
//   WriteFriendLines(lines) -> text  ReadFriendLines(text) -> lines, or none
//   WriteIds(ids) -> text            ReadIds(text)         -> ids, or none
//   ReadFriendChatsReply(text)       the lines of a "Friend/getChats" reply's "chats", or none
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/social/chat.msg.h"

namespace game {

// One friend chat line as the account centre sends it and the device keeps it, under the centre's member
// names. Role and account ids are 64-bit, as everywhere else.
struct FriendChatLine {
  std::int64_t gm_account_role_friends_chat_id = 0;
  std::int64_t gm_account_role_id = 0;  // the owner (the player)
  std::int64_t gm_account_id = 0;
  std::int64_t friend_account_id = 0;
  std::int64_t friend_role_id = 0;  // the conversation's key
  std::int64_t sender_id = 0;       // the owner's id on the player's own lines
  std::int64_t send_time = 0;       // seconds
  std::string content;
  std::int32_t chat_type = 0;
  std::int32_t is_sys = 0;
  bool is_unRead = false;  // set by the client until the conversation is opened
};

}  // namespace game

namespace game::chat_history {

std::string WriteLines(const std::vector<std::shared_ptr<pb::DChat>>& lines);
std::optional<std::vector<std::shared_ptr<pb::DChat>>> ReadLines(std::string_view text);

std::string WriteFriendLines(const std::vector<FriendChatLine>& lines);
std::optional<std::vector<FriendChatLine>> ReadFriendLines(std::string_view text);
std::optional<std::vector<FriendChatLine>> ReadFriendChatsReply(std::string_view text);

std::string WriteIds(const std::vector<std::int64_t>& ids);
std::optional<std::vector<std::int64_t>> ReadIds(std::string_view text);

}  // namespace game::chat_history

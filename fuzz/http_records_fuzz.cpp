// Feeds one text to the account-centre reply readers (the result code every social call reads first, the
// sign-in, friend, chat, match and team records), the reply masking of the log, the language-split texts
// and the chat history as the device keeps it: each either refuses it or reads it within its bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/shell/core/http_records.h"
#include "game/shell/core/network_utils.h"
#include "game/shell/text/common_utils.h"
#include "game/social/chat/chat_history.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)game::ParseRecord<game::retGetServer>(text);
  if (auto account = game::ParseRecord<game::retGetAccount>(text)) {
    if (account->roleList.size() > text.size()) std::abort();
  }
  (void)game::ParseRecord<game::HttpNotice>(text);
  if (auto areas = game::ParseRecord<game::retGetArea>(text)) {
    if (areas->areas.size() > text.size()) std::abort();
  }
  (void)game::ParseRecord<game::getRoleInfoRet>(text);
  if (auto attrs = game::ParseRecord<game::getRoleAttrs>(text); attrs && attrs->attrs) {
    // The group texts inside the reply are JSON of their own.
    for (const std::string* group :
         {&attrs->attrs->Level, &attrs->attrs->HomeFurniturePropJSON, &attrs->attrs->CardStarPropJSON,
          &attrs->attrs->Fashion, &attrs->attrs->ItemEquip, &attrs->attrs->HonourPromotePropJSON})
      (void)game::ParseRecord<game::httpRolePropGroup>(*group);
  }
  (void)game::ParseRecord<game::httpRolePropGroup>(text);
  // Every chat, friend, match and team reply is tipped by its result code before anything else reads it.
  (void)game::CommonUtils::ParseJsonResult(text);
  if (auto friends = game::ParseRecord<game::retGetFriend>(text);
      friends && friends->friends.size() > text.size())
    std::abort();
  (void)game::ParseRecord<game::retFriend>(text);
  if (auto chats = game::ParseRecord<game::retGetFriendChats>(text);
      chats && chats->chats.size() > text.size())
    std::abort();
  (void)game::ParseRecord<game::retFriendChat>(text);
  (void)game::ParseRecord<game::retMatch>(text);
  (void)game::ParseRecord<game::retMatchInfo>(text);
  (void)game::ParseRecord<game::retCreateTeam>(text);
  if (auto chats = game::chat_history::ReadFriendChatsReply(text); chats && chats->size() > text.size())
    std::abort();
  if (auto lines = game::chat_history::ReadLines(text)) {
    // What is written back reads back as the same lines.
    const auto again = game::chat_history::ReadLines(game::chat_history::WriteLines(*lines));
    if (!again || again->size() != lines->size()) std::abort();
  }
  if (auto lines = game::chat_history::ReadFriendLines(text)) {
    const auto again = game::chat_history::ReadFriendLines(game::chat_history::WriteFriendLines(*lines));
    if (!again || again->size() != lines->size()) std::abort();
  }
  (void)game::chat_history::ReadIds(text);
  if (game::NetWorkUtils::MaskedReply(text).empty()) std::abort();
  (void)game::HttpLangue::GetDesc(text, "enUS");
  return 0;
}

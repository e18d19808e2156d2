// The chat history as the device preferences keep it: a channel's lines (DChat) and a friend conversation
// (retFriendChat) as JSON arrays of objects keyed by member name, and the index of friend ids as a JSON
// array of numbers. Reading is bounded (HttpRecordLimits) and refuses anything but an array; inside it an
// element that is no object, or a member of another type, is skipped, so a damaged entry loses only itself.
//
//   WriteLines(lines) -> text        ReadLines(text)       -> lines, or none
//   WriteFriendLines(lines) -> text  ReadFriendLines(text) -> lines, or none
//   WriteIds(ids) -> text            ReadIds(text)         -> ids, or none
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/shell/core/http_records.h"
#include "protocol/social/chat.msg.h"

namespace game::chat_history {

std::string WriteLines(const std::vector<std::shared_ptr<pb::DChat>>& lines);
std::optional<std::vector<std::shared_ptr<pb::DChat>>> ReadLines(std::string_view text);

std::string WriteFriendLines(const std::vector<retFriendChat>& lines);
std::optional<std::vector<retFriendChat>> ReadFriendLines(std::string_view text);

std::string WriteIds(const std::vector<std::int64_t>& ids);
std::optional<std::vector<std::int64_t>> ReadIds(std::string_view text);

}  // namespace game::chat_history

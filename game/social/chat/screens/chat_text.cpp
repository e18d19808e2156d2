#include "game/social/chat/screens/chat_text.h"

#include <algorithm>
#include <cctype>

#include "game/shell/text/common_utils.h"
#include "game/social/chat/chat_module.h"
#include "game/ui/panels/ui_services.h"

namespace game::chat_text {

namespace {

constexpr std::string_view kEmojiStart = "<size=80><sprite=";

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::int32_t CountOf(std::string_view text) { return CommonUtils::GetByteCount(text); }

std::string CutLastCharacter(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end - 1]))) --end;
  if (end > 0) --end;
  return std::string(text.substr(0, end));
}

std::string EmojiLine(std::string_view linkId) {
  return std::string(kEmojiStart) + std::string(linkId) + ">";
}

bool IsEmojiLine(std::string_view text) {
  if (!text.starts_with(kEmojiStart) || !text.ends_with(">")) return false;
  const std::string_view id = text.substr(kEmojiStart.size(), text.size() - kEmojiStart.size() - 1);
  return !id.empty() && id.size() <= 9 && std::all_of(id.begin(), id.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
}

std::string PlayerText(std::string_view text) {
  return IsEmojiLine(text) ? std::string(text) : Ui::EscapeRichText(text);
}

std::string Shown(const pb::DChat& line) {
  const bool playerWords = line.dHumanBase() && line.parameter().empty();
  return playerWords ? PlayerText(line.content()) : ChatModule::GetContent(line);
}

std::string Shown(const FriendChatLine& line) {
  return line.is_sys == 1 ? line.content : PlayerText(line.content);
}

}  // namespace game::chat_text

/*
 * Measures, cuts and displays chat lines. A stored line becomes display text through Shown, which
 * escapes the markup in a player's words unless they are exactly an emoji line; ShowText or
 * ShowBubbleText then spreads that text over a row's labels and picture. Both read the emoji id
 * back with EmojiId, so only the form EmojiLine builds, with an id the table knows, can turn into
 * a picture.
 */
#include "game/social/chat/screens/chat_text.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/ui/widgets.h"
#include "game/config/conf_chat_emoji.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/social/chat/chat_module.h"
#include "game/ui/panels/ui_services.h"

namespace game::chat_text {

namespace {

// EmojiLine writes this prefix and EmojiId requires it to the letter, so after a change here,
// lines stored in the old form are no longer recognised.
constexpr std::string_view kEmojiStart = "<size=80><sprite=";

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::int32_t CountOf(std::string_view text) { return CommonUtils::GetByteCount(text); }

// Steps back over UTF-8 continuation bytes, then drops the lead byte before them: for "a" followed
// by the bytes C3 A9, end goes from 3 to 2 to 1 and "a" remains. Empty text stays empty.
std::string CutLastCharacter(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end - 1]))) --end;
  if (end > 0) --end;
  return std::string(text.substr(0, end));
}

std::string EmojiLine(std::string_view linkId) {
  return std::string(kEmojiStart) + std::string(linkId) + ">";
}

bool IsEmojiLine(std::string_view text) { return EmojiId(text).has_value(); }

std::optional<std::int32_t> EmojiId(std::string_view text) {
  if (!text.starts_with(kEmojiStart) || !text.ends_with(">")) return std::nullopt;
  // The prefix does not end in ">", so a text that passes both checks is longer than the prefix
  // and this length cannot wrap below zero.
  const std::string_view id = text.substr(kEmojiStart.size(), text.size() - kEmojiStart.size() - 1);
  // At most nine digits, so that the id fits.
  const bool digits = !id.empty() && id.size() <= 9 && std::all_of(id.begin(), id.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
  if (!digits) return std::nullopt;
  std::int32_t value = 0;
  for (const char c : id) value = value * 10 + (c - '0');
  return value;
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

namespace {

// The emoji an emoji line stands for, when the line is one and the table knows it.
std::shared_ptr<const ConfChatEmoji> KnownEmoji(const std::string& shown) {
  const std::optional<std::int32_t> id = EmojiId(shown);
  return id ? ConfChatEmoji::Get(*id) : nullptr;
}

// Shows the emoji's picture when there is one and a place for it; tells whether it did.
bool ShowEmoji(const std::string& shown, engine::ui::Image* emoji) {
  const auto row = emoji ? KnownEmoji(shown) : nullptr;
  if (row) widgets::LoadSpriteAsync(emoji, row->emoRes());
  SetShown(emoji, row != nullptr);
  return row != nullptr;
}

}  // namespace

void ShowText(const std::string& shown, engine::ui::Text* plain, engine::ui::Text* sprite,
              engine::ui::Image* emoji) {
  const bool picture = ShowEmoji(shown, emoji);
  const bool withSprites = !picture && HasSprite(shown);
  SetShown(plain, !picture && !withSprites);
  SetShown(sprite, withSprites);
  // When the picture shows, the hidden plain label is emptied too, so no markup of the emoji line
  // stays in it.
  SetText(withSprites ? sprite : plain, picture ? std::string() : shown);
}

void ShowBubbleText(const std::string& shown, engine::ui::Text* text, engine::ui::Image* emoji) {
  const bool picture = ShowEmoji(shown, emoji);
  SetShown(text, !picture);
  SetText(text, picture ? std::string() : shown);
}

}  // namespace game::chat_text

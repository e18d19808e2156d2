// The chat's text rules, apart from the screens: how long a line counts, where typing is cut, the emoji line,
// and what a row shows of a line.
//
//   CountOf(text)        2 for each UTF-16 unit outside ASCII, 1 for every other (a character beyond
//                        the basic plane counts 4)
//   CutLastCharacter     drops the last whole character (never half of one)
//   EmojiLine(id)        "<size=80><sprite=" + id + ">"; EmojiId reads the id back from such a line
//   Shown(line)          a player's words (a line with a sender and no parameters, a friend line not from
//                        the system) with their markup shown as written, the emoji line alone kept; every
//                        other line as the chat store words it
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/social/chat/chat_history.h"
#include "protocol/social/chat.msg.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game::chat_text {

std::int32_t CountOf(std::string_view text);
std::string CutLastCharacter(std::string_view text);
std::string EmojiLine(std::string_view linkId);
bool IsEmojiLine(std::string_view text);
// The emoji's id when the text is an emoji line and nothing else.
std::optional<std::int32_t> EmojiId(std::string_view text);
// A player's text made safe for a rich-text label.
std::string PlayerText(std::string_view text);
std::string Shown(const pb::DChat& line);
std::string Shown(const FriendChatLine& line);
// Whether the text goes to the label that draws sprites.
inline bool HasSprite(std::string_view shown) { return shown.find("<sprite") != std::string_view::npos; }
// Shows a row's text: an emoji line of a known emoji as the emoji's picture, any other text with sprites in
// the sprite label, the rest in the plain one; only the one used shows.
void ShowText(const std::string& shown, engine::ui::Text* plain, engine::ui::Text* sprite,
              engine::ui::Image* emoji);
// Shows a bubble's text: an emoji line of a known emoji as the emoji's picture, any other text in the label.
void ShowBubbleText(const std::string& shown, engine::ui::Text* text, engine::ui::Image* emoji);

}  // namespace game::chat_text

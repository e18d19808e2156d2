#include "protocol/core/sys_msg_text.h"

#include <array>
#include <charconv>
#include <vector>

#include "protocol/core/system.msg.h"

namespace pb {

namespace {

constexpr std::string_view kLetters = "abcdefg";

std::string FloatText(float value) {
  std::array<char, 64> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  return std::string(text.data(), result.ptr);
}

// The value of letter's placeholder at position, or nothing when it has none.
std::optional<std::string> ValueOf(char letter, std::size_t position, const SCSysMsg& message,
                                   const SysMsgText::ItemName& itemName,
                                   const SysMsgText::FloatText& floatText) {
  auto intAt = [position](const std::vector<std::int32_t>& list) -> std::optional<std::int32_t> {
    if (position >= list.size()) return std::nullopt;
    return list[position];
  };
  switch (letter) {
    case 'a':
      if (position >= message.paramA().size()) return std::nullopt;
      return floatText ? floatText(message.paramA()[position]) : FloatText(message.paramA()[position]);
    case 'b':
      if (auto value = intAt(message.paramB())) return std::to_string(*value);
      return std::nullopt;
    case 'c':
    case 'f': {
      auto sn = intAt(letter == 'c' ? message.paramC() : message.paramF());
      if (!sn || !itemName) return std::nullopt;
      return itemName(*sn);
    }
    default:
      return std::nullopt;
  }
}

// The placeholder at the start of text: "{x}" (position 0) or "{xn}" with n >= 1 written without
// leading zeros; its letter, position and length.
struct Placeholder {
  char letter;
  std::size_t position;
  std::size_t length;
};

std::optional<Placeholder> PlaceholderAt(std::string_view text) {
  if (text.size() < 3 || text[0] != '{' || kLetters.find(text[1]) == std::string_view::npos)
    return std::nullopt;
  // At most nine digits can stand before the '}', so no search runs on past them: a text of many '{'
  // without '}' costs its length, not its length squared.
  std::size_t close = 2;
  while (close < text.size() && close < 2 + 10 && text[close] >= '0' && text[close] <= '9') ++close;
  if (close >= text.size() || text[close] != '}') return std::nullopt;
  const std::string_view digits = text.substr(2, close - 2);
  if (digits.empty()) return Placeholder{text[1], 0, close + 1};
  if (digits[0] == '0' || digits.size() > 9) return std::nullopt;
  std::size_t position = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), position);
  if (result.ptr != digits.data() + digits.size()) return std::nullopt;
  return Placeholder{text[1], position, close + 1};
}

}  // namespace

std::string SysMsgText::Fill(std::string_view rowText, const SCSysMsg& message, const ItemName& itemName,
                             const FloatText& floatText) {
  if (!message.msg().empty()) return message.msg();
  // A letter fills its placeholders only when its bare "{x}" stands somewhere in the text: one pass over
  // the braces finds every such letter, where a search per letter would read the whole text seven times.
  std::array<bool, kLetters.size()> active{};
  for (std::size_t brace = rowText.find('{'); brace != std::string_view::npos;
       brace = rowText.find('{', brace + 1)) {
    if (brace + 2 >= rowText.size() || rowText[brace + 2] != '}') continue;
    if (const std::size_t letter = kLetters.find(rowText[brace + 1]); letter != std::string_view::npos)
      active[letter] = true;
  }
  std::string shown;
  shown.reserve(rowText.size());
  std::size_t at = 0;
  while (at < rowText.size()) {
    if (rowText[at] == '{') {
      if (auto placeholder = PlaceholderAt(rowText.substr(at))) {
        std::optional<std::string> value;
        if (active[kLetters.find(placeholder->letter)]) {
          value = ValueOf(placeholder->letter, placeholder->position, message, itemName, floatText);
        }
        shown += value ? *value : std::string(rowText.substr(at, placeholder->length));
        at += placeholder->length;
        continue;
      }
    }
    shown += rowText[at++];
  }
  return shown;
}

}  // namespace pb

// Localised text by Languages key, for the current locale: the zhCN column for zhCN, zhTW for zhTW, enUS
// for every other locale. A key the table lacks is its own text. The table readers resolve their localised
// columns through it as each row is read, so the Languages table loads first.
#pragma once

#include <concepts>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/text_format.h"

namespace game {

class ConfLanguages;

class LocText {
 public:
  static std::string GetLocString(std::string_view sn);
  // The text formatted with the arguments in the current locale's culture. A key the table lacks comes back
  // bare; a text whose placeholders do not fit the arguments comes back as it stands, unformatted.
  static std::string GetLocString(std::string_view sn, std::span<const Quillon::FormatArg> args);
  template <typename First, typename... Rest>
  requires std::constructible_from<Quillon::FormatArg, const First&>
  static std::string GetLocString(std::string_view sn, const First& first, const Rest&... rest) {
    const Quillon::FormatArg list[] = {Quillon::FormatArg(first), Quillon::FormatArg(rest)...};
    return GetLocString(sn, std::span<const Quillon::FormatArg>(list));
  }
  // The text's placeholders filled with the arguments in the current locale's culture; the text as it stands
  // when its placeholders do not fit the arguments. Every localised or numbered text is formatted here.
  static std::string FormatText(std::string_view text, std::span<const Quillon::FormatArg> args);
  // The row's text; empty for no row.
  static std::string GetLocString(const std::shared_ptr<const ConfLanguages>& cfgLoc);
  // The key's text in the current locale, shared with its row, so that it stays as long as it is held;
  // null when the table lacks the key. The table readers keep their localised texts so, not as copies.
  static std::shared_ptr<const std::string> ShareLocString(std::string_view sn);
  // The text (or the key itself when the table lacks it) cut at every "|"; empty pieces stay.
  static std::vector<std::string> GetLocStringArray(std::string_view sn);

  // The pieces of a text between "|" separators; an empty text is one empty piece.
  static std::vector<std::string> SplitList(std::string_view text);
};

}  // namespace game

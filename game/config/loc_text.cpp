/*
 * Finds a key's Languages row and picks the column for the locale set at the moment of the call.
 * Lookup gives only a view into the row or the key, so its callers copy the text before they
 * return, while ShareLocString avoids the copy by handing out the row's ownership with the text.
 * Text with arguments passes through FormatText.
 */
#include "game/config/loc_text.h"

#include <algorithm>

#include "framework/l10n/localization.h"
#include "game/config/conf_languages.h"

namespace game {

namespace {

// The row's text in the current locale; it lives as long as the row.
const std::string& TextOf(const ConfLanguages& row) {
  switch (Quillon::Localization::GetLocale()) {
    case Quillon::Locale::zhCN:
      return row.zhCN();
    case Quillon::Locale::zhTW:
      return row.zhTW();
    default:
      return row.enUS();
  }
}

// The key's text, or the key itself; valid until the Languages table loads again.
std::string_view Lookup(std::string_view sn) {
  const ConfLanguages* row = ConfTable<ConfLanguages>::Find(sn);
  return row ? std::string_view(TextOf(*row)) : sn;
}

}  // namespace

std::string LocText::GetLocString(std::string_view sn) { return std::string(Lookup(sn)); }

std::string LocText::GetLocString(std::string_view sn, std::span<const Quillon::FormatArg> args) {
  // Lookup would hide whether the key was found, and a missing key that contains braces must not
  // be formatted.
  const ConfLanguages* row = ConfTable<ConfLanguages>::Find(sn);
  return row ? FormatText(TextOf(*row), args) : std::string(sn);
}

std::string LocText::FormatText(std::string_view text, std::span<const Quillon::FormatArg> args) {
  try {
    return Quillon::CompositeFormat(text, args, Quillon::Localization::GetCultureInfo());
  } catch (const Quillon::FormatError&) {
    return std::string(text);
  }
}

std::string LocText::GetLocString(const std::shared_ptr<const ConfLanguages>& cfgLoc) {
  return cfgLoc ? TextOf(*cfgLoc) : std::string();
}

std::shared_ptr<const std::string> LocText::ShareLocString(std::string_view sn) {
  std::shared_ptr<const ConfLanguages> row = ConfTable<ConfLanguages>::Get(sn);
  if (!row) return nullptr;
  const std::string& text = TextOf(*row);
  // The result shares ownership of the row but points at the text inside it. Moving the pointer
  // leaves the row where it is, so text stays valid.
  return {std::move(row), &text};
}

std::vector<std::string> LocText::GetLocStringArray(std::string_view sn) { return SplitList(Lookup(sn)); }

std::vector<std::string> LocText::SplitList(std::string_view text) {
  std::vector<std::string> pieces;
  // There is one piece more than there are bars, so the vector never reallocates.
  pieces.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '|')) + 1);
  for (std::size_t start = 0;;) {
    const std::size_t at = text.find('|', start);
    // After a trailing bar start equals the text's size, which find and substr both accept, so
    // "OK|Cancel|" ends with an empty piece.
    pieces.emplace_back(
        text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return pieces;
    start = at + 1;
  }
}

}  // namespace game

#include "game/config/loc_text.h"

#include "framework/core/text_utils.h"
#include "framework/l10n/localization.h"
#include "game/config/conf_languages.h"

namespace game {

std::string LocText::GetLocString(std::string_view sn) {
  const auto row = ConfLanguages::Get(sn);
  return row ? GetLocString(row) : std::string(sn);
}

std::string LocText::GetLocString(std::string_view sn, std::span<const Quillon::FormatArg> args) {
  const auto row = ConfLanguages::Get(sn);
  return row ? FormatText(GetLocString(row), args) : std::string(sn);
}

std::string LocText::FormatText(std::string_view text, std::span<const Quillon::FormatArg> args) {
  try {
    return Quillon::CompositeFormat(text, args, Quillon::Localization::GetCultureInfo());
  } catch (const Quillon::FormatError&) {
    return std::string(text);
  }
}

std::string LocText::GetLocString(const std::shared_ptr<const ConfLanguages>& cfgLoc) {
  if (!cfgLoc) return {};
  switch (Quillon::Localization::GetLocale()) {
    case Quillon::Locale::zhCN:
      return cfgLoc->zhCN();
    case Quillon::Locale::zhTW:
      return cfgLoc->zhTW();
    default:
      return cfgLoc->enUS();
  }
}

std::vector<std::string> LocText::GetLocStringArray(std::string_view sn) {
  return SplitList(GetLocString(sn));
}

std::vector<std::string> LocText::SplitList(std::string_view text) {
  std::vector<std::string> pieces;
  for (const std::string_view piece : Quillon::TextUtils::Split(text, '|')) pieces.emplace_back(piece);
  return pieces;
}

}  // namespace game

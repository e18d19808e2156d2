/*
 * Converts locales to and from names through the enum table, builds culture names and picks plural
 * forms, without any state of its own.
 */
#include "framework/core/locale.h"

namespace Quillon {

std::string LocaleName(Locale locale) { return EnumUtils::GetString(locale); }

bool TryGetLocale(std::string_view name, Locale& locale) { return EnumUtils::TryGetEnum(name, locale); }

// A range check is enough only while the values run from 0 without gaps.
bool IsDefinedLocale(std::int64_t value) { return value >= 0 && value < LOCALE_COUNT; }

// A name shorter than two characters makes the second substr throw std::out_of_range.
std::string ConvertLocaleToCultureName(std::string_view localeName) {
  std::string culture(localeName.substr(0, 2));
  culture += '-';
  for (char c : localeName.substr(2, 2))
    culture += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return culture;
}

int GetPluralIndex(Locale locale, std::int32_t number) {
  const int mod10 = number % 10;
  const int mod100 = number % 100;
  switch (locale) {
    case Locale::zhCN:
    case Locale::zhTW:
    case Locale::frFR:
    case Locale::koKR:
      return number <= 1 ? 0 : 1;
    case Locale::ruRU:
      // The teens come first, or 11 would pass as singular: 11 gives 2, 21 gives 0, 22 gives 1.
      if (mod100 >= 11 && mod100 <= 14) return 2;
      if (mod10 == 1) return 0;
      if (mod10 >= 2 && mod10 <= 4) return 1;
      return 2;
    case Locale::plPL:
      if (number == 0) return 2;
      if (number == 1) return 0;
      if (mod100 >= 11 && mod100 <= 14) return 2;
      if (mod10 >= 2 && mod10 <= 4) return 1;
      return 2;
    default:
      return number == 1 ? 0 : 1;
  }
}

}  // namespace Quillon

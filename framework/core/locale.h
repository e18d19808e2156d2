// The fourteen locales by name and number, their culture names and their plural rules.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/enum_utils.h"

namespace Quillon {

// The names are used in file paths ("Strings/enUS/GLOBAL.txt"), in the device preferences and to pick
// per-language bundles, so they are written exactly as they stand.
enum class Locale : std::int32_t {
  zhCN = 0,
  zhTW = 1,
  enUS = 2,
  enGB = 3,
  frFR = 4,
  deDE = 5,
  koKR = 6,
  esES = 7,
  esMX = 8,
  ruRU = 9,
  itIT = 10,
  ptBR = 11,
  ptPT = 12,
  plPL = 13,
};

template <>
struct EnumTable<Locale> {
  static constexpr std::string_view FullName = "Quillon.Locale";
  static constexpr EnumEntry<Locale> Entries[] = {
      {Locale::zhCN, "zhCN"}, {Locale::zhTW, "zhTW"}, {Locale::enUS, "enUS"}, {Locale::enGB, "enGB"},
      {Locale::frFR, "frFR"}, {Locale::deDE, "deDE"}, {Locale::koKR, "koKR"}, {Locale::esES, "esES"},
      {Locale::esMX, "esMX"}, {Locale::ruRU, "ruRU"}, {Locale::itIT, "itIT"}, {Locale::ptBR, "ptBR"},
      {Locale::ptPT, "ptPT"}, {Locale::plPL, "plPL"}};
};

constexpr int LOCALE_COUNT = 14;

// The locale's name as above; the number for a value outside the enumeration.
std::string LocaleName(Locale locale);
// Whether the text is exactly one of the fourteen names, and which.
bool TryGetLocale(std::string_view name, Locale& locale);
// Whether the number is one of the fourteen values.
bool IsDefinedLocale(std::int64_t value);

// "{0}-{1}": the name's first two characters, a hyphen, the next two in upper case ("esMX" gives "es-MX").
std::string ConvertLocaleToCultureName(std::string_view localeName);

// Which plural form a number takes in a locale (0 singular, 1 plural, 2 the further form of ruRU and plPL).
// Remainders keep the number's sign, so a negative number meets no remainder test.
int GetPluralIndex(Locale locale, std::int32_t number);

}  // namespace Quillon

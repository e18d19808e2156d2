// The process's current locale and its formatting culture, chosen at start-up from the client variables and
// the device preference "SavedLanguage".
#pragma once

#include <any>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/culture.h"
#include "framework/core/locale.h"

namespace Quillon {

// Main thread only.
class Localization {
 public:
  static constexpr std::string_view SavedLanguage = "SavedLanguage";
  // The client-variable default at start-up, and the name left out of GetForeignLocaleNames.
  static constexpr std::string_view DEFAULT_LOCALE_NAME = "zhCN";
  // The locale of the start-up fallback and of the foreign-locale tests.
  static constexpr Locale DEFAULT_LOCALE = Locale::zhTW;

  // Whether the options store may give the start-up locale on this platform (phones yes, desktops no).
  static bool LOCALE_FROM_OPTIONS();

  // Chooses the start-up locale: the options' LOCALE where the platform takes it from there, else the client
  // variable "Localization.Locale" (default "zhCN", a text naming no locale gives zhTW); then the device
  // preference "SavedLanguage" overrides it, and a stored text naming no locale gives zhCN.
  static void Initialize();

  static Locale GetLocale();
  static std::string GetLocaleName();
  // Makes the locale current with its culture; stores no preference and reloads no string table.
  static void SetLocale(Locale locale);
  // False, changing nothing, for a text that is not exactly one of the fourteen names.
  static bool SetLocaleName(std::string_view name);
  static bool IsValidLocaleName(std::string_view name);
  // The formatting culture of the current locale (its name "en-US"), in which GameStrings.Format writes
  // numbers and dates; the invariant culture until the first SetLocale.
  static const CultureInfo& GetCultureInfo();

  static bool IsIMELocale();
  static bool IsForeignLocale(Locale locale);
  // A text that names no locale gives false, and the reason is logged.
  static bool IsForeignLocaleName(std::string_view name);
  static const std::vector<Locale>& GetForeignLocales();
  static const std::vector<std::string>& GetForeignLocaleNames();

  static std::string ConvertLocaleToCultureName(Locale locale);
  static std::string ConvertLocaleToCultureName(std::string_view name) {
    return Quillon::ConvertLocaleToCultureName(name);
  }
};

// A value tagged with the locale it belongs to (the data tables keep per-locale cells in them).
class LocValue {
 public:
  LocValue() = default;
  LocValue(Locale locale, std::any value) : m_locale(locale), m_value(std::move(value)) {}

  Locale GetLocale() const { return m_locale; }
  void SetLocale(Locale locale) { m_locale = locale; }
  const std::any& GetValue() const { return m_value; }
  void SetValue(std::any value) { m_value = std::move(value); }

  // "locale={0} value={1}": the locale's name and the value's text (texts, numbers and booleans; empty
  // otherwise).
  std::string ToString() const;

 private:
  Locale m_locale = Locale::zhCN;
  std::any m_value;
};

}  // namespace Quillon

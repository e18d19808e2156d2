// The loaded string tables by category, lookup by tag with the language rules applied, and formatting.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "framework/core/locale.h"
#include "framework/core/text_format.h"
#include "framework/l10n/string_table.h"
#include "framework/l10n/string_table_rules.h"

namespace Quillon {

// Main thread only. Categories load in the current locale; changing the locale reloads nothing.
class GameStrings {
 public:
  using PluralNumber = Quillon::PluralNumber;
  // The category loaded again at every reset.
  static constexpr std::string_view GlobalName = "GLOBAL";

  // False (logged) when it is loaded already or its file cannot be read.
  static bool LoadCategory(std::string_view cat);
  static bool UnloadCategory(std::string_view cat);
  // The application's reset: every category goes, then "GLOBAL" is loaded.
  static void OnReset();
  static bool IsLoaded(std::string_view cat);
  // Drops every category (tests).
  static void UnloadAll();

  // "Strings/{locale}/{fileName}".
  static std::string GetAssetPath(Locale locale, std::string_view fileName);

  // The first loaded category (in load order) that has the tag answers.
  static bool HasKey(std::string_view key);
  // The tag's text with the language rules applied; the tag itself when no category has it.
  static std::string Get(std::string_view key);
  // The tag's text as a composite format ("{0}", "{0:F1}") of the arguments, then the language rules; the tag
  // itself, unformatted, when no category has it. A format that does not fit its arguments throws
  // FormatError.
  template <typename... Args>
  static std::string Format(std::string_view key, const Args&... args) {
    return FormatPlurals(key, {}, args...);
  }
  template <typename... Args>
  static std::string FormatPlurals(std::string_view key, std::span<const PluralNumber> pluralNumbers,
                                   const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
      return FormatArgs(key, pluralNumbers, {});
    } else {
      const FormatArg list[] = {FormatArg(args)...};
      return FormatArgs(key, pluralNumbers, list);
    }
  }
  static std::string FormatArgs(std::string_view key, std::span<const PluralNumber> pluralNumbers,
                                std::span<const FormatArg> args);

  // The language rules of the current locale applied to any text.
  static std::string ParseLanguageRules(std::string_view text,
                                        std::span<const PluralNumber> pluralNumbers = {});
  // The plural form of a number in the current locale.
  static int GetPluralIndex(std::int32_t number);
};

}  // namespace Quillon

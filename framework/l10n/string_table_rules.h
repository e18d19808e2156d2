// Plural rules inside localised texts: "|4(form0,form1,...)" picks a form by a number of the text or the
// caller.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "framework/core/locale.h"

namespace Quillon {

// A caller-given number for one rule of a text.
struct PluralNumber {
  int m_index = 0;                     // zero-based ordinal of the rule in the text (the first "|4" is 0)
  std::int32_t m_number = 0;           // selects the form
  bool m_useForOnlyThisIndex = false;  // when true, later rules of the text do not inherit the number
};

// Applies every "|4" rule of the text for the locale. A rule's number is, first found: the caller's number
// for that rule, the first number in the rule's first form, the last number in the text before the rule,
// the number of the previous rule. The forms are separated by commas outside numbers ("1,000" stays
// whole) and trimmed. A rule that cannot be applied is logged on the GameString channel and left as it
// stands; a text without rules comes back unchanged.
//
//   ApplyLanguageRules("5 |4(item,items)", Locale::enUS, {}) == "5 items"
std::string ApplyLanguageRules(std::string_view text, Locale locale,
                               std::span<const PluralNumber> pluralNumbers);

}  // namespace Quillon

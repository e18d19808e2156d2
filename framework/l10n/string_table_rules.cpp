#include "framework/l10n/string_table_rules.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "framework/core/log.h"
#include "framework/core/string_compare.h"

namespace Quillon {

namespace {

constexpr std::string_view RULE_MARK = "|4";
constexpr char LANGUAGE_RULE_ARG_DELIMITERS = ',';

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a run of digits and commas. A run too long for 32 bits keeps its last nine digits above
// 10^9, so that it still selects the plural form of a large number with the same last digits.
std::int32_t RunValue(std::string_view run) {
  std::int64_t value = 0;
  bool overflow = false;
  for (char c : run) {
    if (!IsDigit(c)) continue;
    value = value * 10 + (c - '0');
    if (value >= 1000000000) {
      value %= 1000000000;
      overflow = true;
    }
  }
  return static_cast<std::int32_t>(overflow ? value + 1000000000 : value);
}

// The end of the run matching "(?:[0-9]+,)*[0-9]+" that starts at a digit.
std::size_t RunEnd(std::string_view text, std::size_t start) {
  std::size_t end = start;
  while (end < text.size() &&
         (IsDigit(text[end]) || (text[end] == ',' && end + 1 < text.size() && IsDigit(text[end + 1])))) {
    ++end;
  }
  return end;
}

// The commas that separate a rule's forms: every comma except one between two digits. A rule's list lies
// between "(" and ")", neither a digit, so whether a comma separates does not depend on the rule.
std::vector<std::size_t> FormDelimiters(std::string_view text) {
  std::vector<std::size_t> delimiters;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == LANGUAGE_RULE_ARG_DELIMITERS &&
        !(i > 0 && i + 1 < text.size() && IsDigit(text[i - 1]) && IsDigit(text[i + 1]))) {
      delimiters.push_back(i);
    }
  }
  return delimiters;
}

// Finds the next match at or after a position, remembering the last answer: the rules of a text ask for
// positions that never go back, so many rules in one text search it once.
template <class Matches>
class ForwardFinder {
 public:
  ForwardFinder(std::string_view text, Matches matches) : m_text(text), m_matches(matches) {}
  std::size_t From(std::size_t position) {
    if (!m_known || (m_found != std::string_view::npos && m_found < position)) {
      m_found = position;
      while (m_found < m_text.size() && !m_matches(m_text[m_found])) ++m_found;
      if (m_found >= m_text.size()) m_found = std::string_view::npos;
      m_known = true;
    }
    return m_found;
  }

 private:
  std::string_view m_text;
  Matches m_matches;
  bool m_known = false;
  std::size_t m_found = std::string_view::npos;
};

// The forms of one rule, found through the text's delimiters without splitting the list again for each
// rule that shares it.
class RuleForms {
 public:
  RuleForms(std::string_view text, const std::vector<std::size_t>& delimiters, std::size_t open,
            std::size_t close)
      : m_text(text), m_delimiters(delimiters), m_open(open), m_close(close) {
    m_first = static_cast<std::size_t>(std::upper_bound(delimiters.begin(), delimiters.end(), open) -
                                       delimiters.begin());
  }
  bool Has(std::size_t form) const { return form == 0 || Delimiter(form - 1) < m_close; }
  // The start and end of a form that Has().
  std::size_t Start(std::size_t form) const { return form == 0 ? m_open + 1 : Delimiter(form - 1) + 1; }
  std::size_t End(std::size_t form) const { return std::min(Delimiter(form), m_close); }
  std::string_view Trimmed(std::size_t form) const {
    return TrimBlanks(m_text.substr(Start(form), End(form) - Start(form)));
  }

 private:
  std::size_t Delimiter(std::size_t nth) const {
    return m_first + nth < m_delimiters.size() ? m_delimiters[m_first + nth] : std::string_view::npos;
  }
  std::string_view m_text;
  const std::vector<std::size_t>& m_delimiters;
  std::size_t m_open, m_close, m_first;
};

// Outside texts can be long: a failing rule names at most this much of them.
constexpr std::size_t kExcerptBytes = 200;

std::string Excerpt(std::string_view text) {
  if (text.size() <= kExcerptBytes) return std::string(text);
  std::size_t cut = kExcerptBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "...";
}

}  // namespace

std::string ApplyLanguageRules(std::string_view text, Locale locale,
                               std::span<const PluralNumber> pluralNumbers) {
  if (text.find(RULE_MARK) == std::string_view::npos) return std::string(text);

  std::optional<std::string> output;
  std::optional<std::int32_t> carried;
  std::size_t copied = 0;  // text before this position is in the output
  int ordinal = 0;
  const std::vector<std::size_t> delimiters = FormDelimiters(text);
  ForwardFinder openFinder(text, [](char c) { return c == '('; });
  ForwardFinder closeFinder(text, [](char c) { return c == ')'; });
  ForwardFinder digitFinder(text, IsDigit);
  // The last digit before the current rule, kept as the rules advance so that no rule scans back.
  std::size_t lastDigit = std::string_view::npos;
  std::size_t digitsScanned = 0;
  // Rules that share a number run read it once.
  std::size_t firstRunStart = std::string_view::npos;
  std::int32_t firstRunValue = 0;
  std::size_t lastRunDigit = std::string_view::npos, lastRunFloor = 0;
  std::int32_t lastRunValue = 0;

  for (std::size_t rule = text.find(RULE_MARK); rule != std::string_view::npos;
       rule = text.find(RULE_MARK, rule + RULE_MARK.size())) {
    ++ordinal;
    for (; digitsScanned < rule; ++digitsScanned) {
      if (IsDigit(text[digitsScanned])) lastDigit = digitsScanned;
    }
    // A mark inside the forms of a rule already applied was consumed with it.
    if (rule < copied) continue;

    const std::size_t open = openFinder.From(rule + RULE_MARK.size());
    if (open == std::string_view::npos) {
      Log::GameString().Warning(
          "ParseLanguageRuleArgs() - failed to parse '(' for rule at index {0} in string {1}", rule,
          Excerpt(text));
      continue;
    }
    const std::size_t close = closeFinder.From(open + 1);
    if (close == std::string_view::npos) {
      Log::GameString().Warning(
          "ParseLanguageRuleArgs() - failed to parse ')' for rule at index {0} in string {1}", rule,
          Excerpt(text));
      continue;
    }
    const RuleForms forms(text, delimiters, open, close);
    const std::string_view between = text.substr(copied, rule - copied);

    std::optional<std::int32_t> number;
    bool onlyThisRule = false;
    for (const auto& plural : pluralNumbers) {
      if (plural.m_index + 1 == ordinal) {
        number = plural.m_number;
        onlyThisRule = plural.m_useForOnlyThisIndex;
        break;
      }
    }
    if (!number) {
      const std::size_t digit = digitFinder.From(forms.Start(0));
      if (digit != std::string_view::npos && digit < forms.End(0)) {
        if (digit != firstRunStart) {
          firstRunStart = digit;
          firstRunValue = RunValue(text.substr(digit, RunEnd(text, digit) - digit));
        }
        number = firstRunValue;
      }
    }
    if (!number && lastDigit != std::string_view::npos && lastDigit >= copied) {
      if (lastDigit != lastRunDigit || copied != lastRunFloor) {
        std::size_t start = lastDigit;
        while (start > copied && (IsDigit(text[start - 1]) || (text[start - 1] == ',' && start - 1 > copied &&
                                                               IsDigit(text[start - 2])))) {
          --start;
        }
        lastRunDigit = lastDigit;
        lastRunFloor = copied;
        lastRunValue = RunValue(text.substr(start, lastDigit + 1 - start));
      }
      number = lastRunValue;
    }
    if (number) {
      carried = number;
    } else if (carried) {
      number = carried;
    } else {
      Log::GameString().Warning(
          "ParseLanguageRule4() - failed to parse a number in substring \"{0}\" (indexes {1}-{2}) for rule "
          "{3} in "
          "string \"{4}\"",
          Excerpt(between), copied, between.size(), ordinal, Excerpt(text));
      continue;
    }

    const auto form = static_cast<std::size_t>(GetPluralIndex(locale, *number));
    if (forms.Has(form)) {
      if (!output) output.emplace();
      output->append(between);
      output->append(forms.Trimmed(form));
      copied = close + 1;
    } else {
      Log::GameString().Warning("ParseLanguageRule4() - not enough arguments for rule {0} in string \"{1}\"",
                                ordinal, Excerpt(text));
    }
    if (onlyThisRule) carried.reset();
  }

  if (!output) return std::string(text);
  output->append(text.substr(copied));
  return *output;
}

}  // namespace Quillon

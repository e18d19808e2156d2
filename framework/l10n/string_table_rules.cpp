#include "framework/l10n/string_table_rules.h"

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

// The first run matching "(?:[0-9]+,)*[0-9]+" in the text.
std::optional<std::int32_t> FirstNumber(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && !IsDigit(text[start])) ++start;
  if (start == text.size()) return std::nullopt;
  std::size_t end = start;
  while (end < text.size() &&
         (IsDigit(text[end]) || (text[end] == ',' && end + 1 < text.size() && IsDigit(text[end + 1])))) {
    ++end;
  }
  return RunValue(text.substr(start, end - start));
}

// Splits a rule's argument list at commas that do not join two digits, trimming each form.
std::vector<std::string_view> SplitArguments(std::string_view list) {
  std::vector<std::string_view> arguments;
  std::size_t from = 0;
  for (std::size_t i = 0; i <= list.size(); ++i) {
    const bool atEnd = i == list.size();
    if (!atEnd && (list[i] != LANGUAGE_RULE_ARG_DELIMITERS ||
                   (i > 0 && i + 1 < list.size() && IsDigit(list[i - 1]) && IsDigit(list[i + 1])))) {
      continue;
    }
    arguments.push_back(TrimBlanks(list.substr(from, i - from)));
    from = i + 1;
  }
  return arguments;
}

// Finds the next character at or after a position, remembering the last answer so that many rules in one
// text search it once.
class ForwardFinder {
 public:
  ForwardFinder(std::string_view text, char c) : m_text(text), m_char(c) {}
  std::size_t From(std::size_t position) {
    if (!m_known || (m_found != std::string_view::npos && m_found < position)) {
      m_found = m_text.find(m_char, position);
      m_known = true;
    }
    return m_found;
  }

 private:
  std::string_view m_text;
  char m_char;
  bool m_known = false;
  std::size_t m_found = std::string_view::npos;
};

}  // namespace

std::string ApplyLanguageRules(std::string_view text, Locale locale,
                               std::span<const PluralNumber> pluralNumbers) {
  if (text.find(RULE_MARK) == std::string_view::npos) return std::string(text);

  std::optional<std::string> output;
  std::optional<std::int32_t> carried;
  std::size_t copied = 0;  // text before this position is in the output
  int ordinal = 0;
  ForwardFinder openFinder(text, '(');
  ForwardFinder closeFinder(text, ')');
  // The last digit before the current rule, kept as the rules advance so that no rule scans back.
  std::size_t lastDigit = std::string_view::npos;
  std::size_t digitsScanned = 0;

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
          "ParseLanguageRuleArgs() - failed to parse '(' for rule at index {0} in string {1}", rule, text);
      continue;
    }
    const std::size_t close = closeFinder.From(open + 1);
    if (close == std::string_view::npos) {
      Log::GameString().Warning(
          "ParseLanguageRuleArgs() - failed to parse ')' for rule at index {0} in string {1}", rule, text);
      continue;
    }
    const std::vector<std::string_view> arguments = SplitArguments(text.substr(open + 1, close - open - 1));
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
    if (!number) number = FirstNumber(arguments.front());
    if (!number && lastDigit != std::string_view::npos && lastDigit >= copied) {
      std::size_t start = lastDigit;
      while (start > copied && (IsDigit(text[start - 1]) ||
                                (text[start - 1] == ',' && start - 1 > copied && IsDigit(text[start - 2])))) {
        --start;
      }
      number = RunValue(text.substr(start, lastDigit + 1 - start));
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
          between, copied, between.size(), ordinal, text);
      continue;
    }

    const auto form = static_cast<std::size_t>(GetPluralIndex(locale, *number));
    if (form < arguments.size()) {
      if (!output) output.emplace();
      output->append(between);
      output->append(arguments[form]);
      copied = close + 1;
    } else {
      Log::GameString().Warning("ParseLanguageRule4() - not enough arguments for rule {0} in string \"{1}\"",
                                ordinal, text);
    }
    if (onlyThisRule) carried.reset();
  }

  if (!output) return std::string(text);
  output->append(text.substr(copied));
  return *output;
}

}  // namespace Quillon

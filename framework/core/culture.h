// Formatting cultures: the number conventions (separators, group sizes, percent and currency forms, the
// signs and the texts of NaN and infinity) of a culture name, read from ICU's locale data. Text shown to the
// player is formatted in one; files, tables and wire values use the invariant culture.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Quillon {

// What stands before and after a formatted number ("%" after it in en-US, "\u00a0%" in de-DE).
struct NumberAffixes {
  std::string prefix;
  std::string suffix;
};

// Immutable once made; the instances live for the process, so references to them stay valid.
class CultureInfo {
 public:
  // Culture-independent conventions: "." and ",", groups of 3, "12.50 %", "¤1,234.50", "Infinity".
  static const CultureInfo& InvariantCulture();
  // The culture of a name such as "de-DE", read from ICU once and then kept. A name ICU does not know
  // gives its root data, which are close to the invariant ones. Safe from any thread.
  static const CultureInfo& Get(std::string_view name);

  const std::string& Name() const { return m_name; }  // empty for the invariant culture

  const std::string& decimalSeparator() const { return m_decimalSeparator; }
  const std::string& groupSeparator() const { return m_groupSeparator; }
  // From the group next to the decimal separator outwards; the last size repeats, a last 0 stops grouping.
  const std::vector<int>& groupSizes() const { return m_groupSizes; }
  const std::string& negativeSign() const { return m_negativeSign; }
  const std::string& percentSymbol() const { return m_percentSymbol; }
  const std::string& nanSymbol() const { return m_nanSymbol; }
  const std::string& positiveInfinity() const { return m_positiveInfinity; }
  const std::string& negativeInfinity() const { return m_negativeInfinity; }
  const NumberAffixes& percentPositive() const { return m_percentPositive; }
  const NumberAffixes& percentNegative() const { return m_percentNegative; }
  const NumberAffixes& currencyPositive() const { return m_currencyPositive; }
  const NumberAffixes& currencyNegative() const { return m_currencyNegative; }
  int currencyDecimalDigits() const { return m_currencyDecimalDigits; }

  // The integer digits with the group separator put in by the group sizes ("1234567" → "1.234.567").
  std::string Group(std::string_view integerDigits) const;

 private:
  friend struct CultureReader;
  CultureInfo() = default;

  std::string m_name;
  std::string m_decimalSeparator = ".";
  std::string m_groupSeparator = ",";
  std::vector<int> m_groupSizes = {3};
  std::string m_negativeSign = "-";
  std::string m_percentSymbol = "%";
  std::string m_nanSymbol = "NaN";
  std::string m_positiveInfinity = "Infinity";
  std::string m_negativeInfinity = "-Infinity";
  NumberAffixes m_percentPositive = {"", " %"};
  NumberAffixes m_percentNegative = {"-", " %"};
  NumberAffixes m_currencyPositive = {"\u00a4", ""};
  NumberAffixes m_currencyNegative = {"-\u00a4", ""};
  int m_currencyDecimalDigits = 2;
};

}  // namespace Quillon

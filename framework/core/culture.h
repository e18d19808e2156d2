// Formatting cultures: the number conventions (separators, group sizes, percent and currency forms, the
// signs and the texts of NaN and infinity) and the date and time conventions (patterns, separators, month and
// day names, day periods) of a culture name, read from ICU's locale data. Text shown to the player is
// formatted in one; files, tables and wire values use the invariant culture.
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
  // Culture-independent conventions: "." and ",", groups of 3, "12.50 %", "¤1,234.50", "Infinity",
  // "MM/dd/yyyy", "HH:mm:ss" and English names.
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

  // Date and time patterns in the custom date format of the composite formatter ("dd.MM.yy", "dddd, d. MMMM
  // yyyy", "HH:mm"), converted from ICU's patterns: "/" and ":" in them stand for the two separators.
  const std::string& shortDatePattern() const { return m_shortDatePattern; }
  const std::string& longDatePattern() const { return m_longDatePattern; }
  const std::string& shortTimePattern() const { return m_shortTimePattern; }
  const std::string& longTimePattern() const { return m_longTimePattern; }
  const std::string& monthDayPattern() const { return m_monthDayPattern; }
  const std::string& yearMonthPattern() const { return m_yearMonthPattern; }
  const std::string& dateSeparator() const { return m_dateSeparator; }
  const std::string& timeSeparator() const { return m_timeSeparator; }
  // January first. The genitive forms are the ones that stand beside a day number ("5 марта").
  const std::vector<std::string>& monthNames() const { return m_monthNames; }
  const std::vector<std::string>& abbreviatedMonthNames() const { return m_abbreviatedMonthNames; }
  const std::vector<std::string>& monthGenitiveNames() const { return m_monthGenitiveNames; }
  const std::vector<std::string>& abbreviatedMonthGenitiveNames() const {
    return m_abbreviatedMonthGenitiveNames;
  }
  // Sunday first.
  const std::vector<std::string>& dayNames() const { return m_dayNames; }
  const std::vector<std::string>& abbreviatedDayNames() const { return m_abbreviatedDayNames; }
  const std::string& amDesignator() const { return m_amDesignator; }
  const std::string& pmDesignator() const { return m_pmDesignator; }
  const std::string& eraName() const { return m_eraName; }  // of the common era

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

  std::string m_shortDatePattern = "MM/dd/yyyy";
  std::string m_longDatePattern = "dddd, dd MMMM yyyy";
  std::string m_shortTimePattern = "HH:mm";
  std::string m_longTimePattern = "HH:mm:ss";
  std::string m_monthDayPattern = "MMMM dd";
  std::string m_yearMonthPattern = "yyyy MMMM";
  std::string m_dateSeparator = "/";
  std::string m_timeSeparator = ":";
  std::vector<std::string> m_monthNames = {"January",   "February", "March",    "April",
                                           "May",       "June",     "July",     "August",
                                           "September", "October",  "November", "December"};
  std::vector<std::string> m_abbreviatedMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::vector<std::string> m_monthGenitiveNames = m_monthNames;
  std::vector<std::string> m_abbreviatedMonthGenitiveNames = m_abbreviatedMonthNames;
  std::vector<std::string> m_dayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};
  std::vector<std::string> m_abbreviatedDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  std::string m_amDesignator = "AM";
  std::string m_pmDesignator = "PM";
  std::string m_eraName = "A.D.";
};

}  // namespace Quillon

/*
 * Checks the texts the composite formatter gives for numbers, dates and times in several cultures,
 * and the digit grouping of a culture by itself. The formatting cases go through one helper that
 * picks the culture and formats a single argument. Two tests run tables of rows and name the
 * culture in the trace, so a failing row can be told apart. The texts expected for named cultures
 * rest on ICU's locale data, so data with other patterns or symbols would change them.
 */
#include "framework/core/culture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>

#include "framework/core/text_format.h"

namespace Quillon {
namespace {

std::string FormatIn(const char* culture, std::string_view format, FormatArg arg) {
  const FormatArg args[] = {arg};
  // The null test comes before Get, since building a string_view from a null pointer is undefined.
  return CompositeFormat(format, args, culture ? CultureInfo::Get(culture) : CultureInfo::InvariantCulture());
}

TEST(CultureTest, SignsCurrencyAndSpecialValuesFollowTheCulture) {
  struct Case {
    const char* culture;  // none: invariant
    const char* format;
    FormatArg arg;
    const char* expected;
  };
  const double infinity = std::numeric_limits<double>::infinity();
  // Several rows fix how halves round, which is away from zero: -12.5 percent gives -13, -2.25
  // gives -2,3 and 1234.5 won gives 1,235. Rounding to even would give 12, 2,2 and 1,234.
  const Case cases[] = {
      {nullptr, "{0:P1}", -0.125, "-12.5 %"},
      {nullptr, "{0:C}", 1234.5, "\u00a41,234.50"},
      {nullptr, "{0:N0}", 1234567, "1,234,567"},
      {nullptr, "{0}", -infinity, "-Infinity"},
      {"de-DE", "{0:P0}", -0.125, "-13\u00a0%"},
      {"de-DE", "{0:C}", -1234.5, "-1.234,50\u00a0\u20ac"},
      {"de-DE", "{0:N2}", 1234567, "1.234.567,00"},
      {"de-DE", "{0:E2}", 0.000125, "1,25E-004"},
      {"de-DE", "{0:0.0}", -2.25f, "-2,3"},
      {"de-DE", "{0}", std::nan(""), "NaN"},
      {"en-US", "{0:C}", 1234.5, "$1,234.50"},
      {"en-US", "{0}", infinity, "\u221e"},
      {"ko-KR", "{0:C}", 1234.5, "\u20a91,235"},     // the won has no decimals
      {"ru-RU", "{0,8:N0}", 1234, "   1\u00a0234"},  // widths count characters, not bytes
      {"ru-RU", "{0}", -1.5, "-1,5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.culture ? c.culture : "invariant") + " " + c.format);
    EXPECT_EQ(FormatIn(c.culture, c.format, c.arg), c.expected);
  }
}

TEST(CultureTest, DatesAndTimesFollowTheCulturePatternsAndNames) {
  using namespace std::chrono;
  // Day and month are below 10 and the hour is past noon, so the rows tell padded fields from
  // unpadded ones and the 12-hour clock from the 24-hour one.
  const sys_time<milliseconds> time = sys_days{2026y / March / 5} + 14h + 7min + 9s + 123ms;  // a Thursday
  struct Case {
    const char* culture;  // none: invariant
    const char* shortDate;
    const char* longDate;
    const char* shortTime;
    const char* longTime;
  };
  const Case cases[] = {
      {nullptr, "03/05/2026", "Thursday, 05 March 2026", "14:07", "14:07:09"},
      {"en-US", "3/5/26", "Thursday, March 5, 2026", "2:07\u202fPM", "2:07:09\u202fPM"},
      {"de-DE", "05.03.26", "Donnerstag, 5. M\u00e4rz 2026", "14:07", "14:07:09"},
      {"fr-FR", "05/03/2026", "jeudi 5 mars 2026", "14:07", "14:07:09"},
      {"ru-RU", "05.03.2026",
       "\u0447\u0435\u0442\u0432\u0435\u0440\u0433, 5 \u043c\u0430\u0440\u0442\u0430 2026\u202f\u0433.",
       "14:07", "14:07:09"},
      {"pt-BR", "05/03/2026", "quinta-feira, 5 de mar\u00e7o de 2026", "14:07", "14:07:09"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.culture ? c.culture : "invariant");
    EXPECT_EQ(FormatIn(c.culture, "{0:d}", time), c.shortDate);
    EXPECT_EQ(FormatIn(c.culture, "{0:D}", time), c.longDate);
    EXPECT_EQ(FormatIn(c.culture, "{0:t}", time), c.shortTime);
    EXPECT_EQ(FormatIn(c.culture, "{0:T}", time), c.longTime);
    // A "." in a custom pattern is plain text, unlike "/", so this gives the same date in each of
    // these cultures.
    EXPECT_EQ(FormatIn(c.culture, "{0:yyyy.MM.dd HH:mm}", time), "2026.03.05 14:07");
  }
  EXPECT_EQ(FormatIn(nullptr, "{0}", time), "03/05/2026 14:07:09");
  // The space before "tt" is the pattern's own, so it stays a plain one, not the U+202F of the
  // culture's time pattern.
  EXPECT_EQ(FormatIn("en-US", "{0:hh:mm:ss.fff tt, ddd MMM d}", time), "02:07:09.123 PM, Thu Mar 5");
  EXPECT_EQ(FormatIn("de-DE", "{0:yyyy/MM/dd}", time), "2026.03.05");  // "/" is the date separator
  EXPECT_EQ(FormatIn("de-DE", "{0:'yyyy' \\d}", time), "yyyy d");
  // Month names take their genitive form beside a day number.
  EXPECT_EQ(FormatIn("ru-RU", "{0:M}", time), "5 \u043c\u0430\u0440\u0442\u0430");
  // With no day number in the pattern the month keeps its standalone form.
  EXPECT_EQ(FormatIn("ru-RU", "{0:MMMM}", time), "\u043c\u0430\u0440\u0442");
  EXPECT_THROW(FormatIn(nullptr, "{0:Q}", time), FormatError);
  EXPECT_THROW(FormatIn(nullptr, "{0:'open}", time), FormatError);
  // Before 1970 and the wall clock of a local time.
  EXPECT_EQ(FormatIn(nullptr, "{0:s}", sys_days{1969y / December / 31} + 23h + 59min), "1969-12-31T23:59:00");
  EXPECT_EQ(FormatIn(nullptr, "{0:u}", local_days{2000y / January / 1} + 8h), "2000-01-01 08:00:00Z");
}

TEST(CultureTest, GroupsByTheCultureGroupSizes) {
  const CultureInfo& english = CultureInfo::Get("en-US");
  EXPECT_EQ(english.Name(), "en-US");
  EXPECT_EQ(english.groupSizes(), std::vector<int>{3});
  EXPECT_EQ(english.Group("1234567"), "1,234,567");
  EXPECT_EQ(english.Group("123"), "123");
  EXPECT_EQ(english.Group(""), "");
  const CultureInfo& hindi = CultureInfo::Get("hi-IN");  // a secondary group size
  EXPECT_EQ(hindi.groupSizes(), (std::vector<int>{3, 2}));
  // The first size takes 789, then the repeating 2 takes 56, 34 and 12.
  EXPECT_EQ(hindi.Group("123456789"), "12,34,56,789");
  // Compares addresses, so an equal copy would not pass.
  EXPECT_EQ(&CultureInfo::Get("en-US"), &english);  // read once, then kept
}

}  // namespace
}  // namespace Quillon

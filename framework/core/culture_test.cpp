#include "framework/core/culture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "framework/core/text_format.h"

namespace Quillon {
namespace {

std::string FormatIn(const char* culture, std::string_view format, FormatArg arg) {
  const FormatArg args[] = {arg};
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

TEST(CultureTest, GroupsByTheCultureGroupSizes) {
  const CultureInfo& english = CultureInfo::Get("en-US");
  EXPECT_EQ(english.Name(), "en-US");
  EXPECT_EQ(english.groupSizes(), std::vector<int>{3});
  EXPECT_EQ(english.Group("1234567"), "1,234,567");
  EXPECT_EQ(english.Group("123"), "123");
  EXPECT_EQ(english.Group(""), "");
  const CultureInfo& hindi = CultureInfo::Get("hi-IN");  // a secondary group size
  EXPECT_EQ(hindi.groupSizes(), (std::vector<int>{3, 2}));
  EXPECT_EQ(hindi.Group("123456789"), "12,34,56,789");
  EXPECT_EQ(&CultureInfo::Get("en-US"), &english);  // read once, then kept
}

}  // namespace
}  // namespace Quillon

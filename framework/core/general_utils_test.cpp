/*
 * Checks text parsing, formatting, cloning, callbacks and small helpers, mostly with tables of
 * cases. The loops use EXPECT under SCOPED_TRACE, so a failing row is named and the rows after it
 * still run. For bool and int, the TryParse and Force forms get the same text and must agree on
 * the value. The callback test also reads what the check logs, through a LogCapture on the System
 * channel.
 */
#include "framework/core/general_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/object.h"
#include "framework/core/log_capture.h"

namespace Quillon {
namespace {

TEST(GeneralUtilsTest, BooleansReadOnlyTheirSixWords) {
  struct Case {
    const char* text;
    bool parses;
    bool value;
  } cases[] = {
      {"true", true, true},   {" ON ", true, true}, {"1", true, true},       {"\tTrue\n", true, true},
      {"false", true, false}, {"Off", true, false}, {" 0", true, false},     {"yes", false, false},
      {"", false, false},     {"2", false, false},  {"tru e", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts as the opposite of the expected result, so the parser has to write it even when it
    // refuses the text: for "yes" it goes from true to false.
    bool value = !c.value;
    EXPECT_EQ(GeneralUtils::TryParseBool(c.text, value), c.parses);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(GeneralUtils::ForceBool(c.text), c.value);
  }
}

// The value must be whole, not its spelling: "1.0" and "1e3" parse, "1.5" does not. One sign is
// allowed, in front, behind or as parentheses, so "(-1)" fails. 2147483648 is one past the 32-bit
// maximum and is refused, not wrapped or clamped.
TEST(GeneralUtilsTest, IntegersInEveryStyle) {
  struct Case {
    const char* text;
    bool parses;
    std::int32_t value;
  } cases[] = {
      {"42", true, 42},
      {"  42  ", true, 42},
      {"(7)", true, -7},
      {"-7", true, -7},
      {"7-", true, -7},
      {"+7", true, 7},
      {"1,000", true, 1000},
      {"1.0", true, 1},
      {"1e3", true, 1000},
      {"\u00a412", true, 12},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0},
      {"1.5", false, 0},
      {"abc", false, 0},
      {"", false, 0},
      {"--1", false, 0},
      {"(-1)", false, 0},
      {",1", false, 0},
      {"1e", false, 0},
      {"1e99999999999", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // No row expects 99, so a refused text that leaves the value untouched instead of setting 0
    // fails here.
    std::int32_t value = 99;
    EXPECT_EQ(GeneralUtils::TryParseInt(c.text, value), c.parses);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(GeneralUtils::ForceInt(c.text), c.value);
  }
}

// The Force forms give 0 for a number out of range, the same as for a real zero, so the "-0" line
// shows the result but not whether the text was accepted.
TEST(GeneralUtilsTest, WideIntegersAndTheirLimits) {
  EXPECT_EQ(GeneralUtils::ForceLong("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(GeneralUtils::ForceLong("9223372036854775808"), 0);
  EXPECT_EQ(GeneralUtils::ForceULong("18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(GeneralUtils::ForceULong("18446744073709551616"), 0u);
  EXPECT_EQ(GeneralUtils::ForceULong("-1"), 0u);
  EXPECT_EQ(GeneralUtils::ForceULong("-0"), 0u);
}

// "1e39" exceeds the largest float, about 3.4e38, and is refused with 0 rather than turned into
// infinity, though the word "Infinity" parses. One digit on either side of the point is enough,
// but "." alone fails.
TEST(GeneralUtilsTest, FloatsInEveryStyle) {
  struct Case {
    const char* text;
    bool parses;
    float value;
  } cases[] = {
      {"1.5", true, 1.5f},
      {" -0.25 ", true, -0.25f},
      {"1,234.5", true, 1234.5f},
      {"(2.5)", true, -2.5f},
      {"1.5e2", true, 150.0f},
      {".5", true, 0.5f},
      {"5.", true, 5.0f},
      {"1E-3", true, 0.001f},
      {"Infinity", true, std::numeric_limits<float>::infinity()},
      {"1,5", true, 15.0f},  // "," is a thousands separator, never a decimal point
      {"1e39", false, 0},
      {"1.2.3", false, 0},
      {"x", false, 0},
      {".", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    float value = 99;
    EXPECT_EQ(GeneralUtils::TryParseFloat(c.text, value), c.parses);
    EXPECT_FLOAT_EQ(value, c.value);
  }
  // NaN equals nothing, not even itself, so it cannot be a row in the table above.
  float nan = 0;
  EXPECT_TRUE(GeneralUtils::TryParseFloat("NaN", nan));
  EXPECT_TRUE(std::isnan(nan));
}

TEST(GeneralUtilsTest, SafeFormatPassesTextWithoutArgumentsThrough) {
  EXPECT_EQ(GeneralUtils::SafeFormat("{0}"), "{0}");
  // With no arguments the text is not read as a format, so the lone "{" survives, which
  // CompositeFormat rejects.
  EXPECT_EQ(GeneralUtils::SafeFormat("100% {0} {", std::span<const FormatArg>{}), "100% {0} {");
  EXPECT_EQ(GeneralUtils::SafeFormat("{0} and {1}", "one", 2), "one and 2");
  EXPECT_THROW(GeneralUtils::SafeFormat("{1}", "one"), FormatError);
}

// A float prints at its own precision: 0.1f gives "0.1", although widened to double it is about
// 0.100000001. 1.25f is exact in binary, so F1 meets a true half and gives 1.3. Under G3, 12345
// has exponent 4, not below the precision 3, and turns scientific. Text ignores a number format.
TEST(CompositeFormatTest, PlaceholdersAndNumberFormats) {
  struct Case {
    const char* format;
    FormatArg arg;
    const char* expected;
  } cases[] = {
      {"{0}", 1.5f, "1.5"},
      {"{0}", 0.1f, "0.1"},
      {"{0}", 0.1, "0.1"},
      {"{0}", -2.0f, "-2"},
      {"{0}", 1e20f, "1E+20"},
      {"{0}", 1e-5, "1E-05"},
      {"{0}", 123456789012345.0, "123456789012345"},
      {"{0}", true, "True"},
      {"{0}", 'x', "x"},
      {"{0}", std::int64_t{-9}, "-9"},
      {"{0:F1}", 1.25f, "1.3"},  // halves round away from zero
      {"{0:F1}", 1.5f, "1.5"},
      {"{0:F0}", 2.5, "3"},
      {"{0:F0}", 150.0f, "150"},
      {"{0:F2}", -0.001, "0.00"},
      {"{0:F}", 3, "3.00"},
      {"{0:D3}", 7, "007"},
      {"{0:D}", -12, "-12"},
      {"{0:N0}", 1234567, "1,234,567"},
      {"{0:N1}", -1234.56, "-1,234.6"},
      {"{0:X}", 255, "FF"},
      {"{0:x4}", 255, "00ff"},
      {"{0:E2}", 12345.0, "1.23E+004"},
      {"{0:G3}", 12345.0, "1.23E+04"},
      {"{0:G3}", 1.5, "1.5"},
      {"{0:P1}", 0.125, "12.5 %"},
      {"{0:00}", 5, "05"},
      {"{0:00}", 123, "123"},
      {"{0:0.00}", 3.14159, "3.14"},
      {"{0:#.##}", 2.5, "2.5"},
      {"{0:#,##0}", 1234567, "1,234,567"},
      {"{0:0%}", 0.25, "25%"},
      {"{0,5}", 42, "   42"},
      {"{0,-5}|", 42, "42   |"},
      {"{{{0}}}", 1, "{1}"},
      {"{0:F1}", "text", "text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    const FormatArg args[] = {c.arg};
    EXPECT_EQ(CompositeFormat(c.format, args), c.expected);
  }
}

// One bad placeholder fails the whole call, even after a good one, as in "{0:D2}x{0:Q}". The
// widths try 1001 in both directions, the 32-bit extremes and a number beyond 32 bits.
TEST(CompositeFormatTest, MalformedFormatsThrow) {
  const FormatArg args[] = {1};
  for (const char* format : {"{", "}", "{0", "{1}", "{a}", "{}", "{0,x}", "{0:D2}x{0:Q}", "{-1}", "{0,1001}",
                             "{0,-1001}", "{0,-2147483648}", "{0,2147483647}", "{0,99999999999}"}) {
    SCOPED_TRACE(format);
    EXPECT_THROW(CompositeFormat(format, args), FormatError);
  }
  const FormatArg floating[] = {1.5};
  EXPECT_THROW(CompositeFormat("{0:D2}", floating), FormatError);
}

TEST(GeneralUtilsTest, DeepCloneMakesNewRecords) {
  struct Reward {
    int sn = 0;
    std::vector<int> counts;
  };
  // The null entry checks that an empty slot stays in its place and is not followed.
  std::vector<std::shared_ptr<Reward>> source = {std::make_shared<Reward>(Reward{1, {2, 3}}), nullptr};
  auto copy = GeneralUtils::DeepClone(source);
  ASSERT_EQ(copy.size(), 2u);
  EXPECT_NE(copy[0], source[0]);
  EXPECT_EQ(copy[1], nullptr);
  copy[0]->counts.push_back(4);
  copy[0]->sn = 9;
  EXPECT_EQ(source[0]->sn, 1);
  EXPECT_EQ(source[0]->counts, (std::vector<int>{2, 3}));
}

// The last expected message in the callback test spells out this type with its namespaces, so
// renaming or moving it changes that text.
struct Panel : engine::Object {
  void OnShown(int) {}
  static void OnAnyShown(int) {}
};

TEST(GeneralUtilsTest, CallbacksAreValidWhileTheirTargetIsThere) {
  using C = engine::Callback<void(int)>;
  Panel live;
  auto destroyed = std::make_unique<Panel>();
  // Both callbacks on this panel must be made before the reset() below, so that they outlive their
  // target.
  const C ofDestroyed(destroyed.get(), &Panel::OnShown, "Panel.OnShown");
  const auto fade = [](int) {};
  const C boundToDestroyed = C::Bind(destroyed.get(), fade, "Panel.Fade");
  destroyed.reset();
  const std::string plain = "a plain target";
  struct Case {
    const char* name;
    C callback;
    bool valid;
    std::string logged;  // the Error on System, when one is expected
  } cases[] = {
      {"no callback", C(), false, ""},
      {"free function", C(&Panel::OnAnyShown), true, ""},
      {"callable without a target", C::Bind(nullptr, [](int) {}), true, ""},
      {"callable with a plain target", C::Bind(&plain, [](int) {}), true, ""},
      {"method of a live object", C(&live, &Panel::OnShown), true, ""},
      {"callable bound to a live object", C::Bind(&live, [](int) {}), true, ""},
      {"method without a target", C(static_cast<Panel*>(nullptr), &Panel::OnShown, "Panel.OnShown"), false,
       "Target for callback Panel.OnShown is null."},
      {"method of a destroyed object", ofDestroyed, false, "Target for callback Panel.OnShown is null."},
      {"callable bound to a destroyed object", boundToDestroyed, false,
       "Target for callback Panel.Fade is null."},
      {"unnamed method: its type names it", C(static_cast<Panel*>(nullptr), &Panel::OnShown), false,
       "Target for callback void (Quillon::(anonymous namespace)::Panel::*)(int) is null."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each row keeps messages of earlier rows out of the count.
    LogCapture log("System");
    EXPECT_EQ(GeneralUtils::IsCallbackValid(c.callback), c.valid);
    if (c.logged.empty()) {
      EXPECT_TRUE(log.Entries().empty()) << log.Text();
    } else {
      EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{c.logged}) << log.Text();
    }
  }
}

TEST(GeneralUtilsTest, SmallHelpers) {
  const std::uint8_t a[] = {1, 2, 3}, b[] = {1, 2, 3}, c[] = {1, 2};
  EXPECT_TRUE(GeneralUtils::AreBytesEqual(a, b));
  EXPECT_FALSE(GeneralUtils::AreBytesEqual(a, c));
  EXPECT_TRUE(GeneralUtils::Contains("Hello World", "WORLD", StringComparison::OrdinalIgnoreCase));
  EXPECT_FALSE(GeneralUtils::Contains("Hello World", "WORLD", StringComparison::Ordinal));
  // The built-in % keeps the dividend's sign (-1 % 5 is -1); this result stays within 0 to 4.
  EXPECT_EQ(GeneralUtils::UnsignedMod(-1, 5), 4);
  EXPECT_EQ(GeneralUtils::UnsignedMod(7, 5), 2);
  EXPECT_TRUE(GeneralUtils::IsEven(-2));
  EXPECT_TRUE(GeneralUtils::IsOdd(-3));
  auto alive = std::make_shared<int>(1);
  // The middle entry's only owner is a temporary that dies with this statement, so it has already
  // expired. Both entries of the live object stay, duplicates included: three become two.
  std::vector<std::weak_ptr<int>> list = {alive, std::make_shared<int>(2), alive};
  GeneralUtils::CleanDeadObjectsFromList(list);
  EXPECT_EQ(list.size(), 2u);
}

}  // namespace
}  // namespace Quillon

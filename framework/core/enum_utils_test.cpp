/*
 * Checks enumeration lookup, parsing, texts and flag tests against two small enumerations
 * registered here. One has plain values and a description on a single entry, the other has bit
 * values for combining. The lookup cache lives for the whole process and is shared between tests,
 * so a test that depends on a first lookup has to clear it before it starts.
 */
#include "framework/core/enum_utils.h"

#include <gtest/gtest.h>

#include "framework/core/log.h"
#include "framework/core/log_capture.h"

namespace Quillon {

enum class Speed { Slow = 0, Quick = 1, Quickest = 2 };
enum class Access : unsigned { None = 0, Read = 1, Write = 2, Run = 4 };

template <>
struct EnumTable<Speed> {
  static constexpr std::string_view FullName = "Quillon.Speed";
  // Only Quick has a description, so it shows where "Fast" stands in for the name and where it
  // does not.
  static constexpr EnumEntry<Speed> Entries[] = {
      {Speed::Slow, "Slow"}, {Speed::Quick, "Quick", "Fast"}, {Speed::Quickest, "Quickest"}};
};
template <>
struct EnumTable<Access> {
  static constexpr std::string_view FullName = "Quillon.Access";
  static constexpr EnumEntry<Access> Entries[] = {
      {Access::None, "None"}, {Access::Read, "Read"}, {Access::Write, "Write"}, {Access::Run, "Run"}};
};

namespace {

TEST(EnumUtilsTest, NamesAndDescriptionsFindValues) {
  // Row order matters as well: "fast" fails an ordinal lookup until the row that ignores case has
  // put it in the cache.
  EnumUtils::ClearCacheForTests<Speed>();  // the rows below begin with first lookups
  struct Case {
    const char* text;
    StringComparison comparison;
    bool found;
    Speed value;
  } cases[] = {
      {"Slow", StringComparison::Ordinal, true, Speed::Slow},
      {"Quick", StringComparison::Ordinal, true, Speed::Quick},
      {"Fast", StringComparison::Ordinal, true, Speed::Quick},
      {"quickest", StringComparison::Ordinal, false, Speed::Slow},
      {"quickest", StringComparison::OrdinalIgnoreCase, true, Speed::Quickest},
      {"fast", StringComparison::OrdinalIgnoreCase, true, Speed::Quick},
      // Found once, a text is answered from the cache whatever the comparison.
      {"fast", StringComparison::Ordinal, true, Speed::Quick},
      {"Turbo", StringComparison::OrdinalIgnoreCase, false, Speed::Slow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts at a value other than the default, so the rows that find nothing also prove that a
    // failed lookup resets the result to Slow.
    Speed value = Speed::Quickest;
    EXPECT_EQ(EnumUtils::TryGetEnum(c.text, c.comparison, value), c.found);
    EXPECT_EQ(value, c.value);
  }
}

TEST(EnumUtilsTest, StrictLookupNamesTheTypeInItsFailure) {
  EXPECT_EQ(EnumUtils::GetEnum<Speed>("Quickest"), Speed::Quickest);
  try {
    EnumUtils::GetEnum<Speed>("Turbo");
    FAIL();
  } catch (const std::invalid_argument& failure) {
    EXPECT_STREQ(failure.what(), "GetEnum() - \"Turbo\" has no matching value in enum Quillon.Speed");
  }
}

TEST(EnumUtilsTest, TextsOfValues) {
  EXPECT_EQ(EnumUtils::GetString(Speed::Quick), "Fast");
  EXPECT_EQ(EnumUtils::GetString(Speed::Slow), "Slow");
  EXPECT_EQ(EnumUtils::GetString(static_cast<Speed>(7)), "7");
  EXPECT_TRUE(EnumUtils::IsEqual("fAsT", Speed::Quick));
  EXPECT_EQ(EnumUtils::Length<Speed>(), 3u);
}

TEST(EnumUtilsTest, ParseReadsNumbersNamesAndFlagLists) {
  EXPECT_EQ(EnumUtils::Parse<Speed>("Quick"), Speed::Quick);
  EXPECT_EQ(EnumUtils::Parse<Speed>(" 2 "), Speed::Quickest);
  // Read is 1 and Run is 4, which combine to 5, a value with no entry of its own.
  EXPECT_EQ(EnumUtils::Parse<Access>("Read, Run"), static_cast<Access>(5));
  // Numbers are not checked against the table.
  EXPECT_EQ(EnumUtils::Parse<Access>("9"), static_cast<Access>(9));
  // Parse compares names exactly and ignores descriptions, so "quick" and "Fast" both fail. "1x"
  // is taken as a number for its first digit and fails on the letter left over.
  for (const char* bad : {"quick", "Fast", "", "Read,", "1x"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(EnumUtils::Parse<Speed>(bad), std::invalid_argument);
  }
}

TEST(EnumUtilsTest, SafeParseLogsAndGivesTheDefault) {
  // Made before the parses, so that the warning is logged while it is capturing.
  LogCapture capture("System");
  EXPECT_EQ(EnumUtils::SafeParse<Speed>("Quickest"), Speed::Quickest);
  EXPECT_EQ(EnumUtils::SafeParse<Speed>("Turbo"), Speed::Slow);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Requested value 'Turbo' was not found."));
}

TEST(EnumUtilsTest, FlagsNeedEveryBit) {
  const auto readWrite = static_cast<Access>(3);
  EXPECT_TRUE(EnumUtils::HasFlag(readWrite, Access::Read));
  EXPECT_TRUE(EnumUtils::HasFlag(readWrite, readWrite));
  // 3 and 5 share just bit 1, and a partial match is not enough.
  EXPECT_FALSE(EnumUtils::HasFlag(readWrite, static_cast<Access>(5)));
  // A zero flag asks for no bits, so it is found in any value.
  EXPECT_TRUE(EnumUtils::HasFlag(readWrite, Access::None));
}

}  // namespace
}  // namespace Quillon

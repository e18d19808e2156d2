#include "framework/l10n/time_utils.h"

#include <gtest/gtest.h>

#include <map>

#include "framework/l10n/localization.h"
#include "framework/l10n/string_tables.h"
#include "framework/testing/framework_fixture.h"

namespace Quillon {
namespace {

using Type = TimeUtils::ElapsedTimeType;

// A string table of two entries per tag: its text, and the text formatted with the number.
TimeUtils::StringSource TagEcho() {
  return {[](const std::string& tag) { return tag; },
          [](const std::string& tag, int number) { return tag + " " + std::to_string(number); }};
}

TEST(TimeUtilsTest, ElapsedTimeClassesAndTexts) {
  struct Case {
    int seconds;
    Type type;
    int time;
    const char* text;
  } cases[] = {
      {-5, Type::SECONDS, -5, "DATETIME_SPLASHSCREEN_SECONDS -5"},
      {59, Type::SECONDS, 59, "DATETIME_SPLASHSCREEN_SECONDS 59"},
      {60, Type::MINUTES, 1, "DATETIME_SPLASHSCREEN_MINUTES 1"},
      {3599, Type::MINUTES, 59, "DATETIME_SPLASHSCREEN_MINUTES 59"},
      {3600, Type::HOURS, 1, "DATETIME_SPLASHSCREEN_HOURS 1"},
      {86399, Type::HOURS, 23, "DATETIME_SPLASHSCREEN_HOURS 23"},
      {90000, Type::YESTERDAY, 0, "DATETIME_SPLASHSCREEN_DAY"},
      {2 * 86400, Type::DAYS, 2, "DATETIME_SPLASHSCREEN_DAYS 2"},
      {3 * 604800, Type::WEEKS, 3, "DATETIME_SPLASHSCREEN_WEEKS 3"},
      {28 * 86400, Type::MONTH_AGO, 0, "DATETIME_SPLASHSCREEN_MONTH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    Type type{};
    int time = -1;
    TimeUtils::GetElapsedTime(c.seconds, type, time);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(time, c.time);
    EXPECT_EQ(
        TimeUtils::GetElapsedTimeString(c.seconds, TimeUtils::SPLASHSCREEN_DATETIME_STRINGSET, TagEcho()),
        c.text);
  }
}

class TimeUtilsStringsTest : public ::testing::Test, public FrameworkFixture {};

// Without a string source, the texts come from the loaded string tables, with their plural rules.
TEST_F(TimeUtilsStringsTest, ElapsedTimeTextsFromTheStringTables) {
  m_folder.Write("shipped/Strings/enUS/GLOBAL.txt",
                 "TAG\tTEXT\n"
                 "DATETIME_SPLASHSCREEN_SECONDS\t{0} |4(second,seconds) ago\n"
                 "DATETIME_SPLASHSCREEN_MINUTES\t{0} |4(minute,minutes) ago\n"
                 "DATETIME_SPLASHSCREEN_DAY\tYesterday\n"
                 "DATETIME_SPLASHSCREEN_MONTH\tA month ago\n");
  Localization::SetLocale(Locale::enUS);
  ASSERT_TRUE(GameStrings::LoadCategory("GLOBAL"));
  struct Case {
    int seconds;
    const char* text;
  } cases[] = {
      {59, "59 seconds ago"},
      {60, "1 minute ago"},
      {150, "2 minutes ago"},
      {90000, "Yesterday"},
      {28 * 86400, "A month ago"},
      {7200, "DATETIME_SPLASHSCREEN_HOURS"},  // a tag that no table has stands for itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(TimeUtils::GetElapsedTimeString(c.seconds, TimeUtils::SPLASHSCREEN_DATETIME_STRINGSET), c.text);
  }
  EXPECT_EQ(TimeUtils::GetElapsedTimeString(TimeUtils::ElapsedTimeType::SECONDS, 1,
                                            TimeUtils::SPLASHSCREEN_DATETIME_STRINGSET),
            "1 second ago");
}

TEST(TimeUtilsTest, DeveloperTimeTexts) {
  struct Case {
    std::int64_t ms;
    const char* text;
  } cases[] = {
      {3600000 + 2 * 60000 + 3000 + 4, "1h 2m 3s"},
      {1500, "1s 500ms"},
      {60500, "1m 500ms"},
      {0, ""},
      {999, "999ms"},
      {7200000, "2h"},
      {3600000 + 5, "1h 5ms"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms);
    EXPECT_EQ(TimeUtils::GetDevElapsedTimeString(c.ms), c.text);
  }
  EXPECT_EQ(TimeUtils::GetDevElapsedTimeString(std::chrono::microseconds(1'500'900)), "1s 500ms");
}

TEST(TimeUtilsTest, DeveloperTimeParsing) {
  struct Case {
    const char* text;
    bool parses;
    float seconds;
  } cases[] = {
      {"2 hours", true, 7200},  {"1h 30m", true, 3600},   {"5 Minutes", true, 300}, {"90sec", true, 90},
      {"12 parsecs", true, 12}, {"1,000 m", true, 60000}, {"wait 3s", true, 3},     {"45", false, 0},
      {"h", false, 0},          {"", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    float seconds = -1;
    EXPECT_EQ(TimeUtils::TryParseDevSecFromElapsedTimeString(c.text, seconds), c.parses);
    EXPECT_FLOAT_EQ(seconds, c.seconds);
    EXPECT_FLOAT_EQ(TimeUtils::ForceDevSecFromElapsedTimeString(c.text), c.seconds);
  }
  EXPECT_EQ(TimeUtils::ParseTimeUnitsStr("Minutes"), "min");
  EXPECT_EQ(TimeUtils::ParseTimeUnitsStr("H"), "hour");
  EXPECT_EQ(TimeUtils::ParseTimeUnitsStr(""), "sec");
}

TEST(TimeUtilsTest, BinaryStampsCountTicksFromYearOneInUtc) {
  // 2000-01-01 00:00:00 UTC is 946684800 s after 1970.
  const TimeUtils::DateTime y2k = TimeUtils::ConvertEpochMillisecToDateTime(946684800000);
  const std::int64_t stamp = TimeUtils::ToBinaryStamp(y2k);
  EXPECT_EQ(stamp, 630822816000000000LL | (1LL << 62));
  EXPECT_EQ(TimeUtils::FromBinaryStamp(stamp), y2k);
  EXPECT_LT(stamp, TimeUtils::ToBinaryStamp(y2k + std::chrono::milliseconds(1)));
  EXPECT_EQ(TimeUtils::GetElapsedTimeSinceEpoch(y2k), std::chrono::seconds(946684800));

  const std::int64_t before = TimeUtils::BinaryStamp();
  EXPECT_GE(TimeUtils::GetElapsedTimeFromBinary(before).count(), 0);
  EXPECT_GT(TimeUtils::GetElapsedTimeFromEpochMillisec(946684800000ULL), std::chrono::hours(24 * 365 * 20));
}

}  // namespace
}  // namespace Quillon

// UTC time stamps, elapsed times and their texts, and compact developer time texts ("1h 2m 3s") with a
// reader.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Quillon {

class TimeUtils {
 public:
  static constexpr int SEC_PER_MINUTE = 60;
  static constexpr int SEC_PER_HOUR = 3600;
  static constexpr int SEC_PER_DAY = 86400;
  static constexpr int SEC_PER_WEEK = 604800;
  static constexpr int MS_PER_SEC = 1000;
  static constexpr int MS_PER_MINUTE = 60000;
  static constexpr int MS_PER_HOUR = 3600000;
  static constexpr std::string_view DEFAULT_TIME_UNITS_STR = "sec";

  // 100-nanosecond ticks; a DateTime is a UTC time on them.
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  using DateTime = std::chrono::time_point<std::chrono::system_clock, Ticks>;
  static constexpr DateTime EPOCH_TIME{};  // 1970-01-01 00:00:00 UTC

  enum class ElapsedTimeType {
    SECONDS = 0,
    MINUTES = 1,
    HOURS = 2,
    YESTERDAY = 3,
    DAYS = 4,
    WEEKS = 5,
    MONTH_AGO = 6
  };

  // String-table tags of the seven elapsed-time texts.
  struct ElapsedStringSet {
    std::string m_seconds, m_minutes, m_hours, m_yesterday, m_days, m_weeks, m_monthAgo;
  };
  static const ElapsedStringSet SPLASHSCREEN_DATETIME_STRINGSET;

  // The string tables as the elapsed-time texts use them: a tag's text, and a tag's text formatted with
  // one number as {0}.
  struct StringSource {
    std::function<std::string(const std::string& tag)> Get;
    std::function<std::string(const std::string& tag, int number)> Format;
  };
  // The game's string tables (GameStrings), which the elapsed-time texts use unless given others.
  static StringSource GameStringSource();

  static DateTime UtcNow();
  // The UTC time as a 64-bit stamp: ticks since 0001-01-01 in the low 62 bits, the UTC kind (01) in the top
  // two, so that stamps compare as plain numbers.
  static std::int64_t BinaryStamp() { return ToBinaryStamp(UtcNow()); }
  static std::int64_t ToBinaryStamp(DateTime time);
  static DateTime FromBinaryStamp(std::int64_t stamp);

  static DateTime ConvertEpochMillisecToDateTime(std::int64_t millisec);
  static Ticks GetElapsedTimeSinceEpoch(std::optional<DateTime> endDateTime = std::nullopt);
  static Ticks GetElapsedTimeFromBinary(std::int64_t start);
  static Ticks GetElapsedTimeFromEpochMillisec(std::uint64_t millisec);

  // Under a minute (negative included) SECONDS, under an hour MINUTES, under a day HOURS, under two days
  // YESTERDAY, under a week DAYS, under four weeks WEEKS, else MONTH_AGO; `time` in whole units (0 for
  // YESTERDAY and MONTH_AGO).
  static void GetElapsedTime(int seconds, ElapsedTimeType& timeType, int& time);
  static std::string GetElapsedTimeString(int seconds, const ElapsedStringSet& stringSet,
                                          const StringSource& strings = GameStringSource());
  static std::string GetElapsedTimeString(ElapsedTimeType timeType, int time,
                                          const ElapsedStringSet& stringSet,
                                          const StringSource& strings = GameStringSource());

  // "1h 2m 3s", "1s 500ms", "1m 500ms"; milliseconds only when at most one unit was written; "" for 0.
  static std::string GetDevElapsedTimeString(std::int64_t ms);
  static std::string GetDevElapsedTimeString(Ticks span);
  // The first number-and-unit pair of the text in seconds ("2 hours" is 7200; "1h 30m" is 3600).
  static bool TryParseDevSecFromElapsedTimeString(std::string_view timeStr, float& sec);
  static float ForceDevSecFromElapsedTimeString(std::string_view timeStr);
  // "hour" for h, hour, hours; "min" for m, min, mins, minute, minutes; "sec" for anything else.
  static std::string ParseTimeUnitsStr(std::string_view unitsStr);
};

}  // namespace Quillon

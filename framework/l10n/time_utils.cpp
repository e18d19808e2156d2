#include "framework/l10n/time_utils.h"

#include <cctype>

#include "framework/core/general_utils.h"
#include "framework/l10n/string_tables.h"

namespace Quillon {
namespace {

// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kTicksAtEpoch = 621'355'968'000'000'000;
constexpr std::int64_t kTickMask = 0x3FFF'FFFF'FFFF'FFFF;
constexpr std::int64_t kUtcKind = std::int64_t{1} << 62;

bool TimeUtilsIsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

const TimeUtils::ElapsedStringSet TimeUtils::SPLASHSCREEN_DATETIME_STRINGSET = {
    "DATETIME_SPLASHSCREEN_SECONDS", "DATETIME_SPLASHSCREEN_MINUTES", "DATETIME_SPLASHSCREEN_HOURS",
    "DATETIME_SPLASHSCREEN_DAY",     "DATETIME_SPLASHSCREEN_DAYS",    "DATETIME_SPLASHSCREEN_WEEKS",
    "DATETIME_SPLASHSCREEN_MONTH"};

TimeUtils::DateTime TimeUtils::UtcNow() {
  return std::chrono::time_point_cast<Ticks>(std::chrono::system_clock::now());
}

std::int64_t TimeUtils::ToBinaryStamp(DateTime time) {
  return ((time.time_since_epoch().count() + kTicksAtEpoch) & kTickMask) | kUtcKind;
}

TimeUtils::DateTime TimeUtils::FromBinaryStamp(std::int64_t stamp) {
  return DateTime(Ticks((stamp & kTickMask) - kTicksAtEpoch));
}

TimeUtils::DateTime TimeUtils::ConvertEpochMillisecToDateTime(std::int64_t millisec) {
  return EPOCH_TIME + std::chrono::milliseconds(millisec);
}

TimeUtils::Ticks TimeUtils::GetElapsedTimeSinceEpoch(std::optional<DateTime> endDateTime) {
  return endDateTime.value_or(UtcNow()) - EPOCH_TIME;
}

TimeUtils::Ticks TimeUtils::GetElapsedTimeFromBinary(std::int64_t start) {
  return UtcNow() - FromBinaryStamp(start);
}

TimeUtils::Ticks TimeUtils::GetElapsedTimeFromEpochMillisec(std::uint64_t millisec) {
  return UtcNow() - ConvertEpochMillisecToDateTime(static_cast<std::int64_t>(millisec));
}

void TimeUtils::GetElapsedTime(int seconds, ElapsedTimeType& timeType, int& time) {
  struct Band {
    int below;
    ElapsedTimeType type;
    int unit;  // 0: no count
  };
  static constexpr Band kBands[] = {
      {SEC_PER_MINUTE, ElapsedTimeType::SECONDS, 1},
      {SEC_PER_HOUR, ElapsedTimeType::MINUTES, SEC_PER_MINUTE},
      {SEC_PER_DAY, ElapsedTimeType::HOURS, SEC_PER_HOUR},
      {2 * SEC_PER_DAY, ElapsedTimeType::YESTERDAY, 0},
      {SEC_PER_WEEK, ElapsedTimeType::DAYS, SEC_PER_DAY},
      {4 * SEC_PER_WEEK, ElapsedTimeType::WEEKS, SEC_PER_WEEK},
  };
  for (const Band& band : kBands) {
    if (seconds < band.below) {
      timeType = band.type;
      time = band.unit ? seconds / band.unit : 0;
      return;
    }
  }
  timeType = ElapsedTimeType::MONTH_AGO;
  time = 0;
}

TimeUtils::StringSource TimeUtils::GameStringSource() {
  return {[](const std::string& tag) { return GameStrings::Get(tag); },
          [](const std::string& tag, int number) { return GameStrings::Format(tag, number); }};
}

std::string TimeUtils::GetElapsedTimeString(int seconds, const ElapsedStringSet& stringSet,
                                            const StringSource& strings) {
  ElapsedTimeType type{};
  int time = 0;
  GetElapsedTime(seconds, type, time);
  return GetElapsedTimeString(type, time, stringSet, strings);
}

std::string TimeUtils::GetElapsedTimeString(ElapsedTimeType timeType, int time,
                                            const ElapsedStringSet& stringSet, const StringSource& strings) {
  switch (timeType) {
    case ElapsedTimeType::YESTERDAY:
      return strings.Get(stringSet.m_yesterday);
    case ElapsedTimeType::MONTH_AGO:
      return strings.Get(stringSet.m_monthAgo);
    case ElapsedTimeType::SECONDS:
      return strings.Format(stringSet.m_seconds, time);
    case ElapsedTimeType::MINUTES:
      return strings.Format(stringSet.m_minutes, time);
    case ElapsedTimeType::HOURS:
      return strings.Format(stringSet.m_hours, time);
    case ElapsedTimeType::DAYS:
      return strings.Format(stringSet.m_days, time);
    case ElapsedTimeType::WEEKS:
      return strings.Format(stringSet.m_weeks, time);
  }
  return "";
}

std::string TimeUtils::GetDevElapsedTimeString(std::int64_t ms) {
  struct Unit {
    std::int64_t ms;
    const char* suffix;
  };
  static constexpr Unit kUnits[] = {{MS_PER_HOUR, "h"}, {MS_PER_MINUTE, "m"}, {MS_PER_SEC, "s"}};
  std::string text;
  int written = 0;
  auto append = [&](std::int64_t count, const char* suffix) {
    if (!text.empty()) text += ' ';
    text += std::to_string(count) + suffix;
    ++written;
  };
  for (const Unit& unit : kUnits) {
    if (ms >= unit.ms) {
      append(ms / unit.ms, unit.suffix);
      ms %= unit.ms;
    }
  }
  if (written <= 1 && ms > 0) append(ms, "ms");
  return text;
}

std::string TimeUtils::GetDevElapsedTimeString(Ticks span) {
  return GetDevElapsedTimeString(std::chrono::duration_cast<std::chrono::milliseconds>(span).count());
}

bool TimeUtils::TryParseDevSecFromElapsedTimeString(std::string_view timeStr, float& sec) {
  sec = 0;
  // The first run of digits (with "," between digit groups), blanks, then letters.
  for (std::size_t start = 0; start < timeStr.size(); ++start) {
    if (!TimeUtilsIsDigit(timeStr[start])) continue;
    std::size_t i = start;
    std::size_t numberEnd = start;
    while (i < timeStr.size()) {
      if (TimeUtilsIsDigit(timeStr[i])) {
        numberEnd = ++i;
      } else if (timeStr[i] == ',' && i + 1 < timeStr.size() && TimeUtilsIsDigit(timeStr[i + 1])) {
        ++i;
      } else {
        break;
      }
    }
    i = numberEnd;
    while (i < timeStr.size() && std::isspace(static_cast<unsigned char>(timeStr[i]))) ++i;
    const std::size_t unitsStart = i;
    while (i < timeStr.size() && IsLetter(timeStr[i])) ++i;
    if (i == unitsStart) continue;
    float number = 0;
    if (!GeneralUtils::TryParseFloat(timeStr.substr(start, numberEnd - start), number)) return false;
    const std::string units = ParseTimeUnitsStr(timeStr.substr(unitsStart, i - unitsStart));
    sec = units == "hour" ? number * SEC_PER_HOUR : units == "min" ? number * SEC_PER_MINUTE : number;
    return true;
  }
  return false;
}

float TimeUtils::ForceDevSecFromElapsedTimeString(std::string_view timeStr) {
  float sec = 0;
  return TryParseDevSecFromElapsedTimeString(timeStr, sec) ? sec : 0;
}

std::string TimeUtils::ParseTimeUnitsStr(std::string_view unitsStr) {
  const std::string units = ToLowerAscii(unitsStr);
  if (units == "hour" || units == "hours" || units == "h") return "hour";
  if (units == "min" || units == "mins" || units == "minute" || units == "minutes" || units == "m")
    return "min";
  return std::string(DEFAULT_TIME_UNITS_STR);
}

}  // namespace Quillon

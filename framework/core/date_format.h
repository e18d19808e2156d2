// Date and time texts of the composite formatter: the standard formats ("d", "D", "t", "T", "f", "F", "g",
// "G", "M", "Y", "s", "u") through a culture's patterns, and custom patterns ("yyyy.MM.dd HH:mm", "dddd",
// "hh:mm tt") with the culture's names and separators.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/culture.h"

namespace Quillon {

// A calendar date and time as 100-nanosecond ticks since 1970-01-01 00:00, written as it stands (a UTC time
// shows its UTC fields, a local wall-clock time its own).
struct CalendarTime {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
  std::int64_t ticks = 0;
};

// An empty specifier is "G". Throws FormatError for an unknown one-letter format.
std::string FormatCalendarTime(CalendarTime time, std::string_view specifier, const CultureInfo& culture);

}  // namespace Quillon

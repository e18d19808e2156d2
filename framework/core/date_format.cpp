/*
 * Turns a tick count into calendar fields and writes them by a date pattern. A specifier of one
 * letter picks a culture pattern or a fixed one, and a longer one is itself the pattern; both end
 * in the same expander, which reads runs of equal letters and takes names and separators from the
 * culture. Before expanding, the pattern is scanned for a day number, because that decides the
 * form of the month names throughout it. No time zone is applied at any step.
 */
#include "framework/core/date_format.h"

#include <algorithm>
#include <cstdlib>

#include "framework/core/text_format.h"

namespace Quillon {

namespace {

struct Fields {
  int year, month, day, weekday;  // month 1-12, weekday 0 for Sunday
  int hour, minute, second;
  std::int64_t fraction;  // ticks within the second, 0 to 9999999
};

// Division truncates toward zero, so a time before 1970 leaves a negative rest, which is moved
// into the day before. One minute before the epoch is -600000000 ticks: day 0 with a negative rest
// becomes day -1 with rest 863400000000, which reads 23:59. Without this step the hour and minute
// would come out negative or zero.
Fields FieldsOf(CalendarTime time) {
  using namespace std::chrono;
  constexpr std::int64_t kTicksPerDay = 864000000000;
  std::int64_t days = time.ticks / kTicksPerDay;
  std::int64_t rest = time.ticks % kTicksPerDay;
  if (rest < 0) {
    rest += kTicksPerDay;
    --days;
  }
  const sys_days date{std::chrono::days(days)};
  const year_month_day ymd(date);
  Fields f{};
  f.year = static_cast<int>(ymd.year());
  f.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  f.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  f.weekday = static_cast<int>(weekday(date).c_encoding());
  f.hour = static_cast<int>(rest / 36000000000);
  f.minute = static_cast<int>(rest / 600000000 % 60);
  f.second = static_cast<int>(rest / 10000000 % 60);
  f.fraction = rest % 10000000;
  return f;
}

// The width counts digits without the sign and is a minimum, so longer numbers are not cut: -5 at
// width 4 gives "-0005".
std::string Padded(std::int64_t value, std::size_t digits) {
  std::string text = std::to_string(std::llabs(value));
  if (text.size() < digits) text.insert(0, digits - text.size(), '0');
  return value < 0 ? "-" + text : text;
}

// Whether a day number stands in the pattern, so that month names take their genitive form.
bool HasDayNumber(std::string_view pattern) {
  // Escapes and quotes are skipped as the expander skips them, so the "d" in "'de' MMMM" does not
  // count as a day number. An unclosed quote just ends the scan here; the expander is what throws
  // for it.
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    if (c == '\\') {
      i += 2;
      continue;
    }
    if (c == '\'' || c == '"') {
      const auto close = pattern.find(c, i + 1);
      i = close == std::string_view::npos ? pattern.size() : close + 1;
      continue;
    }
    std::size_t count = 1;
    while (i + count < pattern.size() && pattern[i + count] == c) ++count;
    // Three or more letters write the weekday's name, so "dddd MMMM" leaves the month in its
    // standalone form.
    if (c == 'd' && count <= 2) return true;
    i += count;
  }
  return false;
}

std::string Custom(const Fields& f, std::string_view pattern, const CultureInfo& culture) {
  const bool genitive = HasDayNumber(pattern);
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    if (c == '\\') {
      if (i + 1 >= pattern.size())
        throw FormatError("Format specifier ends in an escape: \"" + std::string(pattern) + "\"");
      out += pattern[i + 1];
      i += 2;
      continue;
    }
    if (c == '\'' || c == '"') {
      const auto close = pattern.find(c, i + 1);
      if (close == std::string_view::npos) {
        throw FormatError("Format specifier has an unclosed quote: \"" + std::string(pattern) + "\"");
      }
      out.append(pattern.substr(i + 1, close - i - 1));
      i = close + 1;
      continue;
    }
    // The sign is dropped, but it makes the specifier two characters long, which keeps it from
    // being read as a standard format: "%d" gives "5" where "d" gives the whole short date.
    if (c == '%') {  // "%d": a one-letter custom pattern
      ++i;
      continue;
    }
    std::size_t count = 1;
    while (i + count < pattern.size() && pattern[i + count] == c) ++count;
    switch (c) {
      case 'd':
        if (count <= 2) {
          out += Padded(f.day, count);
        } else {
          // The weekday number counts from Sunday as 0, which matches the order of the culture's
          // day names.
          out += (count == 3 ? culture.abbreviatedDayNames() : culture.dayNames())[f.weekday];
        }
        break;
      case 'M':
        if (count <= 2) {
          out += Padded(f.month, count);
        } else if (count == 3) {
          out += (genitive ? culture.abbreviatedMonthGenitiveNames()
                           : culture.abbreviatedMonthNames())[f.month - 1];
        } else {
          out += (genitive ? culture.monthGenitiveNames() : culture.monthNames())[f.month - 1];
        }
        break;
      case 'y':
        // For 2005, "yy" gives "05" and "y" gives "5"; three or more letters write the full year,
        // padded to that many digits.
        out += count <= 2 ? Padded(f.year % 100, count) : Padded(f.year, count);
        break;
      case 'h':
        // Hours 0 and 12 both show as 12, and 14 shows as 2.
        out += Padded(f.hour % 12 == 0 ? 12 : f.hour % 12, std::min<std::size_t>(count, 2));
        break;
      case 'H':
        out += Padded(f.hour, std::min<std::size_t>(count, 2));
        break;
      case 'm':
        out += Padded(f.minute, std::min<std::size_t>(count, 2));
        break;
      case 's':
        out += Padded(f.second, std::min<std::size_t>(count, 2));
        break;
      case 'f':
      case 'F': {
        if (count > 7) throw FormatError("Format specifier was invalid: \"" + std::string(pattern) + "\"");
        // Padding to seven digits before the cut keeps leading zeros: 5 ms is 50000 ticks,
        // "0050000", so "fff" gives "005". Further digits are cut, not rounded.
        std::string digits = Padded(f.fraction, 7).substr(0, count);
        // Trailing zeros go, down to an empty text for a whole second; a "." written before the
        // run in the pattern stays.
        if (c == 'F') {
          while (!digits.empty() && digits.back() == '0') digits.pop_back();
        }
        out += digits;
        break;
      }
      case 't': {
        const std::string& designator = f.hour < 12 ? culture.amDesignator() : culture.pmDesignator();
        out += count == 1 ? designator.substr(0, 1) : designator;
        break;
      }
      case 'g':
        out += culture.eraName();
        break;
      case 'z':  // the times written have no offset of their own
        out += count == 1 ? "+0" : (count == 2 ? "+00" : "+00:00");
        break;
      case 'K':
        break;
      case '/':
        for (std::size_t k = 0; k < count; ++k) out += culture.dateSeparator();
        break;
      case ':':
        for (std::size_t k = 0; k < count; ++k) out += culture.timeSeparator();
        break;
      default:
        // Bytes of multi-byte UTF-8 characters come through here too and are copied unchanged.
        out.append(count, c);
        break;
    }
    i += count;
  }
  return out;
}

}  // namespace

std::string FormatCalendarTime(CalendarTime time, std::string_view specifier, const CultureInfo& culture) {
  const Fields f = FieldsOf(time);
  // Length decides first, so a single letter is read as a standard format even where it is also a
  // pattern letter.
  if (specifier.size() > 1) return Custom(f, specifier, culture);
  switch (specifier.empty() ? 'G' : specifier[0]) {
    case 'd':
      return Custom(f, culture.shortDatePattern(), culture);
    case 'D':
      return Custom(f, culture.longDatePattern(), culture);
    case 't':
      return Custom(f, culture.shortTimePattern(), culture);
    case 'T':
      return Custom(f, culture.longTimePattern(), culture);
    case 'f':
      return Custom(f, culture.longDatePattern(), culture) + " " +
             Custom(f, culture.shortTimePattern(), culture);
    case 'F':
      return Custom(f, culture.longDatePattern(), culture) + " " +
             Custom(f, culture.longTimePattern(), culture);
    case 'g':
      return Custom(f, culture.shortDatePattern(), culture) + " " +
             Custom(f, culture.shortTimePattern(), culture);
    case 'G':
      return Custom(f, culture.shortDatePattern(), culture) + " " +
             Custom(f, culture.longTimePattern(), culture);
    case 'M':
    case 'm':
      return Custom(f, culture.monthDayPattern(), culture);
    case 'Y':
    case 'y':
      return Custom(f, culture.yearMonthPattern(), culture);
    case 's':
      // The quotes keep the ":" from being replaced by the culture's time separator, so the text
      // is the same in every culture.
      return Custom(f, "yyyy'-'MM'-'dd'T'HH':'mm':'ss", culture);
    case 'u':
      // The "Z" is literal text and nothing is converted, so it is true just for a caller that
      // passes a UTC time.
      return Custom(f, "yyyy'-'MM'-'dd HH':'mm':'ss'Z'", culture);
    default:
      throw FormatError("Format specifier was invalid for a date: \"" + std::string(specifier) + "\"");
  }
}

}  // namespace Quillon

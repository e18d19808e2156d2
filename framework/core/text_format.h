// Composite formatting ("{0}", "{1,8:F2}", "{{") of texts, numbers, booleans and named enumerations, in a
// formatting culture (the invariant one unless another is given).
#pragma once

#include <chrono>
#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "framework/core/culture.h"
#include "framework/core/date_format.h"
#include "framework/core/enum_utils.h"

namespace Quillon {

// A format text that does not match its arguments (a bad brace, a missing argument).
class FormatError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// One argument of a composite format. Numbers follow the culture's separators, group sizes, signs and
// percent and currency forms; an enumeration with a registration table is written by name, any other by its
// number; a boolean as "True" or "False"; a date and time (a system-clock or a local time point) by the
// culture's date patterns and names.
class FormatArg {
 public:
  FormatArg(std::string_view text) : m_value(std::string(text)) {}
  FormatArg(const std::string& text) : m_value(text) {}
  FormatArg(const char* text) : m_value(std::string(text ? text : "")) {}
  FormatArg(char c) : m_value(std::string(1, c)) {}
  FormatArg(bool b) : m_value(b) {}
  template <std::signed_integral T>
  requires(!std::same_as<T, char> && !std::same_as<T, bool>) FormatArg(T n)
      : m_value(static_cast<std::int64_t>(n)) {}
  template <std::unsigned_integral T>
  requires(!std::same_as<T, bool>) FormatArg(T n) : m_value(static_cast<std::uint64_t>(n)) {}
  FormatArg(float f) : m_value(Floating{f, true}) {}
  FormatArg(double d) : m_value(Floating{d, false}) {}
  FormatArg(CalendarTime time) : m_value(time) {}
  template <typename Duration>
  FormatArg(std::chrono::sys_time<Duration> time)
      : m_value(CalendarTime{std::chrono::floor<CalendarTime::Ticks>(time).time_since_epoch().count()}) {}
  template <typename Duration>
  FormatArg(std::chrono::local_time<Duration> time)
      : m_value(CalendarTime{std::chrono::floor<CalendarTime::Ticks>(time).time_since_epoch().count()}) {}
  template <typename E>
  requires std::is_enum_v<E> FormatArg(E e) {
    if constexpr (HasEnumTable<E>) {
      m_value = EnumUtils::GetString(e);
    } else {
      m_value = static_cast<std::int64_t>(e);
    }
  }

  // The argument written with a format string (the text after ":" in a placeholder; empty for none).
  std::string Format(std::string_view specifier,
                     const CultureInfo& culture = CultureInfo::InvariantCulture()) const;

 private:
  struct Floating {
    double value;
    bool single;  // written with the shortest text that reads back as the same float
  };
  std::variant<std::string, bool, std::int64_t, std::uint64_t, Floating, CalendarTime> m_value;
};

// Writes `format` with its placeholders replaced: "{index[,alignment][:formatString]}", with "{{" and "}}"
// for literal braces. Throws FormatError when a placeholder is malformed or names a missing argument.
std::string CompositeFormat(std::string_view format, std::span<const FormatArg> args,
                            const CultureInfo& culture = CultureInfo::InvariantCulture());

// The shortest invariant text of a float or double that reads back as the same value ("1.5", "-2", "1E+20").
std::string ShortestNumberText(double value, bool single);

}  // namespace Quillon

/*
 * Fills the placeholders of a composite format and writes numbers in a culture's notation.
 * CompositeFormat parses the braces and hands each placeholder's format string to
 * FormatArg::Format, whose visitor picks a path by the stored type. Integers and floating numbers
 * meet in FormatDecimal, which mostly works on a Decimal, so that rounding and layout happen on
 * decimal text rather than in binary arithmetic. The sign travels beside it as a flag and is added
 * at the end, once it is known whether a non-zero digit is left to show. No state is kept between
 * calls.
 */
#include "framework/core/text_format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace Quillon {
namespace {

// A non-negative number as significant digits: value = 0.d1 d2 d3 ... × 10^exponent.
struct Decimal {
  std::string digits;  // no leading zeros; empty for zero
  // Counts the digits before the decimal point when positive: 1500 is "15" with exponent 4, and
  // the value 0.05 is "5" with exponent -1.
  int exponent = 0;

  bool IsZero() const { return digits.empty(); }
};

Decimal DecimalOf(double magnitude) {
  Decimal d;
  if (magnitude == 0) return d;
  // One digit, a point, 39 digits and an exponent of at most five characters come to 46, so the
  // text is not cut short.
  char buffer[64];
  // 40 significant digits are correctly rounded by the C library, enough to round halves away from zero.
  std::snprintf(buffer, sizeof buffer, "%.39e", magnitude);
  std::string text(buffer);
  const auto e = text.find('e');
  // Drops the point at index 1. printf puts it after the first digit and Decimal before it, hence
  // the one added to the exponent: 1500 prints as 1.5...e+03 and becomes "15" with exponent 4.
  d.digits = text.substr(0, 1) + text.substr(2, e - 2);
  d.exponent = std::atoi(text.c_str() + e + 1) + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

Decimal DecimalOf(std::uint64_t magnitude) {
  Decimal d;
  if (magnitude == 0) return d;
  d.digits = std::to_string(magnitude);
  // Taken before the trailing zeros go, since it counts them too: 1200 becomes "12" with exponent
  // 4.
  d.exponent = static_cast<int>(d.digits.size());
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Keeps `count` significant digits, rounding half away from zero.
void RoundToDigits(Decimal& d, int count) {
  if (count >= static_cast<int>(d.digits.size())) return;
  // A negative count means the value is below a tenth of the last kept place, so it becomes zero:
  // 0.001 to one decimal has exponent -2 and count -1.
  if (count < 0) {
    d.digits.clear();
    return;
  }
  // The first dropped digit alone decides. With count 0 it can still round up into a new digit:
  // 0.0625 to one decimal drops "625" and becomes "1" with exponent 0, that is 0.1.
  const bool up = d.digits[count] >= '5';
  d.digits.resize(count);
  if (up) {
    int i = count - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    // The carry ran through nines only, so a new leading 1 moves the point: "999" with exponent 1
    // cut to two digits goes through "00" to "100" with exponent 2, which is 10.
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      d.exponent += 1;
    } else {
      d.digits[i] += 1;
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.exponent = 0;
}

// Places on either side of the stored digits read as '0'. This supplies trailing zeros as well as
// the zeros between the point and a small value's first digit.
char DigitAt(const Decimal& d, int index) {
  return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0';
}

// The digits of a fixed-point text: at least `minInteger` integer digits, `decimals` fraction digits.
std::pair<std::string, std::string> FixedParts(Decimal d, int decimals, int minInteger = 1) {
  // Rounds first, because a carry can raise the exponent by which the loops below split the
  // digits.
  RoundToDigits(d, d.exponent + decimals);
  std::string integer;
  // An exponent of zero or less adds no integer digit; minInteger then decides between "0" and
  // nothing.
  for (int i = 0; i < d.exponent; ++i) integer += DigitAt(d, i);
  while (static_cast<int>(integer.size()) < minInteger) integer.insert(integer.begin(), '0');
  std::string fraction;
  // A negative exponent starts left of the stored digits: 0.05 with two decimals reads indices -1
  // and 0, giving "05".
  for (int i = 0; i < decimals; ++i) fraction += DigitAt(d, d.exponent + i);
  return {integer, fraction};
}

std::string Fixed(const Decimal& d, int decimals, bool grouped, const CultureInfo& culture) {
  auto [integer, fraction] = FixedParts(d, decimals);
  std::string out = grouped ? culture.Group(integer) : integer;
  if (decimals > 0) out += culture.decimalSeparator() + fraction;
  return out;
}

// The sign is kept apart so that the padding counts digits only: exponent 3 with three digits and
// a plus sign gives "E+003".
std::string ExponentText(int exponent, char letter, int minDigits, bool plusSign,
                         const CultureInfo& culture) {
  std::string digits = std::to_string(std::abs(exponent));
  while (static_cast<int>(digits.size()) < minDigits) digits.insert(digits.begin(), '0');
  std::string sign = exponent < 0 ? culture.negativeSign() : (plusSign ? "+" : "");
  return std::string(1, letter) + sign + digits;
}

std::string Scientific(Decimal d, int decimals, char letter, int exponentDigits, bool trimZeros,
                       const CultureInfo& culture) {
  // One digit stands before the point, hence decimals + 1. Rounding must come before the exponent
  // is read: 9.96 with one decimal carries to 1.0E+001.
  RoundToDigits(d, decimals + 1);
  std::string out(1, DigitAt(d, 0));
  std::string fraction;
  for (int i = 1; i <= decimals; ++i) fraction += DigitAt(d, i);
  if (trimZeros) {
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  }
  if (!fraction.empty()) out += culture.decimalSeparator() + fraction;
  // Zero has no leading digit to derive an exponent from, so it is written with exponent 0.
  return out + ExponentText(d.IsZero() ? 0 : d.exponent - 1, letter, exponentDigits, true, culture);
}

// "G" with a precision: fixed notation when the exponent allows it, scientific otherwise, no trailing zeros.
std::string General(Decimal d, int precision, char letter, const CultureInfo& culture) {
  // Rounds before the notation is chosen, since a carry can change it: 999.9 at precision 3
  // becomes 1000, whose exponent 3 is no longer below the precision, and is written "1E+03".
  RoundToDigits(d, precision);
  const int exponent = d.IsZero() ? 0 : d.exponent - 1;
  if (exponent >= -5 && exponent < precision) {
    // Counts only the digits left after rounding: 12345.678 at precision 7 keeps "1234568" with
    // exponent 5, so two decimals.
    const int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.exponent);
    return Fixed(d, decimals, false, culture);
  }
  return Scientific(d, precision - 1, letter == 'g' ? 'e' : 'E', 2, true, culture);
}

// A custom numeric format of digit placeholders: "00", "0.00", "#,##0.#", "0%". Literal texts may stand
// before and after the placeholders.
std::string TextFormatCustom(std::string_view pattern, bool negative, double magnitude,
                             const CultureInfo& culture) {
  const auto first = pattern.find_first_of("0#.");
  // Without a placeholder the pattern is literal text, and neither the number nor its sign
  // appears.
  if (first == std::string_view::npos) return std::string(pattern);
  const auto last = pattern.find_last_of("0#.,");
  std::string_view prefix = pattern.substr(0, first);
  std::string_view body = pattern.substr(first, last - first + 1);
  std::string_view suffix = pattern.substr(last + 1);
  // Only the value is scaled here. In "0%" the percent sign itself is written as the suffix, so
  // 0.25 gives "25%".
  if (pattern.find('%') != std::string_view::npos) magnitude *= 100;

  const auto point = body.find('.');
  std::string_view integerPart = body.substr(0, point);
  std::string_view fractionPart =
      point == std::string_view::npos ? std::string_view{} : body.substr(point + 1);
  // A comma asks for grouping only when a placeholder follows it, as in "#,##0".
  const bool grouped = integerPart.find(',') != std::string_view::npos &&
                       integerPart.find_last_of("0#") > integerPart.find(',');
  const auto firstZero = integerPart.find('0');
  int minInteger = 0;
  if (firstZero != std::string_view::npos) {
    // Places from the first 0 on are required, a later # included: "#,##0" asks for one digit,
    // "0,000" for four.
    for (char c : integerPart.substr(firstZero)) minInteger += c == '0' || c == '#';
  }
  int maxFraction = 0, minFraction = 0;
  // minFraction takes the running count at the last 0, so a # left of it is required as well:
  // "0.0#" allows one or two digits, "0.#0" writes exactly two.
  for (std::size_t i = 0; i < fractionPart.size(); ++i) {
    if (fractionPart[i] == '0' || fractionPart[i] == '#') ++maxFraction;
    if (fractionPart[i] == '0') minFraction = maxFraction;
  }

  // With minInteger 0 a value below one gets no integer digits, so "#.#" writes 0.5 as ".5".
  auto [integer, fraction] = FixedParts(DecimalOf(magnitude), maxFraction, minInteger);
  if (integer == "0" && minInteger == 0) integer.clear();
  while (static_cast<int>(fraction.size()) > minFraction && fraction.back() == '0') fraction.pop_back();
  // Tested on the rounded digits, so -0.001 under "0.00" shows no sign.
  const bool zero = integer.find_first_not_of('0') == std::string::npos &&
                    fraction.find_first_not_of('0') == std::string::npos;
  std::string out(prefix);
  if (negative && !zero) out += culture.negativeSign();
  out += grouped ? culture.Group(integer) : integer;
  if (!fraction.empty()) out += culture.decimalSeparator() + fraction;
  return out + std::string(suffix);
}

int PrecisionOf(std::string_view specifier, int fallback) {
  if (specifier.size() <= 1) return fallback;
  int value = 0;
  // The number has to fill the whole rest of the specifier; one too large for int is reported
  // through ec.
  auto [end, ec] = std::from_chars(specifier.data() + 1, specifier.data() + specifier.size(), value);
  if (ec != std::errc() || end != specifier.data() + specifier.size() || value > 99) {
    throw FormatError("Format specifier was invalid: \"" + std::string(specifier) + "\"");
  }
  return value;
}

// One letter with nothing but digits after it. An unknown letter, as in "Q2", passes here and is
// refused by FormatDecimal, while "0.00" goes to the custom patterns.
bool IsStandardSpec(std::string_view specifier) {
  if (specifier.empty() || !std::isalpha(static_cast<unsigned char>(specifier[0]))) return false;
  for (char c : specifier.substr(1)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::string FormatDecimal(bool negative, const Decimal& d, double magnitude, std::string_view specifier,
                          const CultureInfo& culture);

std::string FormatInteger(bool negative, std::uint64_t magnitude, std::int64_t raw,
                          std::string_view specifier, const CultureInfo& culture) {
  const std::string sign = negative ? culture.negativeSign() : "";
  if (specifier.empty()) return sign + std::to_string(magnitude);
  const char kind = specifier[0];
  switch (kind) {
    case 'D':
    case 'd': {
      std::string digits = std::to_string(magnitude);
      const int width = PrecisionOf(specifier, 0);
      while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), '0');
      return sign + digits;
    }
    case 'X':
    case 'x': {
      // Hexadecimal shows the 64-bit two's complement pattern, so -1 gives sixteen F digits and no
      // sign. This is why `raw` comes along beside the magnitude.
      const auto bits = static_cast<std::uint64_t>(raw);
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, kind == 'X' ? "%llX" : "%llx",
                    static_cast<unsigned long long>(bits));
      std::string digits(buffer);
      const int width = PrecisionOf(specifier, 0);
      while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), '0');
      return digits;
    }
    case 'G':
    case 'g':
    case 'R':
    case 'r':
      // Without a precision there is nothing to round; "G3" goes on to FormatDecimal.
      if (PrecisionOf(specifier, 0) == 0) return sign + std::to_string(magnitude);
      break;
    default:
      break;
  }
  // The Decimal holds the integer's digits exactly; the double beside it serves the percent form
  // and the custom patterns.
  return FormatDecimal(negative, DecimalOf(magnitude), static_cast<double>(magnitude), specifier, culture);
}

// The kinds shared by integers and floating numbers (F, N, E, P, C, G with a precision, custom patterns).
std::string FormatDecimal(bool negative, const Decimal& d, double magnitude, std::string_view specifier,
                          const CultureInfo& culture) {
  if (!IsStandardSpec(specifier)) return TextFormatCustom(specifier, negative, magnitude, culture);
  const char kind = specifier[0];
  std::string body;
  const NumberAffixes* positive = nullptr;  // the percent and currency forms place the sign themselves
  const NumberAffixes* negativeForm = nullptr;
  switch (kind) {
    case 'F':
    case 'f':
      body = Fixed(d, PrecisionOf(specifier, 2), false, culture);
      break;
    case 'N':
    case 'n':
      body = Fixed(d, PrecisionOf(specifier, 2), true, culture);
      break;
    case 'E':
    case 'e':
      body = Scientific(d, PrecisionOf(specifier, 6), kind, 3, false, culture);
      break;
    case 'P':
    case 'p':
      // Scaled before the digits are taken, so that rounding applies to the percentage: 0.125 with
      // P0 is 12.5 and gives 13.
      body = Fixed(DecimalOf(magnitude * 100), PrecisionOf(specifier, 2), true, culture);
      positive = &culture.percentPositive();
      negativeForm = &culture.percentNegative();
      break;
    case 'C':
    case 'c':
      body = Fixed(d, PrecisionOf(specifier, culture.currencyDecimalDigits()), true, culture);
      positive = &culture.currencyPositive();
      negativeForm = &culture.currencyNegative();
      break;
    case 'G':
    case 'g':
    case 'R':
    case 'r':
      body = General(d, PrecisionOf(specifier, 0), kind, culture);
      break;
    default:
      throw FormatError("Format specifier was invalid: \"" + std::string(specifier) + "\"");
  }
  // Judged by the written digits: -0.004 with F2 has the body "0.00" and loses its sign. A
  // currency amount rounded to zero takes the positive affixes in the same way.
  const bool shownNegative = negative && body.find_first_of("123456789") != std::string::npos;
  if (positive) {
    const NumberAffixes& form = shownNegative ? *negativeForm : *positive;
    return form.prefix + body + form.suffix;
  }
  return (shownNegative ? culture.negativeSign() : "") + body;
}

std::string ShortestText(double value, bool single, const CultureInfo& culture);

// NaN and the infinities are answered first, because their printed text has no digits or exponent
// for DecimalOf to take apart.
std::string FormatFloating(double value, bool single, std::string_view specifier,
                           const CultureInfo& culture) {
  if (std::isnan(value)) return culture.nanSymbol();
  if (std::isinf(value)) return value < 0 ? culture.negativeInfinity() : culture.positiveInfinity();
  // IsStandardSpec is tested before PrecisionOf, so a custom pattern that begins with one of these
  // letters is not refused as a bad precision.
  const bool shortest =
      specifier.empty() ||
      ((specifier[0] == 'G' || specifier[0] == 'g' || specifier[0] == 'R' || specifier[0] == 'r') &&
       IsStandardSpec(specifier) && PrecisionOf(specifier, 0) == 0);
  if (shortest) return ShortestText(value, single, culture);
  const double magnitude = std::fabs(value);
  // Works from the double, so a float shows its binary remainder: 0.1f with F10 gives
  // 0.1000000015.
  return FormatDecimal(std::signbit(value) && value != 0, DecimalOf(magnitude), magnitude, specifier,
                       culture);
}

std::string ShortestText(double value, bool single, const CultureInfo& culture) {
  if (std::isnan(value)) return culture.nanSymbol();
  if (std::isinf(value)) return value < 0 ? culture.negativeInfinity() : culture.positiveInfinity();
  char buffer[64];
  // Without a precision argument to_chars writes the fewest digits that read back as the same
  // value. The cast selects the float overload: 0.1f gives 1e-01, where the same value as a double
  // needs 1.0000000149011612e-01.
  std::to_chars_result result =
      single ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value),
                             std::chars_format::scientific)
             : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string text(buffer, result.ptr);
  const bool negative = text[0] == '-';
  if (negative) text.erase(0, 1);
  const auto e = text.find('e');
  Decimal d;
  // A single digit comes without a point, as in "1e+20", where e is 1; the test keeps e - 2 from
  // wrapping around.
  d.digits = text.substr(0, 1) + (e > 2 ? text.substr(2, e - 2) : "");
  d.exponent = std::atoi(text.c_str() + e + 1) + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  std::string body;
  if (d.IsZero()) {
    body = "0";
  } else if (d.exponent - 1 >= -4 && d.exponent - 1 < 15) {
    // Exponents -4 to 14 stay in fixed notation: 0.0001 is written out, while 0.00001 becomes
    // "1E-05".
    body = Fixed(d, std::max(0, static_cast<int>(d.digits.size()) - d.exponent), false, culture);
  } else {
    body = Scientific(d, static_cast<int>(d.digits.size()) - 1, 'E', 2, true, culture);
  }
  return (negative && !d.IsZero() ? culture.negativeSign() : "") + body;
}

}  // namespace

std::string ShortestNumberText(double value, bool single) {
  return ShortestText(value, single, CultureInfo::InvariantCulture());
}

std::string FormatArg::Format(std::string_view specifier, const CultureInfo& culture) const {
  // std::visit needs an overload for each alternative of m_value. Texts and booleans ignore the
  // specifier.
  struct Visitor {
    std::string_view specifier;
    const CultureInfo& culture;
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(std::int64_t n) const {
      const bool negative = n < 0;
      // Negated as unsigned, because the lowest int64 has no positive counterpart; it yields 2^63
      // without signed overflow.
      const std::uint64_t magnitude =
          negative ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
      return FormatInteger(negative, magnitude, n, specifier, culture);
    }
    std::string operator()(std::uint64_t n) const {
      return FormatInteger(false, n, static_cast<std::int64_t>(n), specifier, culture);
    }
    std::string operator()(const Floating& f) const {
      // Refuses the integer-only kinds, but lets a custom pattern that merely starts with one of
      // these letters pass.
      if (!specifier.empty() &&
          (specifier[0] == 'D' || specifier[0] == 'd' || specifier[0] == 'X' || specifier[0] == 'x') &&
          IsStandardSpec(specifier)) {
        throw FormatError("Format specifier was invalid for a floating-point number: \"" +
                          std::string(specifier) + "\"");
      }
      return FormatFloating(f.value, f.single, specifier, culture);
    }
    std::string operator()(CalendarTime time) const { return FormatCalendarTime(time, specifier, culture); }
  };
  return std::visit(Visitor{specifier, culture}, m_value);
}

std::string CompositeFormat(std::string_view format, std::span<const FormatArg> args,
                            const CultureInfo& culture) {
  std::string out;
  out.reserve(format.size() + 16);
  const std::size_t n = format.size();
  std::size_t i = 0;
  // Always throws, so code after a call to it can rely on the tested condition.
  auto fail = [&](const char* why) {
    throw FormatError(std::string("Input string was not in a correct format (") + why + "): \"" +
                      std::string(format) + "\"");
  };
  while (i < n) {
    const char c = format[i];
    if (c == '}') {
      if (i + 1 < n && format[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      fail("unmatched '}'");
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < n && format[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    // The first '}' closes the placeholder, so a format string cannot contain one.
    const auto close = format.find('}', i + 1);
    if (close == std::string_view::npos) fail("unmatched '{'");
    std::string_view inside = format.substr(i + 1, close - i - 1);
    std::string_view specifier;
    // The colon is split off first, so that the comma in "{0:#,##0}" is not taken for an
    // alignment.
    if (const auto colon = inside.find(':'); colon != std::string_view::npos) {
      specifier = inside.substr(colon + 1);
      inside = inside.substr(0, colon);
    }
    int alignment = 0;
    if (const auto comma = inside.find(','); comma != std::string_view::npos) {
      std::string_view width = inside.substr(comma + 1);
      while (!width.empty() && width.front() == ' ') width.remove_prefix(1);
      while (!width.empty() && width.back() == ' ') width.remove_suffix(1);
      auto [end, ec] = std::from_chars(width.data(), width.data() + width.size(), alignment);
      // Range-checked before any negation: the absolute value of the lowest int does not exist.
      if (ec != std::errc() || end != width.data() + width.size() || alignment < -1000 || alignment > 1000) {
        fail("bad alignment");
      }
      inside = inside.substr(0, comma);
    }
    while (!inside.empty() && inside.back() == ' ') inside.remove_suffix(1);
    std::size_t index = 0;
    // Parsed as unsigned, so "-1" fails. Spaces are dropped after the index but not before it.
    auto [end, ec] = std::from_chars(inside.data(), inside.data() + inside.size(), index);
    if (inside.empty() || ec != std::errc() || end != inside.data() + inside.size()) fail("bad index");
    if (index >= args.size()) {
      throw FormatError(
          "Index (zero based) must be greater than or equal to zero and less than the size of the "
          "argument list: \"" +
          std::string(format) + "\"");
    }
    std::string text = args[index].Format(specifier, culture);
    // Zero, the width without an alignment, never pads, and a longer text is not cut. "{0,8:F2}"
    // with 1.5 puts four spaces before "1.50"; with -8 they follow it.
    const std::size_t width = static_cast<std::size_t>(std::abs(alignment));
    // Widths count characters, and cultures put multi-byte separators into numbers.
    const auto length = static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) {
      return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    }));
    if (length < width) {
      if (alignment > 0) {
        text.insert(0, width - length, ' ');
      } else {
        text.append(width - length, ' ');
      }
    }
    out += text;
    i = close + 1;
  }
  return out;
}

}  // namespace Quillon

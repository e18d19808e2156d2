/*
 * Turns setting texts into bools, integers and floats, and adds small helpers for formatting,
 * comparing and logging. Numbers first pass through ReadNumber, which reduces the accepted
 * spellings to a sign, significant digits and a decimal exponent. The integer parsers then build
 * an exact value with WholeMagnitude, while the float parser hands a rebuilt text to
 * std::from_chars. The Try functions report failure and leave a zero or false value; the Force
 * functions return that value and drop the report. No state is kept between calls.
 */
#include "framework/core/general_utils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "framework/core/log.h"

namespace Quillon {
namespace {

constexpr std::string_view kCurrencySign = "\u00a4";

// A number text taken apart: value = 0.digits × 10^exponent, digits without leading zeros.
struct NumberParts {
  bool negative = false;
  // "1200.50" gives digits "12005" and exponent 4; "0.0012" gives "12" and -2. Empty digits mean
  // zero.
  std::string digits;
  std::int64_t exponent = 0;
  bool infinity = false;
  bool nan = false;
};

bool ConsumePrefix(std::string_view& text, std::string_view prefix) {
  if (text.substr(0, prefix.size()) != prefix) return false;
  text.remove_prefix(prefix.size());
  return true;
}

bool ConsumeSuffix(std::string_view& text, std::string_view suffix) {
  if (text.size() < suffix.size() || text.substr(text.size() - suffix.size()) != suffix) return false;
  text.remove_suffix(suffix.size());
  return true;
}

// Expects freshly constructed parts, since it appends to the digits, and may leave them half
// filled when it returns false. Outer marks are stripped first, so only the bare number reaches
// the digit loops.
bool ReadNumber(std::string_view text, NumberParts& parts) {
  text = TrimBlanks(text);
  bool parentheses = false;
  if (!text.empty() && text.front() == '(') {
    if (!ConsumeSuffix(text, ")")) return false;
    text.remove_prefix(1);
    text = TrimBlanks(text);
    parentheses = true;
  }
  // The currency sign is tried on both sides of the sign character, so "¤-5", "-¤5", "5-¤" and
  // "5¤-" all read as -5.
  if (ConsumePrefix(text, kCurrencySign)) text = TrimBlanks(text);
  bool sign = false;
  if (!parentheses && !text.empty() && (text.front() == '+' || text.front() == '-')) {
    parts.negative = text.front() == '-';
    sign = true;
    text.remove_prefix(1);
  }
  if (ConsumePrefix(text, kCurrencySign)) text = TrimBlanks(text);
  if (ConsumeSuffix(text, kCurrencySign)) text = TrimBlanks(text);
  // Read only when no sign or parentheses came before. In "-5-" or "(5-)" the extra sign stays in
  // the text and makes the parse fail.
  if (!parentheses && !sign && !text.empty() && (text.back() == '+' || text.back() == '-')) {
    parts.negative = text.back() == '-';
    text.remove_suffix(1);
    text = TrimBlanks(text);
  }
  if (ConsumeSuffix(text, kCurrencySign)) text = TrimBlanks(text);
  if (parentheses) parts.negative = true;

  if (EqualsIgnoreCase(text, "Infinity") || text == "\u221e") {
    parts.infinity = true;
    return true;
  }
  if (EqualsIgnoreCase(text, "NaN")) {
    parts.nan = true;
    return true;
  }

  std::size_t i = 0;
  bool anyDigit = false;
  std::int64_t integerDigits = 0;
  // Commas are skipped wherever they follow a digit, without checking group sizes: "1,2,3" reads
  // as 123, while ",5" fails.
  while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || (text[i] == ',' && anyDigit))) {
    if (text[i] != ',') {
      anyDigit = true;
      if (!parts.digits.empty() || text[i] != '0') {
        parts.digits += text[i];
        ++integerDigits;
      }
    }
    ++i;
  }
  std::int64_t leadingFractionZeros = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      anyDigit = true;
      if (parts.digits.empty() && text[i] == '0') {
        ++leadingFractionZeros;
      } else {
        parts.digits += text[i];
      }
      ++i;
    }
  }
  if (!anyDigit) return false;
  std::int64_t exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    // An exponent mark needs something after it and its sign, so "1e" and "1e+" are refused.
    if (i >= text.size()) return false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      // Beyond this any float is zero or infinite and any integer out of range.
      exponent = std::min<std::int64_t>(exponent * 10 + (text[i] - '0'), 1'000'000);
      ++i;
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (i != text.size()) return false;
  // Trailing zeros are dropped so that WholeMagnitude can recognize a whole number by length
  // alone: "5.00" becomes "5" with exponent 1.
  while (!parts.digits.empty() && parts.digits.back() == '0') {
    parts.digits.pop_back();
  }
  parts.exponent = parts.digits.empty() ? 0 : integerDigits - leadingFractionZeros + exponent;
  return true;
}

// The whole magnitude of the parts, when it is whole and at most `limit`.
bool WholeMagnitude(const NumberParts& parts, std::uint64_t limit, std::uint64_t& magnitude) {
  magnitude = 0;
  if (parts.infinity || parts.nan) return false;
  if (parts.digits.empty()) return true;
  // More digits than the exponent means a fraction is left: "1.5" has two digits and exponent 1,
  // but "1.5e1" has exponent 2 and gives 15. The largest 64-bit value has 20 digits, so a longer
  // number cannot fit.
  if (parts.exponent < static_cast<std::int64_t>(parts.digits.size()) || parts.exponent > 20) return false;
  for (std::int64_t i = 0; i < parts.exponent; ++i) {
    const std::uint64_t digit =
        i < static_cast<std::int64_t>(parts.digits.size()) ? parts.digits[i] - '0' : 0;
    // Tested before multiplying so that the arithmetic cannot wrap. With limit 2147483647,
    // magnitude 214748364 and digit 8, the bound is 214748363 and the number is refused.
    if (magnitude > (limit - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  return true;
}

template <typename T>
bool ParseSigned(std::string_view text, T& value) {
  value = 0;
  NumberParts parts;
  if (!ReadNumber(text, parts)) return false;
  // The negative range reaches one further: -2147483648 fits an int32, 2147483648 does not.
  const auto limit = static_cast<std::uint64_t>(std::numeric_limits<T>::max()) + (parts.negative ? 1 : 0);
  std::uint64_t magnitude = 0;
  if (!WholeMagnitude(parts, limit, magnitude)) return false;
  // Negated while unsigned, because the smallest value's magnitude has no positive counterpart in
  // T.
  value = parts.negative ? static_cast<T>(0 - magnitude) : static_cast<T>(magnitude);
  return true;
}

}  // namespace

bool GeneralUtils::TryParseBool(std::string_view text, bool& value) {
  const std::string lowered = ToLowerAscii(TrimBlanks(text));
  value = false;
  if (lowered == "false" || lowered == "off" || lowered == "0") return true;
  if (lowered == "true" || lowered == "on" || lowered == "1") {
    value = true;
    return true;
  }
  return false;
}

bool GeneralUtils::ForceBool(std::string_view text) {
  bool value = false;
  return TryParseBool(text, value) && value;
}

bool GeneralUtils::TryParseInt(std::string_view text, std::int32_t& value) {
  return ParseSigned(text, value);
}

bool GeneralUtils::TryParseLong(std::string_view text, std::int64_t& value) {
  return ParseSigned(text, value);
}

bool GeneralUtils::TryParseULong(std::string_view text, std::uint64_t& value) {
  value = 0;
  NumberParts parts;
  if (!ReadNumber(text, parts)) return false;
  std::uint64_t magnitude = 0;
  if (!WholeMagnitude(parts, std::numeric_limits<std::uint64_t>::max(), magnitude)) return false;
  // "-0" is accepted as 0; any other negative number is refused.
  if (parts.negative && magnitude != 0) return false;
  value = magnitude;
  return true;
}

bool GeneralUtils::TryParseFloat(std::string_view text, float& value) {
  value = 0;
  NumberParts parts;
  if (!ReadNumber(text, parts)) return false;
  if (parts.nan) {
    value = std::numeric_limits<float>::quiet_NaN();
    return true;
  }
  if (parts.infinity) {
    value = parts.negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return true;
  }
  if (parts.digits.empty()) {
    value = parts.negative ? -0.0f : 0.0f;
    return true;
  }
  // Rebuilt because from_chars knows no commas, parentheses or currency sign: "(1,234.5)" becomes
  // "0.12345e4" and is negated afterwards.
  const std::string scientific = "0." + parts.digits + "e" + std::to_string(parts.exponent);
  float magnitude = 0;
  const auto [end, ec] = std::from_chars(scientific.data(), scientific.data() + scientific.size(), magnitude);
  // A number too large for a float, such as "1e40", ends here with false and 0.
  if (ec != std::errc() || end != scientific.data() + scientific.size()) return false;
  value = parts.negative ? -magnitude : magnitude;
  return true;
}

// An out-of-range text gives 0 like an unreadable one; it is not clamped to the nearest limit.
std::int32_t GeneralUtils::ForceInt(std::string_view text) {
  std::int32_t value = 0;
  TryParseInt(text, value);
  return value;
}

std::int64_t GeneralUtils::ForceLong(std::string_view text) {
  std::int64_t value = 0;
  TryParseLong(text, value);
  return value;
}

std::uint64_t GeneralUtils::ForceULong(std::string_view text) {
  std::uint64_t value = 0;
  TryParseULong(text, value);
  return value;
}

float GeneralUtils::ForceFloat(std::string_view text) {
  float value = 0;
  TryParseFloat(text, value);
  return value;
}

std::string GeneralUtils::SafeFormat(std::string_view format, std::span<const FormatArg> args) {
  if (args.empty()) return std::string(format);
  return CompositeFormat(format, args);
}

bool GeneralUtils::AreBytesEqual(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
  // The sizes must be compared first, since std::equal reads as many bytes from b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

bool GeneralUtils::Contains(std::string_view text, std::string_view value, StringComparison comparison) {
  // Any comparison other than Ordinal searches lowered copies of both texts. An empty value is
  // found in every text.
  if (comparison == StringComparison::Ordinal) return text.find(value) != std::string_view::npos;
  return ToLowerAscii(text).find(ToLowerAscii(value)) != std::string::npos;
}

// Called by the IsCallbackValid template; being defined here, it keeps the log header out of the
// class header.
void GeneralUtils::LogNullCallbackTarget(const std::string& name) {
  Log::System().Error("Target for callback {0} is null.", name);
}

}  // namespace Quillon

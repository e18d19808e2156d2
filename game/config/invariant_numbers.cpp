/*
 * Checks the form of a text by hand, gathers the accepted characters into a plain string and lets
 * std::from_chars convert it and detect the range. The hand check is needed because from_chars
 * takes no leading white space, plus sign or group commas. Each parser first sets its output to 0
 * or false and overwrites it only once the whole text is accepted, so a caller that ignores the
 * returned flag still holds a defined value.
 */
#include "game/config/invariant_numbers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace game {

namespace {

// The range from tab to carriage return also covers line feed, vertical tab and form feed. Plain
// comparisons keep the C locale out of it, unlike std::isspace.
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

template <class T>
bool ParseWhole(std::string_view text, T& value) {
  value = 0;
  text = Trim(text);
  std::string digits;
  // A minus is kept for from_chars and a plus dropped. Only one sign is passed over, so "+-3"
  // fails at the digit check.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    if (text.front() == '-') digits = "-";
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  for (const char c : text) {
    if (!IsDigit(c)) return false;
  }
  digits += text;
  T parsed = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
  // A number too large for T is reported as an error: "8589934592" fails as an int32 and value
  // stays 0.
  if (error != std::errc() || end != digits.data() + digits.size()) return false;
  value = parsed;
  return true;
}

template <class T>
bool ParseDecimal(std::string_view text, T& value) {
  value = 0;
  text = Trim(text);
  std::string number;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') number = "-";
    ++i;
  }
  bool anyDigit = false;
  // Commas after the first digit are skipped wherever they stand: "1,000.25" is gathered as
  // "1000.25". A comma before any digit ends the loop and the text is refused.
  for (; i < text.size() && (IsDigit(text[i]) || (text[i] == ',' && anyDigit)); ++i) {
    if (text[i] == ',') continue;
    number += text[i];
    anyDigit = true;
  }
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      number += text[i];
      anyDigit = true;
    }
  }
  // Digits on one side of the point are enough, so ".5" passes and "." does not.
  if (!anyDigit) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    number += text[i++];
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    bool exponentDigit = false;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      number += text[i];
      exponentDigit = true;
    }
    if (!exponentDigit) return false;
  }
  if (i != text.size()) return false;
  T parsed = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), parsed);
  if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

}  // namespace

bool TryParseInt32(std::string_view text, std::int32_t& value) { return ParseWhole(text, value); }
bool TryParseInt64(std::string_view text, std::int64_t& value) { return ParseWhole(text, value); }
bool TryParseFloat(std::string_view text, float& value) { return ParseDecimal(text, value); }
bool TryParseDouble(std::string_view text, double& value) { return ParseDecimal(text, value); }

bool TryParseBoolean(std::string_view text, bool& value) {
  value = false;
  std::string lower(Trim(text));
  // std::tolower is undefined for negative values other than EOF, which non-ASCII bytes give where
  // char is signed, hence the cast.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower != "true" && lower != "false") return false;
  value = lower == "true";
  return true;
}

}  // namespace game

#include "game/config/param_config.h"

#include <charconv>
#include <cmath>

#include "game/config/conf_param.h"
#include "game/config/loc_text.h"

namespace game {

namespace {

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

template <class T, class Parse>
std::vector<T> ParseList(const std::string& text, Parse parse) {
  std::vector<T> values;
  for (const std::string& piece : LocText::SplitList(text)) {
    T value = 0;
    parse(piece, value);
    values.push_back(value);
  }
  return values;
}

}  // namespace

bool ParamConfig::TryParseInt32(std::string_view text, std::int32_t& value) {
  return ParseWhole(text, value);
}
bool ParamConfig::TryParseInt64(std::string_view text, std::int64_t& value) {
  return ParseWhole(text, value);
}
bool ParamConfig::TryParseFloat(std::string_view text, float& value) { return ParseDecimal(text, value); }
bool ParamConfig::TryParseDouble(std::string_view text, double& value) { return ParseDecimal(text, value); }

template <ParamType T>
ParamValue<T> ParamConfig::GetValue(std::string_view key) {
  const auto row = ConfParam::Get(key);
  if (!row) return ParamValue<T>{};
  const std::string& text = row->value();
  T value{};
  if constexpr (std::is_same_v<T, std::int32_t>) {
    TryParseInt32(text, value);
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    TryParseInt64(text, value);
  } else if constexpr (std::is_same_v<T, float>) {
    TryParseFloat(text, value);
  } else if constexpr (std::is_same_v<T, double>) {
    TryParseDouble(text, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    value = text;
  } else if constexpr (std::is_same_v<T, std::vector<std::int32_t>>) {
    value = ParseList<std::int32_t>(text, &TryParseInt32);
  } else if constexpr (std::is_same_v<T, std::vector<float>>) {
    value = ParseList<float>(text, &TryParseFloat);
  } else {
    value = LocText::SplitList(text);
  }
  return value;
}

template ParamValue<std::int32_t> ParamConfig::GetValue<std::int32_t>(std::string_view);
template ParamValue<std::int64_t> ParamConfig::GetValue<std::int64_t>(std::string_view);
template ParamValue<float> ParamConfig::GetValue<float>(std::string_view);
template ParamValue<double> ParamConfig::GetValue<double>(std::string_view);
template ParamValue<std::string> ParamConfig::GetValue<std::string>(std::string_view);
template ParamValue<std::vector<std::int32_t>> ParamConfig::GetValue<std::vector<std::int32_t>>(
    std::string_view);
template ParamValue<std::vector<float>> ParamConfig::GetValue<std::vector<float>>(std::string_view);
template ParamValue<std::vector<std::string>> ParamConfig::GetValue<std::vector<std::string>>(
    std::string_view);

}  // namespace game

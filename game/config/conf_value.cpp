/*
 * Converts a value to the type of a record property, so that the search by name can compare the
 * two. Array and String targets are settled first; then texts are parsed by the target's type, and
 * numbers and booleans pass through a double.
 */
#include "game/config/conf_value.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "framework/core/text_format.h"
#include "game/config/invariant_numbers.h"

namespace game {

namespace {

engine::Result<ConfValue> ToInt32(double number) {
  const double rounded = std::nearbyint(number);  // the default rounding mode: halves to even
  // The test is negated so that NaN, which fails every comparison, lands in the error too. It must
  // come before the cast, which is undefined for a value outside int32.
  if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
        rounded <= std::numeric_limits<std::int32_t>::max()))
    return engine::Error{"the value is out of the range of int32"};
  return ConfValue(static_cast<std::int32_t>(rounded));
}

std::string Text(const ConfValue& value) {
  struct Writer {
    std::string operator()(std::int32_t n) const { return std::to_string(n); }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(float f) const { return Quillon::ShortestNumberText(f, true); }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(Writer{}, value);
}

}  // namespace

engine::Result<ConfValue> ConvertConfValue(const ConfValue& value, ConfValueKind kind) {
  if (kind == ConfValueKind::Array) return engine::Error{"an array property takes no value"};
  if (kind == ConfValueKind::String) return ConfValue(Text(value));
  if (const auto* text = std::get_if<std::string>(&value)) {
    switch (kind) {
      case ConfValueKind::Int32: {
        std::int32_t n = 0;
        if (!TryParseInt32(*text, n)) return engine::Error{"\"" + *text + "\" is no int32"};
        return ConfValue(n);
      }
      case ConfValueKind::Bool: {
        bool b = false;
        if (!TryParseBoolean(*text, b)) return engine::Error{"\"" + *text + "\" is no bool"};
        return ConfValue(b);
      }
      // Only Float32 gets here, since String and Array have returned above.
      default: {
        float f = 0;
        if (!TryParseFloat(*text, f)) return engine::Error{"\"" + *text + "\" is no float"};
        return ConfValue(f);
      }
    }
  }
  // A double holds every int32 and every float exactly. Through a float, 16777217 would turn into
  // 16777216.
  const double number = std::holds_alternative<std::int32_t>(value) ? std::get<std::int32_t>(value)
                        : std::holds_alternative<bool>(value)       ? (std::get<bool>(value) ? 1.0 : 0.0)
                                                                    : std::get<float>(value);
  switch (kind) {
    case ConfValueKind::Int32:
      return ToInt32(number);
    case ConfValueKind::Bool:
      // Any number but zero is true, so 0.5 gives true, although as an int32 it would round to 0.
      return ConfValue(number != 0);
    default:
      return ConfValue(static_cast<float>(number));
  }
}

}  // namespace game

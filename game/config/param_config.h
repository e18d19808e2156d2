// Typed global parameters by name (ParamKey), read from the Param table's value texts on every call. Numbers
// parse culture-invariant; a missing row gives 0 for a number and nothing for a text or an array (so a
// caller tells a missing parameter from an empty one), a number that does not parse gives 0, and each piece
// of a list (the value cut at "|", empty pieces kept) parses on its own, a bad piece giving 0.
//
//   int a = ParamConfig::GetValue<std::int32_t>(ParamKey::chatLengthMax);
//   std::optional<std::vector<std::int32_t>> gears = ParamConfig::GetValue<std::vector<std::int32_t>>(...);
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace game {

template <class T>
concept ParamType = std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> ||
    std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
    std::is_same_v<T, std::vector<std::int32_t>> || std::is_same_v<T, std::vector<float>> ||
    std::is_same_v<T, std::vector<std::string>>;

// What GetValue<T> gives: the number itself, or a text or an array that may be missing.
template <ParamType T>
using ParamValue = std::conditional_t<std::is_arithmetic_v<T>, T, std::optional<T>>;

class ParamConfig {
 public:
  template <ParamType T>
  static ParamValue<T> GetValue(std::string_view key);
};

}  // namespace game

// Arithmetic on values from outside that must not overflow: saturating sums of 64-bit integers, and
// floating values brought into an integer type's range (NaN to zero) before they are converted.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>

namespace engine {

// a + b, held at the type's limits instead of wrapping.
template <std::signed_integral T>
constexpr T SaturatingAdd(T a, T b) {
  T sum{};
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

// a - b, held at the type's limits instead of wrapping.
template <std::signed_integral T>
constexpr T SaturatingSub(T a, T b) {
  T difference{};
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

// value converted to T, clamped to [low, high] (by default T's whole range); NaN gives low clamped at zero.
template <std::integral T>
constexpr T ClampedCast(double value, T low = std::numeric_limits<T>::min(),
                        T high = std::numeric_limits<T>::max()) {
  if (value != value) return low > 0 ? low : (high < 0 ? high : T{0});
  if (value <= static_cast<double>(low)) return low;
  // The double nearest high may lie above it (2^63 for int64): compare before converting.
  if (value >= static_cast<double>(high)) return high;
  return static_cast<T>(value);
}

}  // namespace engine

// Hash and equality of the int32 arrays that key the tables with composite keys: the hash is the exclusive
// or of the elements (so keys of the same values in another order, and pairs of equal values, collide), and
// equality is the same length with the same elements in order, which tells colliding keys apart.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace game {

struct KeyComparer {
  static bool Equals(std::span<const std::int32_t> a, std::span<const std::int32_t> b);
  static std::int32_t GetHashCode(std::span<const std::int32_t> key);

  // As the hasher and equality of a key map.
  template <std::size_t N>
  std::size_t operator()(const std::array<std::int32_t, N>& key) const {
    return static_cast<std::size_t>(static_cast<std::uint32_t>(GetHashCode(key)));
  }
  template <std::size_t N>
  bool operator()(const std::array<std::int32_t, N>& a, const std::array<std::int32_t, N>& b) const {
    return Equals(a, b);
  }
};

}  // namespace game

/*
 * Compares composite int32 keys, checking the lengths first so that std::equal cannot run past a
 * shorter second span, and hashes an empty key to 0.
 */
#include "game/config/key_comparer.h"

#include <algorithm>

namespace game {

bool KeyComparer::Equals(std::span<const std::int32_t> a, std::span<const std::int32_t> b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

std::int32_t KeyComparer::GetHashCode(std::span<const std::int32_t> key) {
  std::int32_t hash = 0;
  for (const std::int32_t element : key) hash ^= element;
  return hash;
}

}  // namespace game

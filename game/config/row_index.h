// The rows of a table by key: open addressing over an array of slots (a hash and a row number) kept at most
// half full, so that a load costs one allocation for every key and a look-up reads about one slot. A key's
// first slot is its hash modulo the array's prime size: a file's sorted number keys then fill the slots in
// order, and keys in steps of a power of two still spread. The index holds no keys: it asks its caller for
// the key of a row. The first row of a key is the one found; a later row of the same key is not added.
//
// Keys: std::int32_t, std::string (looked up by any text: std::string_view, const char*, std::string), or
// std::array<std::int32_t, N>, whose equality is KeyComparer's.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/config/key_comparer.h"

namespace game {

template <class Key>
class RowIndex {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // Empty, with room for rows keys before it grows.
  void Reset(std::size_t rows) {
    m_slots.assign(PrimeAtLeast(2 * rows + 1), Slot{});
    m_used = 0;
  }
  void Clear() {
    m_slots.clear();
    m_used = 0;
  }

  // The row of the key, or kNone; keyOf(row) gives the key of a row added before.
  template <class Lookup, class KeyOf>
  std::size_t Find(const Lookup& lookup, const KeyOf& keyOf) const {
    if (m_slots.empty()) return kNone;
    const KeyView key = View(lookup);
    const std::uint32_t hash = Hash(key);
    for (std::size_t at = hash % m_slots.size();; at = Next(at)) {
      const Slot slot = m_slots[at];
      if (slot.row == 0) return kNone;
      if (slot.hash == hash && Equal(keyOf(slot.row - 1), key)) return slot.row - 1;
    }
  }

  // Adds the row under its key; false (and nothing added) when the key has a row already.
  template <class KeyOf>
  bool Add(const Key& key, std::size_t row, const KeyOf& keyOf) {
    if (2 * (m_used + 1) > m_slots.size()) Grow();
    const KeyView view = View(key);
    const std::uint32_t hash = Hash(view);
    for (std::size_t at = hash % m_slots.size();; at = Next(at)) {
      Slot& slot = m_slots[at];
      if (slot.row == 0) {
        slot = Slot{hash, static_cast<std::uint32_t>(row + 1)};
        ++m_used;
        return true;
      }
      if (slot.hash == hash && Equal(keyOf(slot.row - 1), view)) return false;
    }
  }

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t row = 0;  // the row's position + 1; 0 for a free slot
  };

  static constexpr bool kText = std::is_same_v<Key, std::string>;
  using KeyView = std::conditional_t<kText, std::string_view, Key>;

  template <class Lookup>
  static KeyView View(const Lookup& lookup) {
    if constexpr (kText) {
      return std::string_view(lookup);
    } else {
      return static_cast<const Key&>(lookup);
    }
  }

  // A number is its own hash, and a composite key's elements are weighed by their place, so that keys in
  // file order stay near each other and the keys whose exclusive or collides do not.
  static std::uint32_t Hash(const KeyView& key) {
    if constexpr (kText) {
      const std::uint64_t hash = std::hash<std::string_view>{}(key);
      return static_cast<std::uint32_t>(hash ^ (hash >> 32));
    } else if constexpr (std::is_same_v<Key, std::int32_t>) {
      return static_cast<std::uint32_t>(key);
    } else {
      std::uint32_t hash = 0;
      for (const std::int32_t element : key) hash = hash * 31 + static_cast<std::uint32_t>(element);
      return hash;
    }
  }
  static bool Equal(const Key& stored, const KeyView& key) {
    if constexpr (kText || std::is_same_v<Key, std::int32_t>) {
      return KeyView(stored) == key;
    } else {
      return KeyComparer::Equals(stored, key);
    }
  }

  std::size_t Next(std::size_t at) const { return at + 1 == m_slots.size() ? 0 : at + 1; }

  static std::size_t PrimeAtLeast(std::size_t value) {
    const auto isPrime = [](std::size_t n) {
      for (std::size_t d = 3; d * d <= n; d += 2) {
        if (n % d == 0) return false;
      }
      return true;
    };
    value = std::max<std::size_t>(value, 11) | 1;
    while (!isPrime(value)) value += 2;
    return value;
  }

  void Grow() {
    const std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(PrimeAtLeast(2 * old.size() + 1), Slot{});
    for (const Slot& slot : old) {
      if (slot.row == 0) continue;
      std::size_t at = slot.hash % m_slots.size();
      while (m_slots[at].row != 0) at = Next(at);
      m_slots[at] = slot;
    }
  }

  std::vector<Slot> m_slots;
  std::size_t m_used = 0;
};

}  // namespace game

// A read-only view of a map owned elsewhere; the owner's later changes show through it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

namespace Quillon {

// Only reading operations exist, so a change through the view is refused when the code is compiled
// rather than when it runs.
template <typename K, typename V, typename Map = std::map<K, V>>
class ReadOnlyDictionary {
 public:
  using const_iterator = typename Map::const_iterator;
  using value_type = typename Map::value_type;

  explicit ReadOnlyDictionary(const Map& dictionary) : m_dictionary(&dictionary) {}

  static constexpr bool IsReadOnly() { return true; }
  std::size_t Count() const { return m_dictionary->size(); }
  bool ContainsKey(const K& key) const { return m_dictionary->find(key) != m_dictionary->end(); }
  bool TryGetValue(const K& key, V& value) const {
    const auto it = m_dictionary->find(key);
    if (it == m_dictionary->end()) return false;
    value = it->second;
    return true;
  }
  // Throws std::out_of_range for a missing key.
  const V& operator[](const K& key) const { return m_dictionary->at(key); }
  bool Contains(const std::pair<const K, V>& item) const {
    const auto it = m_dictionary->find(item.first);
    return it != m_dictionary->end() && it->second == item.second;
  }
  std::vector<K> Keys() const {
    std::vector<K> keys;
    for (const auto& [key, value] : *m_dictionary) keys.push_back(key);
    return keys;
  }
  std::vector<V> Values() const {
    std::vector<V> values;
    for (const auto& [key, value] : *m_dictionary) values.push_back(value);
    return values;
  }
  template <typename Out>
  void CopyTo(Out destination) const {
    std::copy(m_dictionary->begin(), m_dictionary->end(), destination);
  }

  const_iterator begin() const { return m_dictionary->begin(); }
  const_iterator end() const { return m_dictionary->end(); }

 private:
  const Map* m_dictionary;
};

}  // namespace Quillon

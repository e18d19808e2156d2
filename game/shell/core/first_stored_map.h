// A small keyed map that enumerates in the order in which its keys were first stored; storing under a held
// key replaces the value in place. Meant for the tens of records a feature module keeps.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace game {

template <class Key, class Value>
class FirstStoredMap {
 public:
  using Entry = std::pair<Key, Value>;

  void Store(const Key& key, Value value) {
    if (Entry* held = FindEntry(key)) {
      held->second = std::move(value);
      return;
    }
    m_entries.emplace_back(key, std::move(value));
  }
  // The value of a key, or a default value (null for pointers) when it is not held.
  Value Find(const Key& key) const {
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&key](const Entry& entry) { return entry.first == key; });
    return found == m_entries.end() ? Value{} : found->second;
  }
  bool Contains(const Key& key) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&key](const Entry& entry) { return entry.first == key; });
  }
  void Clear() { m_entries.clear(); }
  std::size_t size() const { return m_entries.size(); }
  bool empty() const { return m_entries.empty(); }
  auto begin() const { return m_entries.begin(); }
  auto end() const { return m_entries.end(); }

 private:
  Entry* FindEntry(const Key& key) {
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&key](const Entry& entry) { return entry.first == key; });
    return found == m_entries.end() ? nullptr : &*found;
  }

  std::vector<Entry> m_entries;
};

}  // namespace game

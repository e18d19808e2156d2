// The sub-records of a record's group: the repetitions the keep rule kept, in file order, each with the
// position it had among the group's repetitions. Callers that walk or count a group see only kept entries;
// callers that read a repetition by its position (a slot number, a part index) ask for that position and
// get its entry or nothing, so a dropped blank repetition never shifts a later one into its place.
#pragma once

#include <cstddef>
#include <vector>

namespace game {

template <class Sub>
class ConfGroup {
 public:
  using const_iterator = typename std::vector<Sub>::const_iterator;

  std::size_t size() const { return m_kept.size(); }
  bool empty() const { return m_kept.empty(); }
  const_iterator begin() const { return m_kept.begin(); }
  const_iterator end() const { return m_kept.end(); }
  // The index-th kept entry, or nothing past the end.
  const Sub* Get(std::size_t index) const { return index < m_kept.size() ? &m_kept[index] : nullptr; }
  // The entry of the repetition at `position` (0 for the first), or nothing when the keep rule dropped it
  // or the group has no such repetition.
  const Sub* AtPosition(int position) const {
    for (std::size_t i = 0; i < m_positions.size(); ++i) {
      if (m_positions[i] == position) return &m_kept[i];
    }
    return nullptr;
  }
  // The position of the index-th kept entry among the repetitions; -1 past the end.
  int PositionOf(std::size_t index) const { return index < m_positions.size() ? m_positions[index] : -1; }

  // While a row is read.
  void Add(int position, Sub sub) {
    m_kept.push_back(std::move(sub));
    m_positions.push_back(position);
  }

 private:
  std::vector<Sub> m_kept;
  std::vector<int> m_positions;
};

}  // namespace game

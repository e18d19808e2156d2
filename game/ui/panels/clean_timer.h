// Idle stamps: when each object (a view class, a template, a texture) became idle, in unscaled real time,
// and the release of those idle for longer than the clean time. The panel manager and the asset loaders
// each keep one, of 180 s.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace game {

class CleanTimer {
 public:
  using Key = const void*;

  explicit CleanTimer(float cleanTime) : m_cleanTime(cleanTime) {}

  // Stamps with the real time now; a second stamp replaces the first.
  void AddObject(Key obj);
  void RemoveObject(Key obj);
  void Clear() { m_timerDict.clear(); }
  // Calls back (when given) and forgets every object stamped more than the clean time ago, in stamp order.
  void Clean(const std::function<void(Key)>& callback);

  bool Contains(Key obj) const;
  std::size_t size() const { return m_timerDict.size(); }

 private:
  std::vector<std::pair<Key, float>> m_timerDict;  // in the order first stamped
  float m_cleanTime;
};

}  // namespace game

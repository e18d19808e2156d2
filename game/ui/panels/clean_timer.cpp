/*
 * Keeps keys with the real time of their last stamp and releases those left idle too long.
 */
#include "game/ui/panels/clean_timer.h"

#include <algorithm>

#include "engine/time.h"

namespace game {

void CleanTimer::AddObject(Key obj) {
  const float now = engine::Time::realtimeSinceStartup();
  for (auto& [key, stamp] : m_timerDict) {
    if (key == obj) {
      // Restamping keeps the entry's place in the list.
      stamp = now;
      return;
    }
  }
  m_timerDict.emplace_back(obj, now);
}

void CleanTimer::RemoveObject(Key obj) {
  std::erase_if(m_timerDict, [obj](const auto& entry) { return entry.first == obj; });
}

bool CleanTimer::Contains(Key obj) const {
  return std::any_of(m_timerDict.begin(), m_timerDict.end(),
                     [obj](const auto& entry) { return entry.first == obj; });
}

void CleanTimer::Clean(const std::function<void(Key)>& callback) {
  const float now = engine::Time::realtimeSinceStartup();
  std::vector<Key> expired;
  for (const auto& [key, stamp] : m_timerDict) {
    if (now - stamp > m_cleanTime) expired.push_back(key);
  }
  // Works on a copy, because the callback may change the list itself: the panel manager's Destory
  // removes the same key.
  for (Key key : expired) {
    if (callback) callback(key);
    RemoveObject(key);
  }
}

}  // namespace game

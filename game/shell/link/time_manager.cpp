/*
 * Turns competing time-scale requests into the one value the engine uses, and extends the last
 * reported server time with real elapsed time. Both setters edit a list sorted by kind and then
 * call RefreshScale, which reads its last element, so the sort order decides which request wins.
 */
#include "game/shell/link/time_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/singleton.h"
#include "engine/time.h"
#include "game/shell/core/shell_seams.h"

namespace game {

TimeManager& TimeManager::Instance() { return engine::Singleton<TimeManager>::Instance(); }

void TimeManager::FillSeams(ShellSeams& seams) {
  seams.timeManager.init = [] { Instance().Init(); };
}

void TimeManager::Init() {
  m_scaleList.clear();
  SetScale(ScaleType::Default, 1);
}

void TimeManager::SetScale(ScaleType type, float scale) {
  // Stops at the first entry not below type: its own entry, or the place to insert. With Default
  // and Reconnect listed, SpeedUp goes in before Reconnect.
  auto at = std::find_if(m_scaleList.begin(), m_scaleList.end(),
                         [type](const ScaleInfo& info) { return info.type >= type; });
  if (at != m_scaleList.end() && at->type == type) {
    at->value = scale;
  } else {
    m_scaleList.insert(at, ScaleInfo{type, scale});
  }
  RefreshScale();
}

void TimeManager::RemoveScale(ScaleType type) {
  std::erase_if(m_scaleList, [type](const ScaleInfo& info) { return info.type == type; });
  RefreshScale();
}

void TimeManager::RefreshScale() {
  // An empty list means no one asks for anything but normal speed.
  engine::Time::setTimeScale(m_scaleList.empty() ? 1.0f : m_scaleList.back().value);
}

void TimeManager::SetServerTime(std::int64_t serverTime) {
  m_initServerTime = serverTime;
  m_startLocalTime = engine::Time::realtimeSinceStartupAsDouble();
}

std::int64_t TimeManager::ServerTime() const {
  const double elapsed = engine::Time::realtimeSinceStartupAsDouble() - m_startLocalTime;
  // Whole milliseconds: 2.5 s elapsed adds 2500.
  return m_initServerTime + static_cast<std::int64_t>(std::floor(elapsed * 1000.0));
}

}  // namespace game

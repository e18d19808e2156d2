/*
 * Gives either a time set by hand or the system clock shifted to local time, with one atomic value
 * choosing between them.
 */
#include "engine/wall_clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <limits>

namespace engine {

namespace {

// Marks that no time is set, which leaves 0 and ordinary negative times usable.
constexpr std::int64_t kDeviceClock = std::numeric_limits<std::int64_t>::min();
std::atomic<std::int64_t> g_setTime{kDeviceClock};

}  // namespace

std::int64_t WallClock::LocalMilliseconds() {
  const std::int64_t set = g_setTime.load();
  if (set != kDeviceClock) return set;
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto sinceEpoch = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch());
  // tm_gmtoff is in seconds: two hours east adds 7,200,000 ms.
  return sinceEpoch.count() + static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
}

void WallClock::Set(std::int64_t localMilliseconds) { g_setTime.store(localMilliseconds); }

void WallClock::Reset() { g_setTime.store(kDeviceClock); }

}  // namespace engine

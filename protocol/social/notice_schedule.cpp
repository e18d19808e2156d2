/*
 * Reduces a notice's timing to runs of evenly spaced shows, each a first time, a step and a count,
 * and answers questions by arithmetic on those runs. The constructor cuts each run at the notice's
 * end or the next window, so the queries need no further limits. The sums use 128 bits, because
 * server times near the int64 limits would overflow in 64.
 */
#include "protocol/social/notice_schedule.h"

#include <algorithm>
#include <limits>

namespace pb {

namespace {

using Wide = __int128;

// Serves as an exclusive limit, so a show exactly at the int64 maximum still counts.
constexpr Wide kBeyondInt64 = static_cast<Wide>(std::numeric_limits<std::int64_t>::max()) + 1;
constexpr Wide kMsPerSecond = 1000;

Wide NonNegative(std::int64_t value) { return value < 0 ? 0 : value; }

// The run from `first`, `step` apart, at most `count` shows, all below `limit`.
Wide CountBelow(Wide first, Wide step, Wide count, Wide limit) {
  if (first >= limit) return 0;
  // All shows of such a run share one instant, and the division below would fail on a zero step.
  if (step == 0) return count;
  // With first 0, step 10 and limit 21, (21 - 1 - 0) / 10 + 1 gives 3 shows, at 0, 10 and 20.
  return std::min(count, (limit - 1 - first) / step + 1);
}

}  // namespace

NoticeSchedule::NoticeSchedule(const DNotice& notice) {
  const Wide end = notice.endTime() > 0 ? static_cast<Wide>(notice.endTime()) : kBeyondInt64;
  if (notice.timeInfo().empty()) {
    const Wide first = static_cast<Wide>(notice.nowTime()) + NonNegative(notice.delayTime()) * kMsPerSecond;
    const Wide step = NonNegative(notice.intervalTime()) * kMsPerSecond;
    const Wide cycles = std::max<std::int32_t>(notice.cycleNumbers(), 1);
    m_runs.push_back({first, step, CountBelow(first, step, cycles, end)});
    return;
  }
  struct Window {
    std::int64_t timestamp;
    std::int32_t intervalSec;
  };
  std::vector<Window> windows;
  windows.reserve(notice.timeInfo().size());
  for (const auto& info : notice.timeInfo()) {
    if (info) windows.push_back({info->timestamp(), info->intervalTimeSec()});
  }
  std::stable_sort(windows.begin(), windows.end(),
                   [](const Window& a, const Window& b) { return a.timestamp < b.timestamp; });
  m_runs.reserve(windows.size());
  for (std::size_t i = 0; i < windows.size(); ++i) {
    const Wide first = windows[i].timestamp;
    // Of windows sharing a timestamp only the last shows: the others have a limit equal to their
    // own first time, hence count 0. The stable sort keeps received order among them.
    const Wide limit = i + 1 < windows.size() ? std::min<Wide>(end, windows[i + 1].timestamp) : end;
    if (windows[i].intervalSec < 1) {
      m_runs.push_back({first, 0, CountBelow(first, 0, 1, limit)});
    } else {
      const Wide step = windows[i].intervalSec * kMsPerSecond;
      // Without a next window and without an end the window repeats on; the int64 range bounds it.
      m_runs.push_back({first, step, CountBelow(first, step, kBeyondInt64, limit)});
    }
  }
}

std::optional<std::int64_t> NoticeSchedule::NextShow(std::int64_t from) const {
  std::optional<Wide> best;
  for (const Run& run : m_runs) {
    // An empty run must be skipped here, since its computed last show would lie one step before
    // first.
    if (run.count == 0) continue;
    const Wide last = run.first + (run.count - 1) * run.step;
    Wide show;
    // Past the first show, the time is rounded up to the next one: first 0, step 10 and from 25
    // give (25 + 9) / 10 * 10 = 30.
    if (from <= run.first) {
      show = run.first;
    } else if (from > last) {
      continue;
    } else {
      // from lies inside the run, so step is above 0.
      show = run.first + (from - run.first + run.step - 1) / run.step * run.step;
    }
    if (!best || show < *best) best = show;
  }
  if (!best) return std::nullopt;
  return static_cast<std::int64_t>(*best);
}

std::int64_t NoticeSchedule::ShowsIn(std::int64_t after, std::int64_t upTo) const {
  // A reversed range would otherwise give a negative difference.
  if (upTo <= after) return 0;
  Wide total = 0;
  for (const Run& run : m_runs) {
    // Shows at or before upTo, less those at or before after.
    total += CountBelow(run.first, run.step, run.count, static_cast<Wide>(upTo) + 1) -
             CountBelow(run.first, run.step, run.count, static_cast<Wide>(after) + 1);
  }
  return static_cast<std::int64_t>(std::min<Wide>(total, std::numeric_limits<std::int64_t>::max()));
}

}  // namespace pb

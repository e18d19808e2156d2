// When a notice shows: once, repeated, in windows, up to its end; and server values that would make
// a listing of the shows endless or overflow.
#include "protocol/social/notice_schedule.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pb {
namespace {

constexpr std::int64_t kNoticeScheduleMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();

// The timing members of a notice. An empty optional leaves its setter uncalled, so a case can tell
// an unset member from one set to 0. nowTime, endTime and the window timestamps are in
// milliseconds, while delayTime and both intervals are in seconds: 10'000 with a delay of 5 gives
// a show at 15'000.
struct Timing {
  std::optional<std::int64_t> nowTime = std::nullopt;
  std::optional<std::int32_t> delayTime = std::nullopt;
  std::optional<std::int32_t> cycleNumbers = std::nullopt;
  std::optional<std::int32_t> intervalTime = std::nullopt;
  std::optional<std::int64_t> endTime = std::nullopt;
  std::vector<std::pair<std::int64_t, std::int32_t>> windows = {};  // timestamp, intervalTimeSec
};

DNotice Notice(const Timing& t) {
  DNotice notice;
  if (t.nowTime) notice.setNowTime(*t.nowTime);
  if (t.delayTime) notice.setDelayTime(*t.delayTime);
  if (t.cycleNumbers) notice.setCycleNumbers(*t.cycleNumbers);
  if (t.intervalTime) notice.setIntervalTime(*t.intervalTime);
  if (t.endTime) notice.setEndTime(*t.endTime);
  for (const auto& [timestamp, interval] : t.windows) {
    auto window = std::make_shared<DNoticeTimeInfo>();
    window->setTimestamp(timestamp);
    window->setIntervalTimeSec(interval);
    notice.timeInfo().push_back(window);
  }
  return notice;
}

// The shows from `from` on, found by asking for the next one again and again; at most `limit`.
std::vector<std::int64_t> ShowsFrom(const NoticeSchedule& schedule, std::int64_t from, int limit = 10) {
  // NextShow includes the instant asked about, so the loop goes on one millisecond after each hit.
  // The limit ends the listing for a schedule that has no end.
  std::vector<std::int64_t> shows;
  while (static_cast<int>(shows.size()) < limit) {
    const auto next = schedule.NextShow(from);
    if (!next) break;
    // Shows sharing one instant are counted, not listed.
    for (std::int64_t n = schedule.ShowsIn(*next - 1, *next); n > 0 && static_cast<int>(shows.size()) < limit;
         --n)
      shows.push_back(*next);
    // Nothing can come after the largest value, and adding 1 to it would be signed overflow.
    if (*next == kNoticeScheduleMax) break;
    from = *next + 1;
  }
  return shows;
}

// `from` is the first instant that may show. `shows` is the whole expected answer in order, with a
// shared instant listed as often as it shows, and at most ten entries, the default limit.
struct ScheduleCase {
  const char* name;
  Timing timing;
  std::int64_t from;
  std::vector<std::int64_t> shows;
};

TEST(NoticeSchedule, ShowTimesOfTheTimingMembers) {
  // In the row with three windows, 1000 repeats every 20 s at 21'000 and 41'000; 61'000 would fall
  // past the next start, so 50'000 follows, once. From 70'000 the step is 15 s: 85'000 shows, but
  // 100'000 equals endTime and is cut. In the last row a fourth show would be 500 ms above the
  // int64 maximum.
  const ScheduleCase cases[] = {
      {"cycleNumbers 0: once, after the delay",
       {.nowTime = 10'000, .delayTime = 5, .cycleNumbers = 0},
       0,
       {15'000}},
      {"cycleNumbers 1: the same single show",
       {.nowTime = 10'000, .delayTime = 5, .cycleNumbers = 1},
       0,
       {15'000}},
      {"nothing set: once at time 0", {}, kMin, {0}},
      {"three shows 10 s apart",
       {.nowTime = 1000, .cycleNumbers = 3, .intervalTime = 10},
       0,
       {1000, 11'000, 21'000}},
      {"asked from within: the shows still to come",
       {.nowTime = 1000, .cycleNumbers = 3, .intervalTime = 10},
       1001,
       {11'000, 21'000}},
      {"the end cuts the repeats, a show at the end itself included",
       {.nowTime = 0, .cycleNumbers = 5, .intervalTime = 1, .endTime = 3000},
       0,
       {0, 1000, 2000}},
      {"endTime 0 is no end",
       {.nowTime = 0, .cycleNumbers = 3, .intervalTime = 1, .endTime = 0},
       0,
       {0, 1000, 2000}},
      {"windows alone set the times: delay, cycles and interval unused",
       {.nowTime = 0, .delayTime = 99, .cycleNumbers = 50, .intervalTime = 1, .windows = {{5000, 0}}},
       0,
       {5000}},
      {"a window repeats until the next one starts",
       {.endTime = 100'000, .windows = {{1000, 20}, {50'000, 0}, {70'000, 15}}},
       0,
       {1000, 21'000, 41'000, 50'000, 70'000, 85'000}},
      {"a window below one second shows once", {.windows = {{1000, -3}, {2000, 0}}}, 0, {1000, 2000}},
      {"windows out of order are taken in rising order",
       {.endTime = 4000, .windows = {{3000, 0}, {1000, 1}}},
       0,
       {1000, 2000, 3000}},
      {"a window at or after the end never shows",
       {.endTime = 2000, .windows = {{1000, 0}, {2000, 0}}},
       0,
       {1000}},
      {"negative delay and interval count as 0, negative cycles as once",
       {.nowTime = 7000, .delayTime = -5, .cycleNumbers = -4, .intervalTime = -1},
       0,
       {7000}},
      {"zero interval: every show at one instant",
       {.nowTime = 500, .cycleNumbers = 3, .intervalTime = 0},
       0,
       {500, 500, 500}},
      {"negative end is no end",
       {.nowTime = 0, .cycleNumbers = 2, .intervalTime = 1, .endTime = -1},
       0,
       {0, 1000}},
      {"first show beyond the int64 range never comes",
       {.nowTime = kNoticeScheduleMax - 10, .delayTime = 1},
       kMin,
       {}},
      {"repeats beyond the int64 range never come",
       {.nowTime = kNoticeScheduleMax - 2500, .cycleNumbers = 10, .intervalTime = 1},
       0,
       {kNoticeScheduleMax - 2500, kNoticeScheduleMax - 1500, kNoticeScheduleMax - 500}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const NoticeSchedule schedule(Notice(c.timing));
    EXPECT_EQ(ShowsFrom(schedule, c.from), c.shows);
  }
}

TEST(NoticeSchedule, EndlessAndHugeSchedulesAnswerAtOnce) {
  // The last window without an end repeats on: asked from far ahead, the answer is arithmetic.
  const NoticeSchedule endless(Notice({.windows = {{0, 1}}}));
  // Asked one millisecond past a show, the answer is the next multiple of 1000. Walking there from
  // 0 would take about 9 * 10^15 steps.
  EXPECT_EQ(endless.NextShow(9'000'000'000'000'000'001), 9'000'000'000'000'001'000);
  // The span leaves out its start and takes in its end: 1000 to 10'000 are ten shows, and the one
  // at 0 is not counted.
  EXPECT_EQ(endless.ShowsIn(0, 10'000), 10);
  // Starting below 0 also takes in the show at 0, hence the + 1.
  EXPECT_EQ(endless.ShowsIn(kMin, kNoticeScheduleMax), kNoticeScheduleMax / 1000 + 1);
  // The last multiple of 1000 in range ends in 775'000 and this instant in 774'807, so one show is
  // still to come.
  EXPECT_FALSE(endless.EndedAt(kNoticeScheduleMax - 1000));

  const NoticeSchedule huge(Notice({.nowTime = 0, .cycleNumbers = kMax32, .intervalTime = kMax32}));
  // Widened before the multiplication, since 2'147'483'647'000 does not fit 32 bits.
  const std::int64_t step = std::int64_t{kMax32} * 1000;
  EXPECT_EQ(huge.NextShow(1), step);
  // 2^31 - 1 shows 2^31 - 1 s apart would pass the int64 range; only those below it count.
  EXPECT_EQ(huge.ShowsIn(kMin, kNoticeScheduleMax), kNoticeScheduleMax / step + 1);
  // Dividing and multiplying back gives the last show within the range; one millisecond later
  // nothing is left.
  EXPECT_TRUE(huge.EndedAt(kNoticeScheduleMax / step * step + 1));

  const NoticeSchedule atOnce(Notice({.nowTime = 0, .cycleNumbers = kMax32, .intervalTime = 0}));
  EXPECT_EQ(atOnce.ShowsIn(-1, 0), kMax32);
  EXPECT_TRUE(atOnce.EndedAt(1));
}

// A notice module checks once a frame whether a notice is due since its last check; the clock is ours.
TEST(NoticeSchedule, DueOnTheFirstCheckAtOrAfterEachShowUntilTheEnd) {
  // The single show is at 1000 + 2 * 1000 = 3000, between the checks at 2800 and 3200, so 3200 is
  // the first to see it.
  const NoticeSchedule schedule(Notice({.nowTime = 1000, .delayTime = 2, .cycleNumbers = 0, .windows = {}}));
  const NoticeSchedule repeated(
      Notice({.nowTime = 0, .cycleNumbers = 4, .intervalTime = 2, .endTime = 5000}));
  std::vector<std::int64_t> dueOnce;
  std::vector<std::int64_t> dueRepeated;
  std::int64_t lastCheck = 0;
  for (std::int64_t clock = 400; clock <= 10'000; clock += 400) {
    if (schedule.DueBetween(lastCheck, clock)) dueOnce.push_back(clock);
    if (repeated.DueBetween(lastCheck, clock)) dueRepeated.push_back(clock);
    // Each span begins where the last one ended. With the start left out and the end taken in, the
    // show at 2000 is due at check 2000 and not again at 2400.
    lastCheck = clock;
  }
  EXPECT_EQ(dueOnce, std::vector<std::int64_t>{3200});
  // Shows at 0 (before the first check), 2000 and 4000; the one at 6000 is past the end.
  EXPECT_EQ(dueRepeated, (std::vector<std::int64_t>{2000, 4000}));
  EXPECT_TRUE(repeated.EndedAt(4001));
  EXPECT_EQ(repeated.ShowsIn(5000, 4000), 0) << "an empty span holds no show";
}

TEST(NoticeSchedule, OperatorNoticeWithoutTextOnlyWithdraws) {
  DNotice notice;
  notice.setId(7);
  EXPECT_TRUE(WithdrawsOnly(notice));
  // A content that is set but empty counts the same as one never set.
  notice.setContent("");
  EXPECT_TRUE(WithdrawsOnly(notice));
  notice.setContent("maintenance at 5");
  EXPECT_FALSE(WithdrawsOnly(notice));
}

}  // namespace
}  // namespace pb

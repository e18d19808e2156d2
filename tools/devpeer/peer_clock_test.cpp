/*
 * Checks the clock, its two parsers and the outbox that delays pushes by it. Most clocks here run
 * at rate 0, so time passes through Advance alone and the expected values are exact. The outbox
 * tests collect what is sent in a vector, then move the clock and call SendDue to release the
 * waiting pushes.
 */
#include "tools/devpeer/peer_clock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tools/devpeer/outbox.h"

namespace devpeer {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr std::int64_t kNewYear = 1'767'225'600'000;  // 2026-01-01T00:00:00Z

TEST(PeerClock, StandsStillAtRateZeroAndMovesOnlyWhenAdvanced) {
  PeerClock clock({.startMs = kNewYear, .rate = 0});
  // Real time has to pass here, or a clock that ignored its rate of 0 could still pass.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(clock.NowMs(), kNewYear);
  clock.Advance(std::chrono::hours(24));
  EXPECT_EQ(clock.NowMs(), kNewYear + 86'400'000);
}

TEST(PeerClock, RunsAtItsRateOfRealTime) {
  PeerClock clock({.startMs = kNewYear, .rate = 100});
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // sleep_for waits at least 10 ms, which rate 100 turns into at least 1000; a busy machine can
  // add more, so there is no upper bound.
  EXPECT_GE(clock.NowMs() - kNewYear, 1000);
  PeerClock wall({});
  const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  EXPECT_LE(std::abs(wall.NowMs() - now), 1000);  // no start: the wall clock's
}

TEST(PeerClock, ReadsStartTimesAndRatesAsTheCommandLineGivesThem) {
  // 08:30:05 is 28,800 + 1,800 + 5 = 30,605 seconds into the day, and 29 February is valid because
  // 2024 is a leap year.
  for (const auto& [text, ms] :
       std::vector<std::pair<std::string, std::int64_t>>{{"1767225600000", kNewYear},
                                                         {"2026-01-01T00:00:00Z", kNewYear},
                                                         {"2026-01-01T08:30:05Z", kNewYear + 30'605'000},
                                                         {"2024-02-29T00:00:00Z", 1'709'164'800'000},
                                                         {"0", 0}}) {
    SCOPED_TRACE(text);
    const auto start = PeerClock::ParseStart(text);
    ASSERT_TRUE(start) << start.error();
    EXPECT_EQ(start.value(), ms);
  }
  // These cover both forms: a negative number, digits with a tail, a wrong separator, a month, day
  // or hour out of range, and a date before 1970.
  for (const char* bad : {"", "-5", "tomorrow", "2026-01-01 00:00:00", "2026-13-01T00:00:00Z",
                          "2026-02-30T00:00:00Z", "2026-01-01T24:00:00Z", "1969-12-31T23:59:59Z", "12ab"}) {
    SCOPED_TRACE(bad);
    const auto start = PeerClock::ParseStart(bad);
    ASSERT_FALSE(start);
    EXPECT_THAT(start.error(), HasSubstr("start time"));
  }
  EXPECT_EQ(PeerClock::ParseRate("2.5").value(), 2.5);
  EXPECT_EQ(PeerClock::ParseRate("0").value(), 0);
  for (const char* bad : {"", "-1", "fast", "1x", "inf", "nan"})
    EXPECT_FALSE(PeerClock::ParseRate(bad)) << bad;
}

TEST(Outbox, SendsRepliesAtOnceAndPushesWhenThePeersClockReachesThem) {
  PeerClock clock({.startMs = kNewYear, .rate = 0});
  std::vector<std::pair<std::int32_t, std::string>> sent;
  // The callback holds a reference to sent, so sent is declared first and outlives the outbox.
  Outbox outbox(clock, [&](std::int32_t msgId, const std::string& body) { sent.emplace_back(msgId, body); });
  outbox.PushBody(3, "in a minute", std::chrono::minutes(1));
  outbox.PushBody(2, "in a second", std::chrono::seconds(1));
  outbox.PushBody(4, "also in a minute", std::chrono::minutes(1));
  outbox.SendBody(1, "reply");
  outbox.PushBody(5, "now", std::chrono::milliseconds(0));
  // The undelayed push goes out within PushBody, without SendDue, and doesn't wait behind the
  // three pushes queued before it.
  EXPECT_THAT(sent, ElementsAre(std::pair{1, std::string("reply")}, std::pair{5, std::string("now")}));
  outbox.SendDue();
  EXPECT_EQ(sent.size(), 2u);  // the clock stands still
  // Five minutes pass both due times at once, so a single SendDue has to sort out the order
  // itself.
  clock.Advance(std::chrono::minutes(5));
  outbox.SendDue();
  ASSERT_EQ(sent.size(), 5u);
  // By the time they fall due, then by the order they were pushed.
  EXPECT_EQ(sent[2].second, "in a second");
  EXPECT_EQ(sent[3].second, "in a minute");
  EXPECT_EQ(sent[4].second, "also in a minute");
  EXPECT_EQ(outbox.Waiting(), 0u);
}

TEST(Outbox, DropsTheWaitingPushesOfATagAndKeepsTheOthers) {
  PeerClock clock({.startMs = kNewYear, .rate = 0});
  std::vector<std::string> sent;
  Outbox outbox(clock, [&](std::int32_t, const std::string& body) { sent.push_back(body); });
  outbox.PushBody(1, "fight end", std::chrono::seconds(8), "fight");
  outbox.PushBody(2, "notice", std::chrono::seconds(8));
  // With no delay this is sent before Drop runs, so dropping its tag can't take it back.
  outbox.PushBody(3, "fight now", std::chrono::milliseconds(0), "fight");
  outbox.PushBody(4, "other stream", std::chrono::seconds(8), "town");
  outbox.Drop("fight");
  outbox.Drop("");  // untagged pushes are no stream
  // Exactly the delay of the remaining pushes: a push is due once the clock reaches its time, not
  // a millisecond later.
  clock.Advance(std::chrono::seconds(8));
  outbox.SendDue();
  EXPECT_THAT(sent, ElementsAre("fight now", "notice", "other stream"));
}

}  // namespace
}  // namespace devpeer

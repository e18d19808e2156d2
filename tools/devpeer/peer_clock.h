// The peer's clock: the server time that the local peer reports (the login's server time, what the scripted
// replies read, when delayed pushes fall due), in milliseconds since the Unix epoch. It starts at a given
// time (the wall clock's when none is given) and runs at a given rate of real time: 2 runs twice as fast,
// 0 stands still, so that runs and tests are repeatable. Advance moves it on by hand.
//
//   PeerClock clock({.startMs = 1'767'225'600'000, .rate = 0});
//   clock.Advance(std::chrono::hours(24));   // the next day, at once
//
// Thread-safe.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string_view>

#include "engine/result.h"

namespace devpeer {

class PeerClock {
 public:
  struct Options {
    std::optional<std::int64_t> startMs;  // none: the wall clock's time when the clock is made
    double rate = 1.0;                    // peer milliseconds per real millisecond, 0 or more
  };

  explicit PeerClock(Options options);

  std::int64_t NowMs() const;
  void Advance(std::chrono::milliseconds span);

  // A start time as given on the command line: milliseconds since the epoch, or a UTC date and time
  // "2026-01-01T08:00:00Z".
  static engine::Result<std::int64_t> ParseStart(std::string_view text);
  // A rate as given on the command line: a number, 0 or more.
  static engine::Result<double> ParseRate(std::string_view text);

 private:
  using Steady = std::chrono::steady_clock;

  const double m_rate;
  const Steady::time_point m_realStart;
  mutable std::mutex m_mutex;
  std::int64_t m_startMs;  // moved on by Advance
};

}  // namespace devpeer

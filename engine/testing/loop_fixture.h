// Test fixtures of the engine layer, each a base a test's fixture derives from (after ::testing::Test):
//
//   SingletonsReset  every singleton reset when the fixture is made and again when it goes, so that a test
//                    starts from the first state and leaves none behind (the platform's facts are kept)
//   LoopFixture      a loop on a manual clock: Frames(n) steps n frames without sleeping, PumpUntil steps
//                    frames of no clock time while another thread works, and what hooks, routines and frame
//                    services throw is kept in `failures` instead of lost
//
//   class SpinnerTest : public ::testing::Test, public SingletonsReset, public LoopFixture {};
//   TEST_F(SpinnerTest, Turns) { ...; Frames(3); EXPECT_THAT(failures, IsEmpty()); }
//
// Bases are made in the order listed and go in reverse, so listing SingletonsReset first resets before the
// loop exists and after its objects are destroyed.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/loop.h"

namespace engine::testing {

class SingletonsReset {
 public:
  SingletonsReset();
  ~SingletonsReset();
  SingletonsReset(const SingletonsReset&) = delete;
  SingletonsReset& operator=(const SingletonsReset&) = delete;
};

struct LoopFixture {
  static constexpr double kFrameSeconds = 1.0 / 60;

  LoopFixture();
  LoopFixture(const LoopFixture&) = delete;
  LoopFixture& operator=(const LoopFixture&) = delete;

  // Up to count frames, each frameSeconds of clock time after the one before (fewer when quit was asked).
  int Frames(int count = 1, double frameSeconds = kFrameSeconds) {
    return loop.RunFrames(count, frameSeconds);
  }

  // Frames of no clock time until the condition holds, while another thread (a socket, an HTTP peer, a file
  // read) does its part: the clock moves only where a test advances it, so what the code under test sees
  // does not depend on how fast the machine is. The cap on real time is far above what any wait needs, so
  // only a hang reaches it. False when it was reached.
  static constexpr std::chrono::seconds kPumpCap{60};
  bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds most = kPumpCap);
  // Frames of no clock time for a span of real time, for checks that nothing more arrives.
  void PumpFor(std::chrono::milliseconds span);
  // Frames of clock time until the condition holds, at most `most` of them: for what takes its time on the
  // clock (a screen closing, a delay), once the other threads' part is done. False when none of them did.
  bool FramesUntil(const std::function<bool()>& condition, int most = 600,
                   double frameSeconds = kFrameSeconds) {
    for (int frame = 0; frame < most && !condition(); ++frame) Frames(1, frameSeconds);
    return condition();
  }

  // The what() of each failure, in order; "unknown failure" for a thrown value that is no std::exception.
  std::vector<std::string> failures;
  ManualClock clock;
  Loop loop{clock};
};

}  // namespace engine::testing

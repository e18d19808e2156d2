// Test fixtures of the engine layer, each a base a test's fixture derives from (after ::testing::Test):
//
//   SingletonsReset  every singleton reset when the fixture is made and again when it goes, so that a test
//                    starts from the first state and leaves none behind (the platform's facts are kept)
//   LoopFixture      a loop on a manual clock: Frames(n) steps n frames without sleeping, and what hooks,
//                    routines and frame services throw is kept in `failures` instead of lost
//
//   class SpinnerTest : public ::testing::Test, public SingletonsReset, public LoopFixture {};
//   TEST_F(SpinnerTest, Turns) { ...; Frames(3); EXPECT_THAT(failures, IsEmpty()); }
//
// Bases are made in the order listed and go in reverse, so listing SingletonsReset first resets before the
// loop exists and after its objects are destroyed.
#pragma once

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

  // The what() of each failure, in order; "unknown failure" for a thrown value that is no std::exception.
  std::vector<std::string> failures;
  ManualClock clock;
  Loop loop{clock};
};

}  // namespace engine::testing

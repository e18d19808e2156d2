// The game's test fixture, on the framework's: a loop on a manual clock (frames stepped by hand), every log
// line captured, a scratch folder standing in for the persistent and shipped data, the test's own client
// variables, and every singleton (the event bus, the modules, the managers) reset before the test and once
// the loop has gone.
//
//   class PlayerModuleTest : public game::testing::GameTest {};
//   TEST_F(PlayerModuleTest, ...) {
//     UseClientConfig("[Application]\nMode = Internal\n");
//     RunFrames(3);
//     EXPECT_TRUE(log().Contains(LogLevel::Error, "..."));
//   }
#pragma once

#include <gtest/gtest.h>

#include "framework/testing/framework_fixture.h"

namespace game::testing {

class GameTest : public ::testing::Test, protected Quillon::FrameworkFixture {
 protected:
  // Frames of `seconds` of clock time each.
  int RunFrames(int count, double seconds = 0.02) { return Frames(count, seconds); }

  engine::Loop& loop() { return LoopFixture::loop; }
  engine::ManualClock& clock() { return LoopFixture::clock; }
  Quillon::LogCapture& log() { return m_log; }
};

}  // namespace game::testing

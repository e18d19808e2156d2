// The game's test fixture: a loop on a manual clock (frames stepped by hand), every log line captured, and
// every singleton (the event bus, the modules, the managers) reset once the loop has gone.
//
//   class PlayerModuleTest : public game::testing::GameTest {};
//   TEST_F(PlayerModuleTest, ...) { RunFrames(3); EXPECT_TRUE(log().Contains(LogLevel::Error, "...")); }
#pragma once

#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/loop.h"
#include "engine/singleton.h"
#include "framework/core/log_capture.h"

namespace game::testing {

class GameTest : public ::testing::Test {
 protected:
  // Frames of `seconds` of clock time each.
  int RunFrames(int count, double seconds = 0.02) { return m_loop.RunFrames(count, seconds); }

  engine::Loop& loop() { return m_loop; }
  engine::ManualClock& clock() { return m_clock; }
  Quillon::LogCapture& log() { return m_log; }

 private:
  struct ResetAtEnd {
    ~ResetAtEnd() { engine::ResetAllSingletons(); }
  };
  // Member order is lifetime: the reset runs after the loop has destroyed its objects.
  ResetAtEnd m_resetAtEnd;
  Quillon::LogCapture m_log;
  engine::ManualClock m_clock;
  engine::Loop m_loop{m_clock};
};

}  // namespace game::testing

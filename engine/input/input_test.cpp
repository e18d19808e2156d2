/*
 * Tests that button edges last for one frame while a held button stays held, and that axes are
 * clamped and default to 0.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/loop.h"
#include "engine/singleton.h"

namespace engine {
namespace {

TEST(InputTest, PressAndReleaseCountForTheFrameTheyWereReportedBefore) {
  ManualClock clock;
  Loop loop(clock);
  // Reported before the first step, at the count that step will also show, so the service sees it
  // as down.
  Input::PressMouseButton(0);
  bool downInFrame = false, heldInFrame = false;
  loop.AddFrameService([&] {
    downInFrame = Input::GetMouseButtonDown(0);
    heldInFrame = Input::GetMouseButton(0);
  });
  loop.Step();
  EXPECT_TRUE(downInFrame);
  EXPECT_TRUE(heldInFrame);
  loop.Step();
  EXPECT_FALSE(downInFrame);
  EXPECT_TRUE(heldInFrame);
  Input::ReleaseMouseButton(0);
  // No step lies between release and query, so both see the same count.
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(7));
  ResetAllSingletons();
}

TEST(InputTest, AxesAreClampedAndUnsetOnesReadZero) {
  Input::SetAxis("Horizontal", 3);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
  EXPECT_EQ(Input::GetAxis("Vertical"), 0);
  // With no touches set, index 0 is out of range and gives a default touch.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  Input::Reset();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
}

}  // namespace
}  // namespace engine

/*
 * Checks the time scale through the engine's own value, and the server clock through a clock moved
 * by hand. The scale tests begin with Init, so that the list holds just the Default request; the
 * clock test leaves it out. Steps within a test build on each other, so their order matters.
 */
#include "game/shell/link/time_manager.h"

#include <gtest/gtest.h>

#include "engine/time.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

class TimeManagerTest : public testing::GameTest {
 protected:
  TimeManager& time = TimeManager::Instance();
};

TEST_F(TimeManagerTest, TheHighestKindPresentSetsTheTimeScale) {
  time.Init();
  struct Step {
    const char* what;
    bool set;
    ScaleType type;
    float value;
    float expected;
  };
  // Each step acts on the list the steps before it left, so a row cannot be moved alone. Setting
  // SpeedUp to 3 under Act still shows 0.3, and the 3 appears once Act goes.
  const Step steps[] = {
      {"speed-up 2 over the default", true, ScaleType::SpeedUp, 2, 2},
      {"an act's slow motion over the speed-up", true, ScaleType::Act, 0.3f, 0.3f},
      {"a lower kind set again changes nothing now", true, ScaleType::SpeedUp, 3, 0.3f},
      {"the act removed: the speed-up again", false, ScaleType::Act, 0, 3},
      {"the speed-up removed: the default", false, ScaleType::SpeedUp, 0, 1},
      {"home over everything", true, ScaleType::Home, 0.5f, 0.5f},
      {"the default removed under home", false, ScaleType::Default, 0, 0.5f},
      {"nothing left: normal speed", false, ScaleType::Home, 0, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.set) {
      time.SetScale(step.type, step.value);
    } else {
      time.RemoveScale(step.type);
    }
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), step.expected);
  }
  EXPECT_TRUE(time.scaleList().empty());
}

TEST_F(TimeManagerTest, RequestsStaySortedWithOnePerKind) {
  time.Init();
  // Added out of order, Reconnect before SpeedUp and Act, so that each later insert must land in
  // the middle of the list.
  time.SetScale(ScaleType::Reconnect, 0);
  time.SetScale(ScaleType::SpeedUp, 2);
  time.SetScale(ScaleType::SpeedUp, 4);
  time.SetScale(ScaleType::Act, 0.5f);
  EXPECT_EQ(time.scaleList(), (std::vector<ScaleInfo>{{ScaleType::Default, 1},
                                                      {ScaleType::SpeedUp, 4},
                                                      {ScaleType::Act, 0.5f},
                                                      {ScaleType::Reconnect, 0}}));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
  time.Init();
  EXPECT_EQ(time.scaleList(), (std::vector<ScaleInfo>{{ScaleType::Default, 1}}));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(TimeManagerTest, TheServerClockFollowsRealTimeWhateverTheScale) {
  RunFrames(1, 2.5);
  EXPECT_EQ(time.ServerTime(), 2500);  // before any login: milliseconds since start

  const std::int64_t loginTime = 1'767'225'600'000;  // 2026-01-01 UTC
  time.SetServerTime(loginTime);
  time.SetScale(ScaleType::SpeedUp, 3);
  clock().Advance(1);
  EXPECT_EQ(time.ServerTime(), loginTime + 1000);
  // Scale 0 stops scaled time, yet the server clock must still gain its 1000 ms.
  time.SetScale(ScaleType::Reconnect, 0);
  clock().Advance(1);
  EXPECT_EQ(time.ServerTime(), loginTime + 2000);

  // Forty days of play: far past what 32 bits of milliseconds hold.
  clock().Advance(40.0 * 24 * 3600);
  // 40 days are 3,456,000,000 ms, above the int limit of 2,147,483,647, so the LL keeps the
  // product from overflowing.
  EXPECT_EQ(time.ServerTime(), loginTime + 2000 + 40LL * 24 * 3600 * 1000);
}

}  // namespace
}  // namespace game

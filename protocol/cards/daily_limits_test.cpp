// What is left of a daily counter and of a daily bonus event.
#include "protocol/cards/daily_limits.h"

#include <gtest/gtest.h>

namespace pb {
namespace {

// Runs each row twice, on the plain functions and on a counter filled with the same numbers, so
// the two paths cannot drift apart.
TEST(DailyLimits, LeftIsTheLimitLessTheUsesItCounts) {
  struct Case {
    const char* what;
    std::int32_t used, limit, counted, left;
  };
  const Case cases[] = {
      {"some used", 2, 5, 2, 3},
      {"all used", 5, 5, 5, 0},
      {"more used than allowed", 7, 5, 5, 0},
      {"no maximum sent: allows nothing", 0, 0, 0, 0},
      {"a negative use counts as none", -3, 5, 0, 5},
      {"a negative limit allows nothing", 2, -1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(UsesCounted(c.used, c.limit), c.counted);
    EXPECT_EQ(UsesLeft(c.used, c.limit), c.left);
    DDailyResetInfo counter;
    counter.setUseValue(c.used);
    counter.setMaxValue(c.limit);
    EXPECT_EQ(DailyUsed(&counter), c.counted);
    EXPECT_EQ(DailyLeft(&counter), c.left);
  }
  // A kind the server never sent.
  EXPECT_EQ(DailyUsed(nullptr), 0);
  EXPECT_EQ(DailyLeft(nullptr), 0);
}

TEST(DailyLimits, ABonusEventWithoutALimitEndsByTimeAlone) {
  DActivityDaily event;
  event.setTmEnd(5000);
  event.setUseValue(3);
  // Both 0 and -1 must give nullopt, although 3 uses are already recorded.
  for (std::int32_t unlimited : {0, -1}) {
    event.setNumLimit(unlimited);
    EXPECT_EQ(ActivityDailyUsesLeft(event), std::nullopt);
  }
  event.setNumLimit(5);
  // 5 − 3 = 2: the uses set before the limit count once there is one.
  EXPECT_EQ(ActivityDailyUsesLeft(event), 2);
  // 9 uses count as 5, so the result is a present 0: used up, which differs from nullopt, no
  // limit.
  event.setUseValue(9);
  EXPECT_EQ(ActivityDailyUsesLeft(event), 0);

  // The end time itself is already over, so 4999 is the last open millisecond.
  EXPECT_FALSE(ActivityDailyIsOver(event, 4999));
  EXPECT_TRUE(ActivityDailyIsOver(event, 5000));
}

}  // namespace
}  // namespace pb

/*
 * Checks signed distance and ray hits against the horizontal plane y = 1, using a table of rays.
 */
#include "engine/media/plane.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PlaneTest, ARayMeetsThePlaneAheadOfItAndNeverBehindOrAlongIt) {
  const Plane ground = Plane::Through({0, 2, 0}, {0, 1, 0});  // y = 1, the normal made unit
  EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({3, 4, 0}), 3);

  struct Case {
    const char* name;
    Ray ray;
    std::optional<float> enter;
  };
  // Hits count in direction lengths: falling from y = 5 to 1 takes 4 of (0, -1, 0) but 2 of (0,
  // -2, 0).
  const Case cases[] = {
      {"straight down", {{0, 5, 0}, {0, -1, 0}}, 4.0f},
      {"slanted, from below", {{0, -1, 0}, {1, 1, 0}}, 2.0f},
      {"a longer direction counts in its own lengths", {{0, 5, 0}, {0, -2, 0}}, 2.0f},
      {"starting on the plane", {{7, 1, 7}, {0, -1, 0}}, 0.0f},
      {"pointing away", {{0, 5, 0}, {0, 1, 0}}, std::nullopt},
      {"parallel", {{0, 5, 0}, {1, 0, 0}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<float> enter = ground.Raycast(c.ray);
    // Ends the test on a mismatch, so the expected value is not read while empty.
    ASSERT_EQ(enter.has_value(), c.enter.has_value());
    if (enter) {
      EXPECT_NEAR(*enter, *c.enter, 1e-5f);
    }
  }
}

}  // namespace
}  // namespace engine

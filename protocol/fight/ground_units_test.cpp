// World coordinates and directions to and from the wire's centimetres.
#include "protocol/fight/ground_units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pb {
namespace {

TEST(GroundUnits, ProductsRoundToTheNearestCentimetreHalvesToEven) {
  struct Case {
    float units;
    std::int32_t centimetres;
  };
  const Case cases[] = {
      {0.125f, 12},
      {0.375f, 38},
      {-0.125f, -12},
      {-0.375f, -38},
      {0.0f, 0},
      {-0.0f, 0},
      {0.004f, 0},
      {0.006f, 1},
      {1.0f, 100},
      {-2.5f, -250},
      {12.345f, 1234},
      // The product is taken in float, as the world holds the coordinate: 1.005f × 100 is 100.5, 1.015f
      // × 100 is 101.5.
      {1.005f, 100},
      {1.015f, 102},
      {0.1f, 10},
      {0.7f, 70},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.units);
    EXPECT_EQ(ToCentimetres(c.units), c.centimetres);
  }
  EXPECT_EQ(RoundHalfToEven(100.5), 100);
  EXPECT_EQ(RoundHalfToEven(101.5), 102);
  EXPECT_EQ(RoundHalfToEven(-100.5), -100);
  EXPECT_EQ(RoundHalfToEven(-101.5), -102);
  EXPECT_EQ(RoundHalfToEven(2.5000001), 3);

  // Beyond int32 the value is clamped; NaN gives 0.
  EXPECT_EQ(ToCentimetres(3e7f), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(ToCentimetres(-3e7f), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(ToCentimetres(std::numeric_limits<float>::infinity()), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(ToCentimetres(std::nanf("")), 0);
}

TEST(GroundUnits, VectorsCarryXAndZAndAnAbsentOneStaysAbsent) {
  const auto position = GroundToWire({12.5f, -0.125f});
  EXPECT_EQ(position->x(), 1250);
  EXPECT_EQ(position->y(), -12);
  EXPECT_TRUE(position->ySpecified());
  EXPECT_EQ(GroundFromWire(position), (GroundXZ{12.5f, -0.12f}));

  // A unit direction becomes components between -100 and 100.
  const auto direction = GroundToWire({0.70710677f, -0.70710677f});
  EXPECT_EQ(direction->x(), 71);
  EXPECT_EQ(direction->y(), -71);

  EXPECT_EQ(GroundFromWire(nullptr), std::nullopt);
  // A vector without members is the zero vector, not an absent one.
  EXPECT_EQ(GroundFromWire(std::make_shared<DVector2>()), (GroundXZ{0, 0}));
  EXPECT_FLOAT_EQ(FromCentimetres(-1), -0.01f);
}

}  // namespace
}  // namespace pb

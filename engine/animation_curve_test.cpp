/*
 * Checks key insertion through the returned indices, and evaluation through a table of wrapped
 * times and a few special curves.
 */
#include "engine/animation_curve.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(AnimationCurveTest, KeysStayOrderedAndUniqueInTime) {
  AnimationCurve curve;
  EXPECT_EQ(curve.AddKey(1, 10), 0);
  // An earlier key goes in front, so the returned index is its place in time order and older
  // indices shift.
  EXPECT_EQ(curve.AddKey(0, 0), 0);
  EXPECT_EQ(curve.AddKey(0.5f, 5), 1);
  EXPECT_EQ(curve.AddKey(0.5f, 99), -1);
  EXPECT_EQ(curve.length(), 3);
  EXPECT_EQ(curve.keys()[1].value, 5);
}

TEST(AnimationCurveTest, EvaluatesSegmentsAndWrapModes) {
  // The line rises by 2 per unit, so each expected value is twice the wrapped time: Loop takes
  // -0.5 to 1.5 and gives 3, PingPong takes 4.5 to 0.5 and gives 1.
  AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
  struct Case {
    WrapMode mode;
    float time;
    float value;
  } cases[] = {
      {WrapMode::ClampForever, 1, 2}, {WrapMode::ClampForever, 3, 4}, {WrapMode::ClampForever, -1, 0},
      {WrapMode::Loop, 3, 2},         {WrapMode::Loop, -0.5f, 3},     {WrapMode::PingPong, 3, 2},
      {WrapMode::PingPong, 4.5f, 1},  {WrapMode::Clamp, 9, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    line.setPreWrapMode(c.mode);
    line.setPostWrapMode(c.mode);
    EXPECT_NEAR(line.Evaluate(c.time), c.value, 1e-5);
  }
  EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
  EXPECT_EQ(AnimationCurve({Keyframe{3, 7, 0, 0}}).Evaluate(-9), 7);
  const float step = std::numeric_limits<float>::infinity();
  // The infinite slope holds the first key's value up to the next key.
  EXPECT_EQ(AnimationCurve({Keyframe{0, 1, 0, step}, Keyframe{1, 5, 0, 0}}).Evaluate(0.9f), 1);
  // Flat tangents ease in and out: a quarter of the way gives less than a quarter of the rise.
  EXPECT_NEAR(AnimationCurve({Keyframe{0, 0, 0, 0}, Keyframe{1, 1, 0, 0}}).Evaluate(0.25f), 0.15625f, 1e-6);
}

}  // namespace
}  // namespace engine

/*
 * Checks the easing functions at both ends, at worked points between them, where they overshoot
 * and where GetValue falls back to Linear. The first test walks the enum's name table, so a new
 * entry there is checked as well; the others name their shapes or kinds. The last test covers
 * ReadOnlyDictionary, which has nothing to do with easing.
 */
#include "framework/tween/easing_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "framework/core/read_only_dictionary.h"

namespace Quillon {
namespace {

TEST(EasingCurveTest, ShapesRunFromStartToEnd) {
  constexpr float start = 10, end = 30, c = end - start;
  for (const auto& entry : EnumTable<EaseType>::Entries) {
    const EaseType type = entry.value;
    // Without a curve both would read as Linear here; they have their own test below.
    if (type == EaseType::Punch || type == EaseType::Custom) continue;
    SCOPED_TRACE(entry.name);
    float atStart = start, atEnd = end;
    // The one-sided exponential shapes miss one end by 20 / 1024, about 0.02, far above the
    // tolerance, so the expected value moves with them.
    if (type == EaseType::EaseInExpo) atStart = start + c * std::pow(2.0f, -10.0f);
    if (type == EaseType::EaseOutExpo) atEnd = end - c * std::pow(2.0f, -10.0f);
    if (type == EaseType::EaseInOutExpo) {
      atStart = start + c * std::pow(2.0f, -11.0f);
      atEnd = end - c * std::pow(2.0f, -11.0f);
    }
    EXPECT_NEAR(EasingCurve::GetValue(type, start, end, 0), atStart, 1e-4);
    EXPECT_NEAR(EasingCurve::GetValue(type, start, end, 1), atEnd, 1e-4);
  }
}

TEST(EasingCurveTest, ShapesBetweenTheEnds) {
  struct Case {
    const char* name;
    float value;
    float expected;
  } cases[] = {
      {"in quad at half", EasingCurve::EaseInQuad(0, 1, 0.5f), 0.25f},
      {"out quad at half", EasingCurve::EaseOutQuad(0, 1, 0.5f), 0.75f},
      {"in-out cubic at half", EasingCurve::EaseInOutCubic(0, 1, 0.5f), 0.5f},
      {"in sine at half", EasingCurve::EaseInSine(0, 1, 0.5f), 1 - std::cos(0.785398f)},
      {"out bounce at half", EasingCurve::EaseOutBounce(0, 1, 0.5f), 0.765625f},
      {"in-out bounce at half", EasingCurve::EaseInOutBounce(0, 1, 0.5f), 0.5f},
      {"linear limits above", EasingCurve::Linear(2, 4, 1.5f), 4},
      {"linear limits below", EasingCurve::Linear(2, 4, -1), 2},
      {"spring limits above", EasingCurve::Spring(0, 1, 2), 1},
      {"punch at 0", EasingCurve::Punch(1, 0), 0},
      {"punch at 1", EasingCurve::Punch(1, 1), 0},
      {"clerp across 360 upwards", EasingCurve::CLerp(350, 10, 0.5f), 360},
      {"clerp across 0 downwards", EasingCurve::CLerp(10, 350, 0.5f), 0},
      {"clerp the short way", EasingCurve::CLerp(10, 100, 0.5f), 55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.value, c.expected, 1e-5);
  }
}

TEST(EasingCurveTest, BackShapesOvershoot) {
  // At 0.2 the value is about -0.046; the out shape mirrors it to about 1.046 at 0.8.
  EXPECT_LT(EasingCurve::EaseInBack(0, 1, 0.2f), 0);
  EXPECT_GT(EasingCurve::EaseOutBack(0, 1, 0.8f), 1);
  EXPECT_LT(EasingCurve::EaseInOutBack(0, 1, 0.1f), 0);
  EXPECT_GT(EasingCurve::EaseOutElastic(0, 1, 0.1f), 1);
}

TEST(EasingCurveTest, PunchUnknownAndCurveKinds) {
  EXPECT_FLOAT_EQ(EasingCurve::GetValue(EaseType::Punch, 0, 10, 0.3f), EasingCurve::Linear(0, 10, 0.3f));
  // Progress 2 shows that the fallback is the limited Linear; an unlimited line would give 20.
  EXPECT_FLOAT_EQ(EasingCurve::GetValue(static_cast<EaseType>(99), 0, 10, 2), 10);
  EXPECT_NE(EasingCurve::Punch(1, 0.1f), 0);
  // Rises to 1 at half and is back at 0 at 1, so the eased value reaches the end midway and the
  // start again at full progress.
  const engine::AnimationCurve square({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
  EXPECT_FLOAT_EQ(EasingCurve::GetValue(EaseType::Custom, 10, 20, 0.5f, &square), 20);
  EXPECT_FLOAT_EQ(EasingCurve::CustomEase(10, 20, 1, square), 10);
  EXPECT_FLOAT_EQ(EasingCurve::GetValue(EaseType::Custom, 10, 20, 0.5f), 15);
}

TEST(ReadOnlyDictionaryTest, ReadsThroughToTheOwnersMap) {
  std::map<std::string, int> owned = {{"a", 1}, {"b", 2}};
  const ReadOnlyDictionary<std::string, int> view(owned);
  EXPECT_TRUE(view.IsReadOnly());
  EXPECT_EQ(view.Count(), 2u);
  EXPECT_EQ(view["b"], 2);
  EXPECT_THROW(view["c"], std::out_of_range);
  int value = 0;
  EXPECT_FALSE(view.TryGetValue("c", value));
  // Added after the view was made: the view finds it because it reads the owner's map and keeps no
  // copy.
  owned["c"] = 3;
  EXPECT_TRUE(view.TryGetValue("c", value));
  EXPECT_EQ(value, 3);
  EXPECT_TRUE(view.Contains({"a", 1}));
  // The key exists, but Contains compares the value too.
  EXPECT_FALSE(view.Contains({"a", 2}));
  // In key order, as std::map iterates sorted; Values follows the same order.
  EXPECT_EQ(view.Keys(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(view.Values(), (std::vector<int>{1, 2, 3}));
  std::vector<std::pair<std::string, int>> copy;
  view.CopyTo(std::back_inserter(copy));
  EXPECT_EQ(copy.size(), 3u);
}

}  // namespace
}  // namespace Quillon

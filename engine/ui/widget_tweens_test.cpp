/*
 * Drives a fade and a scroll move through a stepped loop and compares the values halfway and at
 * the end. Time advances in frames of 0.1 seconds, and the tweens are reset after each test.
 */
#include "engine/ui/widget_tweens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/testing/loop_fixture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/widgets.h"

namespace engine::ui {
namespace {

using ::testing::FloatNear;

class WidgetTweensTest : public ::testing::Test, public engine::testing::LoopFixture {
 protected:
  WidgetTweensTest() { loop.Step(); }
  ~WidgetTweensTest() override { engine::Tweens::Reset(); }
  void Seconds(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame count: 0.5 seconds gives 5.5, cut to
    // 5 frames.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) Frames(1, 0.1);
  }
};

TEST_F(WidgetTweensTest, AFadeStartsFromTheAlphaItFindsAfterItsDelay) {
  GameObject* lane = GameObject::Create("Lane");
  auto* group = lane->AddComponent<CanvasGroup>();
  bool done = false;
  Fade(*group, 0, 1, 0.5f, [&] { done = true; });
  group->setAlpha(0.8f);  // changed while the fade waits
  Seconds(0.5);
  EXPECT_FLOAT_EQ(group->alpha(), 0.8f);
  Seconds(0.5);
  // Halfway from 0.8 to 0, which holds only if the start was read after the delay.
  EXPECT_THAT(group->alpha(), FloatNear(0.4f, 1e-5));
  Seconds(0.5);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  EXPECT_TRUE(done);
  Object::DestroyImmediate(lane);
}

TEST_F(WidgetTweensTest, AMoveOfAScrollViewGoneMeanwhileStillCompletes) {
  GameObject* view = GameObject::Create("View");
  auto* scroll = view->AddComponent<ScrollRect>();
  int done = 0;
  const int id = MoveVertical(*scroll, 0, 1, 0, [&] { ++done; });
  Seconds(0.5);
  EXPECT_THAT(scroll->normalizedPosition().y, FloatNear(0.5f, 1e-5));
  Object::DestroyImmediate(view);
  // Runs past the move's planned end, which was half a second away.
  Seconds(1);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(engine::Tweens::Exists(id));
}

}  // namespace
}  // namespace engine::ui

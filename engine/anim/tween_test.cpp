/*
 * Runs tweens on the fixture's loop, with its clock moved by hand, and checks the values and
 * callbacks that come out. Tweens::Start attaches the tween update to the current loop, so a loop
 * step is what advances them; no test calls Update itself. Starting, pausing and cancelling act at
 * once and are checked without a frame, also from inside callbacks. IntTween needs no loop and is
 * stepped directly from a table of cases.
 */
#include "engine/anim/tween.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/loop.h"
#include "engine/testing/loop_fixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;

class TweenTest : public ::testing::Test, public testing::SingletonsReset, public testing::LoopFixture {
 protected:
  // The clock moves before the step, so that the step sees a frame of 0.1 s. On a loop that has
  // not stepped yet the first of these frames still lasts no time.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      clock.Advance(0.1);
      loop.Step();
    }
  }

  std::vector<float> m_values;
};

TEST_F(TweenTest, RunsOnTheLoopAndCompletesOnce) {
  int completed = 0;
  TweenSettings settings;
  settings.from = 10;
  settings.to = 20;
  settings.seconds = 0.3f;
  settings.onUpdate = [&](float value) { m_values.push_back(value); };
  settings.onComplete = [&] { ++completed; };
  int id = Tweens::Start(settings);
  loop.Step();  // the first frame of a fresh loop lasts no time
  // Three frames make up the 0.3 s, a third of the way each; the fourth finds the tween gone and
  // adds no value and no second completion.
  Frames(4);
  EXPECT_THAT(m_values, ElementsAre(FloatEq(10), FloatEq(13.333333f), FloatEq(16.666666f), FloatEq(20)));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(Tweens::Exists(id));
}

// A pass takes two frames. At the end of a pass elapsed goes back to 0 and the direction turns, so
// the end value is shown once and the next frame is already halfway back.
TEST_F(TweenTest, PingPongLoopsForEverAndPausesById) {
  TweenSettings settings;
  settings.seconds = 0.2f;
  settings.loop = TweenLoop::PingPong;
  settings.onUpdate = [&](float value) { m_values.push_back(value); };
  int id = Tweens::Start(settings);
  loop.Step();
  Frames(5);
  EXPECT_THAT(m_values,
              ElementsAre(FloatEq(0), FloatEq(0.5f), FloatEq(1), FloatEq(0.5f), FloatEq(0), FloatEq(0.5f)));
  Tweens::Pause(id);
  Frames(3);
  EXPECT_EQ(m_values.size(), 6u);
  EXPECT_TRUE(Tweens::IsPaused(id));
  Tweens::Resume(id);
  // The time spent paused is not made up: the run continues from 0.5 to 1 as if the three frames
  // had not been.
  Frames(1);
  EXPECT_THAT(m_values.back(), FloatEq(1));
}

TEST_F(TweenTest, PausesAndResumesEveryTweenOfATargetAndNoOther) {
  GameObject* moved = GameObject::Create("moved");
  GameObject* other = GameObject::Create("other");
  auto start = [](const Transform* target) {
    TweenSettings settings;
    settings.seconds = 10;
    settings.target = target;
    return Tweens::Start(settings);
  };
  int first = start(moved->transform());
  int second = start(moved->transform());
  int foreign = start(other->transform());
  int untargeted = start(nullptr);
  // The tweens are matched by the address of their target, and the pause is a flag set directly,
  // so no frame is needed to see it.
  Tweens::PauseTarget(moved->transform());
  Tweens::PauseTarget(nullptr);  // no target names no tween
  EXPECT_TRUE(Tweens::IsPaused(first));
  EXPECT_TRUE(Tweens::IsPaused(second));
  EXPECT_FALSE(Tweens::IsPaused(foreign));
  EXPECT_FALSE(Tweens::IsPaused(untargeted));
  Tweens::ResumeTarget(moved->transform());
  EXPECT_FALSE(Tweens::IsPaused(first));
  EXPECT_FALSE(Tweens::IsPaused(second));
}

TEST_F(TweenTest, RealTimeTweensRunAtTimeScaleZeroAndEasingShapesTheValue) {
  Time::setTimeScale(0);
  TweenSettings settings;
  settings.seconds = 0.1f;
  settings.realTime = true;
  settings.ease = [](float start, float end, float progress) {
    return start + (end - start) * progress * progress;
  };
  settings.onUpdate = [&](float value) { m_values.push_back(value); };
  TweenSettings scaled;
  // At time scale 0 a scaled tween still gets its update each frame, with a delta of 0, so this
  // check does run and sees the start value.
  scaled.onUpdate = [&](float value) { EXPECT_EQ(value, 0) << "a scaled tween moved at time scale 0"; };
  Tweens::Start(scaled);
  Tweens::Start(settings);
  loop.Step();
  // Half of the 0.1 s run: progress 0.5, squared by the easing, gives 0.25.
  clock.Advance(0.05);
  loop.Step();
  EXPECT_THAT(m_values, ElementsAre(FloatEq(0), FloatEq(0.25f)));
}

TEST_F(TweenTest, CallbacksMayCancelAndStartTweens) {
  int second = 0;
  // Captured by reference, as the id is known only after the first tween was started; it is set
  // before any frame can run the completion.
  int cancelledId = 0;
  TweenSettings settings;
  settings.seconds = 0;
  settings.onComplete = [&] {
    TweenSettings next;
    next.seconds = 0;
    next.onComplete = [&] { ++second; };
    // Started during an update, this tween has an id above the last one the update will visit, so
    // it runs and completes in the second frame.
    Tweens::Start(next);
    Tweens::Cancel(cancelledId);  // the tween after this one
  };
  // Zero seconds finish on the first update, even in a frame that lasts no time, so the completion
  // runs before the second tween has its turn.
  Tweens::Start(settings);
  TweenSettings cancelled;
  cancelled.onUpdate = [](float) { ADD_FAILURE() << "a cancelled tween ran"; };
  cancelledId = Tweens::Start(cancelled);
  Frames(2);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(Tweens::Count(), 0);
}

// During an update a callback ends tweens before and after its own, pauses one and asks for them by id; the
// others keep their order and the ended ones stay gone.
TEST_F(TweenTest, AnUpdateCallbackEndsAndPausesTweensOnEitherSideOfItsOwn) {
  std::vector<char> ran;
  int ids[4] = {};
  // The name is captured by value because the callback outlives this call; the list is shared by
  // reference.
  const auto tween = [&](char name) {
    TweenSettings settings;
    settings.seconds = 10;
    settings.onUpdate = [&ran, name](float) { ran.push_back(name); };
    return settings;
  };
  ids[0] = Tweens::Start(tween('a'));
  TweenSettings middle = tween('b');
  middle.onUpdate = [&](float) {
    ran.push_back('b');
    // In the first frame the list holds a and b here, size 2; in the second frame b makes it 3.
    if (ran.size() > 2) return;  // the first frame only
    Tweens::Cancel(ids[0]);
    Tweens::Cancel(ids[2]);
    Tweens::Pause(ids[3]);
    EXPECT_FALSE(Tweens::Exists(ids[0]));
    EXPECT_FALSE(Tweens::Exists(ids[2]));
    EXPECT_TRUE(Tweens::IsPaused(ids[3]));
    // Its own tween and the paused one. The slots of the two cancelled tweens are still in the
    // list until the update ends, but do not count.
    EXPECT_EQ(Tweens::Count(), 2);
  };
  ids[1] = Tweens::Start(middle);
  ids[2] = Tweens::Start(tween('c'));
  ids[3] = Tweens::Start(tween('d'));
  Frames(1);
  // The paused tween comes after this one in the same update, so it already misses the first
  // frame.
  EXPECT_THAT(ran, ElementsAre('a', 'b'));
  Tweens::Resume(ids[3]);
  Frames(1);
  EXPECT_THAT(ran, ElementsAre('a', 'b', 'b', 'd'));
  Tweens::Cancel(ids[1]);
  EXPECT_EQ(Tweens::Count(), 1);
  Frames(1);
  EXPECT_THAT(ran, ElementsAre('a', 'b', 'b', 'd', 'd'));
}

// The waiting frames send no update, so the first value is 0.05 / 0.2 = 0.25 and not 0. The last
// frame is 0.25 s into a run of 0.2 s and is held at 1.
TEST_F(TweenTest, ADelayedTweenStaysUntouchedThenRunsOnWithTheFramesExcess) {
  TweenSettings settings;
  settings.seconds = 0.2f;
  settings.delay = 0.15f;
  settings.onUpdate = [&](float value) { m_values.push_back(value); };
  Tweens::Start(settings);
  loop.Step();
  Frames(4);  // 0.1 waits; 0.2 is 0.05 into the run; then 0.15 and the end
  EXPECT_THAT(m_values, ElementsAre(FloatEq(0.25f), FloatEq(0.75f), FloatEq(1)));
}

TEST(IntTweenTest, WaitsForItsDelayFollowsItsCurveInWholeStepsAndEndsOnItsTarget) {
  // shown[i] is the value expected after steps[i], so both lists of a case need the same length.
  struct Case {
    const char* name;
    IntTween tween;
    std::vector<float> steps;
    std::vector<int> shown;
  };
  const AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 1);
  // In the first case the steps add up to 0.25, 0.75, 1 and 2 s; less the delay of 0.5 that is
  // before the start, 0.25, 0.5 and past the end. In the second, 3 * 0.5 = 1.5 rounds up to 2 and
  // 3 * 0.8 = 2.4 down to 2.
  Case cases[] = {
      {"after the delay, linear",
       IntTween(0, 100, 1.0f, 0.5f, linear),
       {0.25f, 0.5f, 0.25f, 1.0f},
       {0, 25, 50, 100}},
      {"no keys is linear, rounded", IntTween(0, 3, 1.0f, 0, AnimationCurve()), {0.5f, 0.3f}, {2, 2}},
      {"counting down", IntTween(10, 0, 2.0f, 0, linear), {1.0f, 0.4f}, {5, 3}},
      {"no seconds ends at once", IntTween(4, 9, 0, 0, linear), {0.01f}, {9}},
  };
  // By reference and not const, since Step changes the tween.
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> shown;
    for (float step : c.steps) shown.push_back(c.tween.Step(step));
    EXPECT_EQ(shown, c.shown);
  }
  IntTween skipped(0, 100, 1.0f, 0, linear);
  EXPECT_EQ(skipped.Step(0.1f), 10);
  EXPECT_EQ(skipped.Complete(), 100);
  EXPECT_TRUE(skipped.isComplete());
}

}  // namespace
}  // namespace engine

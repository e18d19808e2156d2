/*
 * Checks the show, drag and hide cycle of the finger light, stepping a manual clock to sample the
 * pulse at known moments. The tween's ID, paused state and total count show which pulse is running
 * and that old ones are dropped.
 */
#include "framework/input/finger_light_controller.h"

#include <gtest/gtest.h>

#include "engine/anim/tween.h"
#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/loop.h"
#include "engine/singleton.h"
#include "engine/testing/loop_fixture.h"

namespace Quillon {
namespace {

class FingerLightControllerTest : public ::testing::Test,
                                  public engine::testing::SingletonsReset,
                                  public engine::testing::LoopFixture {
 protected:
  FingerLightControllerTest() {
    m_light = engine::GameObject::Create("FingerLight")->AddComponent<FingerLightController>();
    // Hidden at first, so the first ShowFingerLight of a test takes the branch that starts a
    // pulse.
    m_light->FingerLightDisplay(false);
  }

  FingerLightController* m_light;
};

TEST_F(FingerLightControllerTest, FirstShowStartsThePulseAtBaseScaleZeroAndDragsGrowIt) {
  m_light->ShowFingerLight({40, 60}, 300, true);
  EXPECT_TRUE(m_light->gameObject()->activeSelf());
  // The show that starts the pulse ignores its distance, here 300; the next call with the same
  // distance gives 1.
  EXPECT_EQ(m_light->baseScale(), 0);
  EXPECT_EQ(m_light->transform()->localPosition(), engine::Vector3(40, 60, 0));
  m_light->ShowFingerLight({50, 60}, 300, true);
  EXPECT_EQ(m_light->baseScale(), 1);
  m_light->ShowFingerLight({50, 60}, 75, true);
  EXPECT_EQ(m_light->baseScale(), 0.5f);

  loop.Step();
  clock.Advance(0.2);
  loop.Step();  // half way up the first pulse: the scale is the base one
  EXPECT_NEAR(m_light->transform()->localScale().x, 0.5f, 1e-5);
  clock.Advance(0.2);
  loop.Step();
  // At 0.4 s the tween value is 1, so the scale is (1 - 0.5) * 0.25 + 0.5 = 0.625.
  EXPECT_NEAR(m_light->transform()->localScale().x, 0.625f, 1e-5);
}

TEST_F(FingerLightControllerTest, HidePausesThePulseAndTheNextShowStartsAFreshOne) {
  m_light->ShowFingerLight({0, 0}, 0, true);
  int first = m_light->pulseTweenId();
  m_light->ShowFingerLight({0, 0}, 0, false);
  EXPECT_FALSE(m_light->gameObject()->activeSelf());
  EXPECT_TRUE(engine::Tweens::IsPaused(first));
  m_light->ShowFingerLight({0, 0}, 0, true);
  // A new ID shows that the paused tween was replaced and not resumed.
  EXPECT_NE(m_light->pulseTweenId(), first);
  EXPECT_TRUE(m_light->shown());
  // The paused pulse does not pile up.
  EXPECT_EQ(engine::Tweens::Count(), 1);
}

}  // namespace
}  // namespace Quillon

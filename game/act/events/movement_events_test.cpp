#include "game/act/events/movement_events.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>

#include "engine/anim/animator.h"
#include "engine/nav/collider.h"
#include "game/act/events/act_event_hooks.h"
#include "game/act/events/testing/act_events_fixture.h"

namespace game {
namespace {

void MovementEventsExpectNear(engine::Vector3 actual, engine::Vector3 expected) {
  EXPECT_NEAR(glm::length(actual - expected), 0, 1e-3f)
      << actual.x << "," << actual.y << "," << actual.z << " for " << expected.x << "," << expected.y << ","
      << expected.z;
}

class MovementEventsTest : public testing::ActEventsFixture {
 protected:
  MovementEventsTest() {
    // Random draws come from the queue, then the middle of their range.
    ActEventHooks::Get().random = [this](float min, float max) {
      if (draws.empty()) return (min + max) / 2;
      const float draw = draws.front();
      draws.pop_front();
      return draw;
    };
  }
  static engine::GameObject* Blocker(engine::Vector3 at) {
    engine::GameObject* block = At("Block", at + engine::Vector3(0, 1, 0));
    block->AddComponent<engine::BoxCollider>();
    return block;
  }
  void GiveBody() {
    auto* body = owner->AddComponent<engine::CapsuleCollider>();
    body->setRadius(0.5f);
    body->setHeight(2);
    body->setEnabled(false);  // the owner's own body is no obstacle here
  }
  engine::Vector3 Forward() const { return owner->transform()->forward(); }

  std::deque<float> draws;
};

TEST_F(MovementEventsTest, APositionChangeLandsAtItsRadiusAndAngleFromTheReferenceFacingTheAimPoint) {
  struct Case {
    std::string members;
    std::vector<float> draws;
    engine::Vector3 lands, faces;
  };
  // The owner stands at (5, 0, 0) facing +z; its first target at (0, 0, 4); the act aims at (0, 0, 10) with
  // the enemy centre at the origin.
  for (const Case& c : std::vector<Case>{
           // radius 0 to 5 and 0 to 360 degrees at random: 2.5 at 180 degrees of its own facing
           {R"("m_detectCollision": false)", {180, 2.5f}, {5, 0, -2.5f}, {-0.3714f, 0, 0.9285f}},
           {R"("m_targetType": "EnemyCenter", "m_exactRadius": true, "m_endRadius": 3, "m_endAngle": 0)",
            {},
            {3, 0, 0},
            {-1, 0, 0}},
           // away from the target, turned 90 degrees
           {R"("m_targetType": "Target", "m_exactRadius": true, "m_endRadius": 1, "m_exactAngle": true,
               "m_startAngle": 90, "m_endAngle": 90)",
            {},
            {-0.6247f, 0, 3.2191f},
            {0.0917f, 0, 0.9958f}},
           // one of the two angles, each as likely: a draw of one half or more takes the second
           {R"("m_keepForward": true, "m_exactRadius": true, "m_endRadius": 2, "m_exactAngle": true,
               "m_startAngle": -90, "m_endAngle": 90)",
            {0.7f},
            {7, 0, 0},
            {-0.5735f, 0, 0.8192f}},
       }) {
    SCOPED_TRACE(c.members);
    owner->transform()->SetPositionAndRotation({5, 0, 0}, engine::QuaternionLookRotation({0, 0, 1}));
    draws.assign(c.draws.begin(), c.draws.end());
    ASSERT_TRUE(act.Init("Act", owner, One("ChangePositionEvent", c.members), nullptr));
    act.TargetList().emplace_back(At("Target", {0, 0, 4}));
    act.setTargetPosition({0, 0, 10});
    act.setEnemyCenter({0, 0, 0});
    act.Play(1, nullptr);
    act.Update(0);
    MovementEventsExpectNear(owner->transform()->position(), c.lands);
    MovementEventsExpectNear(Forward(), c.faces);
  }
}

TEST_F(MovementEventsTest, APositionChangeTriesFiveSpotsForItsBodyAndRevertsAtItsStop) {
  GiveBody();
  owner->transform()->setRotation(engine::QuaternionLookRotation({0, 0, 1}));
  Blocker({0, 0, 3});  // 3 straight ahead
  Blocker({3, 0, 0});  // 3 to the right
  // Four blocked draws of angle and radius, then the fifth is taken, blocked or not.
  draws = {0, 3, 90, 3, 0, 3, 90, 3, 0, 3};
  Play(One("ChangePositionEvent", R"("m_duration": 1, "m_revert": true)"));
  act.Update(0);
  MovementEventsExpectNear(owner->transform()->position(), {0, 0, 3});
  EXPECT_TRUE(draws.empty());
  act.Stop(false);
  MovementEventsExpectNear(owner->transform()->position(), {0, 0, 0});

  draws = {0, 3, 180, 3};  // the second is free
  Play(One("ChangePositionEvent", R"("m_duration": 1, "m_revert": true)"));
  act.Update(0);
  MovementEventsExpectNear(owner->transform()->position(), {0, 0, -3});
  act.Update(1);  // back where it stood, facing its way
  MovementEventsExpectNear(owner->transform()->position(), {0, 0, 0});
  MovementEventsExpectNear(Forward(), {0, 0, 1});
}

TEST_F(MovementEventsTest, ARunEndsItsKeepDistanceShortOfTheTargetFacingItWithRunOnMeanwhile) {
  auto* animator = owner->AddComponent<engine::Animator>();
  Play(One("MoveToTargetPosEvent", R"("m_duration": 1)"));
  act.setTargetPosition({10, 0, 0});
  act.Update(0);
  MovementEventsExpectNear(Forward(), {1, 0, 0});
  EXPECT_TRUE(animator->GetBool("Run"));
  RunFrames(30, 1.0 / 60);  // half the game time: half the way
  EXPECT_NEAR(owner->transform()->position().x, 4, 0.2f);
  RunFrames(35, 1.0 / 60);
  MovementEventsExpectNear(owner->transform()->position(), {8, 0, 0});
  EXPECT_FALSE(animator->GetBool("Run"));
  act.Update(1);
  EXPECT_EQ(finishes, 1);
}

TEST_F(MovementEventsTest, ARunWhoseEndSpotIsBlockedTakesTheFirstFreeSpotRoundTheTarget) {
  GiveBody();
  Blocker({8, 0, 0});
  Play(One("MoveToTargetPosEvent", R"("m_duration": 0.1, "m_ease": "OutQuad")"));
  act.setTargetPosition({10, 0, 0});
  act.Update(0);
  ASSERT_TRUE(Event0<MoveToTargetPosEvent>().EndSpot());
  MovementEventsExpectNear(*Event0<MoveToTargetPosEvent>().EndSpot(),
                           {10 - 1.4142f, 0, 1.4142f});  // at 45 degrees
  RunFrames(10);
  MovementEventsExpectNear(owner->transform()->position(), {10 - 1.4142f, 0, 1.4142f});
  MovementEventsExpectNear(Forward(), {0.7071f, 0, -0.7071f});  // facing the target from there
}

TEST_F(MovementEventsTest, AnActEndingBeforeItsRunJumpsToTheEndSpotAndClearsRun) {
  auto* animator = owner->AddComponent<engine::Animator>();
  Play(One("MoveToTargetPosEvent", R"("m_duration": 1, "m_keepDist": 1)"), {},
       4);  // act time runs 4 times faster
  act.setTargetPosition({0, 0, 6});
  act.Update(0);
  RunFrames(6, 1.0 / 60);
  EXPECT_LT(owner->transform()->position().z, 2);
  act.Update(0.3f);  // 1.2 s of act time: the event is over
  EXPECT_EQ(finishes, 1);
  MovementEventsExpectNear(owner->transform()->position(), {0, 0, 5});
  EXPECT_FALSE(animator->GetBool("Run"));
  RunFrames(60, 1.0 / 60);
  MovementEventsExpectNear(owner->transform()->position(), {0, 0, 5});
}

}  // namespace
}  // namespace game

/*
 * Drives walkers over a test floor in frames of 1/32 s and checks where they stand, which animator
 * flags are set and which move events were sent. The fixture listens to three game events and
 * writes each as a word into one list, so a single expectation covers both the count and the order
 * of starts, stops and path ends. Walkers, floors, config rows and stepping come from the WalkTest
 * base. Many expectations count exact frames, so they depend on the step length and on the speeds
 * of 4, 2 and 1 in the test rows.
 */
#include "game/scene/movable_entity.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/camera.h"
#include "game/act/testing/probe_event.h"
#include "game/scene/testing/walk_test.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MovableEntityTest : public testing::WalkTest {
 protected:
  MovableEntityTest() {
    game::testing::RegisterProbeEvents();
    for (auto [event, name] :
         {std::pair{GameEvent::Entity_StartMove, "start"}, std::pair{GameEvent::Entity_StopMove, "stop"},
          std::pair{GameEvent::Entity_StopPathFinding, "path end"}}) {
      // Each listener takes its own copy of the name, since the loop's bindings are gone by the
      // time an event arrives.
      m_heard.push_back(Messenger::AddListener(
          event, MessengerCallback<BaseEntity*>::Bind(
                     this, [this, name = std::string(name)](BaseEntity*) { events.push_back(name); })));
    }
  }

  // A main camera at the origin, turned about the vertical axis.
  static void Camera(float yaw) {
    engine::GameObject* eye = engine::GameObject::Create("Eye");
    eye->setTag(engine::Camera::kMainCameraTag);
    eye->AddComponent<engine::Camera>();
    // The pitch of 30 degrees tilts the view off the horizontal, so a stick move that kept a
    // vertical part would show in MoveDir().y.
    eye->transform()->setRotation(engine::QuaternionEuler({30, yaw, 0}));
  }

  std::vector<std::string> events;

 private:
  // Declared after the event list, and so destroyed before it, because the listeners write into
  // that list.
  std::vector<engine::ScopedConnection> m_heard;
};

TEST_F(MovableEntityTest, LevelSpeedsAreEntriesThreeToFiveAndAShortListLeavesEveryLevelStanding) {
  auto walker = Walker<MovableEntity>({0, 0, 0});
  EXPECT_EQ(walker->MoveLevelSpeed(MoveLevel::FastRun), 4);
  EXPECT_EQ(walker->MoveLevelSpeed(MoveLevel::Run), 2);
  EXPECT_EQ(walker->MoveLevelSpeed(MoveLevel::Walk), 1);

  // Speeds are read in Init, so the short list must be in place before the second walker is made.
  // A walker reads entries 3 to 5 and this list ends at entry 2, so every level stays at speed 0.
  Rows<ConfParam>(R"([{"sn": "moveLevelSpeed", "value": "1|1.2|1.5"}])");
  auto stuck = Walker<MovableEntity>({5, 0, 0});
  stuck->StartMove(1, 0, MoveLevel::Run);
  Step(16);
  EXPECT_TRUE(stuck->IsMoving());
  EXPECT_TRUE(Flag(*stuck, "Run"));
  EXPECT_NEAR(stuck->Forward().x, 1, 1e-3f);               // turns and animates,
  EXPECT_EQ(stuck->Position(), engine::Vector3(5, 0, 0));  // but does not advance
}

TEST_F(MovableEntityTest, AStickMoveIsCameraRelativeAndEveryStartIsHeard) {
  Camera(90);                                         // looking along +x
  auto walker = Walker<MovableEntity>({0, 0.5f, 0});  // its origin half a unit above the floor
  walker->StartMove(0, 1, MoveLevel::Run);            // stick forward
  EXPECT_NEAR(walker->MoveDir().x, 1, 1e-5f);
  EXPECT_NEAR(walker->MoveDir().y, 0, 1e-5f);
  Step(1);
  // After one frame the turn must still be under way; after the full second below it must be
  // complete.
  EXPECT_LT(walker->Forward().x, 0.99f) << "turns smoothly";
  Step(31);
  EXPECT_NEAR(walker->Forward().x, 1, 1e-3f);
  EXPECT_NEAR(walker->Position().x, 2, 0.01f);  // one second at the Run speed
  // The half unit above the floor is kept while walking; only the stop further down brings the
  // origin to the ground.
  EXPECT_NEAR(walker->Position().y, 0.5f, 0.01f);

  // Another level while moving: its flag joins the old one, and the start is heard again.
  walker->StartMove(MoveLevel::FastRun);
  // Setting a level's flag leaves the others as they are, so Run stays set beside FastRun until a
  // stop clears them all.
  EXPECT_TRUE(Flag(*walker, "FastRun"));
  EXPECT_TRUE(Flag(*walker, "Run"));
  EXPECT_THAT(events, ElementsAre("start", "start"));
  // Six seconds at speed 4 would carry the walker 24 units, from x = 2 to 26, but the mesh ends at
  // 20.
  Step(32 * 6);
  EXPECT_NEAR(walker->Position().x, 20, 0.15f) << "held at the edge of the mesh";

  walker->StopMove();
  // The second call finds the walker already standing and must send no further stop event.
  walker->StopMove();  // once only
  EXPECT_THAT(events, ElementsAre("start", "start", "stop"));
  EXPECT_FALSE(walker->IsMoving());
  for (const char* flag : {"FastRun", "Run", "Walk"}) EXPECT_FALSE(Flag(*walker, flag)) << flag;
  EXPECT_NEAR(walker->Position().y, 0, 1e-4f) << "on the ground";
}

TEST_F(MovableEntityTest, WithoutAModelNothingMovesAndATimedMoveCompletesAtOnce) {
  // Made without the fixture's helper, so no model arrives, and with it no agent, which is created
  // on the model root.
  auto waiting = std::make_shared<MovableEntity>();
  waiting->Init();
  waiting->StartMove(1, 0, MoveLevel::Run);
  EXPECT_FALSE(waiting->IsMoving());
  EXPECT_FALSE(waiting->StartPathFinding(engine::Vector3(3, 0, 0), nullptr, 0.1f, MoveLevel::Run));
  int completed = 0;
  // The result is false because no move runs, yet the callback still fires, so a sequence waiting
  // for it can go on.
  EXPECT_FALSE(waiting->MoveDirectly(
      {3, 0, 0}, 1, [&] { ++completed; }, nullptr, MoveLevel::Run));
  EXPECT_EQ(completed, 1);
  EXPECT_THAT(events, IsEmpty());
}

TEST_F(MovableEntityTest, TheFootstepActPlaysWithTheRunAnimationOnlyWhileVisible) {
  auto walker = Walker<MovableEntity>({0, 0, 0});
  walker->OnStartRunAnimation();
  // The act need not appear in the frame of the call, so the test waits for up to ten frames.
  ASSERT_TRUE(FramesUntil([&] { return !walker->ActList().empty(); }, 10, kStep));
  EXPECT_EQ(walker->ActList()[0]->Name(), "Wave");
  walker->OnEndRunAnimation();
  ASSERT_TRUE(FramesUntil([&] { return walker->ActList().empty(); }, 10, kStep));

  // Hiding stops the move; hidden, no footsteps start.
  walker->StartMove(1, 0, MoveLevel::Run);
  walker->setVisible(false);
  EXPECT_FALSE(walker->IsMoving());
  walker->OnStartRunAnimation();
  // A few frames give an act that was wrongly started the time to show up in the list.
  Step(4);
  EXPECT_THAT(walker->ActList(), IsEmpty());

  auto plain = Walker<MovableEntity>({3, 0, 0}, "Plain");  // a model row without a footstep act
  plain->OnStartRunAnimation();
  Step(4);
  EXPECT_THAT(plain->ActList(), IsEmpty());
}

TEST_F(MovableEntityTest, ASecondPathAtTheSameLevelKeepsMovingAndAtAnotherStopsFirst) {
  auto walker = Walker<MovableEntity>({0, 0, 0});
  ASSERT_TRUE(walker->StartPathFinding(engine::Vector3(10, 0, 0), nullptr, 0.1f, MoveLevel::Run));
  Step(8);
  ASSERT_TRUE(walker->StartPathFinding(engine::Vector3(0, 0, 10), nullptr, 0.1f, MoveLevel::Run));
  // Two starts with no stop between them: the second path took over from the running one.
  EXPECT_THAT(events, ElementsAre("start", "start"));
  EXPECT_TRUE(Flag(*walker, "Run"));
  EXPECT_EQ(walker->MoveTargetPos(), engine::Vector3(0, 0, 10));
  Step(8);

  ASSERT_TRUE(walker->StartPathFinding(engine::Vector3(-5, 0, 0), nullptr, 0.1f, MoveLevel::Walk));
  // The list is cumulative. The change from Run to Walk adds the end of the old path and a stop
  // before the new start, and that stop is what clears the Run flag.
  EXPECT_THAT(events, ElementsAre("start", "start", "path end", "stop", "start"));
  EXPECT_FALSE(Flag(*walker, "Run")) << "cleared by the stop";
  EXPECT_TRUE(Flag(*walker, "Walk"));
  const std::vector<engine::Vector3> corners = walker->PathFindingCorners();
  // A path has at least its start and its end. The last corner is the goal, with a small tolerance
  // for its place on the mesh.
  ASSERT_GE(corners.size(), 2u);
  EXPECT_NEAR(glm::length(corners.back() - engine::Vector3(-5, 0, 0)), 0, 0.05f);
}

TEST_F(MovableEntityTest, ArrivalEndsThePathThenTheMoveThenCallsBack) {
  auto walker = Walker<MovableEntity>({0, 0, 0});
  ASSERT_TRUE(walker->StartPathFinding(
      engine::Vector3(3, 0, 4), [&] { events.push_back("done"); }, 0.5f, MoveLevel::Run));
  // The goal is 5 units away and the walker stops 0.5 short: 4.5 units at speed 2 take about 2.25
  // s of the 4 s allowed.
  ASSERT_TRUE(FramesUntil([&] { return !walker->IsMoving(); }, 32 * 4, kStep));
  // The callback comes last, so it finds the entity already stopped and may start the next move
  // itself.
  EXPECT_THAT(events, ElementsAre("start", "path end", "stop", "done"));
  EXPECT_NEAR(glm::length(walker->Position() - engine::Vector3(3, 0, 4)), 0.5f, 0.1f);
  // The way points along (3, 0, 4) / 5, so a walker facing it has a forward z near 0.8.
  EXPECT_GT(walker->Forward().z, 0.7f) << "the agent turned along its way";

  struct Case {
    const char* name;
    engine::Vector3 target;
  };
  Floor({60, 0, 0}, 10, 10);  // an island no path reaches
  for (const Case& c : {Case{"off every mesh", {0, 0, 100}}, Case{"on another island", {60, 0, 0}}}) {
    SCOPED_TRACE(c.name);
    events.clear();
    // Already moving when the path is refused, so the stop that goes with a refusal can be heard.
    // No path was running, hence no path end in the list.
    walker->StartMove(1, 0, MoveLevel::Run);
    EXPECT_FALSE(walker->StartPathFinding(c.target, nullptr, 0.1f, MoveLevel::Run));
    EXPECT_FALSE(walker->IsMoving());
    EXPECT_FALSE(walker->IsPathFinding());
    EXPECT_THAT(events, ElementsAre("start", "stop"));
  }
}

TEST_F(MovableEntityTest, AWalkerArrivesWhereverItsStoppingDistanceFallsAfterRounding) {
  // These distances have no exact float form, so the length left can round to just above the
  // limit. Arrival must be noticed all the same, or the wait runs out: the way of up to 10 units
  // takes 5 s at speed 2, and 8 s are allowed.
  for (const float stopDistance : {0.1f, 0.3f, 0.7f, 1.3f}) {
    SCOPED_TRACE(stopDistance);
    auto walker = Walker<MovableEntity>({-4, 0, 0});
    int arrived = 0;
    ASSERT_TRUE(walker->StartPathFinding(
        engine::Vector3(6, 0, 0), [&] { ++arrived; }, stopDistance, MoveLevel::Run));
    ASSERT_TRUE(FramesUntil([&] { return arrived > 0; }, 32 * 8, kStep));
    EXPECT_NEAR(walker->Position().x, 6 - stopDistance, 1e-3f);
    // Removed before the next round, which puts a new walker on the same start and the same way.
    WorldModule::Instance().RemoveEntityImmediate(walker.get());
  }
}

TEST_F(MovableEntityTest, APathToAnEntityIsPlannedAgainEveryHalfSecondAndEndsFacingIt) {
  auto target = Walker<MovableEntity>({10, 0, 0});
  auto walker = Walker<MovableEntity>({0, 0, 0});
  int arrived = 0;
  ASSERT_TRUE(walker->StartPathFinding(
      target.get(), [&] { ++arrived; }, 1, MoveLevel::FastRun));
  Step(4);
  target->setPosition({10, 0, 8});
  Step(11);  // 15/32 s
  // Re-planning is due after 0.5 s, which is 16 frames. After 4 + 11 = 15 frames the goal is still
  // the target's old place; the sixteenth takes the new one.
  EXPECT_EQ(walker->MoveTargetPos(), engine::Vector3(10, 0, 0));
  Step(1);  // half a second
  EXPECT_EQ(walker->MoveTargetPos(), engine::Vector3(10, 0, 8));
  EXPECT_THAT(events, ElementsAre("start", "start")) << "planned again without a stop";

  ASSERT_TRUE(FramesUntil([&] { return arrived > 0; }, 32 * 6, kStep));
  EXPECT_NEAR(glm::length(walker->Position() - target->Position()), 1, 0.15f);
  const engine::Vector3 towards = glm::normalize(target->Position() - walker->Position());
  // A dot product of 1 means the walker looks straight at the target, not merely along its last
  // stretch of path.
  EXPECT_NEAR(glm::dot(walker->Forward(), towards), 1, 1e-4f);
  EXPECT_EQ(walker->MoveTargetEntity(), nullptr);
}

// An entity whose agent stays off, as a server NPC's does.
class AgentOff : public MovableEntity {
 public:
  bool IsMoveAgentEnable() const override { return false; }
};

TEST_F(MovableEntityTest, AWalkerWithItsAgentOffWalksItsPathAndAStopEndsIt) {
  auto walker = Walker<AgentOff>({0, 0, 0});
  // The agent exists but is disabled, so what follows shows that a path is planned and walked
  // without an enabled agent.
  ASSERT_FALSE(walker->MoveAgent()->enabled());
  int arrived = 0;
  ASSERT_TRUE(walker->StartPathFinding(
      engine::Vector3(0, 0, 3), [&] { ++arrived; }, 0.1f, MoveLevel::Run));
  ASSERT_TRUE(FramesUntil([&] { return arrived > 0; }, 32 * 3, kStep));
  // The goal at z = 3 less the stopping distance of 0.1.
  EXPECT_NEAR(walker->Position().z, 2.9f, 0.05f);

  ASSERT_TRUE(walker->StartPathFinding(engine::Vector3(0, 0, -3), nullptr, 0.1f, MoveLevel::Run));
  // A quarter of a second covers about half a unit of the way, so a path that outlived the stop
  // would show as movement in the 16 frames after it.
  Step(8);
  walker->StopMove();
  const engine::Vector3 stopped = walker->Position();
  EXPECT_FALSE(walker->MoveAgent()->hasPath());
  Step(16);
  EXPECT_EQ(walker->Position(), stopped) << "the path does not walk on";
}

TEST_F(MovableEntityTest, AFollowerReplaysTheLeadersTrailALittleLaterAndCatchesUpWhenItStands) {
  // The order matters: the follower reads the place its leader reached in the same frame. Updated
  // the other way round, the record counts below would shift by a frame.
  auto leader = Walker<MovableEntity>({0, 0, 0});  // updated first in every frame
  auto follower = Walker<MovableEntity>({5, 0, 5});
  follower->SetLeader(leader.get());
  EXPECT_EQ(leader->Follower(), follower.get());
  leader->setForward({1, 0, 0});
  // Switching on puts the follower on the leader's place and facing at once, without a step in
  // between.
  follower->setActiveFollow(true);
  EXPECT_EQ(follower->Position(), leader->Position());
  EXPECT_NEAR(follower->Forward().x, 1, 1e-5f);
  EXPECT_FALSE(follower->MoveAgent()->enabled());

  // At 2 units a second a frame moves the leader 1/16, past the gap of 0.05: a record every frame. The
  // seventh frame holds 7/32 s, above 0.2: the follower starts replaying, one record a frame.
  leader->StartMove(1, 0, MoveLevel::Run);
  Step(6);
  EXPECT_EQ(follower->Position(), engine::Vector3(0, 0, 0));
  // Six records of 1/32 s hold 0.1875 s, just under the 0.2 s that starts the replay.
  EXPECT_EQ(follower->LeaderPosCount(), 6u);
  EXPECT_FALSE(follower->IsFollowMoving());
  Step(1);
  EXPECT_TRUE(follower->IsFollowMoving());
  EXPECT_TRUE(Flag(*follower, "Run")) << "at the leader's level";
  EXPECT_NEAR(follower->Position().x, 1.0f / 16, 1e-4f);
  Step(20);
  EXPECT_EQ(follower->LeaderPosCount(), 6u) << "one in, one out";
  // The six records held are the lag: 6 frames of 1/16 unit each.
  EXPECT_NEAR(leader->Position().x - follower->Position().x, 6.0f / 16, 1e-3f);

  // The leader stands: the follower catches up while more than 0.15 s is held (5/32 s), then stands.
  leader->StopMove();
  std::vector<std::size_t> held;
  for (int frame = 0; frame < 4; ++frame) {
    Step(1);
    held.push_back(follower->LeaderPosCount());
  }
  // From six held, the first frame replays one and leaves five, 0.156 s and still above 0.15. The
  // second leaves four, 0.125 s, which ends the replay, so the last four stay unplayed.
  EXPECT_THAT(held, ElementsAre(5u, 4u, 4u, 4u));
  EXPECT_FALSE(follower->IsFollowMoving());
  EXPECT_FALSE(Flag(*follower, "Run"));

  // Walking, a frame moves 1/32: a record every other frame.
  follower->ChangePositionByLeader();
  leader->StartMove(1, 0, MoveLevel::Walk);
  Step(8);
  // One step of 1/32 is under the gap of 0.05 and two make 0.0625, so eight frames leave four
  // records, and none has been replayed yet.
  EXPECT_EQ(follower->LeaderPosCount(), 4u);

  leader->setPosition({-3, 0, 2});  // a teleport
  // Setting the leader's position takes the follower along and empties the trail, which would
  // otherwise lead it through places from before the jump.
  EXPECT_EQ(follower->Position(), engine::Vector3(-3, 0, 2));
  EXPECT_EQ(follower->LeaderPosCount(), 0u);

  follower->setActiveFollow(false);
  EXPECT_TRUE(follower->MoveAgent()->enabled());
  EXPECT_FALSE(Flag(*follower, "Walk"));

  WorldModule::Instance().RemoveEntityImmediate(leader.get());
  EXPECT_EQ(follower->Leader(), nullptr) << "no follower keeps a removed leader";
}

TEST_F(MovableEntityTest, ATimedStraightMoveHoldsTheAgentOffAndAStopFinishesItAtOnce) {
  auto walker = Walker<MovableEntity>({0, 0, 0});
  std::vector<engine::Vector3> completedAt;
  // Notes where the walker stands at the moment of the callback, which proves that the move ends
  // before it is reported.
  auto complete = [&] { completedAt.push_back(walker->Position()); };
  ASSERT_TRUE(walker->MoveDirectly({4, 0, 0}, 1, complete, nullptr, MoveLevel::Run));
  EXPECT_FALSE(walker->MoveAgent()->enabled());
  Step(16);
  // Without an easing the tween is linear: half of the second gives half of the 4 units, whatever
  // the speed of the level.
  EXPECT_NEAR(walker->Position().x, 2, 0.15f);
  EXPECT_TRUE(walker->IsMoving());
  Step(20);
  ASSERT_EQ(completedAt.size(), 1u);
  EXPECT_NEAR(completedAt[0].x, 4, 1e-4f);
  EXPECT_FALSE(walker->IsMoving());
  EXPECT_TRUE(walker->MoveAgent()->enabled());
  EXPECT_THAT(events, ElementsAre("start", "stop"));

  ASSERT_TRUE(walker->MoveDirectly({4, 0, 4}, 1, complete, nullptr, MoveLevel::Run));
  Step(4);
  walker->StopMove();
  ASSERT_EQ(completedAt.size(), 2u);
  EXPECT_NEAR(glm::length(completedAt[1] - engine::Vector3(4, 0, 4)), 0, 1e-4f) << "jumped to the end";
  // Runs past the second the tween would have taken, to show that a move finished early does not
  // complete again.
  Step(40);
  EXPECT_EQ(completedAt.size(), 2u);
}

TEST_F(MovableEntityTest, TheAgentTakesItsHeightAboveTheMeshInTheModelsScaleAndTheAvoidanceQuality) {
  // At scale 2 an offset counts double in the world: 0.6 above the mesh is a base offset of 0.3.
  Rows<ConfModel>(R"([{"sn": "Tall", "assetName": "Hero", "modelScale": 2}])");
  auto tall = Walker<MovableEntity>({0, 0.6f, 0}, "Tall");
  // Works back from the offset to the height of the mesh, which may lie slightly off the floor it
  // was built from. The later expectation uses this value instead of assuming 0.
  const float meshHeight = 0.6f - tall->GetAgentBaseOffset({0, 0.6f, 0}) * 2;
  EXPECT_NEAR(meshHeight, 0, 0.06f);
  EXPECT_FLOAT_EQ(tall->MoveAgent()->baseOffset, tall->GetAgentBaseOffset({0, 0.6f, 0}));
  EXPECT_EQ(tall->GetAgentBaseOffset({0, 0.6f, 30}), 0) << "off the mesh";
  tall->setPosition({2, 0.9f, 0});
  // A new height gives a new offset: about 0.45 for 0.9 with the mesh near 0.
  EXPECT_FLOAT_EQ(tall->MoveAgent()->baseOffset, (0.9f - meshHeight) / 2);
  EXPECT_EQ(tall->Position(), engine::Vector3(2, 0.9f, 0));

  EXPECT_EQ(tall->MoveAgent()->obstacleAvoidanceType,
            engine::ObstacleAvoidanceType::LowQualityObstacleAvoidance);
  tall->SetObstacleAvoidanceType(engine::ObstacleAvoidanceType::NoObstacleAvoidance);
  EXPECT_EQ(tall->MoveAgent()->obstacleAvoidanceType, engine::ObstacleAvoidanceType::NoObstacleAvoidance);
}

TEST_F(MovableEntityTest, AnObstacleTakesTheCollisionShape) {
  auto walker = Walker<MovableEntity>({0, 0, 0});
  walker->CreateObstacle();
  ASSERT_NE(walker->Obstacle(), nullptr);
  EXPECT_EQ(walker->Obstacle()->shape, engine::NavMeshObstacleShape::Capsule);
  // The capsule's size reaches both the obstacle and the agent, so the two agree on the room the
  // entity takes.
  EXPECT_FLOAT_EQ(walker->Obstacle()->radius, 0.3f);
  EXPECT_FLOAT_EQ(walker->Obstacle()->height, 1.8f);
  EXPECT_FLOAT_EQ(walker->MoveAgent()->radius, 0.3f);

  // This model row has no collision shape, so there is nothing to size an obstacle by and none is
  // made.
  auto plain = Walker<MovableEntity>({3, 0, 0}, "Plain");
  plain->CreateObstacle();
  EXPECT_EQ(plain->Obstacle(), nullptr);

  WorldModule::Instance().RemoveEntityImmediate(walker.get());
  // Removing the entity must take its obstacle along, and the count is zero only if no other
  // obstacle is left either.
  EXPECT_EQ(engine::NavMeshObstacle::count(), 0u);
}

}  // namespace
}  // namespace game

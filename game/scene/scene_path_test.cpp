/*
 * Builds small paths from a string of child kinds and checks indexing, fight spot queries, the
 * stored form of the walk and facings. Children stand 10 apart along x, so an expected x tells
 * which waypoint was used. Positions put on the ground have y 1, while raw ones keep the 0 of the
 * children. A fake fight spot returns vectors made from its arguments, so the results also show
 * what the path passed on.
 */
#include "game/scene/scene_path.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "engine/media/layer_mask.h"
#include "engine/nav/collider.h"
#include "engine/transform.h"
#include "game/testing/game_test.h"

namespace game {

// The path header just declares this type, so the test defines it for the fake to hold one by
// value. It has to stand outside the unnamed namespace, or it would be a different type from the
// declared one.
struct BattleZoneCameraParam {
  int id = 0;
};

namespace {

// A fight spot whose slots are its own position shifted by the slot index (friendly) or its negative.
class FakeZone final : public engine::Cloneable<FakeZone, BattleZoneBase> {
 public:
  BattleZoneCameraParam camera;
  // Counts the calls, so a test can tell that Awake initialised the spot once.
  int inits = 0;
  void Init() override { ++inits; }
  // The x offset carries side and slot, and z carries the team size: a spot at x 10 asked for
  // friendly, 3, 2 answers (12, 0, 3). The two unnamed flags do not affect the result.
  engine::Vector3 GetPosition(bool friendly, int amount, int index, bool, bool) const override {
    return transform()->position() + engine::Vector3(friendly ? index : -index, 0, amount);
  }
  engine::Vector3 GetForward(bool friendly, int, int, bool) const override {
    return friendly ? engine::Vector3(1, 0, 0) : engine::Vector3(-1, 0, 0);
  }
  engine::Vector3 GetBattleCenter(bool friendly, int amount) const override {
    // Slot 0 has no x offset on either side, so the centre is the spot's own position with the
    // team size in z.
    return GetPosition(friendly, amount, 0, false, false);
  }
  const BattleZoneCameraParam* CameraParam() const override { return &camera; }
};

class ScenePathTest : public testing::GameTest {
 protected:
  ScenePathTest() {
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->setLayer(engine::LayerMask::NameToLayer("Ground"));
    ground->transform()->setPosition({0, 0.5f, 0});  // top at 1
    // One unit high and centred at 0.5, the box has its top at 1. It reaches from -100 to 100 in x
    // and z, which covers all the paths built here.
    ground->AddComponent<engine::BoxCollider>()->setSize({200, 1, 200});
  }

  // The path's children by kind: 'w' waypoint, 's' server point, 'z' fight spot, '-' no waypoint; child i
  // stands at (10 i, 0, 0) facing +x.
  ScenePath* Path(const std::string& kinds) {
    engine::GameObject* path = engine::GameObject::Create("Path");
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      engine::GameObject* child = engine::GameObject::Create(std::string(1, kinds[i]), path->transform());
      child->transform()->setPosition({10.0f * i, 0, 0});
      // A yaw of 90 degrees turns the default forward direction, +z, to +x.
      child->transform()->setEulerAngles({0, 90, 0});
      if (kinds[i] == 'w') child->AddComponent<SceneWaypoint>();
      if (kinds[i] == 's') child->AddComponent<SceneServerPoint>();
      // The id is the child's place in the string, which lets a test recognise whose camera
      // parameters came back.
      if (kinds[i] == 'z') child->AddComponent<FakeZone>()->camera.id = static_cast<int>(i);
    }
    // Added after the children, because adding it runs Awake, which reads them.
    return path->AddComponent<ScenePath>();
  }
};

TEST_F(ScenePathTest, ChildrenBecomeWaypointsInOrderAndServerPointsAreNumberedAmongThemselves) {
  // The waypoints take the indices w 0, s 1, z 2, s 3, w 4; the '-' is passed over, so from there
  // on waypoint indices are one below child indices.
  ScenePath* path = Path("w-szsw");
  EXPECT_EQ(path->waypointCount(), 5);  // the child without a waypoint takes no index
  for (engine::Transform* child : path->transform()->children())
    EXPECT_FALSE(child->gameObject()->activeSelf());
  EXPECT_EQ(path->GetServerPointIdx(0), 1);
  EXPECT_EQ(path->GetServerPointIdx(1), 3);
  EXPECT_EQ(path->GetServerPointIdx(2), -1);
  EXPECT_EQ(path->GetServerPointIdx(-1), -1);
  // This counts children, so the spot is at 3 here although its waypoint index is 2.
  auto zone = path->transform()->children()[3]->gameObject()->GetComponent<FakeZone>();
  EXPECT_EQ(zone->inits, 1);

  // Waypoint positions stand on the ground; outside the list (either side) the zero vector.
  EXPECT_EQ(path->GetWaypointPosition(1, true), engine::Vector3(20, 1, 0));
  EXPECT_EQ(path->GetWaypointPosition(5, true), engine::Vector3(0, 0, 0));
  EXPECT_EQ(path->GetWaypointPosition(-1, true), engine::Vector3(0, 0, 0));
}

TEST_F(ScenePathTest, ZoneQueriesSearchFromTheNextWaypointAndAPathWithoutZonesGivesTheirFallbacks) {
  ScenePath* path = Path("wzwz");
  path->setNextWaypointIndex(0);
  EXPECT_FALSE(path->NextWaypointIsBattleZone());
  // The next waypoint is a plain one at index 0, so the search moves on to the spot at x 10: 10 +
  // 2 for the slot, and 3 in z for the team size.
  EXPECT_EQ(path->GetNextBattleZonePositionByIndex(true, 3, 2, false, false), engine::Vector3(12, 0, 3));
  // The second spot stands at x 30, and enemy slot 1 shifts it the other way, to 29.
  EXPECT_EQ(path->GetNextBattleZonePositionByIndex(0, false, 1, 1, false, false, 2),
            engine::Vector3(29, 0, 1));
  // There are two spots, so a third gives the fallback.
  EXPECT_EQ(path->GetNextBattleZonePositionByIndex(0, true, 1, 1, false, false, 3), engine::Vector3(0, 0, 0));
  EXPECT_EQ(path->GetNextBattleZoneForwardByIndex(false, 1, 0, false), engine::Vector3(-1, 0, 0));
  ASSERT_NE(path->GetNextBattleZoneCameraParam(), nullptr);
  EXPECT_EQ(path->GetNextBattleZoneCameraParam()->id, 1);
  EXPECT_EQ(path->GetNextBattleZoneCenter(true, 2), engine::Vector3(0, 0, 0));  // the next is no zone
  path->setNextWaypointIndex(3);
  EXPECT_TRUE(path->NextWaypointIsBattleZone());
  EXPECT_EQ(path->GetNextBattleZoneCenter(true, 2), engine::Vector3(30, 0, 2));
  path->TeleportToNextBattleZone();  // the current one
  EXPECT_EQ(path->NextWaypointIndex(), 3);
  path->setNextWaypointIndex(4);  // past the last: wraps to the start once
  path->TeleportToNextBattleZone();
  EXPECT_EQ(path->NextWaypointIndex(), 1);
  path->setNextWaypointIndex(4);
  // Past the last waypoint the queries give their fallbacks at once; wrapping to the start is left
  // to TeleportToNextBattleZone.
  EXPECT_EQ(path->GetNextBattleZoneCameraParam(), nullptr);
  EXPECT_EQ(path->GetNextBattleZoneForwardByIndex(true, 1, 0, false), engine::Vector3(0, 0, 1));

  ScenePath* plain = Path("wsw");
  plain->setNextWaypointIndex(1);
  for (int index : {0, 1, 2}) {
    plain->setNextWaypointIndex(index);
    EXPECT_FALSE(plain->NextWaypointIsBattleZone());
  }
  plain->setNextWaypointIndex(1);
  EXPECT_EQ(plain->GetNextBattleZonePositionByIndex(true, 1, 0, false, false), engine::Vector3(0, 0, 0));
  EXPECT_EQ(plain->GetNextBattleZoneForwardByIndex(true, 1, 0, false), engine::Vector3(0, 0, 1));
  EXPECT_EQ(plain->GetNextBattleZoneCameraParam(), nullptr);
  // Three waypoints allow three steps: 1 to 2, 2 to 3, then 3 wraps to 0 and goes on to 1.
  plain->TeleportToNextBattleZone();  // once round: advanced by the number of waypoints
  EXPECT_EQ(plain->NextWaypointIndex(), 1);
}

TEST_F(ScenePathTest, TheWalkIsStoredAsTheNextWaypointAndAPercentAndRestoredFromThem) {
  ScenePath* path = Path("wwww");  // at x 0, 10, 20, 30
  struct Case {
    const char* name;
    int next;
    engine::Vector3 position;
    int pct;
  };
  // With next 2 the stretch runs from x 10 to 20. Position 40 is 30 / 10 of the way and is clamped
  // to 100; position 5 lies 5 behind the start and still counts as 50, because the distance has no
  // sign.
  const Case cases[] = {
      {"half way, height ignored", 2, {15, 9, 0}, 50},
      {"beyond the next waypoint", 2, {40, 0, 0}, 100},
      {"behind the previous one: the distance, clamped", 2, {5, 0, 0}, 50},
      {"far behind", 2, {-30, 0, 0}, 100},
      {"at index 0", 0, {5, 0, 0}, 0},
      {"past the last", 4, {5, 0, 0}, 0},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    path->setNextWaypointIndex(row.next);
    EXPECT_EQ(path->GetCurPositionPct(row.position), row.pct);
  }

  engine::Vector3 position, forward;
  ASSERT_TRUE(path->TeleportToWaypoint(2, 25, position, forward));
  EXPECT_EQ(path->NextWaypointIndex(), 2);
  // A quarter of the way from 10 to 20, with y 1 from the ground. The forward vector is the whole
  // stretch and not of unit length.
  EXPECT_EQ(position, engine::Vector3(12.5f, 1, 0));
  EXPECT_EQ(forward, engine::Vector3(10, 0, 0));
  ASSERT_TRUE(path->TeleportToWaypoint(0, 80, position, forward));  // the percent is ignored
  EXPECT_EQ(position, engine::Vector3(0, 1, 0));
  // Compared with a tolerance, as this direction comes from the child's rotation and not from
  // subtracting positions.
  EXPECT_NEAR(forward.x, 1, 1e-5);
  ASSERT_TRUE(path->TeleportToWaypoint(9, 50, position, forward));  // past the end: the last one
  // The index stays at 9 although the position is that of waypoint 3.
  EXPECT_EQ(path->NextWaypointIndex(), 9);
  EXPECT_EQ(position, engine::Vector3(30, 1, 0));
  // 250 percent counts as 100, which is waypoint 1 itself at x 10.
  ASSERT_TRUE(path->TeleportToWaypoint(1, 250, position, forward));  // the factor is clamped
  EXPECT_EQ(position, engine::Vector3(10, 1, 0));

  // The index comes from the server: a negative one, or a path without waypoints, moves nothing.
  position = forward = {7, 7, 7};
  EXPECT_FALSE(path->TeleportToWaypoint(-1, 50, position, forward));
  // Still the 1 left by the last successful call: the refusal comes before the index is stored.
  EXPECT_EQ(path->NextWaypointIndex(), 1);
  // Two children without waypoints make an empty list, so even index 0 is refused.
  EXPECT_FALSE(Path("--")->TeleportToWaypoint(0, 0, position, forward));
  EXPECT_EQ(position, engine::Vector3(7, 7, 7));
  // One error for each of the two refused calls, and none from the successful ones.
  EXPECT_EQ(log().Messages(Quillon::LogLevel::Error).size(), 2u);
}

TEST_F(ScenePathTest, TheNextWaypointsFacingIsTowardsTheOneAfterItOrItsOwnAtTheLast) {
  ScenePath* path = Path("ww");
  // Raised by 5 as well, to show that the height is left out of the facing.
  path->transform()->children()[1]->setPosition({10, 5, 10});
  path->setNextWaypointIndex(0);
  EXPECT_EQ(path->GetNextWaypointForward(), engine::Vector3(10, 0, 10));
  // The yaw is the waypoint's own 90 degrees and not the direction to its successor, which would
  // be 45 here.
  EXPECT_NEAR(path->GetNextWaypointEulerAngleY(), 90, 1e-3);
  path->setNextWaypointIndex(1);
  // The last waypoint has none after it, so its own +x direction is used.
  EXPECT_NEAR(path->GetNextWaypointForward().x, 1, 1e-5);
  // An index equal to the count leaves no next waypoint, so all three queries give their
  // fallbacks.
  path->setNextWaypointIndex(2);
  EXPECT_EQ(path->GetNextWaypointForward(), engine::Vector3(0, 0, 1));
  EXPECT_EQ(path->GetNextWaypointEulerAngleY(), 0);
  EXPECT_EQ(path->GetNextWaypointPosition(true), engine::Vector3(0, 0, 0));
}

}  // namespace
}  // namespace game

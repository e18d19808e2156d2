/*
 * Checks rays, swept spheres and capsule overlaps against box and capsule colliders built in the
 * test itself, with expected distances worked out by hand from sizes, scales and turns. The tests
 * set up objects, cast through the static Physics calls, then change a transform, layer, parent or
 * enabled state and cast again, so that anything kept from an earlier cast has to follow the
 * change. Layer masks keep unrelated colliders out of a result. Where distances tie, the expected
 * collider is the first in hierarchy order, which the last test rearranges between casts.
 */
#include "engine/nav/physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/nav/collider.h"
#include "engine/testing/loop_fixture.h"

namespace engine {
namespace {

// The slabs from Floor are root objects made in call order, and the tie test relies on that order
// as their place in the hierarchy. The layer defaults to 0, which the default mask includes.
class PhysicsTest : public ::testing::Test, public testing::SingletonsReset, public testing::LoopFixture {
 protected:
  // A slab 1 high whose top is at `top`, 100 wide on x and z.
  BoxCollider* Floor(const char* name, float top, int layer = 0) {
    GameObject* object = GameObject::Create(name);
    object->setLayer(layer);
    // The slab is 1 high, so its centre sits half a unit under the top: a top of 10 gives a centre
    // at 9.5 and a slab from y 9 to 10.
    object->transform()->setPosition({0, top - 0.5f, 0});
    auto* box = object->AddComponent<BoxCollider>();
    box->setSize({100, 1, 100});
    return box;
  }
};

TEST_F(PhysicsTest, TheNearestColliderOnTheMaskIsHitWithinTheDistance) {
  const Vector3 above(3, 50, 4);
  const Vector3 down(0, -2, 0);  // any length
  BoxCollider* low = Floor("Low", 0);
  BoxCollider* high = Floor("High", 10, 9);

  // The default mask leaves out layer 2 alone, so High on layer 9 counts. The direction has length
  // 2 but is normalised before the cast, so the distance is 50 - 10 = 40 world units and not 20
  // steps of the given vector.
  auto hit = Physics::Raycast(above, down, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, high);
  EXPECT_FLOAT_EQ(hit->distance, 40);
  EXPECT_EQ(hit->point, Vector3(3, 10, 4));

  // Only bit 0 is set, so the ray passes through High on layer 9 and meets Low at distance 50.
  // That is also why 49 falls short below.
  hit = Physics::Raycast(above, down, 100, 1 << 0);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, low);
  EXPECT_FALSE(Physics::Raycast(above, down, 49, 1 << 0));  // too short
  EXPECT_FALSE(Physics::Raycast(above, {0, 1, 0}, 100));    // away from both
  // A zero direction has no unit vector, so the cast gives up before it visits a collider.
  EXPECT_FALSE(Physics::Raycast(above, {0, 0, 0}, 100));

  // Either switch takes a collider out of the casts: its own enabled flag here, its object's
  // activity for Low below.
  high->setEnabled(false);
  EXPECT_EQ(Physics::Raycast(above, down, 100)->collider, low);
  low->gameObject()->SetActive(false);
  EXPECT_FALSE(Physics::Raycast(above, down, 100));
}

TEST_F(PhysicsTest, RaysMeetTurnedAndScaledBoxesWhereTheyAreInTheWorld) {
  GameObject* ramp = GameObject::Create("Ramp");
  ramp->transform()->setPosition({10, 0, 0});
  ramp->transform()->setEulerAngles({0, 0, 45});
  ramp->transform()->setLocalScale({2, 2, 2});
  ramp->AddComponent<BoxCollider>()->setCenter({0, 0, 0});  // a 2 × 2 × 2 box, turned onto an edge

  // Seen along z the box is a square standing on a corner, |dx| + |dy| <= √2 around (10, 0).
  const auto hit = Physics::Raycast({10.5f, 10, 0}, {0, -1, 0}, 20);
  ASSERT_TRUE(hit);
  // The ray runs down at x 10.5, so |dx| is 0.5 and the surface is at √2 - 0.5, about 0.914. From
  // y 10 that is 10.5 - √2, about 9.086. At x 11.5, |dx| is 1.5, more than √2, and the ray misses.
  EXPECT_NEAR(hit->point.y, std::sqrt(2.0f) - 0.5f, 1e-4f);
  EXPECT_NEAR(hit->distance, 10.5f - std::sqrt(2.0f), 1e-4f);
  EXPECT_FALSE(Physics::Raycast({11.5f, 10, 0}, {0, -1, 0}, 20));  // past the edge's side
  EXPECT_FALSE(Physics::Raycast({10, 0, 0}, {0, -1, 0}, 20));      // from inside
}

TEST_F(PhysicsTest, RaysMeetCapsulesOnTheirSidesAndRoundEnds) {
  GameObject* pillar = GameObject::Create("Pillar");
  pillar->transform()->setPosition({0, 0, 5});
  auto* capsule = pillar->AddComponent<CapsuleCollider>();
  capsule->setRadius(0.5f);
  capsule->setHeight(3);
  capsule->setCenter({0, 1.5f, 0});  // standing on the ground, from y 0 to 3

  struct Case {
    const char* name;
    Vector3 origin;
    Vector3 direction;
    std::optional<float> distance;
  };
  // The height of 3 includes the round ends, so their centres are at y 0.5 and 2.5. The ray at y
  // 0.25 passes 0.25 under the lower centre, where the surface is √(0.25 - 0.0625), about 0.433,
  // from the axis: 5 - 0.433 = 4.567.
  const Case cases[] = {
      {"the side", {-5, 1.5f, 5}, {1, 0, 0}, 4.5f},
      {"the top end, from above", {0, 10, 5}, {0, -1, 0}, 7},
      {"the bottom end's curve", {-5, 0.25f, 5}, {1, 0, 0}, 5 - std::sqrt(0.5f * 0.5f - 0.25f * 0.25f)},
      {"beside it", {-5, 1.5f, 6}, {1, 0, 0}, std::nullopt},
      {"above it", {-5, 3.2f, 5}, {1, 0, 0}, std::nullopt},
      {"from inside", {0, 1, 5}, {1, 0, 0}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hit = Physics::Raycast(c.origin, c.direction, 20);
    ASSERT_EQ(hit.has_value(), c.distance.has_value());
    if (hit) {
      EXPECT_NEAR(hit->distance, *c.distance, 1e-4f);
    }
  }
}

TEST_F(PhysicsTest, WorldBoundsFollowTheObjectsPlacementAndScale) {
  GameObject* body = GameObject::Create("Body");
  body->transform()->setPosition({1, 2, 3});
  body->transform()->setLocalScale({2, 2, 2});
  auto* capsule = body->AddComponent<CapsuleCollider>();
  capsule->setRadius(0.25f);
  capsule->setHeight(1.8f);
  capsule->setCenter({0, 0.9f, 0});
  Bounds bounds = capsule->bounds();
  // Scale 2 applies to every measure: height 1.8 × 2 = 3.6 and width 2 × 0.25 × 2 = 1. The centre
  // offset grows too, to 1.8, so the lowest point is 2 + 1.8 - 1.8 = 2, the object's own height.
  EXPECT_NEAR(bounds.size().y, 3.6f, 1e-5f);
  EXPECT_NEAR(bounds.size().x, 1, 1e-5f);
  EXPECT_NEAR(bounds.min().y, 2, 1e-5f);

  capsule->setHeight(0.2f);  // shorter than its width: a ball
  // A capsule is never lower than its diameter: 0.2 gives way to 0.5, which scale 2 makes 1.
  EXPECT_NEAR(capsule->bounds().size().y, 1, 1e-5f);

  auto* box = body->AddComponent<BoxCollider>();
  box->setSize({1, 2, 1});
  body->transform()->setEulerAngles({0, 0, 90});  // lying on its side
  bounds = box->bounds();
  // The 1 × 2 × 1 box is 2 × 4 × 2 after scaling, and the quarter turn about z lays its long side
  // along x.
  EXPECT_NEAR(bounds.size().x, 4, 1e-5f);
  EXPECT_NEAR(bounds.size().y, 2, 1e-5f);
  EXPECT_NEAR(bounds.center.y, 2, 1e-5f);
}

TEST_F(PhysicsTest, CastsFollowTheColliderWhenItOrAnyParentIsPlacedAgainBetweenRays) {
  struct Placed {
    Transform* box;
    Transform* parent;
    Transform* other;
  };
  const float turnedTop = 2 + std::sqrt(2.0f);  // the 2-high box on an edge, its centre at 2
  struct Case {
    const char* name;
    void (*change)(const Placed&);
    // The box starts 1 above and below its parent's height of 2, so its top is at 3. SetParent
    // with false keeps the local position: the box under Other tops at 7 + 1 = 8, as a root at 0 +
    // 1 = 1, and the parent moved under Other gives 7 + 2 + 1 = 10.
    float top;  // where a ray straight down meets the box afterwards
  } cases[] = {
      {"box moved", [](const Placed& p) { p.box->setLocalPosition(Vector3(0, 3, 0)); }, 6},
      {"box moved in the world", [](const Placed& p) { p.box->setPosition(Vector3(0, 4, 0)); }, 5},
      {"box turned", [](const Placed& p) { p.box->setLocalEulerAngles(Vector3(0, 0, 45)); }, turnedTop},
      {"box scaled", [](const Placed& p) { p.box->setLocalScale(Vector3(1, 3, 1)); }, 5},
      {"parent moved", [](const Placed& p) { p.parent->setPosition(Vector3(0, 5, 0)); }, 6},
      {"parent turned", [](const Placed& p) { p.parent->setEulerAngles(Vector3(0, 0, 45)); }, turnedTop},
      {"parent scaled", [](const Placed& p) { p.parent->setLocalScale(Vector3(1, 3, 1)); }, 5},
      {"box under another", [](const Placed& p) { p.box->SetParent(p.other, false); }, 8},
      {"box made a root", [](const Placed& p) { p.box->SetParent(nullptr, false); }, 1},
      {"parent under another", [](const Placed& p) { p.parent->SetParent(p.other, false); }, 10},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    Transform* parent = GameObject::Create("Parent")->transform();
    parent->setPosition({0, 2, 0});
    Transform* other = GameObject::Create("Other")->transform();
    other->setPosition({0, 7, 0});
    GameObject* object = GameObject::Create("Box", parent);
    auto* box = object->AddComponent<BoxCollider>();
    box->setSize({2, 2, 2});
    auto topHit = [&] {
      const auto hit = Physics::Raycast({0, 20, 0}, {0, -1, 0}, 40);
      // A miss, or a hit on some other collider, becomes -1, which no row expects as a top.
      return hit && hit->collider == box ? hit->point.y : -1.0f;
    };
    // Both the ray and the world box read the placement kept from the first cast.
    ASSERT_FLOAT_EQ(topHit(), 3);
    ASSERT_FLOAT_EQ(box->bounds().max().y, 3);
    row.change({object->transform(), parent, other});
    EXPECT_NEAR(topHit(), row.top, 1e-4f);
    EXPECT_NEAR(box->bounds().max().y, row.top, 1e-4f);
    // The objects of a row stay in the world. Left enabled, the first row's box with its top at 6
    // would be met before the next row's at 3, and topHit would give -1.
    box->setEnabled(false);  // out of the next case's way
  }
}

TEST_F(PhysicsTest, ASweptSphereTouchesSoonerByItsRadiusAndIsScaledWithTheBox) {
  BoxCollider* wall = Floor("Wall", 0);
  wall->transform()->setLocalScale({0.5f, 2, 0.5f});  // 50 wide, 2 high: top at 0.5
  struct Case {
    const char* name;
    float radius;
    Vector3 origin;
    std::optional<float> distance;
  };
  // The box counts as grown by the radius on each side: with radius 1 its top is at 1.5 and its
  // side at x 26. So 25.5 is met after 10 - 1.5 = 8.5, 27 is missed, and a start at y 1 is already
  // inside. A radius of 0 is handed on to Raycast.
  const Case cases[] = {
      {"a point is a ray", 0, {0, 10, 0}, 9.5f},
      {"radius 2 touches 2 sooner", 2, {0, 10, 0}, 7.5f},
      {"beside the box by less than the radius", 1, {25.5f, 10, 0}, 8.5f},
      {"beside the box by more", 1, {27, 10, 0}, std::nullopt},
      {"starts inside the grown box", 1, {0, 1, 0}, std::nullopt},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    auto hit = Physics::SphereCast(row.origin, row.radius, {0, -1, 0}, 100);
    ASSERT_EQ(hit.has_value(), row.distance.has_value());
    if (!hit) continue;
    EXPECT_NEAR(hit->distance, *row.distance, 1e-4);
    EXPECT_EQ(hit->collider, wall);
  }
  EXPECT_FALSE(Physics::SphereCast({0, 10, 0}, -1, {0, -1, 0}, 100));
  // Contact would come after 7.5, just beyond the 7 allowed.
  EXPECT_FALSE(Physics::SphereCast({0, 10, 0}, 2, {0, -1, 0}, 7));  // out of range
}

TEST_F(PhysicsTest, ACapsuleOverlapsTheCollidersOnTheMaskThatComeWithinItsRadius) {
  Floor("Floor", 0, 8);
  GameObject* crate = GameObject::Create("Crate");
  crate->transform()->setPosition({5, 1, 0});
  crate->transform()->setEulerAngles({0, 45, 0});
  crate->AddComponent<BoxCollider>();  // 1 × 1 × 1, corners 0.707 from its centre along x
  GameObject* body = GameObject::Create("Body");
  body->transform()->setPosition({0, 0, 5});
  auto* capsule = body->AddComponent<CapsuleCollider>();  // radius 0.5, from y 0 to 2
  capsule->setCenter({0, 1, 0});
  // Some capsules below also reach the floor, such as the one from y 0.5 with radius 0.75, so the
  // mask keeps it out of the expected names.
  const int notFloor = ~(1 << 8);

  struct Case {
    Vector3 from, to;
    float radius;
    std::vector<std::string> touched;
  };
  // The crate's corner is at x 5 - 0.707 = 4.293, which is 1.293 from the segment at x 3: radius
  // 1.2 stops short and 1.35 reaches. The body's side is 1.2 - 0.5 = 0.7 from the segment at z
  // 6.2, between 0.5 and 0.75.
  for (const Case& c : std::vector<Case>{
           {{3, 1.5f, 0}, {3, 3, 0}, 1.2f, {}},            // 5 - 0.707 - 1.2 > 3
           {{3, 1.5f, 0}, {3, 3, 0}, 1.35f, {"Crate"}},    // reaches the corner
           {{3.5f, 1, 0}, {6.5f, 1, 0}, 0.1f, {"Crate"}},  // runs through it
           {{0, 0.5f, 6.2f}, {0, 3, 6.2f}, 0.5f, {}},      // 1.2 from the axis, 0.5 + 0.5 short
           {{0, 0.5f, 6.2f}, {0, 3, 6.2f}, 0.75f, {"Body"}},
           {{0, 3.2f, 5}, {0, 5, 5}, 0.3f, {}},       // over the round top at 2
           {{-2, 1, 5}, {2, 1, 5}, 0.01f, {"Body"}},  // across it
       }) {
    std::vector<std::string> names;
    for (Collider* hit : Physics::OverlapCapsule(c.from, c.to, c.radius, notFloor))
      names.push_back(hit->gameObject()->name());
    EXPECT_EQ(names, c.touched) << c.from.x << "," << c.from.y << "," << c.from.z << " r " << c.radius;
  }
  EXPECT_EQ(Physics::OverlapCapsule({0, -0.2f, 0}, {0, 1, 0}, 0.5f).size(), 1u);  // the floor, on every layer
  EXPECT_TRUE(Physics::OverlapCapsule({0, 0.2f, 0}, {0, 1, 0}, 0.5f, notFloor).empty());
  // The two points coincide at the crate's centre, so any radius from 0 up would find it; a
  // negative one returns before the colliders are visited.
  EXPECT_TRUE(Physics::OverlapCapsule({5, 1, 0}, {5, 1, 0}, -1).empty());
}

TEST_F(PhysicsTest, CastsMeetCollidersAsTheySwitchAndBreakTiesInHierarchyOrder) {
  const Vector3 above(0, 50, 0);
  const Vector3 down(0, -1, 0);
  BoxCollider* first = Floor("First", 0);
  BoxCollider* second = Floor("Second", 0);  // the same place: a tie
  auto overlapNames = [] {
    std::vector<std::string> names;
    // The short segment passes through the shared top at y 0, so both slabs are touched and the
    // order of the names is the hierarchy's.
    for (Collider* hit : Physics::OverlapCapsule({0, -0.2f, 0}, {0, 0.2f, 0}, 0.1f))
      names.push_back(hit->gameObject()->name());
    return names;
  };

  // Switched off and on again, First is enabled after Second, yet comes first in the hierarchy.
  first->setEnabled(false);
  EXPECT_EQ(Physics::Raycast(above, down, 100)->collider, second);
  first->setEnabled(true);
  EXPECT_EQ(Physics::Raycast(above, down, 100)->collider, first);
  EXPECT_EQ(overlapNames(), (std::vector<std::string>{"First", "Second"}));
  // Moving First behind Second reverses the tie, although neither collider was switched or moved
  // in space.
  first->transform()->SetSiblingIndex(1);
  EXPECT_EQ(Physics::Raycast(above, down, 100)->collider, second);
  EXPECT_EQ(overlapNames(), (std::vector<std::string>{"Second", "First"}));
  // A layer given to the object counts from the next cast on.
  second->gameObject()->setLayer(2);  // not on the default mask
  EXPECT_EQ(Physics::Raycast(above, down, 100)->collider, first);
  EXPECT_EQ(overlapNames(), (std::vector<std::string>{"First"}));
  second->gameObject()->setLayer(0);
  EXPECT_EQ(Physics::Raycast(above, down, 100)->collider, second);

  // A collider under an inactive parent counts once the parent is active; one destroyed, once it is gone.
  GameObject* parent = GameObject::Create("Parent");
  parent->SetActive(false);
  GameObject* raised = GameObject::Create("Raised", parent->transform());
  raised->transform()->setPosition({0, 5, 0});
  raised->AddComponent<BoxCollider>();
  // Raised is higher than both slabs, but its parent is inactive, so it is not active in the
  // hierarchy and the ray passes it.
  EXPECT_EQ(Physics::Raycast(above, down, 100)->collider, second);
  parent->SetActive(true);
  EXPECT_EQ(Physics::Raycast(above, down, 100)->collider->gameObject(), raised);
  Object::Destroy(parent);
  // Destroy takes effect as the loop runs, so a frame must pass before the cast. DestroyImmediate
  // below needs none.
  Frames(1);
  EXPECT_EQ(Physics::Raycast(above, down, 100)->collider, second);
  Object::DestroyImmediate(second->gameObject());
  EXPECT_EQ(Physics::Raycast(above, down, 100)->collider, first);
  EXPECT_EQ(overlapNames(), (std::vector<std::string>{"First"}));
}

}  // namespace
}  // namespace engine

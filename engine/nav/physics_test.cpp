#include "engine/nav/physics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/game_object.h"
#include "engine/nav/collider.h"
#include "engine/testing/loop_fixture.h"

namespace engine {
namespace {

class PhysicsTest : public ::testing::Test, public testing::SingletonsReset, public testing::LoopFixture {
 protected:
  // A slab 1 high whose top is at `top`, 100 wide on x and z.
  BoxCollider* Floor(const char* name, float top, int layer = 0) {
    GameObject* object = GameObject::Create(name);
    object->setLayer(layer);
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

  auto hit = Physics::Raycast(above, down, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, high);
  EXPECT_FLOAT_EQ(hit->distance, 40);
  EXPECT_EQ(hit->point, Vector3(3, 10, 4));

  hit = Physics::Raycast(above, down, 100, 1 << 0);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, low);
  EXPECT_FALSE(Physics::Raycast(above, down, 49, 1 << 0));  // too short
  EXPECT_FALSE(Physics::Raycast(above, {0, 1, 0}, 100));    // away from both
  EXPECT_FALSE(Physics::Raycast(above, {0, 0, 0}, 100));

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
  EXPECT_NEAR(hit->point.y, std::sqrt(2.0f) - 0.5f, 1e-4f);
  EXPECT_NEAR(hit->distance, 10.5f - std::sqrt(2.0f), 1e-4f);
  EXPECT_FALSE(Physics::Raycast({11.5f, 10, 0}, {0, -1, 0}, 20));  // past the edge's side
  EXPECT_FALSE(Physics::Raycast({10, 0, 0}, {0, -1, 0}, 20));      // from inside
}

}  // namespace
}  // namespace engine

// The dig map's geometry: circles on the ground plane, holes by position and at random, the dig stand, and
// the marker pools.
#include "game/activities/treasure_hunt/dig_geometry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

using engine::Vector3;

// Three holes in a row along x, one unit apart, radius 0.5 (neighbours touch at their rims).
DigSiteLayout Row() {
  DigSiteLayout site;
  site.area = {{0, 0, 0}, 3};
  for (int i = 0; i < 3; ++i) site.holes.push_back({{static_cast<float>(i), 0, 0}, 0.5f});
  return site;
}

TEST(DigGeometryTest, CirclesAreHorizontalWithTheRimInside) {
  struct Case {
    Vector3 pos;
    bool inside;
  } cases[] = {
      {{3, 0, 0}, true},      // on the rim
      {{0, 0, -3}, true},     // on the rim the other way
      {{0, 50, 2.9f}, true},  // height ignored
      {{3.01f, 0, 0}, false}, {{2.2f, 0, 2.2f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pos.x) + "," + std::to_string(c.pos.z));
    EXPECT_EQ(IsPointInsideCircle({0, 7, 0}, 3, c.pos), c.inside);
  }
  // Outside the area a point is pulled onto the rim towards it; inside it stays.
  const Vector3 pulled = CorrectIntoArea({{0, 0, 0}, 3}, {6, 1, 0});
  EXPECT_FLOAT_EQ(pulled.x, 3);
  EXPECT_FLOAT_EQ(pulled.y, 1);
  EXPECT_EQ(CorrectIntoArea({{0, 0, 0}, 3}, {1, 0, 1}), (Vector3{1, 0, 1}));
}

TEST(DigGeometryTest, HolesByPositionTakeTheFirstOpenOneInIndexOrder) {
  const DigSiteLayout site = Row();
  EXPECT_EQ(HoleAt(site, {0.5f, 0, 0}, {}), 0);   // on the rim of 0 and 1: the first
  EXPECT_EQ(HoleAt(site, {0.5f, 0, 0}, {0}), 1);  // dug holes are skipped
  EXPECT_EQ(HoleAt(site, {1, 0, 2}, {}), -1);
  EXPECT_EQ(HoleAt(site, {2, 0, 0}, {0, 1, 2}), -1);
}

TEST(DigGeometryTest, RandomHolesAreOpenOnesWithEqualChanceFromASeed) {
  const DigSiteLayout site = Row();
  engine::Random random(7);
  std::map<int, int> drawn;
  for (int i = 0; i < 300; ++i) ++drawn[RandomHole(site, {1}, random)];
  EXPECT_THAT(drawn, ::testing::ElementsAre(::testing::Pair(0, ::testing::Gt(100)),
                                            ::testing::Pair(2, ::testing::Gt(100))));
  EXPECT_EQ(RandomHole(site, {0, 1, 2}, random), -1);
  // The same seed draws the same holes.
  engine::Random a(3), b(3);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(RandomHole(site, {}, a), RandomHole(site, {}, b));
}

TEST(DigGeometryTest, TheDiggerStandsOneUnitBeforeTheHoleFacingIt) {
  const DigStandPose pose = DigStand(Row(), 2, {2, 9, -5});
  EXPECT_FLOAT_EQ(pose.forward.z, 1);
  EXPECT_FLOAT_EQ(pose.forward.y, 0);
  EXPECT_FLOAT_EQ(pose.position.x, 2);
  EXPECT_FLOAT_EQ(pose.position.z, -1);
}

class DigPoolTest : public testing::GameTest {};

TEST_F(DigPoolTest, APoolReusesAnInactiveChildBeforeItGrows) {
  engine::Transform* pool = engine::GameObject::Create("Boxes")->transform();
  engine::GameObject* first = engine::GameObject::Create("Box");
  first->transform()->SetParent(pool, false);
  first->SetActive(false);

  EXPECT_EQ(TakeFromPool(pool), first);
  EXPECT_TRUE(first->activeSelf());
  // Every child active: a copy of the first joins the pool.
  engine::GameObject* copy = TakeFromPool(pool);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, first);
  EXPECT_EQ(pool->childCount(), 2);
  EXPECT_TRUE(copy->activeSelf());
  // Given back (deactivated), a child is taken again without growing.
  first->SetActive(false);
  EXPECT_EQ(TakeFromPool(pool), first);
  EXPECT_EQ(pool->childCount(), 2);
  EXPECT_EQ(TakeFromPool(nullptr), nullptr);
}

}  // namespace
}  // namespace game

#include "game/scene/scene_utils.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/media/layer_mask.h"
#include "engine/nav/collider.h"
#include "engine/nav/nav_mesh.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/text/common_utils.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

class SceneUtilsTest : public testing::GameTest {
 protected:
  // A slab 10 × 10 around (x, z) whose top is at `top`.
  void Slab(const char* layer, float x, float z, float top) {
    engine::GameObject* slab = engine::GameObject::Create(layer);
    slab->setLayer(engine::LayerMask::NameToLayer(layer));
    slab->transform()->setPosition({x, top - 0.5f, z});
    slab->AddComponent<engine::BoxCollider>()->setSize({10, 1, 10});
  }
  // A walkable rectangle of the navigation mesh, x from x0 to x1 and z from -5 to 5, at height 0.
  void Walkable(float x0, float x1) {
    engine::GameObject* object = engine::GameObject::Create("Walkable");
    object->transform()->setPosition({(x0 + x1) / 2, 0, 0});
    auto* surface = object->AddComponent<engine::NavMeshSurface>();
    surface->SetRectangle(x1 - x0, 10);
    surface->setEnabled(false);
    surface->setEnabled(true);
  }
};

TEST_F(SceneUtilsTest, TheGroundIsTheTopOfTheHighestGroundLayerColliderUnderThePoint) {
  Slab("Ground", 0, 0, 2.5f);
  Slab("NotRenderGround", 20, 0, -3);
  Slab("Default", 0, 0, 7);      // a roof: not ground
  Slab("Ground", 40, 0, 6000);   // above where the ray starts
  Slab("Ground", 60, 0, -5001);  // beyond its reach
  struct Case {
    float x, z, height;
  };
  for (const Case& c :
       {Case{1, 2, 2.5f}, Case{20, -4, -3}, Case{10, 0, 0} /* a hole */, Case{40, 0, 0}, Case{60, 0, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.z);
    EXPECT_FLOAT_EQ(SceneUtils::GetGroundHeight(c.x, c.z), c.height);
  }
}

TEST_F(SceneUtilsTest, ConfigPositionsInCentimetresStandOnTheGround) {
  Slab("Ground", 3, 4, 1.25f);
  EXPECT_EQ(CommonUtils::CorrectPositionHeight(engine::Vector3(300, 999, 400)), engine::Vector3(300, 0, 400));
  SceneUtils::FillSeams(ShellSeams::Get());
  EXPECT_EQ(CommonUtils::CorrectPositionHeight(engine::Vector3(300, 999, 400)),
            engine::Vector3(300, 125, 400));
  const std::vector<std::string> texts{"310", "x", "390"};
  EXPECT_EQ(CommonUtils::CorrectPositionHeight(texts), engine::Vector3(310, 125, 390));
  EXPECT_EQ(CommonUtils::CorrectPositionHeight(engine::Vector3(2000, 5, 0)).y, 0);  // off the slab
}

TEST_F(SceneUtilsTest, AValidPositionIsTheWalkablePointWithinOneOnTheGround) {
  Slab("Ground", 0, 0, 0.75f);
  Walkable(-5, 0);
  struct Case {
    const char* name;
    engine::Vector3 pos, valid;
  };
  const Case cases[] = {
      {"on the mesh", {-2, 0.3f, 1}, {-2, 0.75f, 1}},
      {"just off its edge", {0.6f, 0.3f, 1}, {0, 0.75f, 1}},
      {"too far off: kept", {3, 0.3f, 1}, {3, 0.75f, 1}},
      {"above it by more than 1: kept", {-2, 5, 1}, {-2, 0.75f, 1}},
      {"off the mesh and the ground", {30, 0.3f, 1}, {30, 0, 1}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    const engine::Vector3 valid = SceneUtils::GetValidPosition(row.pos);
    EXPECT_NEAR(valid.x, row.valid.x, 0.15f);
    EXPECT_FLOAT_EQ(valid.y, row.valid.y);
    EXPECT_NEAR(valid.z, row.valid.z, 0.15f);
  }
  // Walking up to a target beyond the mesh's edge stops at the edge; one on the mesh is reached.
  EXPECT_NEAR(SceneUtils::GetValidPosition({-9, 0, 0}, {1, 0, 0}, 3).x, 0, 0.15f);
  EXPECT_EQ(SceneUtils::GetValidPosition({-9, 0, 0}, {-1, 0, 0}, 3), engine::Vector3(-1, 0, 0));
  float distance = 10;
  engine::Vector3 normal;
  const engine::Vector3 reached = SceneUtils::GetNavPositionByDir({-3, 0, 0}, {1, 0, 0}, distance, normal);
  EXPECT_NEAR(reached.x, 0, 0.15f);
  EXPECT_NEAR(distance, 3, 0.15f);
  EXPECT_NEAR(normal.x, -1, 0.01f);
  EXPECT_EQ(SceneUtils::GetNavPositionByDir({-4, 0, 0}, {1, 0, 0}, 2), engine::Vector3(-2, 0, 0));
}

TEST_F(SceneUtilsTest, ARandomPositionTriesThirtyPointsOfTheRingAndKeepsTheCentreWhenNoneIsWalkable) {
  Slab("Ground", 0, 0, 0.5f);
  Walkable(-5, 0);
  struct Draw {
    std::vector<float> values;
    std::vector<std::pair<float, float>> ranges;
  } draw;
  // Angles and distances in turn; every angle 0 (+x) but the 11th try, which points at -x.
  int calls = 0;
  SceneUtils::SetRandomRange([&](float min, float max) {
    draw.ranges.emplace_back(min, max);
    const bool angle = calls++ % 2 == 0;
    if (angle) return calls == 21 ? std::numbers::pi_v<float> : 0.0f;
    return max;
  });
  // From (2, 0, 0), +x leaves the mesh; -x by 4 lands on it.
  engine::Vector3 found = SceneUtils::GetRandomPosition({2, 0, 0}, 4, 4);
  EXPECT_NEAR(found.x, -2, 0.15f);
  EXPECT_FLOAT_EQ(found.y, 0.5f);
  EXPECT_EQ(calls, 22);
  EXPECT_EQ(draw.ranges[1], std::make_pair(4.0f, 4.0f));  // a ring of one radius: only the circle
  EXPECT_NEAR(draw.ranges[0].second, 2 * std::numbers::pi_v<float>, 1e-5);

  calls = 0;
  found = SceneUtils::GetRandomPosition({30, 7, 3}, 2, 0);  // nowhere walkable near
  EXPECT_EQ(calls, 2 * SceneUtils::kRandomTries);
  EXPECT_EQ(found, engine::Vector3(30, 0, 3));
  SceneUtils::SetRandomRange(nullptr);
}

}  // namespace
}  // namespace game

#include "game/scene/scene_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/media/layer_mask.h"
#include "engine/nav/collider.h"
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

}  // namespace
}  // namespace game

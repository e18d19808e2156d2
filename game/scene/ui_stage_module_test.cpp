#include "game/scene/ui_stage_module.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "game/scene/testing/scene_test.h"

namespace game {
namespace {

class UIStageModuleTest : public testing::SceneTest {
 protected:
  // The row of kLayers of a layer node name on one root.
  static std::size_t Row(std::string_view node, bool is3D) {
    for (std::size_t row = 0; row < UIStageModule::kLayers.size(); ++row) {
      if (UIStageModule::kLayers[row].node == node && UIStageModule::kLayers[row].is3D == is3D) return row;
    }
    return UIStageModule::kLayers.size();
  }
  static int FreeWidgets(const engine::Transform* layer) {
    int free = 0;
    for (const engine::Transform* child : layer->children())
      free += child->gameObject()->activeSelf() ? 0 : 1;
    return free;
  }

  UIStageModule& stage = UIStageModule::Instance();
};

TEST_F(UIStageModuleTest, ThePoolsAreFilledAtLoadAndAPoolGrowsOnlyWhenEveryWidgetIsTaken) {
  engine::GameObject* canvas = engine::GameObject::Create("CanvasStage");
  canvas->AddComponent<engine::ui::Canvas>();
  stage.LoadResource();
  ASSERT_NE(stage.Stage(), nullptr);
  EXPECT_EQ(stage.Stage()->transform()->parent(), canvas->transform());
  EXPECT_EQ(stage.StageCanvas(), canvas->GetComponent<engine::ui::Canvas>());

  // 2D layers anywhere under the screen root, 3D layers only as direct children of the world root.
  engine::Transform* bars = stage.LayerTrans(Row("hpBarSelf", false));
  engine::Transform* hurt = stage.LayerTrans(Row("hurt", false));
  engine::Transform* names = stage.LayerTrans(Row("playerName", true));
  ASSERT_NE(bars, nullptr);
  ASSERT_NE(hurt, nullptr);
  ASSERT_NE(names, nullptr);
  EXPECT_EQ(stage.LayerTrans(Row("NpcInfo", true)), nullptr);
  EXPECT_EQ(FreeWidgets(bars), 1);
  EXPECT_EQ(FreeWidgets(hurt), 24);
  EXPECT_EQ(FreeWidgets(names), 10);

  engine::GameObject* first = UIStageModule::GetCacheInstance(bars);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->activeSelf());
  first->transform()->setLocalScale({3, 3, 3});
  engine::GameObject* second = UIStageModule::GetCacheInstance(bars);  // all taken: a clone of the first
  ASSERT_NE(second, first);
  EXPECT_EQ(bars->childCount(), 2);
  EXPECT_EQ(second->transform()->localScale(), engine::Vector3(1, 1, 1));
  first->SetActive(false);  // given back
  EXPECT_EQ(UIStageModule::GetCacheInstance(bars), first);
  EXPECT_EQ(bars->childCount(), 2);

  stage.ClearResource();  // the screen root's references go; the world root's stay
  EXPECT_EQ(stage.Stage(), nullptr);
  EXPECT_EQ(stage.LayerTrans(Row("hpBarSelf", false)), nullptr);
  EXPECT_EQ(stage.LayerTrans(Row("playerName", true)), names);
}

}  // namespace
}  // namespace game

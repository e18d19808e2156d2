/*
 * Runs the overlay's widget pools against a test scene: widgets are taken, given back and taken
 * again, and plates and bubbles are attached to a real entity. Each test calls LoadResource first,
 * because a layer is none until then, and tests that need the scene's own canvas create it before
 * that call. The active flag of a widget's node is what marks it taken, so the checks watch that
 * flag, the layer's child count and whether the same pointer comes back. Whatever follows an
 * entity is checked only after frames have run.
 */
#include "game/scene/ui_stage_module.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "game/scene/base_entity.h"
#include "game/scene/player_name.h"
#include "game/scene/talk_bubble.h"
#include "game/scene/testing/scene_test.h"
#include "game/ui/loaders/prefab_loader.h"

namespace game {
namespace {

// Every test works on the one module instance, so a test sets up what it needs through
// LoadResource instead of counting on a fresh module.
class UIStageModuleTest : public testing::SceneTest {
 protected:
  // The row of kLayers of a layer node name on one root.
  static std::size_t Row(std::string_view node, bool is3D) {
    for (std::size_t row = 0; row < UIStageModule::kLayers.size(); ++row) {
      // The name alone is not enough: "sceneItemName" stands in row 8 for 3D and in row 9 for 2D,
      // so the root has to match too.
      if (UIStageModule::kLayers[row].node == node && UIStageModule::kLayers[row].is3D == is3D) return row;
    }
    // No match gives 12, one past the last row. LayerTrans indexes its array with the number as it
    // comes, so pass only pairs that kLayers holds.
    return UIStageModule::kLayers.size();
  }
  // Counts the direct children whose own flag is off. activeSelf ignores the parents, so a
  // switched-off root would not make taken widgets look free.
  static int FreeWidgets(const engine::Transform* layer) {
    int free = 0;
    for (const engine::Transform* child : layer->children())
      free += child->gameObject()->activeSelf() ? 0 : 1;
    return free;
  }

  UIStageModule& stage = UIStageModule::Instance();
};

TEST_F(UIStageModuleTest, ThePoolsAreFilledAtLoadAndAPoolGrowsOnlyWhenEveryWidgetIsTaken) {
  // Made before the load, so that the module adopts this canvas instead of making its own; the
  // parent and StageCanvas checks below depend on that order.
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
  // The row is in kLayers and still has no layer here, so a valid row number does not promise a
  // node.
  EXPECT_EQ(stage.LayerTrans(Row("proceedsFurnitureInfo", true)), nullptr);
  // The free counts equal the preloaded column of the rows: 1, 24 and 10.
  EXPECT_EQ(FreeWidgets(bars), 1);
  EXPECT_EQ(FreeWidgets(hurt), 24);
  EXPECT_EQ(FreeWidgets(names), 10);

  // This layer preloads a single widget, so one take empties the pool and the next one has to
  // clone.
  engine::GameObject* first = UIStageModule::GetCacheInstance(bars);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->activeSelf());
  // The clone's source is scaled on purpose: the clone must come out at scale 1, not at the 3 its
  // source has at that moment.
  first->transform()->setLocalScale({3, 3, 3});
  engine::GameObject* second = UIStageModule::GetCacheInstance(bars);  // all taken: a clone of the first
  ASSERT_NE(second, first);
  EXPECT_EQ(bars->childCount(), 2);
  EXPECT_EQ(second->transform()->localScale(), engine::Vector3(1, 1, 1));
  first->SetActive(false);  // given back
  // The second widget is still on, so the first is the only free one; the count staying at 2 shows
  // that nothing was cloned.
  EXPECT_EQ(UIStageModule::GetCacheInstance(bars), first);
  EXPECT_EQ(bars->childCount(), 2);

  stage.ClearResource();  // the screen root's references go; the world root's stay
  EXPECT_EQ(stage.Stage(), nullptr);
  EXPECT_EQ(stage.LayerTrans(Row("hpBarSelf", false)), nullptr);
  EXPECT_EQ(stage.LayerTrans(Row("playerName", true)), names);
}

// A widget of a later subsystem, plugged in through TakeWidget and GiveBack.
class ItemPlate final : public engine::Cloneable<ItemPlate> {};

TEST_F(UIStageModuleTest, TwoItemPlatesOfOneKindTheRecordForgetsOnlyItsOwnPlate) {
  stage.LoadResource();
  engine::Transform* layer = stage.LayerTrans(UIStageModule::kHpBarSelf);  // any loaded layer serves
  ASSERT_NE(layer, nullptr);
  // Added to child 0 before any take, because that child is both the one preloaded widget and the
  // source of clones. Added later, the second take would find no ItemPlate.
  layer->GetChild(0)->gameObject()->AddComponent<ItemPlate>();
  ItemPlate* earlier = stage.TakeWidget<ItemPlate>(UIStageModule::kHpBarSelf, "SceneItem", 2);
  ItemPlate* later = stage.TakeWidget<ItemPlate>(UIStageModule::kHpBarSelf, "SceneItem", 2);
  ASSERT_NE(earlier, nullptr);
  ASSERT_NE(later, nullptr) << "the clone of the first carries the widget too";
  EXPECT_EQ(later->gameObject()->name(), "SceneItem");
  EXPECT_EQ(later->transform()->localScale(), engine::Vector3(2, 2, 2));
  stage.RecordSceneItemName(3, earlier);
  stage.RecordSceneItemName(3, later);
  EXPECT_EQ(stage.GetSceneItemName(3), later);

  // The record for type 3 holds the later plate by now, so forgetting the earlier one changes
  // nothing.
  stage.ForgetSceneItemName(3, earlier);
  UIStageModule::GiveBack(earlier);
  EXPECT_EQ(stage.GetSceneItemName(3), later) << "returning the earlier plate keeps the later one";
  EXPECT_FALSE(earlier->gameObject()->activeSelf());
  EXPECT_EQ(earlier->gameObject()->name(), "SceneItem") << "a returned widget keeps its name";
  stage.ForgetSceneItemName(3, later);
  EXPECT_EQ(stage.GetSceneItemName(3), nullptr);

  stage.RecordSceneItemName(4, later);
  stage.Reset();
  EXPECT_EQ(stage.GetSceneItemName(4), nullptr) << "relogin forgets the records";
  UIStageModule::GiveBack(nullptr);
  EXPECT_EQ(stage.TakeWidget<ItemPlate>(UIStageModule::kNpcInfo, "x"), nullptr)
      << "a layer that is not there";
}

TEST_F(UIStageModuleTest, APlayerNameFollowsTheHeadOnlyWithTheCanvasAndACamera) {
  engine::GameObject* canvas = engine::GameObject::Create("CanvasStage");
  canvas->AddComponent<engine::ui::Canvas>();
  stage.LoadResource();
  auto entity = std::make_shared<BaseEntity>();
  entity->Init();
  entity->setName("Alice");
  entity->LoadAsset("Hero", BundleType::Character, PrefabLoader::PrefabCategory::Default);
  // The bind point comes with the loaded model, so the head is looked up only after the wait,
  // which gives up after 10 frames.
  ASSERT_TRUE(FramesUntil([&] { return entity->IsAllAssetLoaded(); }, 10));
  entity->setPosition({4, 0, 1});
  engine::Transform* head = entity->GetBindPointTransform("t_head");
  // Rules out the fallback to the entity's root; otherwise the position checks below could pass
  // without a head.
  ASSERT_NE(head, entity->transform());

  PlayerName* plate = stage.AddPlayerName(entity.get());
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->gameObject()->name(), "Alice");
  ASSERT_NE(plate->txtName(), nullptr);
  EXPECT_EQ(plate->txtName()->text(), "Alice");
  EXPECT_FALSE(plate->txtName()->supportRichText()) << "a name is shown as it stands, never as markup";
  EXPECT_EQ(plate->entity(), entity.get());
  EXPECT_EQ(plate->transform()->position(), engine::Vector3(0, 0, 0)) << "no main camera yet";

  engine::GameObject* camera = engine::GameObject::Create("Camera");
  camera->setTag(engine::Camera::kMainCameraTag);
  camera->AddComponent<engine::Camera>();
  Frames(1);
  EXPECT_EQ(plate->transform()->position(), head->position());
  // Moved a second time, to tell a plate that follows from one that was placed once.
  entity->setPosition({5, 0, 1});
  Frames(1);
  EXPECT_EQ(plate->transform()->position(), head->position()) << "after every frame's updates";

  // Show switches the text's node and leaves the plate's own node on. Were the plate's node
  // switched off, the pool would count it as free and could hand it to another entity.
  plate->Show(false);
  EXPECT_TRUE(plate->gameObject()->activeSelf()) << "its pool state is its own flag";
  EXPECT_FALSE(plate->txtName()->gameObject()->activeSelf());
  UIStageModule::DestroyPlayerName(plate);
  PlayerName* again = stage.AddPlayerName(entity.get());
  // The same plate returns although the layer preloads ten, so what an earlier user left on it,
  // such as the hidden text, reaches the next one.
  EXPECT_EQ(again, plate);
  EXPECT_FALSE(again->txtName()->gameObject()->activeSelf()) << "taken again, it keeps its last Show";
}

TEST_F(UIStageModuleTest, ATalkBubbleShowsItsLineAsGivenOverTheHeadAndGoesBackToItsPool) {
  engine::GameObject::Create("CanvasStage")->AddComponent<engine::ui::Canvas>();
  stage.LoadResource();
  auto entity = std::make_shared<BaseEntity>();
  entity->Init();
  entity->LoadAsset("Hero", BundleType::Character, PrefabLoader::PrefabCategory::Default);
  ASSERT_TRUE(FramesUntil([&] { return entity->IsAllAssetLoaded(); }, 10));

  // The text looks like a key with a placeholder, so any translation or formatting on the way
  // would change it.
  TalkBubble* bubble = stage.AddTalkBubble(entity.get(), "tip_{0}");
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->transform()->parent(), stage.LayerTrans(UIStageModule::kTalkBubble));
  ASSERT_NE(bubble->txtContent(), nullptr);
  EXPECT_EQ(bubble->txtContent()->text(), "tip_{0}");  // not a text key
  EXPECT_EQ(bubble->followTrans(), entity->GetBindPointTransform("t_head"));
  UIStageModule::DestroyTalkBubble(bubble);
  EXPECT_FALSE(bubble->gameObject()->activeSelf());
  // The layer preloads one bubble; getting the same pointer shows that it was reused and not
  // cloned.
  EXPECT_EQ(stage.AddTalkBubble(entity.get(), "again"), bubble);
  EXPECT_EQ(stage.AddTalkBubble(nullptr, "none"), nullptr);
}

}  // namespace
}  // namespace game

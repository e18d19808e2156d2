/*
 * Runs display entities through the world module against small config tables and a preview widget
 * on a canvas. A test registers an entity, calls Init and lets frames pass until the load is done,
 * then looks at the model, its animator and its adornings. The second fixture keeps the same rows
 * and widget and swaps in the entity that carries weapons.
 */
#include "game/scene/ui_show_entity.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/media/layer_mask.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/config/conf_body_part.h"
#include "game/config/conf_model.h"
#include "game/config/conf_player.h"
#include "game/config/conf_weapon_base.h"
#include "game/scene/testing/scene_test.h"
#include "game/scene/ui_player_entity.h"
#include "game/ui/loaders/render_image.h"
#include "protocol/core/role_records.msg.h"

namespace game {
namespace {

using Quillon::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Pos = PlayerWeapon::PosType;

class UIShowEntityTest : public testing::SceneTest {
 protected:
  void SetUp() override {
    // Hero's second collision parameter sets the height the placement test relies on: 200 there
    // comes out as 2 units.
    Rows<ConfModel>(R"([
      {"sn": "Hero", "assetName": "Hero", "sex": 1, "collisionType": 1, "collisionParam": [50, 200]},
      {"sn": "Other", "assetName": "Crate"}, {"sn": "Face", "assetName": "Face"},
      {"sn": "Sword", "assetName": "Sword"}, {"sn": "Gloves", "assetName": "Gloves"}])");
    Rows<ConfBodyPart>(R"([{"sn": 31, "type": 3, "modelSn": "Face"}])");
    // Row 1 is the only class row, so any other playerSn stands for a missing class.
    Rows<ConfPlayer>(R"([{"sn": 1, "modelSn": "Hero", "nakedBodyParts": []}])");
    // Type 1: a sword on the palm and one on the back; its second sn another back model; type 2 apart.
    Rows<ConfWeaponBase>(R"([
      {"sn": 10, "type": 1, "model1": ["Sword;t_rpalm"], "modelInBack": ["Sword;t_back1", "Sword", "a;b;c"],
       "acAssetForShow": "Stand", "weaponACAsset1": "Fight", "showAct": "Wave"},
      {"sn": 11, "type": 1, "model1": [], "modelInBack": ["Gloves;"], "acAssetForShow": "Stand"},
      {"sn": 20, "type": 2, "model1": ["Sword;t_lpalm"], "modelInBack": [], "acAssetForShow": "Missing"}])");
    canvas = engine::ui::Canvas::Create("Canvas")->gameObject();
    engine::GameObject* holder = engine::ui::RectTransform::CreateObject("Preview", canvas);
    engine::ui::RectTransform::Of(holder)->setSizeDelta({200, 300});
    holder->AddComponent<engine::ui::RawImage>();
    preview = holder->AddComponent<RenderImage>();
  }

  static std::shared_ptr<pb::DModel> Look() {
    auto look = std::make_shared<pb::DModel>();
    // No ConfModel row has this sn, so a model that shows at all must have come from the class
    // row.
    look->setModelSn("Stranger");
    look->setHeadSn(31);
    return look;
  }

  // A template so the caller gets its own entity type back and can go on to that type's Init.
  template <class Entity>
  std::shared_ptr<Entity> Add(std::shared_ptr<Entity> entity) {
    WorldModule::Instance().AddEntity(entity);
    return entity;
  }

  engine::GameObject* canvas = nullptr;
  RenderImage* preview = nullptr;
};

TEST_F(UIShowEntityTest, ARecordShowsTheCharacterClassModelInTheWidgetOnUnscaledTime) {
  const auto look = Look();
  auto entity = Add(std::make_shared<UIShowEntity>());
  entity->Init(look, 1, preview, BundleType::Character);
  // Asked for before there is a model, so the entity has to keep the name and apply it when the
  // animator arrives.
  entity->SetAnimatorController("Stand", true);
  Frames(7);
  ASSERT_TRUE(entity->IsAllAssetLoaded());

  // The entity's own record takes the class's model; the caller's stays as it was.
  EXPECT_EQ(entity->dModel()->modelSn(), "Hero");
  EXPECT_EQ(entity->dModel()->headSn(), 31);
  EXPECT_EQ(look->modelSn(), "Stranger");

  engine::Transform* root = entity->transform();
  ASSERT_NE(root, nullptr);
  // OnLoadedAsset puts the model under the widget's node; handing it to the widget then moves it
  // below the widget's camera.
  EXPECT_EQ(root->parent(), preview->camera()->transform());
  EXPECT_EQ(preview->m_prefab.Get(), root->gameObject());
  EXPECT_NEAR(root->localPosition().y, -1, 1e-4);  // half the capsule's 2 units under the widget's centre
  EXPECT_NEAR(root->localEulerAngles().y, 180, 1e-3);
  EXPECT_EQ(root->gameObject()->layer(), engine::LayerMask::NameToLayer("UIPrefab"));
  EXPECT_EQ(entity->animator()->updateMode, engine::AnimatorUpdateMode::UnscaledTime);
  EXPECT_EQ(entity->animator()->runtimeAnimatorController()->name(), "male_Stand");
  // The face comes from headSn 31 in the record, through the body part row with that sn.
  EXPECT_NE(root->Find("face"), nullptr);

  // Any angle other than 180 will do, as a drag might leave it.
  root->setLocalEulerAngles({0, 30, 0});
  entity->ResetRotation();
  EXPECT_NEAR(root->localEulerAngles().y, 180, 1e-3);

  // Gone, it gives the model's own controller back before the model returns to its pool.
  const engine::Animator* animator = entity->animator();
  // The animator pointer can still be read after this, because the model goes back to its pool and
  // is not destroyed.
  WorldModule::Instance().RemoveEntityImmediate(entity.get());
  EXPECT_EQ(entity->gameObject(), nullptr);
  EXPECT_EQ(animator->runtimeAnimatorController()->name(), "Template");
}

TEST_F(UIShowEntityTest, WithoutTheCharacterClassRowNothingIsShownAndTheRowIsNamed) {
  auto entity = Add(std::make_shared<UIShowEntity>());
  entity->Init(Look(), 7, preview, BundleType::Character);
  Frames(7);
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "Player表格找不到SN:7"));
  EXPECT_EQ(entity->gameObject(), nullptr);
  EXPECT_EQ(entity->dModel(), nullptr);
  // Emptied so the next check sees only what the second Init logs.
  m_log.Clear();

  // Without a record nothing is asked for at all; by model sn the model comes undressed.
  entity->Init(std::shared_ptr<const pb::DModel>(), 7, preview, BundleType::Character);
  EXPECT_TRUE(m_log.Messages(LogLevel::Error).empty());
  auto crate = Add(std::make_shared<UIShowEntity>());
  crate->Init(std::string("Other"), preview, BundleType::Character);
  Frames(7);
  EXPECT_EQ(preview->m_prefab.Get(), crate->gameObject());
}

class UIPlayerEntityTest : public UIShowEntityTest {
 protected:
  // Returns before the model is in; the caller runs the frames, which lets a test act during the
  // load.
  std::shared_ptr<UIPlayerEntity> Player(std::vector<std::int32_t> weapons) {
    auto entity = Add(std::make_shared<UIPlayerEntity>());
    entity->Init(Look(), 1, preview, std::move(weapons));
    return entity;
  }
  // Turns nodes into short names: an inactive "Sword(Clone)" becomes "Sword hidden". A name
  // without "(Clone)" is kept whole, since find then returns npos and substr takes everything. The
  // node's own active flag is read, not that of its parents.
  static std::vector<std::string> Names(const std::vector<engine::GameObject*>& nodes) {
    std::vector<std::string> names;
    for (const engine::GameObject* node : nodes)
      names.push_back(node->name().substr(0, node->name().find("(Clone)")) +
                      (node->activeSelf() ? "" : " hidden"));
    return names;
  }
};

TEST_F(UIPlayerEntityTest, WeaponsHangByTypeTheirBackModelsShownUntilTheHandTakesThem) {
  auto entity = Player({10, 20});
  Frames(7);
  ASSERT_TRUE(entity->IsAllAssetLoaded());
  PlayerWeapon* sword = entity->Weapon(1);
  PlayerWeapon* dagger = entity->Weapon(2);
  ASSERT_NE(sword, nullptr);
  ASSERT_NE(dagger, nullptr);
  // "Sword" alone and "a;b;c" are not two parts: skipped.
  EXPECT_THAT(Names(sword->Models(Pos::Hand)), ElementsAre("Sword hidden"));
  EXPECT_THAT(Names(sword->Models(Pos::Back)), ElementsAre("Sword"));
  // Row 10 gives one sword for the hand and one for the back, and row 20 one more for the other
  // hand.
  EXPECT_EQ(entity->SkinMgr().Adornings().size(), 3u);
  const int uiLayer = engine::LayerMask::NameToLayer("UIPrefab");
  EXPECT_EQ(sword->Models(Pos::Back)[0]->layer(), uiLayer);
  // The last of the list is current; its show controller did not load, so the animator keeps the first's.
  EXPECT_EQ(entity->currWeapon()->sn(), 20);
  EXPECT_EQ(dagger->AnimCtrl(), nullptr);
  EXPECT_EQ(entity->animator()->runtimeAnimatorController()->name(), "male_Stand");

  entity->SwitchWeaponToHand(true);  // the current weapon only
  EXPECT_THAT(Names(dagger->Models(Pos::Hand)), ElementsAre("Sword"));
  EXPECT_THAT(Names(sword->Models(Pos::Hand)), ElementsAre("Sword hidden"));

  // A second sn of type 1 replaces the first's models in the same weapon; "Gloves;" hangs on the root.
  entity->ChangeWeapon(11);
  // The same PlayerWeapon object as before, so the pointer taken above is still good.
  EXPECT_EQ(entity->Weapon(1), sword);
  EXPECT_THAT(Names(sword->Models(Pos::Hand)), IsEmpty());
  EXPECT_THAT(Names(sword->Models(Pos::Back)), ElementsAre("Gloves"));
  // Row 10's two swords are gone; the gloves and the sword of type 2 remain.
  EXPECT_EQ(entity->SkinMgr().Adornings().size(), 2u);

  // An unknown sn hangs nothing and leaves no current weapon: hand switches do nothing.
  entity->ChangeWeapon(99);
  EXPECT_EQ(entity->currWeapon(), nullptr);
  entity->SwitchWeaponToHand(true);
  // A switch that reached the type 1 weapon would have hidden the gloves, as they are a back
  // model.
  EXPECT_THAT(Names(sword->Models(Pos::Back)), ElementsAre("Gloves"));

  WorldModule::Instance().RemoveEntityImmediate(entity.get());
  // Removing the entity unloads its model, which takes the weapons out of the map and their nodes
  // off the skin manager.
  EXPECT_EQ(entity->Weapon(1), nullptr);
  EXPECT_THAT(entity->SkinMgr().Adornings(), IsEmpty());
}

TEST_F(UIPlayerEntityTest, AChangeBeforeTheModelIsInDoesNothing) {
  // The list is empty, so a weapon found later can only come from ChangeWeapon.
  auto entity = Player({});
  entity->ChangeWeapon(10);
  EXPECT_EQ(entity->currWeapon(), nullptr);
  Frames(7);
  // The early change was dropped and is not made up for once the model arrives.
  EXPECT_EQ(entity->Weapon(1), nullptr);
  entity->ChangeWeapon(10);
  ASSERT_NE(entity->Weapon(1), nullptr);
  // Row 10 names "Fight" as well; a weapon on a display entity takes the show controller.
  EXPECT_EQ(entity->animator()->runtimeAnimatorController()->name(), "male_Stand");
}

}  // namespace
}  // namespace game

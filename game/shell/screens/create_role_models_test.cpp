// Role creation's two models on the sample content's scene "Createrole": staged before the screen shows,
// dressed as the player chooses, turned to by the camera, and gone when the screen hides.
#include "game/shell/screens/create_role_models.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/media/renderer.h"
#include "engine/transform.h"
#include "game/config/config_factory.h"
#include "game/scene/drag_rotate.h"
#include "game/scene/scene_module.h"
#include "game/scene/show_entity.h"
#include "game/scene/world_module.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/screens/create_role_info.h"
#include "game/shell/screens/create_role_panel.h"
#include "game/shell/screens/testing/screens_test.h"
#include "game/ui/loaders/prefab_loader.h"
#include "game/ui/loaders/ui_asset_kinds.h"

namespace game {
namespace {

// Runs the real panel, scene and world modules on the frame loop. The loop updates the scene and
// the world each frame, so a test has to run frames before it can see loaded parts or queued
// removals.
class CreateRoleModelsTest : public testing::ScreensTest {
 protected:
  CreateRoleModelsTest() {
    RegisterUiAssetKinds();
    PrefabLoader::Init();
    // The screen asks for its scene through these services; here they lead to the real
    // SceneModule, so CreateRoleInfo and the camera are found as in play.
    Services().loadScene = [](const std::string& name) { return SceneModule::Instance().LoadScene(name); };
    Services().showScene = [](const std::string& name, bool visible) {
      SceneModule::Instance().ShowScene(name, visible);
    };
    loop.AddFrameService([] {
      SceneModule::Instance().Update();
      WorldModule::Instance().Update();
    });
    ConfigFactory::Load();  // the sample content's tables and catalogue
    UsePlatform(2);
  }
  // The order matters: the panels go first, two frames let what they queued on closing take
  // effect, and only then are the world, the scenes and the prefabs emptied.
  ~CreateRoleModelsTest() override {
    Manager().Clear(true, false);
    Frames(2, 0);
    WorldModule::Instance().Reset();
    SceneModule::Instance().ClearAllScene();
    PrefabLoader::ClearAll();
  }

  CreateRolePanel* View() const { return Shown<CreateRolePanel>(); }
  CreateRoleCtrl* Ctrl() const { return static_cast<CreateRoleCtrl*>(View()->ctrl()); }
  ShowEntity* Model(bool isMale) const { return Ctrl()->models().entity(isMale); }
  // The material names of a model's part.
  static std::vector<std::string> Materials(ShowEntity* model, EntitySkinType type) {
    std::vector<std::string> names;
    EntitySkin* skin = model ? model->SkinMgr().GetSkin(type) : nullptr;
    // A part that is absent gives no names instead of failing, so a missing model shows up as an
    // unequal list.
    for (engine::GameObject* node : skin ? skin->GameObjects() : std::vector<engine::GameObject*>{})
      if (auto* mesh = node->GetComponent<engine::SkinnedMeshRenderer>())
        names.push_back(mesh->sharedMaterial()->name());
    return names;
  }
  void OpenScreen() {
    Open("CreateRolePanel", retGetAccount{});
    ASSERT_TRUE(PumpUntil([&] { return Opened("CreateRolePanel"); })) << m_log.Text();
    // Set once the panel is open, so a look drawn before that came from the controller's own
    // picker. The tests therefore choose rows by number before they compare materials.
    Ctrl()->setPickIndex([](std::size_t) { return 0; });
  }
};

TEST_F(CreateRoleModelsTest, BothModelsStandDressedAtTheirPlacesBeforeTheScreenShows) {
  OpenScreen();
  CreateRoleInfo* places = Ctrl()->models().info();
  ASSERT_NE(places, nullptr);
  ASSERT_NE(Model(true), nullptr);
  ASSERT_NE(Model(false), nullptr);
  Frames(3, 0);  // the parts of the look drawn at showing
  EXPECT_TRUE(Model(true)->IsAllAssetLoaded());
  EXPECT_TRUE(Model(false)->IsAllAssetLoaded());
  EXPECT_EQ(Model(true)->transform()->parent(), places->maleTrans);
  EXPECT_EQ(Model(false)->transform()->parent(), places->femaleTrans);
  // Exactly two: one per sex, and nothing left over from the staging.
  EXPECT_EQ(WorldModule::Instance().EntityList().size(), 2u);
  // Each with the screen's controller in its sex's variant.
  for (bool isMale : {true, false}) {
    SCOPED_TRACE(isMale);
    ASSERT_NE(Model(isMale)->animator(), nullptr);
    ASSERT_NE(Model(isMale)->animator()->runtimeAnimatorController(), nullptr);
    EXPECT_EQ(Model(isMale)->animator()->runtimeAnimatorController()->name(),
              isMale ? "male_CreateRole" : "female_CreateRole");
  }
  // The screen starts male, so the drag and the light belong to the male model.
  EXPECT_EQ(View()->m_dragRotate->model, Model(true)->transform());
  EXPECT_TRUE(places->m_maleLightGo->activeSelf());
  EXPECT_FALSE(places->m_femaleLightGo->activeSelf());

  // One hair item, two bodies: each wears its own variant.
  const auto shortHair = ConfCreatePlayerAppearance::Get(5);
  // The same row goes to both sexes; ChangeClothing looks up the sub-record for each, so one item
  // ends as hair_short on the male and hair_long on the female.
  Ctrl()->ChangeClothing(shortHair, true);
  Ctrl()->ChangeClothing(shortHair, false);
  Frames(3, 0);
  EXPECT_EQ(Materials(Model(true), EntitySkinType::Hair), (std::vector<std::string>{"hair_short"}));
  EXPECT_EQ(Materials(Model(false), EntitySkinType::Hair), (std::vector<std::string>{"hair_long"}));
  Ctrl()->ChangeClothing(ConfCreatePlayerAppearance::Get(6), true);
  Frames(3, 0);
  // A single name shows that the new hair took the place of the old one and was not added to it.
  EXPECT_EQ(Materials(Model(true), EntitySkinType::Hair), (std::vector<std::string>{"hair_long"}));

  // The cap toggle shows and hides the cap on both.
  Ctrl()->ChangeClothing(ConfCreatePlayerAppearance::Get(7), true);
  Ctrl()->ChangeClothing(ConfCreatePlayerAppearance::Get(7), false);
  Frames(3, 0);
  // Switching the toggle raises its event, which reaches both models through OnShowCapChange.
  View()->m_showCapTgl->setIsOn(false);
  for (bool isMale : {true, false}) {
    SCOPED_TRACE(isMale);
    // The cap is still worn, only not visible: hiding does not remove the part.
    ASSERT_NE(Model(isMale)->SkinMgr().GetSkin(EntitySkinType::Cap), nullptr);
    EXPECT_FALSE(Model(isMale)->SkinMgr().GetSkin(EntitySkinType::Cap)->Visible());
  }
}

TEST_F(CreateRoleModelsTest, TheCameraTurnsToTheChosenSexWhileTheScreenWaits) {
  OpenScreen();
  engine::Transform* camera = Ctrl()->models().CameraTransform();
  ASSERT_NE(camera, nullptr);
  // Goes through the toggle as a player would, so OnSexChanged and the camera turn are tested
  // together.
  View()->tglWoman->setIsOn(true);
  EXPECT_FALSE(View()->VisibleReal());  // hidden while the camera turns
  // Forty steps of 0.02 make 0.8, which has to cover kTurnSeconds for the turn to finish and the
  // panel to come back.
  Frames(40, 0.02);
  EXPECT_NEAR(camera->localEulerAngles().y, CreateRoleCtrl::kFemaleCameraY, 0.01);
  EXPECT_TRUE(View()->VisibleReal());
  EXPECT_EQ(View()->m_dragRotate->model, Model(false)->transform());
  // The lights and the drag follow the sex along with the camera.
  EXPECT_TRUE(Ctrl()->models().info()->m_femaleLightGo->activeSelf());
  EXPECT_FALSE(Ctrl()->models().info()->m_maleLightGo->activeSelf());

  // Hiding the screen takes both models out of the world.
  Manager().Close(PanelRegistry::Of<CreateRolePanel>(), false);
  // The models leave the world through a queue, so the list is empty only after frames have run.
  Frames(2, 0);
  EXPECT_TRUE(WorldModule::Instance().EntityList().empty());
}

}  // namespace
}  // namespace game

/*
 * Drives the scene module through loading, showing, unloading and clearing a small stage scene,
 * and checks the camera, post-processing and tint code around it. Several tests bring the scene in
 * with the fixture's LoadScene and then read its components back through the module; the first one
 * starts the module's routine itself, to see the states before completion. Scenes are requested by
 * name here, so no map entry and no map cache takes part.
 */
#include "game/scene/scene_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/media/camera.h"
#include "engine/media/layer_mask.h"
#include "engine/media/render.h"
#include "engine/world.h"
#include "framework/assets/asset_cache.h"
#include "game/scene/game_camera.h"
#include "game/scene/global_color_mgr.h"
#include "game/scene/outdoor_config.h"
#include "game/scene/scene_hooks.h"
#include "game/scene/scene_info.h"
#include "game/scene/testing/scene_test.h"
#include "game/shell/outside/game_setting_manager.h"

namespace game {
namespace {

class SceneModuleTest : public testing::SceneTest {
 protected:
  SceneModule& scenes = SceneModule::Instance();
};

TEST_F(SceneModuleTest, AScreenSceneIsKnownFromItsRequestFoundOnceLoadedAndThenHiddenUntilShown) {
  engine::RoutineScheduler& routines = *engine::RoutineScheduler::Current();
  // Started by hand to keep the handle: until frames pass, the request is on record but its
  // SceneInfo is not. That is why the name is already known while the component and root lookups
  // still give null.
  const engine::RoutineHandle load = routines.Start(nullptr, scenes.LoadScene("Stage"));
  EXPECT_TRUE(scenes.IsSceneLoaded("Stage"));
  EXPECT_EQ(scenes.GetSceneComponent<OutdoorConfig>("Stage"), nullptr);  // still loading
  EXPECT_EQ(scenes.GetSceneRoot("Stage"), nullptr);
  Frames(5);
  ASSERT_FALSE(routines.IsRunning(load));

  // Both references of the component are followed to their objects by name, which shows that they
  // point into the loaded scene.
  auto* places = scenes.GetSceneComponent<OutdoorConfig>("Stage");
  ASSERT_NE(places, nullptr);
  ASSERT_NE(places->m_leftHouseTrans, nullptr);
  EXPECT_EQ(places->m_leftHouseTrans->gameObject()->name(), "House");
  ASSERT_NE(places->m_playerPos, nullptr);
  EXPECT_EQ(places->m_playerPos->gameObject()->name(), "Spot");
  engine::GameObject* root = scenes.GetSceneRoot("Stage");
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(root->activeSelf());  // hidden at completion: its screen shows it

  engine::World& world = engine::World::Require();
  scenes.ShowScene("Stage", true);
  EXPECT_TRUE(root->activeSelf());
  // Showing does more than activate the root: the scene also becomes the engine's active one,
  // which ClearAllScene later has to undo.
  EXPECT_EQ(world.activeScene(), world.GetSceneByName("Stage"));

  // The camera found in it no longer draws the two layers a stage camera leaves out.
  auto* camera = scenes.GetSceneComponent<GameCamera>("Stage");
  ASSERT_NE(camera, nullptr);
  const int mask = camera->GetComponent<engine::Camera>()->cullingMask();
  EXPECT_EQ(mask & engine::LayerMask::GetMask({"UI"}), 0);
  EXPECT_EQ(mask & engine::LayerMask::GetMask({"NotRenderGround"}), 0);
  // The Player layer must still be drawn; an emptied mask would pass the two checks above as well.
  EXPECT_NE(mask & engine::LayerMask::GetMask({"Player"}), 0);
  EXPECT_THAT(scenes.GetSceneComponents<OutdoorConfig>("Stage"), ::testing::ElementsAre(places));

  // A second request completes at once and loads nothing again.
  EXPECT_FALSE(routines.IsRunning(routines.Start(nullptr, scenes.LoadScene("Stage"))));
  // An empty name and one never requested both end in a null result, so a caller may ask without
  // checking first.
  for (const std::string& name : {std::string(), std::string("Elsewhere")}) {
    EXPECT_EQ(scenes.GetSceneComponent<OutdoorConfig>(name), nullptr) << name;
    EXPECT_EQ(scenes.GetSceneRoot(name), nullptr) << name;
  }
}

TEST_F(SceneModuleTest, TheOverlayCameraIsMadeOnceUnderTheSceneCameraAndAimedAtIt) {
  std::vector<std::pair<engine::GameObject*, engine::Camera*>> matched;
  SceneHooks::Get().battle.addMatchCameraParam = [&](engine::GameObject& overlay, engine::Camera& target) {
    matched.emplace_back(&overlay, &target);
  };
  LoadScene("Stage");
  // A record made directly over the loaded scene gives the test access to the overlay step, since
  // the module does not hand out its own.
  const auto info = SceneInfo::CreateScene("Stage");
  ASSERT_NE(info, nullptr);
  auto* view = info->Camera()->GetComponent<engine::Camera>();
  // Set before the overlay is made, with values that can be recognised afterwards: the field of
  // view of 40 is taken over, and the depth of 3 becomes 3 + 1 = 4, so the overlay draws after the
  // scene camera.
  view->setDepth(3);
  view->setFieldOfView(40);
  info->Create3DUICamera();
  info->Create3DUICamera();  // already there: nothing more

  engine::Transform* overlay = view->transform()->Find("UICamera3D");
  ASSERT_NE(overlay, nullptr);
  int made = 0;
  // Counts by name among the direct children, because Find would return one match even if the
  // second call had added another.
  for (engine::Transform* child : view->transform()->children())
    made += child->gameObject()->name() == "UICamera3D";
  EXPECT_EQ(made, 1);
  EXPECT_EQ(overlay->localPosition(), engine::Vector3(0, 0, 0));
  auto* overlayView = overlay->gameObject()->GetComponent<engine::Camera>();
  ASSERT_NE(overlayView, nullptr);
  // Clearing just the depth keeps the picture of the scene camera, and the UI3D layer is drawn
  // over it.
  EXPECT_EQ(overlayView->clearFlags(), engine::CameraClearFlags::Depth);
  EXPECT_EQ(overlayView->cullingMask(), engine::LayerMask::GetMask({"UI3D"}));
  EXPECT_EQ(overlayView->depth(), 4);
  EXPECT_EQ(overlayView->fieldOfView(), 40);  // the scene camera's settings
  // The battle's hook ran once for two calls, so the second one returned without matching the
  // cameras again.
  ASSERT_EQ(matched.size(), 1u);
  EXPECT_EQ(matched[0].first, overlay->gameObject());
  EXPECT_EQ(matched[0].second, view);
}

TEST_F(SceneModuleTest, UnloadingAndClearingForgetTheScenesAndALaterRequestLoadsThemAgain) {
  LoadScene("Stage");
  engine::World& world = engine::World::Require();
  scenes.UnloadScene("Stage");
  EXPECT_FALSE(scenes.IsSceneLoaded("Stage"));
  EXPECT_EQ(world.GetSceneByName("Stage"), nullptr);
  // The cached level is looked up by bundle and asset name; it has to go along with the engine
  // scene and the module's record.
  EXPECT_FALSE(Quillon::AssetCache::HasItem("scenes.bundle", "Stage"));
  scenes.UnloadScene("Stage");  // nothing left to do

  LoadScene("Stage");
  ASSERT_NE(scenes.GetSceneComponent<OutdoorConfig>("Stage"), nullptr);
  // Shown first so that Stage is the active scene when everything is cleared; the check for the
  // root scene below would otherwise prove little.
  scenes.ShowScene("Stage", true);
  scenes.ClearAllScene();
  EXPECT_FALSE(scenes.IsSceneLoaded("Stage"));
  EXPECT_EQ(world.GetSceneByName("Stage"), nullptr);
  EXPECT_EQ(world.activeScene()->name(), SceneModule::kRootSceneName);
  // Loading again after the clear shows that no stale entry is left to make the request complete
  // without a scene.
  LoadScene("Stage");
  EXPECT_NE(scenes.GetSceneComponent<OutdoorConfig>("Stage"), nullptr);
}

TEST_F(SceneModuleTest, PostProcessingStartsAsThePlayerSetItAndFollowsTheSwitch) {
  // Set before the load, because the layer's starting state comes from the player's setting.
  GameSettingManager::Instance().SetPostProcessing(true);
  LoadScene("Stage");
  auto* camera = scenes.GetSceneComponent<GameCamera>("Stage");
  ASSERT_NE(camera, nullptr);
  auto* layer = camera->GetComponent<engine::PostProcessLayer>();
  auto* view = camera->GetComponent<engine::Camera>();
  EXPECT_TRUE(layer->enabled());
  // Given a mode other than None by hand, so that the None read after switching off must come from
  // the switch.
  view->setDepthTextureMode(engine::DepthTextureMode::Depth);
  scenes.EnablePostProcessing(false);
  EXPECT_FALSE(layer->enabled());
  EXPECT_EQ(view->depthTextureMode(), engine::DepthTextureMode::None);
  scenes.EnablePostProcessing(true);
  EXPECT_TRUE(layer->enabled());
}

TEST_F(SceneModuleTest, TheStageCameraGoesBackToItsTemplateValues) {
  LoadScene("Stage");
  auto* camera = scenes.GetSceneComponent<GameCamera>("Stage");
  ASSERT_NE(camera, nullptr);
  // Each value is moved away from the one expected below, flags included, so a field that the
  // revert left out would fail its check. The expected numbers are those of the stage camera in
  // the fixture's scene.
  camera->distance = 40;
  camera->pitchAngle = 60;
  camera->yawAngle = -10;
  camera->targetOffset = {5, 5, 5};
  camera->isSmooth = true;
  camera->m_isRearView = true;
  camera->m_allowSwipe = false;
  camera->RevertOriginValues();
  EXPECT_EQ(camera->distance, 12);
  EXPECT_EQ(camera->pitchAngle, 20);
  EXPECT_EQ(camera->yawAngle, 90);
  EXPECT_EQ(camera->targetOffset, engine::Vector3(0, 1, 0));
  EXPECT_FALSE(camera->isSmooth);
  EXPECT_FALSE(camera->m_isRearView);
  EXPECT_TRUE(camera->m_allowSwipe);
}

TEST_F(SceneModuleTest, TheGlobalTintRevertsToWhite) {
  GlobalColorMgr::SetColor({0.2f, 0.3f, 0.4f, 1});
  EXPECT_EQ(engine::Shader::GetGlobalColor(GlobalColorMgr::kGlobalColor).g, 0.3f);
  GlobalColorMgr::RevertColor();
  const engine::Color white = engine::Shader::GetGlobalColor(GlobalColorMgr::kGlobalColor);
  // White has all four channels at 1, alpha included, hence the sum of 4.
  EXPECT_EQ(white.r + white.g + white.b + white.a, 4);
}

}  // namespace
}  // namespace game

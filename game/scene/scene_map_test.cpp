// The scene module's map switch, stepped by frame on the scene fixture.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/media/camera.h"
#include "engine/media/light.h"
#include "engine/world.h"
#include "game/config/conf_map.h"
#include "game/scene/camera_target_entity.h"
#include "game/scene/game_camera.h"
#include "game/scene/scene_hooks.h"
#include "game/scene/scene_module.h"
#include "game/scene/shadow_setting.h"
#include "game/scene/testing/scene_test.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/core/shell_seams.h"

namespace game {
namespace {

using ::testing::ElementsAre;

// Drives the map switch frame by frame and checks what it loads, shows, opens and unloads. The
// fixture fills six map rows and sets outward hooks to lambdas that append to calls, loading and
// panels, so that calls gives one order for steps from different sources. Tests start a switch,
// step frames until it settles, then compare those lists and the module's own lookups. Fight maps
// also wait on battlePosArrived, which a test has to set before such a map can finish.
class SceneMapTest : public testing::SceneTest {
 protected:
  // Each row's type picks the entry steps and its asset names the scene. Rows 3 and 4 share type
  // 10, a fight type, so both take the battle entry; row 6 has the town's type but a scene that
  // fails to load.
  SceneMapTest() {
    Rows<ConfMap>(R"([
      {"sn": 1, "type": 4, "asset": "Town"},
      {"sn": 2, "type": 3, "asset": "Home"},
      {"sn": 3, "type": 10, "asset": "Fight"},
      {"sn": 4, "type": 10, "asset": "Place"},
      {"sn": 5, "type": 1, "asset": "Stage"},
      {"sn": 6, "type": 4, "asset": "Nowhere"}])");
    scenes.Init();
    ShellSeams::Get().sceneLoading.show = [this](bool visible, float ceiling) {
      loading.emplace_back(visible, ceiling);
      // Three characters of the fixed-point text tell the ceilings apart: 0.3 gives "0.300000" and
      // is logged as "show 0.3", 1 as "show 1.0".
      calls.push_back(visible ? "show " + std::to_string(ceiling).substr(0, 3) : "hide");
    };
    m_hideHeard =
        Messenger::AddListener(GameEvent::Scene_WillHideLoading,
                               MessengerCallback<>::Bind(this, [this] { calls.push_back("event"); }));
    SceneHooks& hooks = SceneHooks::Get();
    hooks.battle.stop = [this] { calls.push_back("battle stop"); };
    hooks.battle.forceStopDeploy = [this] { calls.push_back("deploy stop"); };
    hooks.battle.createCameraTargetEntity = [this] { calls.push_back("camera target"); };
    hooks.battle.start = [this] { calls.push_back("battle start"); };
    hooks.battle.hasRecvBattlePos = [this] { return battlePosArrived; };
    hooks.openPanel = [this](std::string_view name) { panels.emplace_back(name); };
    hooks.enterScene[MapType::Town] = [this] { return Enter("town"); };
    hooks.enterScene[MapType::Home] = [this] { return Enter("home"); };
  }

  // An entry routine that takes a frame.
  engine::Routine Enter(std::string name) {
    // The name is a by-value parameter, so the coroutine keeps its own copy; a reference to the
    // caller's temporary would be dead after the wait.
    calls.push_back("enter " + name);
    co_await engine::NextFrame();
    calls.push_back("entered " + name);
  }

  // Steps frames until the map routine ends (at most 30).
  void Settle() {
    // The cap makes a switch that never ends fail the assertion below instead of hanging the test.
    for (int frame = 0; frame < 30 && scenes.IsLoadingMap(); ++frame) Frames(1);
    ASSERT_FALSE(scenes.IsLoadingMap());
  }
  void Enter(int mapSn, CacheMapType kind) {
    scenes.LoadScene(mapSn, kind, false);
    Settle();
  }
  // False for a scene without a root too, so a true result proves that the scene is loaded and
  // switched off.
  bool Hidden(const std::string& scene) {
    engine::GameObject* root = scenes.GetSceneRoot(scene);
    return root && !root->activeSelf();
  }

  SceneModule& scenes = SceneModule::Instance();
  std::vector<std::pair<bool, float>> loading;
  std::vector<std::string> calls;
  std::vector<std::string> panels;
  bool battlePosArrived = false;

 private:
  // Declared last and therefore destroyed first, before the calls list that its listener appends
  // to.
  engine::ScopedConnection m_hideHeard;
};

// The list covers the whole switch: leaving comes first with the deploy stop, then the ceilings
// frame the town's entry, and the event precedes the hide. No battle stop appears, since there was
// no map to leave.
TEST_F(SceneMapTest, AMapLoadsUnderRisingCeilingsIsEnteredByItsTypesRoutineAndHidesTheLoadingScreenLast) {
  scenes.LoadScene(1, CacheMapType::Other, false);
  EXPECT_EQ(scenes.CfgMap()->sn(), 1);
  Settle();
  EXPECT_THAT(calls, ElementsAre("deploy stop", "show 0.3", "show 0.9", "enter town", "entered town",
                                 "show 1.0", "event", "hide"));
  EXPECT_EQ(scenes.MainSceneName(), "Town");
  ASSERT_NE(scenes.GetSceneRoot("Town"), nullptr);
  EXPECT_TRUE(scenes.GetSceneRoot("Town")->activeSelf());
  EXPECT_EQ(engine::World::Require().activeScene()->name(), "Town");
  // The map's standard screens are asked for.
  EXPECT_THAT(panels, ElementsAre("MainUIPanel", "RightFunPanel", "ChatPanel"));
  // Its paths by type and by id.
  ScenePath* walk = scenes.GetScenePath(ScenePathType::Town);
  ASSERT_NE(walk, nullptr);
  EXPECT_EQ(scenes.GetScenePath(7), walk);
  EXPECT_EQ(walk->waypointCount(), 3);
  EXPECT_EQ(walk->GetServerPointIdx(1), 2);
  EXPECT_EQ(scenes.GetScenePath(ScenePathType::Challenge), nullptr);
  EXPECT_TRUE(scenes.IsSceneLoaded(1));
  EXPECT_FALSE(scenes.IsSceneLoaded(99));  // no row
}

// The first routine is stopped while the town is still loading, so it never gets to its entry or
// its hide; the one hide comes from the second switch.
TEST_F(SceneMapTest, ANewSwitchDuringALoadRestartsTheRoutineAndTheLoadingScreenStaysUp) {
  scenes.LoadScene(1, CacheMapType::Other, false);
  Frames(1);
  scenes.LoadScene(2, CacheMapType::HomeOutdoor, false);
  Settle();
  const auto hides = std::count(calls.begin(), calls.end(), "hide");
  EXPECT_EQ(hides, 1);
  EXPECT_EQ(calls.back(), "hide");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "entered home"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "enter town"), 0);
  EXPECT_EQ(scenes.MainSceneName(), "Home");
  // The restarted routine starts again from the first ceiling.
  EXPECT_THAT(loading, ::testing::Contains(std::make_pair(true, 0.3f)).Times(2));
}

// Both scenes are requested directly, without a map switch. UpdateSceneInfos makes at most one
// record per call, so two scenes that are ready together still turn up in different frames.
TEST_F(SceneMapTest, AtMostOneRequestedSceneCompletesAFrame) {
  engine::RoutineScheduler& routines = *engine::RoutineScheduler::Current();
  routines.Start(nullptr, scenes.LoadScene("Town"));
  routines.Start(nullptr, scenes.LoadScene("Home"));
  int completedBefore = 0;
  for (int frame = 0; frame < 10; ++frame) {
    Frames(1);
    const int completed = (scenes.GetSceneRoot("Town") ? 1 : 0) + (scenes.GetSceneRoot("Home") ? 1 : 0);
    EXPECT_LE(completed - completedBefore, 1) << "frame " << frame;
    completedBefore = completed;
  }
  // Shows that both did arrive, since the bound above would also hold if nothing ever loaded.
  EXPECT_EQ(completedBefore, 2);
}

TEST_F(SceneMapTest, TheTrimKeepsTheCurrentMapAndOneMapOfEachKeptKindAndUnloadsTheRest) {
  // The same home map twice: listed twice; the trim stops at the current map.
  Enter(2, CacheMapType::HomeOutdoor);
  Enter(2, CacheMapType::HomeOutdoor);
  // Two names exceed the limit of one, but the oldest is the current map, so the trim stops
  // without removing either.
  EXPECT_THAT(scenes.CacheMaps(CacheMapType::HomeOutdoor), ElementsAre("Home", "Home"));
  // Leaving for the town: the older entry goes, the scene stays loaded (listed once) and hidden.
  Enter(1, CacheMapType::Other);
  // With the town current, one Home is taken off the front; the scene is not unloaded because the
  // second Home still lists it.
  EXPECT_THAT(scenes.CacheMaps(CacheMapType::HomeOutdoor), ElementsAre("Home"));
  EXPECT_TRUE(scenes.IsSceneLoaded("Home"));
  EXPECT_TRUE(Hidden("Home"));

  battlePosArrived = true;  // the place map is a fight map
  // A kept main place stays loaded while an Other map is current; the Other map before it goes once it is
  // no longer current.
  Enter(4, CacheMapType::MainPlace);
  // Place is current now, so the town, listed under a kind that keeps nothing, is dropped and
  // unloaded.
  EXPECT_FALSE(scenes.IsSceneLoaded("Town"));
  EXPECT_TRUE(scenes.CacheMaps(CacheMapType::Other).empty());
  Enter(5, CacheMapType::Other);
  EXPECT_TRUE(scenes.IsSceneLoaded("Place"));
  EXPECT_TRUE(Hidden("Place"));
  EXPECT_THAT(scenes.CacheMaps(CacheMapType::Other), ElementsAre("Stage"));
  Enter(1, CacheMapType::Other);
  EXPECT_FALSE(scenes.IsSceneLoaded("Stage"));
  EXPECT_EQ(engine::World::Require().GetSceneByName("Stage"), nullptr);
  EXPECT_TRUE(scenes.IsSceneLoaded("Place"));
  EXPECT_TRUE(scenes.IsSceneLoaded("Home"));

  // Relogin forgets every scene and list; the next switch loads the map from its bundle again.
  scenes.ClearAllScene();
  EXPECT_FALSE(scenes.IsSceneLoaded("Town"));
  EXPECT_TRUE(scenes.CacheMaps(CacheMapType::HomeOutdoor).empty());
  Enter(1, CacheMapType::Other);
  EXPECT_NE(scenes.GetSceneRoot("Town"), nullptr);
}

// The battle stop depends on the map being left, not on the one being entered: town to fight logs
// none, fight to town logs one.
TEST_F(SceneMapTest, LeavingAFightMapStopsTheBattleAndLeavingAnotherDoesNot) {
  Enter(1, CacheMapType::Other);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "battle stop"), 0);
  // The visit to the town has already filled both lists; they are emptied so that the exact
  // comparisons below see the fight alone.
  panels.clear();
  calls.clear();
  scenes.LoadScene(3, CacheMapType::MainChallenge, false);
  for (int frame = 0; frame < 10; ++frame) Frames(1);
  // The fight waits for the server's battle positions.
  EXPECT_TRUE(scenes.IsLoadingMap());
  EXPECT_THAT(calls, ElementsAre("deploy stop", "show 0.3", "show 0.9", "camera target", "battle start"));
  battlePosArrived = true;
  Settle();
  EXPECT_NE(scenes.GetScenePath(ScenePathType::Challenge), nullptr);
  EXPECT_THAT(panels, ElementsAre("MainUIPanel", "RightFunPanel", "ChatPanel"));  // a place stage
  calls.clear();
  Enter(1, CacheMapType::Other);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "battle stop"), 1);
  EXPECT_EQ(calls[0], "deploy stop");
  EXPECT_EQ(calls[1], "battle stop");
}

// The exact list also shows that a challenge leaves out MainUIPanel and RightFunPanel, which a
// place stage opens.
TEST_F(SceneMapTest, AnArenaChallengeOpensTheFightScreenAndTheArenaStartScreen) {
  SceneHooks::Get().battle.isChallenge = [] { return true; };
  SceneHooks::Get().battle.stageType = [] { return SceneStageType::STArena; };
  battlePosArrived = true;
  Enter(3, CacheMapType::Arena);
  EXPECT_THAT(panels, ElementsAre("FightPanel", "Arena.ArenaFightStartPanel", "ChatPanel"));
}

// Map 6 has the town's type, so the missing town entry proves that the routine gave up before the
// entry step. The failed load takes the scene's entry away, which is what ends the wait.
TEST_F(SceneMapTest, AFailedSceneLoadEndsTheMapRoutineLoggedAndHidesTheLoadingScreen) {
  scenes.LoadScene(6, CacheMapType::Other, false);
  Settle();
  EXPECT_EQ(calls.back(), "hide");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "enter town"), 0);
  EXPECT_FALSE(scenes.IsSceneLoaded("Nowhere"));
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Error, "Scene Nowhere of map 6 did not load"));
  // A map without a row changes nothing.
  calls.clear();
  // An unknown sn is turned away before the current map is left, so no hook is called and map 6
  // stays the current row.
  scenes.LoadScene(77, CacheMapType::Other, false);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(scenes.CfgMap()->sn(), 6);
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Error, "找不到地图Sn:77"));
}

// The names come from the same table that the clear itself walks, so this pins the real order
// without running any step.
TEST_F(SceneMapTest, TheIdleClearRunsItsStepsInOrder) {
  EXPECT_THAT(SceneModule::ClearCacheSteps(),
              ElementsAre("ActMgr.Clean", "PanelManager.Clean", "AnimationLoader.Clean",
                          "TextureLoader.Clean", "PrefabLoader.Clean", "ImageLoader.Clean",
                          "AssetCache.ClearAllCaches", "UnloadUnusedAssets", "LuaMgr.FullGc"));
}

// Switching shadows off and on has to bring back each light's own mode, here Soft for the first
// and Hard for the second, instead of one mode for all.
TEST_F(SceneMapTest, ShadowsSwitchEachLightBackToItsOwnModeAndTwoRigsShareOneMap) {
  Enter(1, CacheMapType::Other);
  auto lights = scenes.GetSceneComponents<engine::Light>("Town");
  ASSERT_EQ(lights.size(), 3u);  // the candle under the inactive object too, but it is not switched
  scenes.EnableShadow(false);
  EXPECT_EQ(lights[0]->shadows, engine::LightShadows::None);
  EXPECT_EQ(lights[1]->shadows, engine::LightShadows::None);
  EXPECT_EQ(lights[2]->shadows, engine::LightShadows::Hard);
  scenes.EnableShadow(true);
  EXPECT_EQ(lights[0]->shadows, engine::LightShadows::Soft);
  EXPECT_EQ(lights[1]->shadows, engine::LightShadows::Hard);
  auto* townRig = scenes.GetSceneComponent<ShadowSetting>("Town");
  ASSERT_NE(townRig, nullptr);
  EXPECT_TRUE(townRig->EnableShadow());

  const auto map = ShadowSetting::shadowMap();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->width(), ShadowSetting::kShadowMapSize);
  Enter(2, CacheMapType::HomeOutdoor);
  auto* homeRig = scenes.GetSceneComponent<ShadowSetting>("Home");
  ASSERT_NE(homeRig, nullptr);
  EXPECT_EQ(ShadowSetting::shadowMap(), map);  // one map for both rigs
  auto* homeCamera = homeRig->GetComponentInChildren<engine::Camera>(true);
  EXPECT_EQ(homeCamera->targetTexture(), map);
  EXPECT_EQ(homeCamera->depth(), -2);
  ASSERT_NE(homeRig->shadowShader, nullptr);
  EXPECT_EQ(homeRig->shadowShader->name(), ShadowSetting::kShadowShader);
  // It draws the shadow casters by that shader, keyed on the render type, in each of its renders.
  EXPECT_EQ(homeCamera->replacementShader(), homeRig->shadowShader);
  homeCamera->Render();
  ASSERT_FALSE(homeCamera->renders().empty());
  EXPECT_EQ(homeCamera->renders().back().replacementShader, ShadowSetting::kShadowShader);
  EXPECT_EQ(homeCamera->renders().back().replacementTag, "RenderType");

  // The town goes; the home's rig keeps drawing into a live map.
  scenes.UnloadScene("Town");
  Frames(1);
  EXPECT_EQ(ShadowSetting::shadowMap(), map);
  EXPECT_EQ(map->releaseCount(), 0);
  scenes.UnloadScene("Home");
  Frames(1);
  EXPECT_EQ(ShadowSetting::shadowMap(), nullptr);
  EXPECT_EQ(map->releaseCount(), 1);

  // The rig follows a target from 14 behind it.
  Enter(2, CacheMapType::HomeOutdoor);
  // The reloaded scene has new objects, so the rig is looked up again; the earlier pointer belongs
  // to the unloaded one.
  homeRig = scenes.GetSceneComponent<ShadowSetting>("Home");
  engine::GameObject* hero = engine::GameObject::Create("Hero");
  hero->transform()->setPosition({3, 0, 4});
  scenes.SetSceneTargetTransform("Home", hero->transform());
  // The rig is placed at once, before a frame passes: the target's z of 4 less 14 gives -10, with
  // x and y taken over.
  EXPECT_EQ(homeRig->transform()->position(), engine::Vector3(3, 0, -10));
  hero->transform()->setPosition({5, 0, 4});
  Frames(1);
  EXPECT_EQ(homeRig->transform()->position(), engine::Vector3(5, 0, -10));
}

TEST_F(SceneMapTest, TheFightCameraTargetBecomesTheMapsCameraTargetOnceItsModelIsThere) {
  battlePosArrived = true;
  Enter(3, CacheMapType::MainChallenge);
  auto* camera = scenes.GetSceneComponent<GameCamera>("Fight");
  ASSERT_NE(camera, nullptr);
  auto target = std::make_shared<CameraTargetEntity>();
  target->Init();
  // The model may take some frames to arrive; the loop stops as soon as the camera has its target
  // and gives up after ten.
  for (int frame = 0; frame < 10 && camera->TargetTransform() == nullptr; ++frame) Frames(1);
  ASSERT_NE(target->transform(), nullptr);
  EXPECT_EQ(camera->TargetTransform(), target->transform());
  target->DeInit();
}

}  // namespace
}  // namespace game

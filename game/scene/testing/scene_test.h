// Test fixture of the scene room: the test bundles (characters, scenes, the overlay's stage) with their
// bundle maps, the UI's asset kinds and the scene template kinds, the asset loader, the template pool, and
// the scene and world modules stepped once a frame; config rows written from JSON. "Broken" is a character
// asset the bundle map names and the bundle lacks, so that its loads fail.
//
//   class StageTest : public game::testing::SceneTest {};
//   TEST_F(StageTest, ...) { Rows<ConfModel>(R"([{"sn": "Hero", "assetName": "Hero"}])"); ... }
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/routine.h"
#include "engine/testing/build_paths.h"
#include "framework/assets/testing/asset_test.h"
#include "framework/l10n/localization.h"
#include "game/scene/scene_kinds.h"
#include "game/scene/scene_module.h"
#include "game/scene/world_module.h"
#include "game/ui/loaders/prefab_loader.h"
#include "game/ui/loaders/ui_asset_kinds.h"
#include "game/ui/panels/asset_loader_ex.h"
#include "tools/configgen/table_schema.h"
#include "tools/configgen/table_writer.h"

namespace game::testing {

class SceneTest : public Quillon::AssetTest {
 protected:
  SceneTest() {
    m_folder.Write("shipped/bundle.json", R"({"AllBundles": [
      {"name": "characters.bundle", "type": 2, "allAssets": ["Hero", "Face", "Shirt", "Gloves", "Sword", "Crate", "Horse",
        "face_skin", "arm_skin", "male_Stand", "female_Stand", "Broken", "empty"]},
      {"name": "scenes.bundle", "type": 1, "allAssets": ["Stage", "Town", "Home", "Fight", "Place", "Street"]},
      {"name": "stage.bundle", "type": 3, "allAssets": ["UIStage", "UIStage3D", "HpBarSelf", "HurtNumTips",
        "PlayerName", "SceneItemName", "TalkBubble", "NPCInfo", "NpcFun"]}]})");
    m_folder.Write("shipped/BundleType.json", R"({"lstAllType": [
      {"Type": 1, "HasLan": false, "BundleName": ["scenes.bundle"]},
      {"Type": 2, "HasLan": false, "BundleName": ["characters.bundle"]},
      {"Type": 3, "HasLan": false, "BundleName": ["stage.bundle"]}]})");
    Quillon::Localization::SetLocaleName("enUS");
    AssetLoaderEx::LoadConf();
    RegisterUiAssetKinds();
    RegisterSceneTemplateKinds();
    StartLoader();
    PrefabLoader::Init();
    loop.AddFrameService([] {
      SceneModule::Instance().Update();
      WorldModule::Instance().Update();
    });
  }
  ~SceneTest() override {
    WorldModule::Instance().Reset();
    SceneModule::Instance().ClearAllScene();
    PrefabLoader::ClearAll();
  }

  // Runs the scene module's load of a scene to its end (at most ten frames).
  void LoadScene(const std::string& sceneName) {
    engine::RoutineScheduler& routines = *engine::RoutineScheduler::Current();
    const engine::RoutineHandle load = routines.Start(nullptr, SceneModule::Instance().LoadScene(sceneName));
    for (int frame = 0; frame < 10 && routines.IsRunning(load); ++frame) Frames(1);
    ASSERT_FALSE(routines.IsRunning(load)) << sceneName << " did not load";
  }

  // The table's rows from a JSON source, read as the config loader would.
  template <class Conf>
  static void Rows(std::string_view json) {
    auto schema =
        configgen::ReadSchemaFile(std::string(build_paths::kProjectSourceDir) + "/game/config/tables.schema");
    ASSERT_TRUE(schema) << schema.error();
    const configgen::Table* table = schema.value().FindTable(Conf::ASSET_NAME);
    ASSERT_NE(table, nullptr);
    auto bytes = configgen::WriteTable(*table, json);
    ASSERT_TRUE(bytes) << bytes.error();
    ASSERT_TRUE(Conf::ReadBytes(bytes.value()));
  }
};

}  // namespace game::testing

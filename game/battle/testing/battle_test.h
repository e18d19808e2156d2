// Test fixture of the battle room, on the sample content as the build packs it: its bundles and bundle maps,
// the overlay loaded under a "CanvasStage" canvas with its fighter templates, a main camera looking at the
// stage, the application object (scheduled callbacks) and the asset loader, the world stepped once a frame;
// the sample tables of texts, fly texts and parameters read from their readable sources (system messages on
// request: SampleRows("SysMsg")), and further rows written from JSON. Fighters stand on the model row
// "Fighter" (the sample male model with a capsule; "Blade" is a weapon model, "Lost" one whose asset is
// missing), whose animator plays the states that fighters test ("stand" tagged Stand, "attack" Attack, "hit"
// Hit, "dead") and has the parameters they set (Dead, Hit, Walk).
//
//   class FighterTest : public game::testing::BattleTest {};
//   TEST_F(FighterTest, ...) { auto monster = Spawn<TestFighter>(pb::EPosType::Pos1, 100); ... }
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/bundle_loads.h"
#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/media/layer_mask.h"
#include "engine/nav/collider.h"
#include "engine/nav/nav_mesh.h"
#include "engine/testing/build_paths.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_template.h"
#include "framework/app/application_mgr.h"
#include "framework/assets/asset_loader.h"
#include "framework/assets/asset_object.h"
#include "framework/l10n/localization.h"
#include "framework/testing/framework_fixture.h"
#include "game/battle/battle_kinds.h"
#include "game/battle/fighter_entity.h"
#include "game/battle/hp_bar.h"
#include "game/config/conf_battle_fly_text.h"
#include "game/config/conf_languages.h"
#include "game/config/conf_model.h"
#include "game/config/conf_param.h"
#include "game/config/conf_sys_msg.h"
#include "game/config/testing/load_table.h"
#include "game/scene/scene_kinds.h"
#include "game/scene/ui_stage_module.h"
#include "game/scene/world_module.h"
#include "game/ui/loaders/prefab_loader.h"
#include "game/ui/loaders/ui_asset_kinds.h"
#include "game/ui/panels/asset_loader_ex.h"

namespace game::testing {

class BattleTest : public ::testing::Test, public Quillon::FrameworkFixture {
 protected:
  static constexpr const char* kModelSn = "Fighter";
  // The fixture's rows of the Model table, which a fixture over more of the sample's models adds to them.
  static constexpr std::string_view kFixtureModels =
      R"({"sn": "Fighter", "assetName": "PlayerMale", "sex": 1, "collisionType": 1, "collisionParam": [30, 180]},
      {"sn": "Blade", "assetName": "Cap1"}, {"sn": "Lost", "assetName": "NoSuchModel"})";

  BattleTest() {
    std::filesystem::copy(build_paths::kSampleContentDir, m_folder.Shipped(),
                          std::filesystem::copy_options::recursive);
    Quillon::AssetObject::ClearTemplateKinds();
    loop.AddFrameService(engine::BundleLoads::Update);
    Quillon::Localization::SetLocaleName("enUS");
    for (const char* table : {"Languages", "BattleFlyText", "Param"}) SampleRows(table);
    Rows<ConfModel>("[" + std::string(kFixtureModels) + "]");
    AssetLoaderEx::LoadConf();
    RegisterUiAssetKinds();
    RegisterSceneTemplateKinds();
    RegisterBattleTemplateKinds();
    // Every model's animator plays the fighter states.
    engine::ui::UiTemplate::RegisterKind("animator", [](engine::GameObject& object, const auto&) {
      object.AddComponent<engine::Animator>()->setRuntimeAnimatorController(Controller());
    });
    HpBar::ResetOriginColor();
    engine::GameObject* root = engine::GameObject::Create("Main");
    root->AddComponent<Quillon::ApplicationMgr>();
    root->AddComponent<Quillon::AssetLoader>();
    PrefabLoader::Init();
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->setTag(engine::Camera::kMainCameraTag);
    eye->AddComponent<engine::Camera>();
    eye->transform()->setPosition({0, 2, -10});
    canvas = engine::ui::Canvas::Create("CanvasStage");
    UIStageModule::Instance().LoadResource();
    loop.AddFrameService([] { WorldModule::Instance().Update(); });
  }
  ~BattleTest() override {
    WorldModule::Instance().Reset();
    PrefabLoader::ClearAll();
    Quillon::AssetLoader::Clearup();
    Quillon::AssetObject::ClearTemplateKinds();
  }

  // A fighter of that kind registered with the world at the slot with hp of a maximum; its model loads
  // (the frames it takes are stepped) unless asked not to.
  template <class T>
  std::shared_ptr<T> Spawn(pb::EPosType pos, std::int64_t hpCur, std::int64_t hpMax = 1000,
                           bool load = true) {
    auto fighter = std::make_shared<T>();
    fighter->Init();
    fighter->setPosType(pos);
    fighter->setHpMax(hpMax);
    fighter->setHpCur(hpCur);
    WorldModule::Instance().AddEntity(fighter);
    if (load) Load(*fighter);
    return fighter;
  }
  void Load(FighterEntity& fighter) {
    fighter.LoadAssetBySn(kModelSn, BundleType::Character, PrefabLoader::PrefabCategory::Monster);
    ASSERT_TRUE(FramesUntil([&] { return fighter.IsAllAssetLoaded(); }, 20));
    Frames(1);  // the update that tells the fighter all is loaded
  }

  static std::shared_ptr<engine::AnimatorController> Controller() {
    auto controller = std::make_shared<engine::AnimatorController>("Fighter");
    using Type = engine::AnimatorControllerParameterType;
    controller->AddParameter({"Dead", Type::Bool})
        .AddParameter({"Hit", Type::Int})
        .AddParameter({"Walk", Type::Bool});
    controller->AddLayer("Base")
        .AddState("stand", 1, true, "Stand")
        .AddState("attack", 1, false, "Attack")
        .AddState("hit", 0.5f, false, "Hit")
        .AddState("dead", 1, false);
    return controller;
  }

  // The table's rows from a JSON source, read as the config loader would.
  template <class Conf>
  static void Rows(std::string_view json) {
    LoadTable<Conf>(Conf::ASSET_NAME, json);
  }
  static void SampleRows(const std::string& table) {
    std::ifstream file(std::filesystem::path(build_paths::kProjectSourceDir) / "content" / "config" /
                       (table + ".json"));
    std::stringstream text;
    text << file.rdbuf();
    if (table == "Languages") Rows<ConfLanguages>(text.str());
    if (table == "BattleFlyText") Rows<ConfBattleFlyText>(text.str());
    if (table == "Param") Rows<ConfParam>(text.str());
    if (table == "SysMsg") Rows<ConfSysMsg>(text.str());
  }

  // A walkable floor with ground under it, 40 x 40 around the origin.
  static void Floor() {
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->setLayer(engine::LayerMask::NameToLayer("Ground"));
    ground->transform()->setPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->setSize({40, 1, 40});
    auto* surface = engine::GameObject::Create("Walkable")->AddComponent<engine::NavMeshSurface>();
    surface->SetRectangle(40, 40);
    surface->setEnabled(false);  // enabled again, so that it bakes where it stands
    surface->setEnabled(true);
  }

  engine::ui::Canvas* canvas = nullptr;
};

}  // namespace game::testing

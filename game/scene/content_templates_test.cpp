// The sample content's stages and models read and fit together: every template builds with the scene kinds,
// the role list's stage has its places, and every body part binds to bones both player skeletons have.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/game_object.h"
#include "engine/media/renderer.h"
#include "engine/testing/build_paths.h"
#include "engine/ui/ui_template.h"
#include "game/scene/outdoor_config.h"
#include "game/scene/scene_kinds.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(build_paths::kProjectSourceDir) / "content";

class ContentTemplatesTest : public testing::GameTest {
 protected:
  ContentTemplatesTest() {
    RegisterSceneTemplateKinds();
    // Role creation's own component kind belongs to its screen, the walkable scenes' kinds to the room above
    // (game/scene/interactive), the home's placement kinds to game/home/placement, the camp's member seats to
    // game/activities/boot_camp, the hunt's map layouts to game/activities/treasure_hunt; stand-ins read
    // their stages here.
    for (const char* kind :
         {"createroleinfo", "sceneitem", "smallcamera", "planeconfig", "indoorconfig", "homecamera",
          "furnitureconfig", "campinfo", "taskmapconfig", "digmapconfig", "digsite", "dighole"}) {
      if (!engine::ui::UiTemplate::HasKind(kind))
        engine::ui::UiTemplate::RegisterKind(kind, [](engine::GameObject&, const auto&) {});
    }
  }
  static engine::GameObject* Build(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    auto built = engine::ui::UiTemplate::Build(text.str());
    EXPECT_TRUE(built) << path << ": " << built.error();
    if (!built) return nullptr;
    built.value()->SetActive(true);
    return built.value();
  }
};

TEST_F(ContentTemplatesTest, EveryStageAndModelBuildsAndTheRoleListStageHasItsPlaces) {
  for (const char* folder : {"scene", "character", "sceneitem"}) {
    for (const auto& entry : fs::directory_iterator(kContent / folder)) {
      // The battle map's zones are kinds of the battle room, whose walk tests enter that map.
      if (entry.path().extension() == ".ui" && entry.path().stem() != "Place") Build(entry.path());
    }
  }
  engine::GameObject* stage = Build(kContent / "scene" / "Role selection.ui");
  ASSERT_NE(stage, nullptr);
  auto* places = stage->GetComponent<OutdoorConfig>();
  ASSERT_NE(places, nullptr);
  EXPECT_NE(places->m_leftHouseTrans, nullptr);
  EXPECT_NE(places->m_playerPos, nullptr);
}

TEST_F(ContentTemplatesTest, EveryBodyPartBindsToBonesOfBothSkeletons) {
  for (const char* skeleton : {"PlayerMale.ui", "PlayerFemale.ui"}) {
    engine::GameObject* body = Build(kContent / "character" / skeleton);
    ASSERT_NE(body, nullptr);
    for (const auto& entry : fs::directory_iterator(kContent / "character")) {
      const std::string stem = entry.path().stem().string();
      // The skeletons themselves, the empty model of scene spots, the horse and the cards' and monsters'
      // fighter, models of their own, are no body parts.
      if (entry.path().extension() != ".ui" || stem.rfind("Player", 0) == 0 || stem == "empty" ||
          stem == "Horse" || stem == "Fighter")
        continue;
      engine::GameObject* part = Build(entry.path());
      ASSERT_NE(part, nullptr);
      const auto meshes = part->GetComponentsInChildren<engine::SkinnedMeshRenderer>();
      EXPECT_FALSE(meshes.empty()) << entry.path();
      for (const engine::SkinnedMeshRenderer* mesh : meshes) {
        SCOPED_TRACE(entry.path().filename().string() + " on " + skeleton);
        EXPECT_NE(FindDescendant(body->transform(), mesh->rootBoneName), nullptr) << mesh->rootBoneName;
        for (const std::string& bone : mesh->boneNames)
          EXPECT_NE(FindDescendant(body->transform(), bone), nullptr) << bone;
      }
    }
  }
}

}  // namespace
}  // namespace game

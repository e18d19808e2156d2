// The hunt's sample maps as their templates build: the dig map's sites and holes in world positions, its
// pools and camera found by name, and the task map's two start points.
#include "game/activities/treasure_hunt/dig_map_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/game_object.h"
#include "engine/testing/build_paths.h"
#include "engine/transform.h"
#include "engine/ui/ui_template.h"
#include "game/scene/interactive/interactive_install.h"
#include "game/scene/scene_kinds.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class DigMapConfigTest : public testing::GameTest {
 protected:
  DigMapConfigTest() {
    RegisterSceneTemplateKinds();
    RegisterInteractiveTemplateKinds();
    RegisterDigMapKinds();
  }
  static engine::GameObject* BuildScene(const char* name) {
    std::ifstream file(fs::path(build_paths::kProjectSourceDir) / "content" / "scene" / name);
    std::stringstream text;
    text << file.rdbuf();
    auto built = engine::ui::UiTemplate::Build(text.str());
    EXPECT_TRUE(built) << name << ": " << built.error();
    if (!built) return nullptr;
    built.value()->SetActive(true);
    return built.value();
  }
};

void ExpectAt(engine::Vector3 actual, engine::Vector3 expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.z, expected.z);
}

TEST_F(DigMapConfigTest, TheDigMapsSitesHolesPoolsAndCameraComeFromItsScene) {
  engine::GameObject* scene = BuildScene("Treasure dig.ui");
  ASSERT_NE(scene, nullptr);
  auto* config = scene->GetComponentInChildren<TreasureHuntDigMapConfig>(true);
  ASSERT_NE(config, nullptr);
  ASSERT_EQ(config->TreasureArr().size(), 3u);
  for (const DigSiteLayout& site : config->TreasureArr()) {
    EXPECT_FLOAT_EQ(site.area.radius, 4);
    EXPECT_EQ(site.holes.size(), 4u);
  }
  ExpectAt(config->SitePosition(1), {0, 0, 12});
  // Hole 3 of site 0 lies at its offset from the site, in the world.
  ExpectAt(config->TreasureArr()[0].holes[3].centre, {-8.5f, 0, 5.5f});
  EXPECT_FLOAT_EQ(config->TreasureArr()[0].holes[3].radius, 0.6f);
  ExpectAt(config->SitePosition(7), {0, 0, 0});
  ASSERT_NE(config->m_birthTrans, nullptr);
  ExpectAt(config->m_birthTrans->position(), {0, 0, -8});
  EXPECT_NE(config->m_smallMapCamera, nullptr);
  EXPECT_EQ(config->m_treasureBoxAppearActName, "Box_Appear");
  // Each pool hands out its template first, then grows by copies of it.
  engine::GameObject* first = config->GetTreasureBox();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_NE(config->GetTreasureBox(), first);
  EXPECT_EQ(config->m_treasureBoxParent->childCount(), 2);
  EXPECT_NE(config->GetTreasureCenterEffect(), nullptr);
  EXPECT_NE(config->GetTreasureAreaEffect(), nullptr);
}

TEST_F(DigMapConfigTest, TheTaskMapNamesBothStartPoints) {
  engine::GameObject* scene = BuildScene("Treasure task.ui");
  ASSERT_NE(scene, nullptr);
  auto* config = scene->GetComponentInChildren<TreasureHuntTaskMapConfig>(true);
  ASSERT_NE(config, nullptr);
  ASSERT_NE(config->m_birthTrans, nullptr);
  ASSERT_NE(config->m_digMapEntryTrans, nullptr);
  ExpectAt(config->m_birthTrans->position(), {0, 0, -6});
  ExpectAt(config->m_digMapEntryTrans->position(), {6, 0, 4});
}

}  // namespace
}  // namespace game

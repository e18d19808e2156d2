// The sample town as a player meets it: the town module answers no tap on a spot, so no spot of the town's
// stage may be tapped (it would walk the player there and open nothing), and the Rankings spot has the NPC of
// the rankings function standing within reach, whose plate opens them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/game_object.h"
#include "engine/testing/build_paths.h"
#include "engine/ui/ui_template.h"
#include "game/config/conf_npc.h"
#include "game/scene/interactive/interactive_install.h"
#include "game/scene/interactive/scene_item.h"
#include "game/scene/interactive/town_module.h"
#include "game/scene/testing/scene_test.h"
#include "game/scene/walker_rows.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr int kRankingsFunction = 101;

std::string ReadContent(const fs::path& relative) {
  std::ifstream file(fs::path(build_paths::kProjectSourceDir) / "content" / relative);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class SampleTownTest : public testing::SceneTest {
 protected:
  SampleTownTest() { RegisterInteractiveTemplateKinds(); }
};

TEST_F(SampleTownTest, NoSpotIsTappedAndTheRankingsSpotHasTheRankingsNpcWithinReach) {
  auto built = engine::ui::UiTemplate::Build(ReadContent("scene/Town.ui"));
  ASSERT_TRUE(built) << built.error();
  engine::GameObject* town = built.value();
  Rows<ConfNpc>(ReadContent("config/Npc.json"));

  const SceneItem* rankings = nullptr;
  for (SceneItem* item : town->GetComponentsInChildren<SceneItem>(true)) {
    EXPECT_FALSE(item->m_canClick) << item->gameObject()->name() << " is tapped, and the town opens nothing";
    if (item->type == SceneItemType::Rank) rankings = item;
  }
  ASSERT_NE(rankings, nullptr);

  bool reached = false;
  for (const auto& npc : ConfNpc::array()) {
    if (npc->mapSn() != TownModule::kTownMapSn || npc->funSn() != kRankingsFunction) continue;
    for (const std::string& entry : npc->position()) {
      const engine::Vector3 at = WalkerRows::NpcSpawnPosition(entry);
      reached |= glm::distance(at, rankings->transform()->position()) < npc->interactiveRange();
    }
  }
  EXPECT_TRUE(reached) << "no NPC of the rankings stands within its reach of the Rankings spot";
  engine::GameObject::Destroy(town);
}

}  // namespace
}  // namespace game

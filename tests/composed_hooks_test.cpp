// What the composed client's cross-room hooks do: the battle's way back to the town, a scene plate's tutorial
// button, the card names of the UI's confirmation. Each fails on a client whose composition leaves it empty.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "apps/client/composition.h"
#include "engine/game_object.h"
#include "game/battle/battle_hooks.h"
#include "game/config/conf_card.h"
#include "game/config/testing/load_table.h"
#include "game/scene/interactive/town_module.h"
#include "game/scene/scene_hooks.h"
#include "game/screens/guide_components.h"
#include "game/testing/game_test.h"
#include "game/ui/panels/ui_services.h"

namespace game {
namespace {

using ::testing::ElementsAre;

class ComposedHooksTest : public testing::GameTest {
 protected:
  ComposedHooksTest() { EXPECT_TRUE(client::Compose({})); }
};

TEST_F(ComposedHooksTest, TheBattleGoesBackToTheTownThroughTheTownModule) {
  // A won town-thief fight and a given-up thief staging both end here.
  const auto& showTown = BattleHooks::Get().fightEnd.showTown;
  ASSERT_TRUE(showTown);
  showTown();
  EXPECT_TRUE(TownModule::Instance().IsEnter());
  EXPECT_EQ(TownModule::Instance().mapSn(), TownModule::kTownMapSn);
}

TEST_F(ComposedHooksTest, AScenePlatesButtonCarriesOneTutorialButtonWithThePlatesId) {
  const auto& guide = SceneHooks::Get().guide;
  ASSERT_TRUE(guide.addGuideId);
  ASSERT_TRUE(guide.removeGuideIds);
  engine::GameObject* button = engine::GameObject::Create("Plate");
  button->AddComponent<engine::ui::Button>();
  const auto ids = [button] {
    std::vector<std::vector<std::string>> all;
    for (GuideButton* held : button->GetComponents<GuideButton>()) all.push_back(held->lstAllGuideId);
    return all;
  };

  guide.removeGuideIds(button);  // none yet: nothing
  guide.addGuideId(button, "12");
  EXPECT_THAT(ids(), ElementsAre(ElementsAre("12")));
  // The plate is set up again for another kind: the old button goes, the new one has only the new id.
  guide.removeGuideIds(button);
  guide.addGuideId(button, "13");
  EXPECT_THAT(ids(), ElementsAre(ElementsAre("13")));
  guide.removeGuideIds(button);
  EXPECT_THAT(ids(), ::testing::IsEmpty());
  guide.addGuideId(nullptr, "14");  // no button: nothing
}

TEST_F(ComposedHooksTest, TheUisCardNamesComeFromTheCardTable) {
  testing::LoadTable<ConfCard>("Card", R"([{"sn": 7, "name": "Card_name_7"}])");
  const auto& findCardName = Services().findCardName;
  ASSERT_TRUE(findCardName);
  const auto row = ConfCard::Get(7);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(findCardName(7), std::optional<std::string>(row->name()));
  EXPECT_EQ(findCardName(8), std::nullopt);
}

}  // namespace
}  // namespace game

/*
 * Installs the guide hooks without starting a guide, then checks what the screens' hooks report
 * and that a switch through any of them reaches the row's buttons.
 */
#include "apps/client/guide_hooks.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "game/gear/screens/equip_main_panel.h"
#include "game/player/screens/card_screens_support.h"
#include "game/screens/guide_components.h"
#include "game/screens/widgets/widget_support.h"
#include "game/testing/game_test.h"

namespace client {
namespace {

class GuideHooksTest : public game::testing::GameTest {};

TEST_F(GuideHooksTest, WithoutARunningGuideTheScreensHearNoneAndTheirRowsButtonsFollowTheSwitch) {
  InstallGuideHooks();
  auto& gear = game::GearHooks::Get();
  auto& cards = game::CardScreenHooks::Get();
  // The same idle state looks different through each hook: nullopt for the gear, 0 for the cards
  // and false for the widgets.
  EXPECT_EQ(gear.runningGuide(), std::nullopt);
  EXPECT_EQ(cards.playingGuideSn(), 0);
  EXPECT_FALSE(game::WidgetHooks::Get().guideRunning());

  engine::GameObject* row = engine::GameObject::Create("Row");
  auto* own = row->AddComponent<game::GuideButton>();
  // This button sits on a child object, so the checks on it show that a switch reaches below the
  // row itself.
  auto* nested = engine::GameObject::Create("Icon", row->transform())->AddComponent<game::GuideButton>();
  gear.enableGuideButton(*row, false);
  EXPECT_FALSE(own->enabled());
  EXPECT_FALSE(nested->enabled());
  cards.enableGuideButtons(row, true);
  EXPECT_TRUE(own->enabled());
  EXPECT_TRUE(nested->enabled());
  game::WidgetHooks::Get().enableGuideButtons(row, false);
  EXPECT_FALSE(nested->enabled());
  cards.enableGuideButtons(nullptr, true);  // no cell: nothing
}

}  // namespace
}  // namespace client

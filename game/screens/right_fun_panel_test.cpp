#include "game/screens/right_fun_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_input.h"
#include "game/config/conf_function.h"
#include "game/player/card_module.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/main_screen_hooks.h"
#include "game/screens/main_ui_panel.h"
#include "game/screens/testing/main_screen_test.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RightFunTest : public testing::MainScreenTest {
 protected:
  // Looks the shown bar up on each call, so a test that closes and reopens it reads the one now on
  // screen.
  RightFunPanel* Bar() { return Shown<RightFunPanel>(); }
  // False for a null button too, so a button that was not bound fails the ASSERT_TRUE around it
  // instead of crashing.
  static bool Press(engine::Component* button) {
    return button && engine::ui::UiInput::Click(button->gameObject());
  }
  bool Expanded() { return Bar()->goDetail->activeSelf(); }
};

TEST_F(RightFunTest, EntriesOpenTheirScreensWhenUnlockedAndCollapseTheBar) {
  OpenAndShow("RightFunPanel");
  ASSERT_NE(Bar(), nullptr);
  EXPECT_FALSE(Expanded());
  ASSERT_TRUE(Press(Bar()->btnShow));
  EXPECT_TRUE(Expanded());
  EXPECT_FALSE(Bar()->btnShow->gameObject()->activeSelf());
  // Locked: the condition, and the column stays open.
  ASSERT_TRUE(Press(Bar()->btnCards));
  // The expected text comes from the row with sn 2 and order 0, the fixture's Cards function, so
  // it follows the table instead of a fixed string.
  EXPECT_EQ(Tip(), PlayerModule::GetFunUnlockDesc(*ConfFunction::Get(2, 0)));
  EXPECT_TRUE(Expanded());
  Deliver(testing::UnlockAll(kHuman,
                             {{pb::EMod::ModFight, 0}, {pb::EMod::ModCard, 0}, {pb::EMod::ModWeapon, 0}}));
  // The unlock shows the bar again: collapsed.
  EXPECT_FALSE(Expanded());
  // Holds pointers to members, not buttons, so each round reads the button from the bar shown at
  // that moment.
  struct Entry {
    engine::ui::Button* RightFunPanel::*button;
    const char* screen;
  };
  const Entry entries[] = {{&RightFunPanel::btnRole, "RoleInfoPanel"},
                           {&RightFunPanel::btnCards, "CardMainPanel"},
                           {&RightFunPanel::btnWeapons, "WeaponMainPanel"}};
  for (const Entry& entry : entries) {
    SCOPED_TRACE(entry.screen);
    // Needed in every round: opening an entry collapses the bar, which hides the column with the
    // entry buttons.
    ASSERT_TRUE(Press(Bar()->btnShow));
    ASSERT_TRUE(Press(Bar()->*entry.button));
    Frames(3);
    EXPECT_EQ(ShownNames().back(), entry.screen);
    EXPECT_FALSE(Expanded());
    EXPECT_TRUE(Bar()->btnShow->gameObject()->activeSelf());
  }
  ASSERT_TRUE(Press(Bar()->btnShow));
  ASSERT_TRUE(Press(Bar()->btnSetting));
  Frames(3);
  EXPECT_TRUE(Manager().IsPanelOpen(Type("GameSettingPanel")));
  EXPECT_FALSE(Expanded());
  // The recorded openings keep the order of the loop: index 0 is the role screen, index 1 the
  // cards screen. any_cast needs the exact stored type, so a vector of another integer width would
  // throw here.
  const auto& role = testing::ShownScreens()[0].data;
  EXPECT_EQ(std::any_cast<std::vector<std::int64_t>>(role), (std::vector<std::int64_t>{0, kHuman}));
  EXPECT_EQ(std::any_cast<pb::EMod>(testing::ShownScreens()[1].data), pb::EMod::ModCard);
}

TEST_F(RightFunTest, TheSummaryDotFollowsTheEntryDotsAndASecondShowingKeepsThem) {
  // Set before the bar opens, because the first showing is the one that computes the dots.
  MainScreenHooks::Get().equipIsRed = [] { return true; };
  OpenAndShow("RightFunPanel");
  EXPECT_TRUE(Bar()->goEquipsRed->activeSelf());
  EXPECT_TRUE(Bar()->goFunRed->activeSelf());
  MainScreenHooks::Get().equipIsRed = [] { return false; };
  // Checked in two steps: this event clears the equipment dot, and the summary is read only after
  // the next broadcast.
  Messenger::Broadcast(GameEvent::Equip_BagUpdate);
  EXPECT_FALSE(Bar()->goEquipsRed->activeSelf());
  Messenger::Broadcast(GameEvent::Weapon_Update);  // the summary is counted again
  EXPECT_FALSE(Bar()->goFunRed->activeSelf());
  // Only the bag dot: a stamina item while stamina is low.
  Deliver(testing::UnlockAll(kHuman, {{pb::EMod::ModFight, 0}, {pb::EMod::ModCardBag, 0}}));
  auto snapshot = testing::Snapshot(kHuman);
  // Gives the player a stamina maximum; with a maximum of 0 stamina never counts as low.
  snapshot->dHuman()->setActMax(120);
  Deliver(snapshot);
  // The fixture's own Bread row has no value, so the row is loaded again with type 1 and value 1,
  // which mark a stamina item.
  testing::LoadTable<ConfItem>("Item",
                               R"([{"sn": 3001, "type": 1, "value": 1, "addValue": 30, "name": "Bread"}])");
  Hold(3001, 1);
  EXPECT_TRUE(Bar()->goPackagesRed->activeSelf());
  EXPECT_TRUE(Bar()->goFunRed->activeSelf());
  // A second showing only collapses.
  Manager().Close(Type("RightFunPanel"), false);
  OpenAndShow("RightFunPanel");
  EXPECT_TRUE(Bar()->goPackagesRed->activeSelf());
  ASSERT_TRUE(Press(Bar()->btnShow));
  ASSERT_TRUE(Press(Bar()->btnPackages));
  Frames(3);
  // Opening the bag clears its dot though the Bread is still held, and with the equipment dot
  // already off the summary goes dark as well.
  EXPECT_FALSE(Bar()->goPackagesRed->activeSelf());
  EXPECT_FALSE(Bar()->goFunRed->activeSelf());
  EXPECT_TRUE(Opened("BagPanel"));
}

TEST_F(RightFunTest, ThePartnerEntryStartsTheDeployOfTheCurrentStageOnceUnlocked) {
  std::vector<std::vector<std::int32_t>> deploys;
  MainScreenHooks::Get().startDeploy = [&deploys](std::int32_t stage, std::int32_t kind, std::int32_t map) {
    deploys.push_back({stage, kind, map});
  };
  OpenAndShow("MainUIPanel");
  AfterMask();
  FunItem* partner = Shown<MainUIPanel>()->funFriend;
  ASSERT_NE(partner, nullptr);
  ASSERT_TRUE(engine::ui::UiInput::Click(partner->btnIcon->gameObject()));
  // Partner is the row with sn 6 and order 1, so both the expected tip and the later unlock of
  // ModBroDeploy carry the 1.
  EXPECT_EQ(Tip(), PlayerModule::GetFunUnlockDesc(*ConfFunction::Get(6, 1)));
  EXPECT_THAT(deploys, IsEmpty());
  Deliver(testing::UnlockAll(kHuman, {{pb::EMod::ModFight, 0}, {pb::EMod::ModBroDeploy, 1}}));
  ASSERT_TRUE(engine::ui::UiInput::Click(partner->btnIcon->gameObject()));
  // Exactly one deploy, as the locked click added none. Its stage 101 is the current stage the
  // fixture set with setCurRepSn.
  EXPECT_THAT(deploys, ElementsAre(ElementsAre(101, 1, -1)));
}

}  // namespace
}  // namespace game

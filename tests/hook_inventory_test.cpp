// The client as it ships: after its composition, the preload's managers and every module's Init, a hook entry
// is empty only when it waits, by name, for a module slot or a screen class this build does not have yet, or
// when it is empty by design. A new entry nobody fills fails here, and so does a waiting entry once it is
// filled, until it leaves its list.
#include "engine/hook_inventory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>

#include "apps/client/composition.h"
#include "game/act/events/act_event_hooks.h"
#include "game/activities/arena/arena_hooks.h"
#include "game/activities/boot_camp/boot_camp_hooks.h"
#include "game/activities/bounty/bounty_module.h"
#include "game/activities/campaign/campaign_hooks.h"
#include "game/activities/challenge/challenge_hooks.h"
#include "game/activities/hall/hall_hooks.h"
#include "game/activities/hall/town_rank_hooks.h"
#include "game/activities/treasure_hunt/screens/treasure_hunt_screen_hooks.h"
#include "game/battle/battle_hooks.h"
#include "game/battle/deploy_hooks.h"
#include "game/battle/screens/fight_end_screen_hooks.h"
#include "game/battle/screens/fight_screen_hooks.h"
#include "game/gear/screens/equip_main_panel.h"
#include "game/gear/screens/role_info_panel.h"
#include "game/home/core/home_scene_seams.h"
#include "game/player/player_hooks.h"
#include "game/player/screens/card_screens_support.h"
#include "game/scene/npc_entity.h"
#include "game/scene/scene_hooks.h"
#include "game/screens/main_screen_hooks.h"
#include "game/screens/widgets/weapon_cell_hooks.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/account/session_services.h"
#include "game/shell/core/game_manager.h"
#include "game/shell/core/module_list.h"
#include "game/shell/core/shell_seams.h"
#include "game/social/team/team_module.h"
#include "game/social/union/contest_hooks.h"
#include "game/testing/game_test.h"
#include "game/ui/panels/panel_registry.h"
#include "game/ui/panels/ui_services.h"

namespace game {
namespace {

// An entry that waits for the module slot (ModuleList) or the screen class (PanelRegistry) that will fill it.
struct Waiting {
  std::string_view entry;
  std::string_view filler;
};

// Every module the running client reaches through a hook is built, so none waits now; a feature whose module
// is not there yet lists its entries here.
// clang-format off
constexpr std::array<Waiting, 0> kWaiting = {};

// An entry left empty on purpose, and why.
struct ByDesign {
  std::string_view entry;
  std::string_view reason;
};

constexpr ByDesign kByDesign[] = {
    {"ActEventHooks::random", "none: the acts draw from the process's generator"},
    {"BattleHooks::openPanel", "none: the battle opens its screens through the panel manager"},
    {"SceneHooks::openPanel", "none: the map opens its screens through the panel manager"},
    {"MainScreenHooks::tabs[2].show", "the stage tab has no scene: it enters the place fight"},
    {"MainScreenHooks::tabs[2].hide", "the stage tab has no scene: it enters the place fight"},
    {"ShellSeams::updateManager.attach", "the updater is installed only with an account centre to ask"},
    {"ShellSeams::updateManager.startCheck", "the updater is installed only with an account centre to ask"},
};
// clang-format on

// Every empty entry of every hooks struct, as "Struct::path".
std::set<std::string> EmptyEntries() {
  std::set<std::string> empty;
  const auto add = [&empty](std::string_view structName, const auto& hooks) {
    for (const std::string& name : engine::EmptyHooks(hooks))
      empty.insert(std::string(structName) + "::" + name);
  };
  add("ActEventHooks", ActEventHooks::Get());
  add("ArenaHooks", ArenaHooks::Get());
  add("BattleHooks", BattleHooks::Get());
  add("BountyHooks", BountyHooks::Get());
  add("BootCampHooks", BootCampHooks::Get());
  add("CampaignHooks", CampaignHooks::Get());
  add("CardScreenHooks", CardScreenHooks::Get());
  add("ChallengeHooks", ChallengeHooks::Get());
  add("ContestHooks", ContestHooks::Get());
  add("DeployHooks", DeployHooks::Get());
  add("FightEndScreenHooks", FightEndScreenHooks::Get());
  add("FightScreenHooks", FightScreenHooks::Get());
  add("GearHooks", GearHooks::Get());
  add("HallHooks", HallHooks::Get());
  add("HomeSceneSeams", HomeSceneSeams::Get());
  add("InfoWidgetHooks", NpcEntity::InfoWidget());
  add("MainScreenHooks", MainScreenHooks::Get());
  add("PlayerHooks", PlayerHooks::Get());
  add("RoleInfoHooks", RoleInfoHooks::Get());
  add("SceneHooks", SceneHooks::Get());
  add("SessionServices", SessionServices::Get());
  add("ShellSeams", ShellSeams::Get());
  add("TeamHooks", TeamHooks::Get());
  add("TownRankHooks", TownRankHooks::Get());
  add("TreasureHuntScreenHooks", TreasureHuntScreenHooks::Get());
  add("UiServices", Services());
  add("WeaponCellHooks", WeaponCellHooks::Get());
  add("WidgetHooks", WidgetHooks::Get());
  return empty;
}

bool IsModuleSlot(std::string_view name) {
  return std::find(ModuleList::kNames.begin(), ModuleList::kNames.end(), name) != ModuleList::kNames.end();
}

class HookInventoryTest : public testing::GameTest {
 protected:
  // The client's composition, then what the preload runs before and with the modules' Init.
  void ComposeAndInit() {
    ASSERT_TRUE(client::Compose({}));
    const ShellSeams& seams = ShellSeams::Get();
    for (const auto& init : {seams.timeManager.init, seams.panelManager.init, seams.guideManager.init})
      if (init) init();
    GameManager::Instance().InitModules();
    if (seams.sysMsgManager.init) seams.sysMsgManager.init();
  }
};

TEST_F(HookInventoryTest, TheShippedClientLeavesEmptyExactlyTheWaitingAndTheByDesignEntries) {
  ComposeAndInit();
  const std::set<std::string> empty = EmptyEntries();
  std::set<std::string> listed;
  for (const Waiting& waiting : kWaiting) EXPECT_TRUE(listed.emplace(waiting.entry).second) << waiting.entry;
  for (const ByDesign& entry : kByDesign) EXPECT_TRUE(listed.emplace(entry.entry).second) << entry.entry;
  for (const std::string& entry : empty) {
    EXPECT_TRUE(listed.contains(entry))
        << entry << " is empty in the running client: fill it in the install function of the room that "
        << "answers it, or list it as waiting for the module or screen that will";
  }
  for (const std::string& entry : listed) {
    EXPECT_TRUE(empty.contains(entry)) << entry << " is filled (or gone) now: take it off its list";
  }
}

TEST_F(HookInventoryTest, EachWaitingEntryWaitsForAModuleOrScreenThisBuildLacks) {
  ComposeAndInit();
  for (const Waiting& waiting : kWaiting) {
    SCOPED_TRACE(waiting.entry);
    if (IsModuleSlot(waiting.filler)) {
      EXPECT_FALSE(ModuleList::Built(waiting.filler))
          << waiting.filler << " is built: fill the entry from it";
    } else {
      const PanelType screen = PanelRegistry::Find(waiting.filler);
      ASSERT_NE(screen, nullptr) << waiting.filler << " is neither a module slot nor a declared screen";
      EXPECT_FALSE(screen->hasCode) << waiting.filler << " is built: fill the entry from it";
    }
  }
}

}  // namespace
}  // namespace game

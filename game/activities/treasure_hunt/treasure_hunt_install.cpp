/*
 * Connects the treasure hunt to the rest of the game by registering its module, map kinds and
 * panels, then filling hooks of the team, scene, player, fight end and battle code. The hook
 * functions keep no pointer to the module but ask for its instance on each call.
 */
#include "game/activities/treasure_hunt/treasure_hunt_install.h"

#include <utility>

#include "game/activities/treasure_hunt/dig_drop_stats_panel.h"
#include "game/activities/treasure_hunt/dig_map_config.h"
#include "game/activities/treasure_hunt/dig_result_panel.h"
#include "game/activities/treasure_hunt/dig_small_map_panel.h"
#include "game/activities/treasure_hunt/treasure_hunt_module.h"
#include "game/battle/battle_hooks.h"
#include "game/battle/screens/fight_end_screen_hooks.h"
#include "game/player/player_hooks.h"
#include "game/scene/map_types.h"
#include "game/scene/scene_hooks.h"
#include "game/shell/core/module_list.h"
#include "game/social/team/team_module.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

// Pairs each panel with its controller; it sets no hooks and registers no module.
void RegisterTreasureHuntCoreScreens() {
  PanelRegistry::Register<TreasureHuntDigResultPanel, TreasureHuntDigResultCtrl>();
  PanelRegistry::Register<TreasureHuntDropStatsPanel, TreasureHuntDropStatsCtrl>();
  PanelRegistry::Register<TreasureHuntSmallMapPanel, TreasureHuntSmallMapCtrl>();
}

void InstallTreasureHunt() {
  ModuleList::Register<TreasureHuntModule>();
  RegisterDigMapKinds();
  RegisterTreasureHuntCoreScreens();
  TeamHooks::Get().switchMap = [](bool toTaskMap) { TreasureHuntModule::Instance().SwitchMap(toTaskMap); };
  // Sets only the entry for this map type, so those of other maps stay as they are.
  SceneHooks::Get().enterScene[MapType::TreasureHunt] = [] {
    return TreasureHuntModule::Instance().EnterScene();
  };
  PlayerHooks::Get().treasureHunt.isEnter = [] { return TreasureHuntModule::Instance().IsEnterHunt(); };
  FightEndScreenHooks::Get().links.latestUnlockDig = [] {
    return TreasureHuntModule::Instance().GetLatestUnlockDig();
  };
  // The boot camp answers the same question for its own scene: whichever room installs second keeps the
  // other's answer and adds its own.
  auto& cantFight = BattleHooks::Get().modes.cantFightScene;
  // The old function is moved into the capture before the assignment replaces it; capturing the
  // hook by reference would make it call itself. It may be empty, hence the test before the call.
  cantFight = [camp = std::move(cantFight)] {
    return TreasureHuntModule::Instance().IsEnterHunt() || (camp && camp());
  };
}

}  // namespace game

/*
 * Pairs the TownRankPanel view with its TownRankCtrl controller in the panel registry.
 */
#include "game/activities/hall/town_rank_install.h"

#include "game/activities/hall/town_rank_panel.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

void InstallTownRank() { PanelRegistry::Register<TownRankPanel, TownRankCtrl>(); }

}  // namespace game

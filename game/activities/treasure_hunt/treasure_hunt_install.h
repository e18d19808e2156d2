// The treasure hunt's part of the composition: its module into its slot and the entries it answers below
// it (the team's map switch, the scene module's dig maps, the player's and the battle's questions, the
// fight-failure help's last unlocked hunt), the maps' scene kinds and the core's screens.
#pragma once

namespace game {

void InstallTreasureHunt();
// The result, loot statistics and small map screens (InstallTreasureHunt registers them too).
void RegisterTreasureHuntCoreScreens();

}  // namespace game

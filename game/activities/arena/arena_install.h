// The arena's part of the composition: its module into its slot, its screens, and the entries it answers
// below it (the hall's arena rank, the player module's request after login, the fight setup's partners and
// challenge, the battle's partner cards and its way back to the hall).
#pragma once

namespace game {

void InstallArena();

}  // namespace game

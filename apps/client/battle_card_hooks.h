// Gives the battle the card records of the player's collection, for the skill timeline's card icons.
#pragma once

namespace client {

void InstallBattleCardHooks();

}  // namespace client

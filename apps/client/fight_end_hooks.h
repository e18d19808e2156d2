// Gives the fight fail screen's links what this build knows of the player's gear: the bag's equipment and
// weapons, and the ammunition loads the player can afford.
#pragma once

namespace client {

void InstallFightEndHooks();

}  // namespace client

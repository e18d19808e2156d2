// Gives the fight fail screen's links what this build knows of the player's gear (the bag's equipment and
// weapons, the ammunition loads the player can afford), and the fight's end screens whether the tutorial
// still has an unlock to announce.
#pragma once

namespace client {

void InstallFightEndHooks();

}  // namespace client

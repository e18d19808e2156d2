// Puts the boot camp module into the module list, registers the camp scene's node kind, and has the module
// answer the player module, the battle, the fight result and the scene module's entry of the camp map.
// Called once by the composition root, before the root component is created.
#pragma once

namespace game {

void InstallBootCamp();

}  // namespace game

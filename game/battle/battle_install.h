// Puts the battle module into its slot of the module list, registers the overlay's fighter template kinds
// and gives the scene's 3D overlay camera its field-of-view match. Called once by the composition root,
// before the root component is created.
#pragma once

namespace game {

void InstallBattle();

}  // namespace game

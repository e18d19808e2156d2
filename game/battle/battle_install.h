// Puts the battle module into its slot of the module list and registers the overlay's fighter template
// kinds. Called once by the composition root, before the root component is created.
#pragma once

namespace game {

void InstallBattle();

}  // namespace game

// Puts the activity module into the module list, registers the activity list, home challenge, chest,
// ranking and fight result screens, and has the module answer what the battle, the fight setup and the
// fight screens ask of the activity fight. Called once by the composition root.
#pragma once

namespace game {

void InstallChallenge();

}  // namespace game

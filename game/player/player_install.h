// Puts the player, card and resource modules into the module list and has them answer the shell's questions
// about the player and its bag. The modules above it fill their entries of PlayerHooks from their own install
// functions. Called once by the composition root, before the root component is created.
#pragma once

namespace game {

void InstallPlayer();

}  // namespace game

// Puts the player module into the module list and has it answer the shell's questions about the player.
// The modules above it fill their entries of PlayerHooks from their own install functions. Called once by
// the composition root, before the root component is created.
#pragma once

namespace game {

void InstallPlayer();

}  // namespace game

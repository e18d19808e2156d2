// Puts the equipment store into the module list, has it answer the honour conditions' question about the worn
// pieces, and registers the equipment screens. Called once by the composition root, before the root component
// is created.
#pragma once

namespace game {

void InstallGear();

}  // namespace game

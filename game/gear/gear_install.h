// Puts the equipment, clothing and weapon stores into the module list and has the equipment store answer the
// honour conditions' question about the worn pieces. Called once by the composition root, before the root
// component is created.
#pragma once

namespace game {

void InstallGear();

}  // namespace game

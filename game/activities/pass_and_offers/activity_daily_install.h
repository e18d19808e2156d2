// Puts the bonus event module into the module list, registers the event wall, and has the module tell the
// main screen whether any event is known. Called once by the composition root, before the root component is
// created.
#pragma once

namespace game {

void InstallActivityDaily();

}  // namespace game

// Puts the daily and achievement modules into the module list, registers the reward screen with its tabs and
// the box preview, the entry button's template tag, and has the modules answer the fight result's progress
// records. Called once by the composition root, before the root component is created.
#pragma once

namespace game {

void InstallDaily();

}  // namespace game

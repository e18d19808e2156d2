// Registers the town rankings' screen. Called once by the composition root, before the root component is
// created.
#pragma once

namespace game {

void InstallTownRank();

}  // namespace game

// The home core's part of the composition: the home module into its slot, and the entries it answers in
// the lower rooms' hooks (the own house's plate, the player module's home dots and level, the commerce
// fight's monsters and start, the fail screen's home upgrade link).
#pragma once

namespace game {

void InstallHome();

}  // namespace game

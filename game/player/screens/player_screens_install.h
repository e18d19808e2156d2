// The player's own screens: the combat-value popup.
#pragma once

namespace game {

void InstallPlayerScreens();

}  // namespace game

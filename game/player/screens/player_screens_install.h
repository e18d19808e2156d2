// The player's own screens: the combat-value popup and the card screens (collection, info, detail, passive
// item, star-up show).
#pragma once

namespace game {

void InstallPlayerScreens();

}  // namespace game

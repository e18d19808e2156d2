// The player's own screens: the combat-value popup and the card screens (collection with its fetter tab,
// info, detail, passive item, star-up and fetter level-up shows, the card picker), and the deploy group
// editor's template kind.
#pragma once

namespace game {

void InstallPlayerScreens();

}  // namespace game

// The home screens' part of the composition: the desktop, the side choice, the city's desktop, the design and
// edit screens and the small map into the panel registry, and the main screen's home tab.
#pragma once

namespace game {

void InstallHomeScreens();

}  // namespace game

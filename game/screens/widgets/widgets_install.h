// The shared cells' template kinds and the reward popups' screen classes; once, from the composition root.
#pragma once

namespace game {

void InstallScreenWidgets();

}  // namespace game

// The hunt's screens into the panel registry: the main screen over both maps, the entrance, the task
// notice, the team list, search and creation, the invitations, the invite screen, the reward times and the
// team detail.
#pragma once

namespace game {

void InstallTreasureHuntScreens();

}  // namespace game

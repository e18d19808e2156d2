// Gives the fight flow the player's state and which screens lie outside the fights, the main screen the
// deploy staging, the player module and the scene module the fight's answers; until the team module exists,
// the login's team answer without a team enters the fight here, as that module will.
#pragma once

namespace client {

void InstallBattleFlowHooks();

}  // namespace client

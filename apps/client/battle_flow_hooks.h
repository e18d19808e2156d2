// Gives the fight flow the player's state and which screens lie outside the fights, the main screen the
// deploy staging, the player module and the scene module the fight's answers. The login's team answer is
// the team module's (game/social/team).
#pragma once

namespace client {

void InstallBattleFlowHooks();

}  // namespace client

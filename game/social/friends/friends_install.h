// Puts the friend module into the module list and the add-friend screen into the panel registry; has them
// answer the session's reload at login, the role panel's friend questions, and the request rows' kinds on
// other rooms' templates. Called once by the composition root.
#pragma once

namespace game {

void InstallFriends();

}  // namespace game

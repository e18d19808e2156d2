// The town behind the main screen's town tab (show, hide, its status), and the first scene of a login: until
// the battle's entry of the idle place fight at login exists, the client shows the town once the game
// server's login is through (Player_Logined).
#pragma once

namespace client {

void InstallTownHooks();

}  // namespace client

// The town behind the main screen's town tab (show, hide, its status). A login goes to the idle place fight
// (the battle's entry at login), not to the town.
#pragma once

namespace client {

void InstallTownHooks();

}  // namespace client

// Registers the role-creation screen's classes with the panel registry; the client calls it once at
// start-up.
#pragma once

namespace game {

void InstallCreateRoleScreens();

}  // namespace game

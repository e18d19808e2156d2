/*
 * Runs the install functions of the shell's screen groups in turn, so that start-up needs only one
 * call.
 */
#include "game/shell/screens/screens_install.h"

#include "game/shell/screens/create_role_install.h"
#include "game/shell/screens/login_install.h"
#include "game/shell/screens/push_install.h"
#include "game/shell/screens/roles_install.h"

namespace game {

void InstallShellScreens() {
  InstallLoginScreens();
  InstallRoleScreens();
  InstallCreateRoleScreens();
  InstallPushMessages();
}

}  // namespace game

/*
 * Has the connection manager, then the server clock, fill in the caller's ShellSeams.
 */
#include "game/shell/link/link_install.h"

#include "game/shell/core/shell_seams.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/link/time_manager.h"

namespace game {

void InstallGameServerLink(ShellSeams& seams) {
  ConnectAPI::FillSeams(seams);
  TimeManager::FillSeams(seams);
}

}  // namespace game

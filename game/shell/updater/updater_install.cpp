/*
 * Passes the shell's seams on to UpdateManager::FillSeams, which does the filling.
 */
#include "game/shell/updater/updater_install.h"

#include "game/shell/core/shell_seams.h"
#include "game/shell/updater/update_manager.h"

namespace game {

void InstallUpdater(ShellSeams& seams) { UpdateManager::FillSeams(seams); }

}  // namespace game

/*
 * Hands the start-up seams to the system-message manager, which fills them in.
 */
#include "game/shell/text/text_install.h"

#include "game/shell/core/shell_seams.h"
#include "game/shell/text/sys_msg_manager.h"

namespace game {

void InstallTextServices(ShellSeams& seams) { SysMsgManager::FillSeams(seams); }

}  // namespace game

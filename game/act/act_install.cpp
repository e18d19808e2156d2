/*
 * Points the shell's clear entry at the act manager, fetched on each call.
 */
#include "game/act/act_install.h"

#include "game/act/act_mgr.h"
#include "game/shell/core/shell_seams.h"

namespace game {

void InstallAct(ShellSeams& seams) {
  seams.actMgr.clearAllAct = [] { ActMgr::Instance().ClearAllAct(); };
}

}  // namespace game

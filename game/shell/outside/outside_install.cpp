/*
 * Fills the start-up entries of the outside services. Some classes write their own, while the
 * settings and music entries are lambdas that fetch their singleton when called, so installing
 * them touches neither object.
 */
#include "game/shell/outside/outside_install.h"

#include "game/shell/core/shell_seams.h"
#include "game/shell/outside/attribution_object.h"
#include "game/shell/outside/audio_manager.h"
#include "game/shell/outside/crash_reporter.h"
#include "game/shell/outside/game_setting_manager.h"
#include "game/shell/outside/lua_mgr.h"

namespace game {

void InstallOutsideServices(ShellSeams& seams) {
  CrashReporter::FillSeams(seams);
  AttributionObject::FillSeams(seams);
  LuaMgr::FillSeams(seams);
  seams.gameSettingManager.load = [] { GameSettingManager::Instance().Load(); };
  seams.audioManager.stopMusic = [] { AudioManager::Instance().StopBgm(); };
}

}  // namespace game

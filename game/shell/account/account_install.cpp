/*
 * Fills the module slot, the connection's hooks and the location seams before it looks at the
 * account centre address, so all of these are in place even when that address is refused.
 */
#include "game/shell/account/account_install.h"

#include "game/shell/account/game_center_module.h"
#include "game/shell/account/location_manager.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/core/module_list.h"
#include "game/shell/core/shell_seams.h"

namespace game {

engine::Result<> InstallSession(ShellSeams& seams, const std::optional<std::string>& centerUrl) {
  ModuleList::Register<GameCenterModule>();
  GameCenterModule::FillConnectSession();
  LocationManager::FillSeams(seams);
  if (!centerUrl) return {};
  // PlatformModel does the judging; a false result only becomes the error text here.
  if (!PlatformModel::Instance().setCenterURL(*centerUrl)) {
    return engine::Error{
        "the account centre \"" + *centerUrl +
        "\" is not one this build may use (an absolute address ending in \"/\"; https unless on "
        "this machine)"};
  }
  return {};
}

}  // namespace game

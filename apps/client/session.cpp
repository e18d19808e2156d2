#include "apps/client/session.h"

#include <memory>

#include "engine/device.h"
#include "game/player/player_module.h"
#include "game/shell/game_center_module.h"
#include "game/shell/game_log.h"
#include "game/shell/location_manager.h"
#include "game/shell/module_list.h"
#include "game/shell/network_utils.h"
#include "game/shell/platform_model.h"
#include "game/shell/session_services.h"
#include "game/shell/shell_seams.h"
#include "game/ui/panel_manager.h"
#include "game/ui/panel_registry.h"
#include "game/ui/popup_manager.h"
#include "game/ui/ui_services.h"

namespace client {

namespace {

using game::SessionServices;

void OpenPanel(const char* name) { game::PanelManager::Instance().Open(game::PanelRegistry::Find(name)); }

// Signs in to the account centre as this device and logs in the account's first role.
void ScriptedSignIn() {
  game::PlatformModel& platform = game::PlatformModel::Instance();
  platform.setChannel(0);
  game::NetWorkUtils::postUrl(
      platform.CenterURL() + "server", {"code", "mac", "source", "channel", "ver", "token", "isLogin"},
      {platform.deviceUniqueIdentifier(), platform.deviceUniqueIdentifier(),
       std::int64_t{platform.Platform()}, std::int64_t{platform.Channel()}, platform.version(), std::string(),
       std::int64_t{0}},
      [](const std::string& reply) {
        const auto account = game::ParseRecord<game::retGetAccount>(reply);
        if (!account || account->retcode != 0 || account->roleList.empty()) {
          game::GameLog::Dev().Error("The scripted sign-in got no role from the account centre");
          game::PopupManager::ShowTips(14003);
          return;
        }
        game::PlatformModel::Instance().setChannel(account->channel);
        game::GameCenterModule::Instance().isLogined = false;
        game::GameCenterModule::Instance().loginServer(account->roleList.front());
      });
}

void FillServices() {
  SessionServices& services = SessionServices::Get();
  services.showWait = [](bool visible) { game::PopupManager::ShowWait(visible, ""); };
  services.showTips = [](int msgSn) { game::PopupManager::ShowTips(msgSn); };
  services.showMsgDialog = [](int msgSn, SessionServices::Action ok, SessionServices::Action cancel,
                              std::vector<std::string> pars) {
    game::PopupManager::ShowDialog(msgSn, std::move(ok), std::move(cancel), pars);
  };
  services.showDialog = [](std::string title, std::string message, std::string ok,
                           SessionServices::Action okFunc) {
    game::PopupManager::ShowDialog(title, message, ok.empty() ? std::nullopt : std::optional<std::string>(ok),
                                   std::move(okFunc));
  };
  services.sysMsg = [](int msgSn) { return game::Ui::GetMsg(msgSn); };
  services.openLoginPanel = [] { OpenPanel("LoginPanel"); };
  services.openAccountLoginPanel = [](int) { OpenPanel("AccountLoginPanel"); };
  services.openMigratingDataPanel = [] { OpenPanel("MigratingDataPanel"); };
  services.closeMigratingDataPanel = [] {
    game::PanelManager::Instance().Close(game::PanelRegistry::Find("MigratingDataPanel"), true);
  };
  // No browser on a headless device: the address is logged for the player to open.
  services.openURL = [](const std::string& url) {
    game::GameLog::Dev().Info("Open the client update at {0}", url);
  };
}

}  // namespace

engine::Result<> InstallSession(const std::optional<std::string>& centerUrl) {
  game::ModuleList::Register<game::GameCenterModule>();
  game::GameCenterModule::FillConnectSession();
  game::LocationManager::FillSeams(game::ShellSeams::Get());
  FillServices();
  game::ModuleList::Register<game::PlayerModule>();
  game::PlayerModule::FillSeams();
  if (!centerUrl) return {};
  if (!game::PlatformModel::Instance().setCenterURL(*centerUrl)) {
    return engine::Error{
        "the account centre \"" + *centerUrl +
        "\" is not one this build may use (an absolute address ending in \"/\"; https unless on "
        "this machine)"};
  }
  game::ShellSeams::Get().panelManager.openLoginPanel = &ScriptedSignIn;
  return {};
}

}  // namespace client

/*
 * Connects the session code to the client's UI and settings. The session asks for waits, tips,
 * dialogs and panels through the callbacks held in SessionServices, which are filled here with
 * lambdas that forward to the pop-up and panel managers. InstallSession does this wiring first and
 * handles the optional account centre last, so a refused address is reported with the modules and
 * callbacks already in place.
 */
#include "apps/client/session.h"

#include <memory>

#include "game/shell/account/game_center_module.h"
#include "game/shell/account/location_manager.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/account/session_services.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/module_list.h"
#include "game/shell/core/shell_seams.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"
#include "game/ui/panels/ui_services.h"
#include "game/ui/popups/popup_manager.h"

namespace client {

namespace {

using game::SessionServices;

void OpenPanel(const char* name) { game::PanelManager::Instance().Open(game::PanelRegistry::Find(name)); }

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
    // An empty button label is passed on as no label at all, so the dialog can tell "none given"
    // from a text; a label such as "Retry" goes through unchanged.
    game::PopupManager::ShowDialog(title, message, ok.empty() ? std::nullopt : std::optional<std::string>(ok),
                                   std::move(okFunc));
  };
  services.sysMsg = [](int msgSn) { return game::Ui::GetMsg(msgSn); };
  services.openLoginPanel = [] { OpenPanel("LoginPanel"); };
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
  // Running without an address is a success: the wiring above stays, and the platform model's
  // centre is left as it was.
  if (!centerUrl) return {};
  // The model itself decides whether the address is acceptable; its refusal becomes the error,
  // which quotes the address as given.
  if (!game::PlatformModel::Instance().setCenterURL(*centerUrl)) {
    return engine::Error{
        "the account centre \"" + *centerUrl +
        "\" is not one this build may use (an absolute address ending in \"/\"; https unless on "
        "this machine)"};
  }
  return {};
}

}  // namespace client

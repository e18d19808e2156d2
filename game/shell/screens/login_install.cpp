/*
 * Makes the sign-in screens known to the panel registry and fills the session's hooks with calls
 * to them. Session code can thereby sign out or open the login screen without depending on the
 * panel classes.
 */
#include "game/shell/screens/login_install.h"

#include "game/shell/account/platform_model.h"
#include "game/shell/account/session_services.h"
#include "game/shell/screens/account_binding.h"
#include "game/shell/screens/account_login_panel.h"
#include "game/shell/screens/account_reg_panel.h"
#include "game/shell/screens/login_panel.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

void InstallLoginScreens() {
  using Kind = WidgetField;
  // The names must match those the panels look up, as LoginPanel::OnInit does with FindWidget and
  // FindObject, so a rename has to be made in both places.
  PanelRegistry::Register<LoginPanel, LoginCtrl>(
      {Kind{"txtVer", "text", ""}, Kind{"txtAccount", "input", "Account"},
       Kind{"btnLogin", "button", "Log in"}, Kind{"btnGuest", "button", "Guest"},
       Kind{"btnGoogle", "button", "Google"}, Kind{"btnFacebook", "button", "Facebook"},
       Kind{"btnAccount", "button", "Account"}, Kind{"goMainland", "", ""}, Kind{"goOther", "", ""}});
  PanelRegistry::Register<AccountLoginPanel, AccountLoginCtrl>(
      {Kind{"ifCode", "input", "Account"}, Kind{"ifPwd", "input", "Password"}, Kind{"btnOK", "button", "OK"},
       Kind{"btnReg", "button", "Register"}, Kind{"btnClosePanel", "button", "X"}});
  PanelRegistry::Register<AccountRegPanel, AccountRegCtrl>(
      {Kind{"ifCode", "input", "Account"}, Kind{"ifPwd", "input", "Password"},
       Kind{"ifPwd2", "input", "Password again"}, Kind{"ifName", "input", "Name"},
       Kind{"ifIDCard", "input", "ID card"}, Kind{"btnOK", "button", "OK"},
       Kind{"btnClosePanel", "button", "X"}});

  SessionServices& services = SessionServices::Get();
  services.platformLogOut = [] { PlatformModel::Instance().LogOut(); };
  // The argument travels on as the panel's data; the guest reminder opens the same screen with 1
  // for binding.
  services.openAccountLoginPanel = [](int arg) {
    PanelManager::Instance().Open(PanelRegistry::Of<AccountLoginPanel>(), arg);
  };
  AccountBinding::Instance().Install();
}

}  // namespace game

/*
 * Reminds a guest to sign in with an account and passes the account that signs in on to
 * AccountBinding. The panel finds the widgets and forwards its click to the controller, which
 * opens the login screen. The answer comes back separately, through the Account_Login event, so
 * the two screens hold no reference to each other.
 */
#include "game/shell/screens/guest_remind_panel.h"

#include <cstdint>

#include "game/config/loc_text.h"
#include "game/player/player_module.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/core/game_event.h"
#include "game/shell/screens/account_binding.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/ui_services.h"
#include "game/ui/popups/popup_manager.h"

namespace game {

namespace {

constexpr std::int32_t kBindMode = 1;

}  // namespace

void GuestRemindPanel::OnInit() {
  BasePanel::OnInit();
  btnLogin = FindWidget<engine::ui::Button>("btnLogin");
  txtRemind = FindWidget<engine::ui::Text>("txtRemind");
  // ctrl() is read at the click, not here, so the controller need not be attached yet when the
  // panel is initialised.
  m_clicks.Add(BindClick(btnLogin, this, [this] { static_cast<GuestRemindCtrl*>(ctrl())->OnLoginClick(); }));
}

void GuestRemindPanel::OnDeInit() {
  // The handlers capture this panel, so they go before the base class tears it down.
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void GuestRemindCtrl::Init() {
  // Set before the base Init, so that whatever it leads to can already use m_panel.
  m_panel = static_cast<GuestRemindPanel*>(Panel);
  BaseCtrl::Init();
}

void GuestRemindCtrl::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::Account_Login,
                    MessengerCallback<std::string>::Bind(
                        this, [this](std::string accountCode) { OnPlatformLogined(accountCode); }));
}

void GuestRemindCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  SetText(m_panel->txtRemind,
          LocText::GetLocString(PlatformModel::Instance().IsMainland() ? "Code_GuestRemind_1"
                                                                       : "Code_GuestRemind_2"));
}

void GuestRemindCtrl::OnLoginClick() {
  PanelManager::Instance().Open(PanelRegistry::Find("AccountLoginPanel"), kBindMode);
}

void GuestRemindCtrl::OnPlatformLogined(const std::string& accountCode) {
  // In the game the system messages answer the sign-in.
  if (PlayerModule::Instance().humanInfo() || accountCode.empty()) return;
  AccountBinding::Instance().RequestBind(accountCode);
}

}  // namespace game

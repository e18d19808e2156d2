#include "game/shell/screens/account_login_panel.h"

#include <cstdint>
#include <optional>

#include "engine/preferences.h"
#include "framework/core/string_compare.h"
#include "game/player/player_module.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/http_records.h"
#include "game/shell/core/messenger.h"
#include "game/shell/core/network_utils.h"
#include "game/shell/screens/account_centre_reply.h"
#include "game/shell/screens/account_server_request.h"
#include "game/shell/screens/login_panel.h"
#include "game/shell/screens/panel_reply.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/popups/popup_manager.h"

namespace game {

namespace {

constexpr std::int32_t kPasswordChannel = 1;

void Clear(engine::ui::InputField* field) {
  if (field) field->setText("");
}

void SetInteractable(engine::ui::Button* button, bool interactable) {
  if (button) button->setInteractable(interactable);
}

}  // namespace

void AccountLoginPanel::OnInit() {
  BasePanel::OnInit();
  ifCode = FindWidget<engine::ui::InputField>("ifCode");
  ifPwd = FindWidget<engine::ui::InputField>("ifPwd");
  btnOK = FindWidget<engine::ui::Button>("btnOK");
  btnReg = FindWidget<engine::ui::Button>("btnReg");
  auto login = [this] { return static_cast<AccountLoginCtrl*>(ctrl()); };
  m_clicks.Add(BindClick(btnOK, this, [login] { login()->OnOKClick(); }));
  m_clicks.Add(BindClick(btnReg, this, [login] { login()->OnRegClick(); }));
}

void AccountLoginPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void AccountLoginCtrl::Init() {
  m_panel = static_cast<AccountLoginPanel*>(Panel);
  BaseCtrl::Init();
}

void AccountLoginCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  m_isBind = data.has_value();
  const int* mode = std::any_cast<int>(&data);
  SetShown(m_panel->closeButton(), !(mode && *mode == kBindWithoutClose));
  Clear(m_panel->ifCode);
  Clear(m_panel->ifPwd);
  SetInteractable(m_panel->btnOK, true);
}

void AccountLoginCtrl::OnOKClick() {
  const std::string code = TextOf(m_panel->ifCode);
  const std::string pwd = TextOf(m_panel->ifPwd);
  if (Quillon::TrimBlanks(code).empty()) {
    PopupManager::ShowLocTips("Code_AccountReg_9", {});
    return;
  }
  if (pwd.empty()) {
    PopupManager::ShowLocTips("Code_AccountReg_4", {});
    return;
  }
  PlatformModel& platform = PlatformModel::Instance();
  platform.setChannel(kPasswordChannel);
  AccountServerRequest request = AccountServerRequest::ForDevice(code);
  request.pwd = pwd;
  request.isLogin = true;
  NetWorkUtils::postUrl(platform.CenterURL() + std::string(AccountServerRequest::kPath), request.Keys(),
                        request.Vals(), ReplyTo(this, &AccountLoginCtrl::onGetAccountInfo));
  SetInteractable(m_panel->btnOK, false);
}

void AccountLoginCtrl::OnRegClick() { PanelManager::Instance().Open(PanelRegistry::Find("AccountRegPanel")); }

void AccountLoginCtrl::onGetAccountInfo(const std::string& data) {
  std::optional<retGetAccount> account;
  if (data != NetWorkUtils::ERROR) account = ParseRecord<retGetAccount>(data);
  if (!account) {
    ShowCentreError();
    SetInteractable(m_panel->btnOK, true);
    return;
  }
  if (account->retcode != 0) {
    SetInteractable(m_panel->btnOK, true);
    switch (account->retcode) {
      case ServerConst::ERROR_MAINTAIN:
        ShowCentreFailure(account->retcode, account->desc);
        break;
      case ServerConst::ERROR_PARAM:
        PopupManager::ShowLocTips("Code_AccountLogin_1", {});
        break;
      case ServerConst::ERROR_PASSWORD:
        PopupManager::ShowLocTips("Code_AccountLogin_2", {});
        break;
      default:
        GameLog::Dev().Error("onGetVersionInfo retcode error!!! retCode:{0}", account->retcode);
        ShowCentreFailure(account->retcode, account->desc);
        break;
    }
    return;
  }
  const std::string code = TextOf(m_panel->ifCode);
  engine::Preferences::Instance().SetString("PreUserAccount", code);
  PlatformModel::Instance().setChannel(account->channel);
  ClosePanel();
  KeepAccountValues(*account);
  if (m_isBind) {
    Messenger::Broadcast(GameEvent::Account_Login, code);
    return;
  }
  PlayerModule::Instance().setAccountID(account->aid);
  // The account the role screens and the binding work with is the one just signed in to.
  PlayerModule::Instance().setAccountCode(code);
  OpenRoleScreens(std::move(*account));
}

}  // namespace game

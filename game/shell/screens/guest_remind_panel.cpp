#include "game/shell/screens/guest_remind_panel.h"

#include <cstdint>
#include <memory>
#include <optional>

#include "game/player/player_module.h"
#include "game/shell/common_utils.h"
#include "game/shell/game_event.h"
#include "game/shell/game_log.h"
#include "game/shell/http_records.h"
#include "game/shell/network_utils.h"
#include "game/shell/platform_model.h"
#include "game/shell/screens/account_centre_reply.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/panel_manager.h"
#include "game/ui/popup_manager.h"
#include "game/ui/ui_services.h"

namespace game {

namespace {

constexpr std::int32_t kBindMode = 1;

// A reply for a reminder that may have gone meanwhile does nothing then.
template <class F>
PostData::CallBack ForCtrl(GuestRemindCtrl* ctrl, BasePanel* panel, F handler) {
  return [weak = engine::WeakRef<BasePanel>(panel), ctrl, handler](const std::string& reply) {
    if (weak) (ctrl->*handler)(reply);
  };
}

}  // namespace

void GuestRemindPanel::OnInit() {
  BasePanel::OnInit();
  btnLogin = FindWidget<engine::ui::Button>("btnLogin");
  txtRemind = FindWidget<engine::ui::Text>("txtRemind");
  m_clicks.Add(BindClick(btnLogin, this, [this] { static_cast<GuestRemindCtrl*>(ctrl())->OnLoginClick(); }));
}

void GuestRemindPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void GuestRemindCtrl::Init() {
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
  SetText(
      m_panel->txtRemind,
      Ui::GetLocString(PlatformModel::Instance().IsMainland() ? "Code_GuestRemind_1" : "Code_GuestRemind_2"));
}

void GuestRemindCtrl::OnLoginClick() {
  PanelManager::Instance().Open(PanelRegistry::Find("AccountLoginPanel"), kBindMode);
}

void GuestRemindCtrl::OnPlatformLogined(const std::string& accountCode) {
  // In the game the system messages answer the sign-in.
  if (PlayerModule::Instance().humanInfo() || accountCode.empty()) return;
  m_newAccountCode = accountCode;
  const PlatformModel& platform = PlatformModel::Instance();
  NetWorkUtils::postUrl(
      platform.CenterURL() + "server", {"code", "mac", "source", "channel", "ver", "token", "isLogin"},
      {accountCode, platform.deviceUniqueIdentifier(), std::int64_t{platform.Platform()},
       std::int64_t{platform.Channel()}, platform.version(), std::string(), std::int64_t{0}},
      ForCtrl(this, Panel, &GuestRemindCtrl::onGetAccountInfo));
}

void GuestRemindCtrl::onGetAccountInfo(const std::string& data) {
  if (data == NetWorkUtils::ERROR) {
    ShowCentreError();
    return;
  }
  const std::optional<retGetAccount> account = ParseRecord<retGetAccount>(data);
  const std::int32_t retcode = account ? account->retcode : -1;
  if (retcode != 0) {
    ShowCentreFailure(retcode, account ? account->desc : "");
    if (retcode != ServerConst::ERROR_MAINTAIN)
      GameLog::Dev().Error("onGetVersionInfo retcode error!!! retCode:{0}", retcode);
    return;
  }
  if (!account->roleList.empty()) {
    // A password account that already plays cannot take the guest's roles.
    PlatformModel::Instance().setChannel(0);
    PopupManager::ShowLocTips("UI_GameSetting_13", {});
    return;
  }
  NetWorkUtils::postUrl(PlatformModel::Instance().CenterURL() + "server/bindAccount", {"newAid", "oldAid"},
                        {std::int64_t{account->aid}, std::int64_t{PlayerModule::Instance().AccountID()}},
                        ForCtrl(this, Panel, &GuestRemindCtrl::OnBindAccount));
}

void GuestRemindCtrl::OnBindAccount(const std::string& data) {
  PlatformModel& platform = PlatformModel::Instance();
  if (data == NetWorkUtils::ERROR) {
    PopupManager::ShowLocTips("UI_GameSetting_15", {});
    return;
  }
  const std::int32_t result = CommonUtils::ParseJsonResult(data);
  if (result == 0) {
    platform.setChannel(1);
    PlayerModule::Instance().setAccountCode(m_newAccountCode);
    PopupManager::ShowLocTips("UI_GameSetting_14", {});
  } else if (result == ServerConst::ERROR_DATA) {
    platform.setChannel(0);
    PopupManager::ShowLocTips("UI_GameSetting_13", {});
  } else {
    platform.setChannel(0);
    PopupManager::ShowTips(Ui::GetLocString("UI_GameSetting_15") + std::to_string(result));
  }
}

}  // namespace game

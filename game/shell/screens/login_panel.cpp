/*
 * Turns each way of signing in on this screen into one account code and one request. Guest and
 * provider sign-ins write their code into the account field and then call OnLoginClick, which
 * reads the field, remembers the code and posts it; a role change reuses the remembered code. The
 * reply comes to onGetAccountInfo, which stores the account's values and opens the next screen, or
 * makes the login button usable again. The account button alone leaves this path and opens a
 * screen of its own.
 */
#include "game/shell/screens/login_panel.h"

#include <cstdint>
#include <optional>

#include "engine/preferences.h"
#include "game/config/loc_text.h"
#include "game/player/player_module.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/network_utils.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/screens/account_centre_reply.h"
#include "game/shell/screens/account_server_request.h"
#include "game/shell/screens/panel_reply.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/ui_services.h"
#include "game/ui/popups/popup_manager.h"

namespace game {

namespace {

constexpr std::string_view kPreUserAccount = "PreUserAccount";
constexpr std::string_view kIsFirstPlayGame = "IsFirstPlayGame";
constexpr std::int32_t kFirstStart = 1;

// A null button is skipped, so callers need not check whether the layout has one.
void LoginPanelSetInteractable(engine::ui::Button* button, bool interactable) {
  if (button) button->setInteractable(interactable);
}

}  // namespace

void LoginPanel::OnInit() {
  BasePanel::OnInit();
  btnLogin = FindWidget<engine::ui::Button>("btnLogin");
  txtAccount = FindWidget<engine::ui::InputField>("txtAccount");
  btnGoogle = FindWidget<engine::ui::Button>("btnGoogle");
  btnFacebook = FindWidget<engine::ui::Button>("btnFacebook");
  btnGuest = FindWidget<engine::ui::Button>("btnGuest");
  btnAccount = FindWidget<engine::ui::Button>("btnAccount");
  txtVer = FindWidget<engine::ui::Text>("txtVer");
  txtCustomService = FindWidget<engine::ui::Text>("txtCustomService");
  goMainland = FindObject("goMainland");
  goOther = FindObject("goOther");
  SetShown(btnGoogle, true);
  // Looks the controller up anew at each click instead of keeping the pointer from initialisation.
  auto login = [this] { return static_cast<LoginCtrl*>(ctrl()); };
  m_clicks.Add(BindClick(btnLogin, this, [login] { login()->OnLoginClick(); }));
  m_clicks.Add(BindClick(btnGuest, this, [login] { login()->OnGuestClick(); }));
  m_clicks.Add(BindClick(btnGoogle, this, [login] { login()->OnGoogleClick(); }));
  m_clicks.Add(BindClick(btnFacebook, this, [login] { login()->OnFacebookClick(); }));
  m_clicks.Add(BindClick(btnAccount, this, [login] { login()->OnAccountClick(); }));
}

void LoginPanel::OnDeInit() {
  // The handlers capture this panel and must be gone before the base class takes it down.
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void LoginCtrl::Init() {
  m_panel = static_cast<LoginPanel*>(Panel);
  BaseCtrl::Init();
}

void LoginCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  PlatformModel& platform = PlatformModel::Instance();
  SetText(m_panel->txtVer,
          LocText::GetLocString("UI_Login_4", platform.version(), std::to_string(platform.resVersion())));
  engine::Preferences& preferences = engine::Preferences::Instance();
  // Must come before the role-change branch below, because OnLoginClick takes its code from this
  // field.
  if (m_panel->txtAccount) m_panel->txtAccount->setText(preferences.GetString(kPreUserAccount));
  LoginPanelSetInteractable(m_panel->btnLogin, true);
  // Clears the channel of an earlier sign-in, so a guest is posted with 0. It has to stay ahead of
  // the automatic provider sign-in, which goes out with a channel of its own.
  platform.setChannel(0);
  SetShown(m_panel->btnLogin, platform.IsDevelopMode());
  SetShown(m_panel->btnGuest, !platform.IsDevelopMode());
  SetShown(m_panel->goMainland, platform.IsMainland());
  SetShown(m_panel->goOther, !platform.IsMainland());

  GameCenterModule& session = GameCenterModule::Instance();
  if (session.isChangeRole()) {
    // Cleared before the login, so the next showing does not sign in by itself again. The return
    // then skips both the agreement and the provider sign-in; otherwise a second request could
    // follow.
    session.setIsChangeRole(false);
    OnLoginClick();
    return;
  }
  // An unset value reads as 0, so a new device gets the agreement. The value is only read here, so
  // the agreement returns at each showing until something else sets it.
  if (preferences.GetInt(kIsFirstPlayGame) == 0) {
    PanelManager::Instance().Open(
        PanelRegistry::Find(platform.IsMainland() ? "ServiceAgreementPanel" : "TestAgreementPanel"),
        kFirstStart);
  }
  // Google goes first: with both values at 1 only its sign-in runs.
  if (preferences.GetInt(PlatformDataConst::IsLoginWithGoogle) == 1) {
    OnGoogleClick();
  } else if (preferences.GetInt(PlatformDataConst::IsLoginWithFacebook) == 1) {
    OnFacebookClick();
  }
}

void LoginCtrl::OnLoginClick() {
  const std::string code = m_panel->txtAccount ? m_panel->txtAccount->text() : std::string();
  // Leaves before anything changes, so the button stays usable and the remembered code is kept.
  if (code.empty()) return;
  LoginPanelSetInteractable(m_panel->btnLogin, false);
  // Stored before the reply is known, so the field offers the code again even after a failed
  // attempt.
  engine::Preferences::Instance().SetString(kPreUserAccount, code);
  PlayerModule::Instance().setAccountCode(code);
  const AccountServerRequest request = AccountServerRequest::ForDevice(code);
  NetWorkUtils::postUrl(PlatformModel::Instance().CenterURL() + std::string(AccountServerRequest::kPath),
                        request.Keys(), request.Vals(), ReplyTo(this, &LoginCtrl::onGetAccountInfo));
}

void LoginCtrl::OnGuestClick() {
  // The device id replaces whatever was typed, since the field is what OnLoginClick reads.
  if (m_panel->txtAccount) m_panel->txtAccount->setText(PlatformModel::Instance().deviceUniqueIdentifier());
  OnLoginClick();
}

void LoginCtrl::OnGoogleClick() {
  // The provider may answer after the screen has gone. The weak reference to the panel is tested
  // before the controller is used, and a late answer is dropped.
  PlatformModel::Instance().GoogleLogin(
      [view = engine::WeakRef<BasePanel>(Panel), this](const std::string& accountCode) {
        if (view) OnPlatformLogined(accountCode);
      });
}

void LoginCtrl::OnFacebookClick() {
  // Guarded by the panel's weak reference in the same way as the Google sign-in.
  PlatformModel::Instance().FacebookLogin(
      [view = engine::WeakRef<BasePanel>(Panel), this](const std::string& accountCode) {
        if (view) OnPlatformLogined(accountCode);
      });
}

void LoginCtrl::OnPlatformLogined(const std::string& accountCode) {
  if (m_panel->txtAccount) m_panel->txtAccount->setText(accountCode);
  OnLoginClick();
}

void LoginCtrl::OnAccountClick() { PanelManager::Instance().Open(PanelRegistry::Find("AccountLoginPanel")); }

void LoginCtrl::onGetAccountInfo(const std::string& data) {
  // No value means a failed reply. Only this branch enables the button again; after a success it
  // stays disabled while the next screen opens.
  std::optional<retGetAccount> account = ReadAccountReply(data);
  if (!account) {
    LoginPanelSetInteractable(m_panel->btnLogin, true);
    return;
  }
  PlayerModule::Instance().setAccountID(account->aid);
  PlatformModel::Instance().setChannel(account->channel);
  KeepAccountValues(*account);
  // The reply is moved away here, so everything that reads it has to come earlier.
  OpenRoleScreens(std::move(*account));
  TrackLoginEvent();
}

void LoginCtrl::TrackLoginEvent() {
  // The hook is optional: when none is installed, nothing is reported.
  if (const auto& track = ShellSeams::Get().attribution.trackLoginEvent) track();
}

void KeepAccountValues(const retGetAccount& account) {
  PlayerModule& player = PlayerModule::Instance();
  // Written without conditions, so an account lacking a value overwrites the one left by the
  // account before it; a reply without a birthday leaves 0.
  player.setMonthRecharge(account.monthRecharge);
  player.setBirthdayTime(account.birthdayTime);
  player.setLastRechargeTime(account.lastRechargeTime);
}

void OpenRoleScreens(retGetAccount account) {
  // The closure owns the reply, because it runs once the mask is up, when the caller's copy may be
  // gone.
  PopupManager::ShowMask(true, [account = std::move(account)] {
    PanelManager::Instance().Open(
        PanelRegistry::Find(account.roleList.empty() ? "CreateRolePanel" : "RoleListPanel"), account);
  });
}

}  // namespace game

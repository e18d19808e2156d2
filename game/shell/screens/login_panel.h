// The login screen: names an account to the account centre by its code and hands the reply on.
//
//   showing                 version line, the last code in the field, channel 0, the develop build's typed
//                           code or else the guest button, the region's group; a role change logs in at
//                           once; the first-start agreement; the automatic sign-in of the last provider
//   guest / typed / provider   the code (device id / the field / "Google|" or "Facebook|" + e-mail) posted
//                           to "server" with isLogin 0; btnLogin disabled while it is out
//   reply 0                 the account values kept, the mask, then RoleListPanel (roles) or CreateRolePanel
//                           (none) with the retGetAccount as data; the attribution's login event
//   reply failures          "ERROR" tip 14003; 5206 the maintenance dialog; another code tip 14003 + code;
//                           btnLogin enabled again
//
// The codes are never logged: the request's log masks them.
#pragma once

#include <any>
#include <string>

#include "engine/ui/widgets.h"
#include "game/shell/core/http_records.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"

namespace game {

class LoginPanel final : public engine::Cloneable<LoginPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "LoginPanel";

  engine::ui::Button* btnLogin = nullptr;
  engine::ui::InputField* txtAccount = nullptr;
  engine::ui::Button* btnGoogle = nullptr;
  engine::ui::Button* btnFacebook = nullptr;
  engine::ui::Button* btnGuest = nullptr;
  engine::ui::Button* btnAccount = nullptr;
  engine::ui::Text* txtVer = nullptr;
  engine::ui::Text* txtCustomService = nullptr;
  engine::GameObject* goMainland = nullptr;
  engine::GameObject* goOther = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class LoginCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void CancelPanel() override {}

  void OnLoginClick();
  void OnGuestClick();
  void OnGoogleClick();
  void OnFacebookClick();
  void OnPlatformLogined(const std::string& accountCode);
  void OnAccountClick();
  void onGetAccountInfo(const std::string& data);
  void TrackLoginEvent();

 private:
  LoginPanel* m_panel = nullptr;
};

// What every successful account reply of the sign-in leaves behind: the account's recharge values and
// birthday on the player module.
void KeepAccountValues(const retGetAccount& account);
// The way on from a signed-in account: the screen-change mask, and once it is up the role list when the
// account has roles, else role creation, each with the reply as its data.
void OpenRoleScreens(retGetAccount account);

}  // namespace game

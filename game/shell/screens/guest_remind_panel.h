// The guest reminder on the role list and role creation, and the binding of the guest account to a password
// account signed in from it:
//
//   btnLogin                      the account login screen in bind mode (data 1)
//   Account_Login(code), outside  the binding's request (AccountBinding::RequestBind): "server" is asked for
//   the game, code not empty      the password account (isLogin 0)
//   ... the account has roles     no binding: channel 0, tip UI_GameSetting_13
//   ... it has none               "server/bindAccount" with newAid (its id) and oldAid (the guest's)
//   bind 0 / 5213 / other         channel 1 and the player's account code is the new one, tip _14 /
//                                 channel 0, tip _13 / channel 0, tip _15 with the code
//
// The reminder stays open whatever the outcome.
#pragma once

#include <any>
#include <string>

#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"

namespace game {

class GuestRemindPanel final : public engine::Cloneable<GuestRemindPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "GuestRemindPanel";

  engine::ui::Button* btnLogin = nullptr;
  engine::ui::Text* txtRemind = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class GuestRemindCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;

  void OnLoginClick();
  void OnPlatformLogined(const std::string& accountCode);

 private:
  GuestRemindPanel* m_panel = nullptr;
};

}  // namespace game

// The account login screen: signs in with an account name and its password, or, opened with data (1, or 2
// without the close button), signs in to the account a guest account is to be bound to.
//
//   OK          name (trimmed) empty: tip "Code_AccountReg_9"; password empty: "Code_AccountReg_4"; else
//               channel 1 and "server" posted with the password and isLogin 1; btnOK disabled until the reply
//   reply 0     "PreUserAccount" = the name, the reply's channel, the screen closed, the account values kept;
//               login: account id and code, then the role screens; bind: Account_Login(name)
//   failures    "ERROR" tip 14003; 5206 the maintenance dialog; 5201 "Code_AccountLogin_1"; 5205
//               "Code_AccountLogin_2"; another code tip 14003 + code; btnOK enabled again
#pragma once

#include <any>
#include <string>

#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"

namespace game {

class AccountLoginPanel final : public engine::Cloneable<AccountLoginPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "AccountLoginPanel";

  engine::ui::InputField* ifCode = nullptr;
  engine::ui::InputField* ifPwd = nullptr;
  engine::ui::Button* btnOK = nullptr;
  engine::ui::Button* btnReg = nullptr;
  engine::ui::Button* closeButton() const { return btnClosePanel; }

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class AccountLoginCtrl final : public BaseCtrl {
 public:
  // The data of a bind without a way back.
  static constexpr int kBindWithoutClose = 2;

  void Init() override;
  void OnPanelShow(const std::any& data) override;

  void OnOKClick();
  void OnRegClick();
  void onGetAccountInfo(const std::string& data);

  bool isBind() const { return m_isBind; }

 private:
  AccountLoginPanel* m_panel = nullptr;
  bool m_isBind = false;
};

}  // namespace game

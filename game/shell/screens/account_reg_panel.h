// The registration screen: a new password account with its holder's name and resident identity card.
//
//   OK, first failing check     name (trimmed) empty "Code_AccountReg_9"; password empty "Code_AccountReg_4";
//                               passwords differ "Code_AccountReg_5"; holder (trimmed) empty
//                               "Code_AccountReg_6"; card (trimmed) empty "Code_AccountReg_7"; CheckIDCard
//                               fails "Code_AccountReg_8"
//   all passed                  "Account/regAccount" posted (code, pwd, name, IDCard as typed)
//   reply                       0 closes with "Code_AccountReg_3"; 5203 "Code_AccountReg_1"; "ERROR" tip
//                               14003; another code "Code_AccountReg_2" with the code
//
// CheckIDCard: at least 18 characters, the first 17 ASCII digits and the 18th their ISO 7064 MOD 11-2 check
// character ("x" or "X" for 10); characters after the 18th are not examined. The number and the password
// are never logged.
#pragma once

#include <any>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"

namespace game {

class AccountRegPanel final : public engine::Cloneable<AccountRegPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "AccountRegPanel";

  engine::ui::InputField* ifCode = nullptr;
  engine::ui::InputField* ifPwd = nullptr;
  engine::ui::InputField* ifPwd2 = nullptr;
  engine::ui::InputField* ifName = nullptr;
  engine::ui::InputField* ifIDCard = nullptr;
  engine::ui::Button* btnOK = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class AccountRegCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;

  void OnOKClick();
  std::optional<std::string_view> FormRefusal() const;
  bool CheckIDCard() const;
  void onRegAccount(const std::string& data);

  static bool CheckIDCard(std::string_view number);

 private:
  AccountRegPanel* m_panel = nullptr;
};

}  // namespace game

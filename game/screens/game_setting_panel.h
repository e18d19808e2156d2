// The settings screen: music, effects, graphics level, frame rate and language, the binding of a guest
// account to an outside sign-in, changing role or account, and the agreements.
//
//   shown                the binding row while the channel is 0 (a guest); btnAccount in mainland builds, the
//                        provider buttons and the language row elsewhere; the language menu at the saved
//                        locale ("zhCN" 0, "zhTW" 1, any other 2), the toggles on while not muted, the menus
//                        at the current graphics level and frame-rate index
//   any closing          (OK, the close button, the back key) CSLanguageSwitch with the menu's language
//                        (0/1/2 -> ELanguage 1/3/2) and that locale set; the mutes and graphics level; the
//                        frame rate only when its index changed; the settings saved
//   btnGoogle, btnFB,    the provider's sign-in, or a password sign-in (Account_Login), brings an account
//   Account_Login        code: an empty one ends there, else AccountBinding::RequestBind
//   bound                the binding row hides; the reminder opens for a player under 18
//   btnAccount           AccountLoginPanel with 1; btnChangeRole / btnChangeAccount ask and leave
//   btnAgreement         ServiceAgreementPanel (mainland) or TestAgreementPanel; btnTestAgreement the user's
#pragma once

#include <any>
#include <string>
#include <string_view>

#include "engine/callback.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "protocol/core/login.msg.h"

namespace game {

class GameSettingPanel final : public engine::Cloneable<GameSettingPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "GameSettingPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  engine::ui::Button* btnOK = nullptr;
  engine::ui::Toggle* tglMusic = nullptr;
  engine::ui::Toggle* tglEffect = nullptr;
  engine::ui::Dropdown* ddGraph = nullptr;
  engine::ui::Dropdown* m_frameRateDdn = nullptr;
  engine::ui::Dropdown* ddLanguage = nullptr;
  engine::GameObject* goLanguage = nullptr;
  engine::GameObject* goBind = nullptr;
  engine::ui::Button* btnGoogle = nullptr;
  engine::ui::Button* btnFB = nullptr;
  engine::ui::Button* btnAccount = nullptr;
  engine::ui::Button* btnChangeRole = nullptr;
  engine::ui::Button* btnChangeAccount = nullptr;
  engine::ui::Button* btnAgreement = nullptr;
  engine::ui::Button* btnTestAgreement = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class GameSettingCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;

  void OnPlatformLogined(const std::string& accountCode);
  // The account code of the binding in progress.
  const std::string& accountCode() const { return m_accountCode; }

  // The language menu's position of a locale name, and the server language and locale of a position.
  static int LanguageIndex(std::string_view localeName);
  static pb::ELanguage ServerLanguage(int index);
  static const char* LocaleName(int index);

 private:
  void ApplyAndSave();
  void OnBound();

  GameSettingPanel* m_panel = nullptr;
  std::string m_accountCode;
  engine::ScopedConnection m_bound;
};

}  // namespace game

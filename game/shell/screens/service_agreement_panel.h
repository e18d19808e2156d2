// The first-start agreement of mainland builds (and, through TestAgreementPanel, its form elsewhere). Opened
// with data by the login screen while the player has not agreed: the first-start group shows and there is
// no way out but agreeing or quitting. Opened without data from the settings: a plain text with a close
// button.
#pragma once

#include <any>
#include <string_view>

#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"

namespace game {

// The preference that records the player's agreement (1 once agreed).
inline constexpr std::string_view kIsFirstPlayGame = "IsFirstPlayGame";

class ServiceAgreementPanel : public engine::Cloneable<ServiceAgreementPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "ServiceAgreementPanel";

  engine::ui::Button* btnAgree = nullptr;
  engine::ui::Button* btnExit = nullptr;
  engine::GameObject* goFirst = nullptr;
  engine::ui::Button* closeButton() const { return btnClosePanel; }

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class ServiceAgreementCtrl : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;
  // Nothing but the buttons leaves the first-start agreement.
  void CancelPanel() override;

  void OnAgreeClick();
  void OnExitClick();

 private:
  ServiceAgreementPanel* m_panel = nullptr;
  bool m_isFirst = false;
};

}  // namespace game

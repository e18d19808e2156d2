/*
 * Looks up the two text groups when the view initialises, then at each show turns on the one
 * matching the platform's region and turns off the other.
 */
#include "game/shell/screens/user_agreement_panel.h"

#include "game/shell/account/platform_model.h"
#include "game/shell/screens/screen_widgets.h"

namespace game {

void UserAgreementPanel::OnInit() {
  BasePanel::OnInit();
  goMainLand = FindObject("goMainLand");
  goOther = FindObject("goOther");
}

void UserAgreementCtrl::Init() {
  BaseCtrl::Init();
  // The cast is unchecked, so this controller must be paired with a UserAgreementPanel view.
  m_panel = static_cast<UserAgreementPanel*>(Panel);
}

void UserAgreementCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const bool mainland = PlatformModel::Instance().IsMainland();
  SetShown(m_panel->goMainLand, mainland);
  SetShown(m_panel->goOther, !mainland);
}

}  // namespace game

/*
 * Runs the agreement in its two forms, first start and plain reading, which the controller tells
 * apart by whether the panel was opened with data. That one flag decides which widgets show and
 * whether cancelling works. TestAgreementPanel inherits all of it.
 */
#include "game/shell/screens/service_agreement_panel.h"

#include "engine/preferences.h"
#include "framework/app/application_mgr.h"
#include "game/shell/screens/screen_widgets.h"

namespace game {

void ServiceAgreementPanel::OnInit() {
  BasePanel::OnInit();
  btnAgree = FindWidget<engine::ui::Button>("btnAgree");
  btnExit = FindWidget<engine::ui::Button>("btnExit");
  goFirst = FindObject("goFirst");
  auto ctrl = [this] { return static_cast<ServiceAgreementCtrl*>(this->ctrl()); };
  m_clicks.Add(BindClick(btnAgree, this, [ctrl] { ctrl()->OnAgreeClick(); }));
  m_clicks.Add(BindClick(btnExit, this, [ctrl] { ctrl()->OnExitClick(); }));
}

void ServiceAgreementPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void ServiceAgreementCtrl::Init() {
  BaseCtrl::Init();
  m_panel = static_cast<ServiceAgreementPanel*>(Panel);
}

void ServiceAgreementCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // Only the presence of data counts, not its value: even a zero means first start.
  m_isFirst = data.has_value();
  SetShown(m_panel->goFirst, m_isFirst);
  SetShown(m_panel->closeButton(), !m_isFirst);
}

void ServiceAgreementCtrl::CancelPanel() {
  // At first start a cancel request is swallowed here, which matches the hidden close button.
  if (!m_isFirst) BaseCtrl::CancelPanel();
}

void ServiceAgreementCtrl::OnAgreeClick() {
  ClosePanel();
  // The agreement is recorded only on this path; quitting or closing leaves the preference as it
  // was.
  engine::Preferences::Instance().SetInt(kIsFirstPlayGame, 1);
}

void ServiceAgreementCtrl::OnExitClick() {
  if (Quillon::ApplicationMgr* application = Quillon::ApplicationMgr::Get()) application->Exit();
}

}  // namespace game

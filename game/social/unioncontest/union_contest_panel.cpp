/*
 * Runs the two tabs of the contest screen so that a tab is drawn only once its data has come. The
 * controller has a view send its request, asks it on later frames whether the answers are in, and
 * then flips the tab's toggle. The toggle's handler shows or hides each view by the state of its
 * own toggle. While m_waitMsg is set, m_currViewIndex already names the requested tab although the
 * old one may still be on screen.
 */
#include "game/social/unioncontest/union_contest_panel.h"

#include "game/screens/screen_parts.h"
#include "game/screens/widgets/widget_support.h"
#include "game/social/unioncontest/final_view.h"
#include "game/social/unioncontest/regular_view.h"
#include "game/social/unioncontest/union_contest_module.h"
#include "game/ui/popups/popup_manager.h"

namespace game::UnionContest {

namespace {

// Takes the view component from the object or adds it when the template has none. Without the
// object the result is null, so users of the view pointers must check them.
template <class TView>
TView* ViewOn(engine::GameObject* object) {
  if (!object) return nullptr;
  auto* view = object->GetComponent<TView>();
  if (!view) view = object->AddComponent<TView>();
  // Its messages are heard from the screen's creation on, whether or not its object is active yet.
  view->Init();
  return view;
}

}  // namespace

void UnionContestPanel::OnInit() {
  BasePanel::OnInit();
  m_regularView = ViewOn<RegularView>(FindObject("regularView"));
  m_finalView = ViewOn<FinalView>(FindObject("finalView"));
  m_toggles = {FindWidget<engine::ui::Toggle>("tglRegular"), FindWidget<engine::ui::Toggle>("tglFinal")};
  auto* ctrl = static_cast<UnionContestCtrl*>(this->ctrl());
  for (engine::ui::Toggle* toggle : m_toggles) {
    if (!toggle) continue;
    m_clicks.Add(toggle->onValueChanged.Add(
        engine::Callback<void(bool)>::Bind(toggle, [ctrl](bool on) { ctrl->OnToggleChange(on); })));
  }
  m_clicks.Add(
      BindClick(FindWidget<engine::ui::Button>("btnRegular"), this, [ctrl] { ctrl->OnToggleClick(0); }));
  m_clicks.Add(
      BindClick(FindWidget<engine::ui::Button>("btnFinal"), this, [ctrl] { ctrl->OnToggleClick(1); }));
  m_clicks.Add(BindClick(FindWidget<engine::ui::Button>("btnIntroduce"), this,
                         [] { widgets::OpenScreen("UnionContest.IntroducePanel"); }));
  m_clicks.Add(BindClick(FindWidget<engine::ui::Button>("btnClose"), this, [ctrl] { ctrl->ClosePanel(); }));
  m_regularRP = screen_parts::DotOn(FindObject("rpRegular"));
  screen_parts::BindDot(m_regularRP, RedPointType::UnionContestRegular);
  m_finalRP = screen_parts::DotOn(FindObject("rpFinal"));
  screen_parts::BindDot(m_finalRP, RedPointType::UnionContestFinal);
}

void UnionContestPanel::OnDeInit() {
  // The handlers hold a raw pointer to the controller, so they are disconnected before the base
  // class tears the panel down.
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void UnionContestCtrl::Init() {
  m_panel = static_cast<UnionContestPanel*>(Panel);
  BaseCtrl::Init();
}

bool UnionContestCtrl::RequestPanelData(const std::any& data) {
  // The pointer form of any_cast gives null for empty data or another type, which then means the
  // regular tab. Any number but 1 does too, so m_currViewIndex stays a valid index into m_toggles.
  const auto* index = std::any_cast<std::int32_t>(&data);
  RequestMsg(index && *index == 1 ? 1 : 0);
  return true;
}

void UnionContestCtrl::RequestMsg(int index) {
  m_currViewIndex = index;
  if (index == 1) {
    if (m_panel->m_finalView) m_panel->m_finalView->RequestFirstPage();
  } else if (m_panel->m_regularView) {
    m_panel->m_regularView->RequestFirstPage();
  }
}

bool UnionContestCtrl::IsMsgReceived() const {
  // A view missing from the template counts as received. Otherwise the screen would wait for an
  // answer nobody asked for.
  if (m_currViewIndex == 1) return !m_panel->m_finalView || m_panel->m_finalView->IsMsgDataReceived();
  return !m_panel->m_regularView || m_panel->m_regularView->IsMsgDataReceived();
}

void UnionContestCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  if (engine::ui::Toggle* toggle = m_panel->m_toggles[static_cast<std::size_t>(m_currViewIndex)]) {
    toggle->setIsOn(false);
    toggle->setIsOn(true);
  }
}

void UnionContestCtrl::OnToggleChange(bool isOn) {
  // Switching a tab fires this for the toggle going off as well. Only the one going on is handled,
  // and it settles both views in one pass.
  if (!isOn) return;
  const auto on = [this](int i) { return m_panel->m_toggles[i] && m_panel->m_toggles[i]->isOn(); };
  if (m_panel->m_regularView) m_panel->m_regularView->Show(on(0));
  if (m_panel->m_finalView) m_panel->m_finalView->Show(on(1));
}

void UnionContestCtrl::OnToggleClick(int index) {
  // Returning before RequestMsg leaves the current tab index and any waiting switch as they were.
  if (index == 1 && !UnionContestModule::Instance().IsFinalContestStarted(0))
    return PopupManager::ShowTips(kFinalNotBegunMsg);
  RequestMsg(index);
  m_waitMsg = true;
}

void UnionContestCtrl::Update() {
  if (!m_waitMsg || !Panel->Visible() || !IsMsgReceived()) return;
  m_waitMsg = false;
  if (engine::ui::Toggle* toggle = m_panel->m_toggles[static_cast<std::size_t>(m_currViewIndex)]) {
    // Switched on again when it already was, so that its view shows and draws the new data.
    toggle->setIsOn(false);
    toggle->setIsOn(true);
  }
}

void UnionContestCtrl::OnPanelHide() {
  m_waitMsg = false;
  if (m_panel->m_regularView) m_panel->m_regularView->OnPanelHide();
  if (m_panel->m_finalView) m_panel->m_finalView->OnPanelHide();
}

}  // namespace game::UnionContest

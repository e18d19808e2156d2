/*
 * Finds the overlay's close button and sends its click to the controller, which hides that button
 * at each showing.
 */
#include "game/activities/hall/reward_hall_panel.h"

#include "game/shell/screens/screen_widgets.h"

namespace game {

void RewardHallPanel::OnInit() {
  BasePanel::OnInit();
  setLayer(PanelLayer::Desktop);
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_clicks.Add(BindClick(m_closeBtn, this, [this] { static_cast<RewardHallCtrl*>(ctrl())->OnCloseClick(); }));
}

void RewardHallPanel::OnDeInit() {
  // Drops the click connections before the base tears the panel down.
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void RewardHallCtrl::Init() {
  m_panel = static_cast<RewardHallPanel*>(Panel);
  BaseCtrl::Init();
}

void RewardHallCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // Hidden after the base has handled the showing.
  if (m_panel) SetShown(m_panel->m_closeBtn, false);
}

}  // namespace game

/*
 * Shows a count-down worked out anew in each Update from the time of showing, so slow or skipped
 * frames cannot make it drift.
 */
#include "game/shell/screens/migrating_data_panel.h"

#include <algorithm>
#include <string>

#include "engine/time.h"
#include "game/shell/screens/screen_widgets.h"

namespace game {

void MigratingDataPanel::OnInit() {
  BasePanel::OnInit();
  txtCountDown = FindWidget<engine::ui::Text>("txtCountDown");
}

void MigratingDataCtrl::Init() {
  BaseCtrl::Init();
  m_panel = static_cast<MigratingDataPanel*>(Panel);
}

void MigratingDataCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  m_curNum = kSeconds;
  m_ShowTime = engine::Time::realtimeSinceStartupAsDouble();
  ShowCount();
}

void MigratingDataCtrl::Update() {
  // Once 0 is shown, later frames change nothing until the next showing.
  if (m_curNum <= 0) return;
  // The cast drops the fraction: after 3.7 s, 3 is taken off and 7 shown.
  const auto elapsed = static_cast<std::int32_t>(engine::Time::realtimeSinceStartupAsDouble() - m_ShowTime);
  // A late frame must not show a negative count.
  m_curNum = std::max(0, kSeconds - elapsed);
  ShowCount();
}

void MigratingDataCtrl::ShowCount() { SetText(m_panel->txtCountDown, std::to_string(m_curNum)); }

}  // namespace game

/*
 * Lets the player choose one area from a list and broadcasts the choice. The view finds the
 * widgets and forwards the OK click; the controller fills the rows on each showing and reads the
 * toggles back only when OK is clicked. Until then m_selectedArea holds the area the screen was
 * opened with, which makes it the fallback.
 */
#include "game/shell/screens/select_server_area_panel.h"

#include <vector>

#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/screens/select_area_item.h"

namespace game {

void SelectServerAreaPanel::OnInit() {
  BasePanel::OnInit();
  btnOK = FindWidget<engine::ui::Button>("btnOK");
  lstAllAreas = BindList<SelectAreaItem>(*this, "lstAllAreas");
  // The controller is looked up at the click, not captured here; OnDeInit drops the connection
  // before the base class tears down.
  m_clicks.Add(BindClick(btnOK, this, [this] { static_cast<SelectServerAreaCtrl*>(ctrl())->OnOkClick(); }));
}

void SelectServerAreaPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void SelectServerAreaCtrl::Init() {
  BaseCtrl::Init();
  m_panel = static_cast<SelectServerAreaPanel*>(Panel);
}

void SelectServerAreaCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* opened = std::any_cast<OpenData>(&data);
  m_retAreas = opened ? opened->first : retGetArea{};
  m_selectedArea = opened ? opened->second : retAread{};
  UIList* list = m_panel->lstAllAreas;
  if (!list) return;
  std::vector<std::any> rows;
  for (const retAread& area : m_retAreas.areas) rows.emplace_back(area);
  ShowRows(list, rows);
  bool switchedOn = false;
  list->Foreach<SelectAreaItem>([this, &switchedOn](SelectAreaItem* row) {
    // Only the first row with the selected id goes on, even if the id occurs twice. The others are
    // switched off explicitly, which also clears a state left from an earlier showing.
    const bool on = !switchedOn && row->data().areaId == m_selectedArea.areaId;
    switchedOn = switchedOn || on;
    if (row->tglItem) row->tglItem->setIsOn(on);
  });
}

void SelectServerAreaCtrl::OnOkClick() {
  if (UIList* list = m_panel->lstAllAreas) {
    if (SelectAreaItem* on = list->Find<SelectAreaItem>(
            [](SelectAreaItem* row) { return row->tglItem && row->tglItem->isOn(); }))
      m_selectedArea = on->data();
  }
  // Listeners run before the screen is asked to close, and they are told even if the area did not
  // change.
  Messenger::Broadcast(GameEvent::Start_SelectArea, m_selectedArea);
  ClosePanel();
}

}  // namespace game

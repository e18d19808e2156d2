/*
 * Lists the bounty rewards held by BountyModule, one row per reward with its age and its items.
 * The controller fills the list on each showing, and the rows look up their widgets on first use.
 */
#include "game/activities/bounty/bounty_award_panel.h"

#include <vector>

#include "game/activities/bounty/bounty_module.h"
#include "game/activities/bounty/screen_timer.h"
#include "game/screens/widgets/produce_item.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/social/chat/chat_module.h"

namespace game {

void BountyAwardPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_list = BindList<BountyAwardItem>(*this, "m_list");
  srAllAwards = FindWidget<engine::ui::ScrollRect>("srAllAwards");
  m_clicks.Add(BindClick(m_closeBtn, this, [this] { ctrl()->ClosePanel(); }));
}

void BountyAwardPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void BountyAwardCtrl::Init() {
  // The cast is unchecked, so this controller must be paired with a BountyAwardPanel.
  m_panel = static_cast<BountyAwardPanel*>(Panel);
  BaseCtrl::Init();
}

void BountyAwardCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto& awards = BountyModule::Instance().AllAwards();
  ShowRows(m_panel->m_list, std::vector<std::any>(awards.begin(), awards.end()));
  // The position is set after a delay, not right after the rows are filled. Only the vertical part
  // changes, 1 being the top.
  AfterSeconds<BountyAwardPanel>(BountyAwardPanel::kScrollDelay, [](BountyAwardPanel& view) {
    if (view.srAllAwards)
      view.srAllAwards->setNormalizedPosition({view.srAllAwards->normalizedPosition().x, 1});
  });
}

// Copying a row does not copy m_bound or the widget pointers, so each clone finds its own children
// instead of the template's.
void BountyAwardItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  txtTime = FindNamedWidget<engine::ui::Text>(transform(), "txtTime");
  if (engine::GameObject* list = FindNamed(transform(), "lstItems")) {
    lstItems = list->GetComponent<UIList>();
    if (!lstItems) lstItems = list->AddComponent<UIList>();
    lstItems->InitTemplete<ProduceItem>();
  }
}

void BountyAwardItem::UpdateData(const std::any& data) {
  Bind();
  const auto* award = std::any_cast<BountyAwardData>(&data);
  if (!award) return;
  // A reward stamped 940 at server time 1000 passes an age of 60 to ShowTime.
  SetText(txtTime, ChatModule::ShowTime(TimeManager::Instance().ServerTime() - award->time));
  ShowRows(lstItems, std::vector<std::any>(award->lstProduces.begin(), award->lstProduces.end()));
}

}  // namespace game

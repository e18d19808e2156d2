/*
 * Runs the card screen with its two tabs, the card list and the relations. The data passed on
 * opening selects a toggle, the toggle's change handler checks the unlock, and that handler shows
 * one view and hides the other. The list view rebuilds its rows from CardModule whenever the
 * filter, the order or the card count changes. Clicking a row stores its position in
 * CardModule::curIdx, and the previous and next events step from that position, so both follow the
 * filtered and sorted list.
 */
#include "game/player/screens/card_main_panel.h"

#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "engine/preferences.h"
#include "game/config/conf_card.h"
#include "game/player/card_module.h"
#include "game/player/player_module.h"
#include "game/player/screens/card_cells.h"
#include "game/player/screens/card_screens_support.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/screens/screen_widgets.h"
#include "protocol/core/attributes.msg.h"

namespace game {

// CardListView

void CardListView::Init() {
  const engine::Transform* root = transform();
  slvCards = FindNamedWidget<engine::ui::ScrollRect>(root, "slvCards");
  if (engine::GameObject* cards = FindNamed(root, "lstAllCards")) {
    lstAllCards = cards->GetComponent<UIList>();
    if (!lstAllCards) lstAllCards = cards->AddComponent<UIList>();
    lstAllCards->InitTemplete<CardItem>();
    lstAllCards->onItemClick = [this](UIListItem* item) { OnCardClick(item); };
  }
  if (engine::GameObject* filters = FindNamed(root, "tglFilters")) {
    for (engine::Transform* child : filters->transform()->children()) {
      auto* toggle = child->gameObject()->GetComponent<engine::ui::Toggle>();
      if (!toggle) continue;
      // The position in this vector is the race number Filter returns, so the order of the
      // children matters. Children without a Toggle are skipped and take no number.
      tglFilters.push_back(toggle);
      m_connections.Add(cards::OnToggle(toggle, this, [this](bool isOn) { OnFilterChange(isOn); }));
    }
  }
  lstOrderBy = cards::MakeSelectList(FindNamed(root, "lstOrderBy"));
  if (lstOrderBy) lstOrderBy->onSelectChange = [this] { OnOrderByChange(); };
  RegMsgAndEvents();
}

void CardListView::DeInit() {
  m_connections.Clear();
  // The callback captures this view, so it must not outlive it.
  if (lstOrderBy) lstOrderBy->onSelectChange = nullptr;
}

void CardListView::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::Card_OnCardNumUpdate, MessengerCallback<>::Bind(this, [this] { Rebuild(); }));
  EHandler.RegEvent(GameEvent::Card_OnCardInfoGoPre,
                    MessengerCallback<>::Bind(this, [this] { OpenCardInfo(-1); }));
  EHandler.RegEvent(GameEvent::Card_OnCardInfoGoNext,
                    MessengerCallback<>::Bind(this, [this] { OpenCardInfo(1); }));
}

void CardListView::Show(bool show) {
  m_show = show;
  BaseView::Show(show);
  if (!show) return;
  // Every show starts again from the default order. Rebuild is called explicitly, so the rows are
  // refreshed even if the selection did not change.
  if (lstOrderBy) lstOrderBy->SetSelectIdx(kDefaultOrder);
  Rebuild();
  // Done after the rebuild, so the position applies to the new rows.
  if (slvCards) slvCards->setNormalizedPosition({0, 1});
}

// Returns the first toggle that is on, or -1 when none is.
std::int32_t CardListView::Filter() const {
  for (std::size_t i = 0; i < tglFilters.size(); ++i) {
    if (tglFilters[i]->isOn()) return static_cast<std::int32_t>(i);
  }
  return -1;
}

void CardListView::OnFilterChange(bool isOn) {
  // Switching filters turns one toggle off and another on; reacting only to the latter avoids
  // building the list twice.
  if (isOn) Rebuild();
}

void CardListView::Rebuild() {
  if (!lstAllCards) return;
  const std::int32_t order = lstOrderBy ? lstOrderBy->SelectIdx() : kDefaultOrder;
  const std::int32_t race = Filter();
  std::vector<std::any> rows;
  for (const auto& data : CardModule::Instance().MyCardDatas(true, order)) {
    const auto cfg = data->info ? ConfCard::Get(cards::SnOf(*data->info)) : nullptr;
    // Race 0 keeps every card, even one without a config row. Race 2 keeps only cards whose row
    // says 2, and -1 keeps none.
    if (race == 0 || (cfg && race > 0 && cfg->race() == race)) rows.emplace_back(data);
  }
  ShowRows(lstAllCards, rows);
  if (CardScreenHooks::PlayingGuideSn() != kCardListGuide) return;
  // While this guide plays, only the first cell is passed true.
  for (int i = 0; i < lstAllCards->Count(); ++i)
    CardScreenHooks::EnableGuideButtons(lstAllCards->GetItem(i)->gameObject(), i == 0);
}

void CardListView::OnOrderByChange() {
  if (!lstOrderBy) return;
  engine::Preferences::Instance().SetInt(kOrderKey, lstOrderBy->SelectIdx());
  Rebuild();
}

void CardListView::OnCardClick(UIListItem* item) {
  auto* cell = dynamic_cast<CardItem*>(item);
  if (!cell || !lstAllCards) return;
  CardModule& cards = CardModule::Instance();
  // Both values are set before the info screen opens, so it can already rely on them. With 5 rows,
  // index 4 is the last card.
  cards.curIdx = cell->idx;
  cards.isLastCard = cell->idx >= lstAllCards->Count() - 1;
  widgets::OpenScreen("CardInfoPanel", cell->Data());
}

void CardListView::OpenCardInfo(std::int32_t step) {
  if (!lstAllCards) return;
  const std::int32_t target = CardModule::Instance().curIdx + step;
  // Stepping does not wrap: from index 0 a step of -1 gives -1, and nothing changes.
  if (target < 0 || target > lstAllCards->Count() - 1) return;
  // Goes through the click handler so that curIdx and isLastCard move along with the shown card.
  OnCardClick(lstAllCards->GetItem(target));
}

// CardMainPanel

void CardMainPanel::OnInit() {
  BasePanel::OnInit();
  if (engine::GameObject* list = FindObject("m_cardListView")) {
    m_cardListView = list->GetComponent<CardListView>();
    if (!m_cardListView) m_cardListView = list->AddComponent<CardListView>();
  }
  if (engine::GameObject* relation = FindObject("m_relationView")) {
    m_relationView = relation->GetComponent<CardRelationView>();
    if (!m_relationView) m_relationView = relation->AddComponent<CardRelationView>();
  }
  m_cardListTgl = FindWidget<engine::ui::Toggle>("m_cardListTgl");
  m_relationTgl = FindWidget<engine::ui::Toggle>("m_relationTgl");
  auto* ctrl = static_cast<CardMainCtrl*>(this->ctrl());
  m_connections.Add(cards::OnToggle(m_cardListTgl, this, [ctrl](bool isOn) { ctrl->OnTabChange(isOn); }));
  // Both toggles share one handler, which reads their states instead of being told which one
  // changed.
  m_connections.Add(cards::OnToggle(m_relationTgl, this, [ctrl](bool isOn) { ctrl->OnTabChange(isOn); }));
  m_cardListRpt = BindRedPoint(*this, "m_cardListRpt", RedPointType::CardList);
  m_relationRpt = BindRedPoint(*this, "m_relationRpt", RedPointType::CardRelation);
}

void CardMainPanel::OnDeInit() {
  m_connections.Clear();
  BasePanel::OnDeInit();
}

void CardMainCtrl::Init() {
  m_panel = static_cast<CardMainPanel*>(Panel);
  BaseCtrl::Init();
}

void CardMainCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // any_cast matches the exact type only, so the enum and the plain number each need their own
  // test. Any other data counts as 0.
  if (const auto* mod = std::any_cast<pb::EMod>(&data)) {
    SetTab(static_cast<std::int32_t>(*mod));
  } else if (const auto* number = std::any_cast<std::int32_t>(&data)) {
    SetTab(*number);
  } else {
    SetTab(0);
  }
}

void CardMainCtrl::SetTab(std::int32_t mod) {
  // Both go off first, so turning one on is a real change even if that tab was already selected.
  for (engine::ui::Toggle* toggle : {m_panel->m_cardListTgl, m_panel->m_relationTgl})
    if (toggle) toggle->setIsOn(false);
  if (mod == static_cast<std::int32_t>(pb::EMod::ModCardFetter)) {
    if (m_panel->m_relationTgl) m_panel->m_relationTgl->setIsOn(true);
  } else if (mod == static_cast<std::int32_t>(pb::EMod::ModCard)) {
    if (m_panel->m_cardListTgl) m_panel->m_cardListTgl->setIsOn(true);
  }
}

void CardMainCtrl::OnTabChange(bool isOn) {
  if (!isOn) return;
  const bool fetters = m_panel->m_relationTgl && m_panel->m_relationTgl->isOn();
  // A locked relation tab hands over to the list toggle and returns before either view is touched
  // here.
  if (fetters && !PlayerModule::Instance().CheckHasFun(pb::EMod::ModCardFetter, true)) {
    if (m_panel->m_cardListTgl) m_panel->m_cardListTgl->setIsOn(true);
    return;
  }
  const bool list = m_panel->m_cardListTgl && m_panel->m_cardListTgl->isOn();
  // Both views are set on every change, so the one being left is hidden.
  if (m_panel->m_cardListView) m_panel->m_cardListView->Show(list);
  if (m_panel->m_relationView) m_panel->m_relationView->Show(fetters);
}

}  // namespace game

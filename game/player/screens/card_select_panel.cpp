/*
 * Lets the player pick one card from a pop-up list whose cards the caller supplies. The panel
 * finds its widgets and forwards their clicks and changes to the controller, which does the work.
 * A show takes over the caller's shared list, sorts it if it opens with a skill card, and draws it
 * by switching the all filter on. Later order, filter and home events end in the same redraw,
 * which reads the toggles and the kept list afresh. Sorting touches the list alone, so it has to
 * come before the redraw.
 */
#include "game/player/screens/card_select_panel.h"

#include <vector>

#include "engine/game_object.h"
#include "engine/preferences.h"
#include "game/config/conf_card.h"
#include "game/player/screens/card_cells.h"
#include "game/player/screens/card_screens_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/messenger.h"
#include "game/shell/screens/screen_widgets.h"

namespace game {

namespace {

bool IsOn(const engine::ui::Toggle* toggle) { return toggle && toggle->isOn(); }

// Null both for a datum without info and for a card without a config row, so callers need one
// test.
std::shared_ptr<const ConfCard> CardRow(const CardItemData& data) {
  return data.info ? ConfCard::Get(cards::SnOf(*data.info)) : nullptr;
}

}  // namespace

void CardSelectPanel::OnInit() {
  BasePanel::OnInit();
  auto* ctrl = static_cast<CardSelectCtrl*>(this->ctrl());
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_connections.Add(BindClick(m_closeBtn, this, [ctrl] { ctrl->ClosePanel(); }));
  allCards = BindList<CardItemSelect>(*this, "allCards");
  // Through the virtual slot, so a derived picker's override hears the click.
  if (allCards)
    allCards->onItemClick = [ctrl](UIListItem* item) {
      // An item of another type becomes null here, and onCardClick then closes the picker without
      // a broadcast.
      ctrl->onCardClick(dynamic_cast<CardItemSelect*>(item));
    };
  slrCards = FindWidget<engine::ui::ScrollRect>("slrCards");
  goFilters = FindObject("goFilters");
  lstOrderBy = cards::MakeSelectList(FindObject("lstOrderBy"));
  if (lstOrderBy) lstOrderBy->onSelectChange = [ctrl] { ctrl->OnOrderByChange(); };
  m_allToggle = FindWidget<engine::ui::Toggle>("m_allToggle");
  m_singleAttackToggle = FindWidget<engine::ui::Toggle>("m_singleAttackToggle");
  m_groupAttackToggle = FindWidget<engine::ui::Toggle>("m_groupAttackToggle");
  m_singleTherapyToggle = FindWidget<engine::ui::Toggle>("m_singleTherapyToggle");
  m_groupTherapyToggle = FindWidget<engine::ui::Toggle>("m_groupTherapyToggle");
  for (engine::ui::Toggle* toggle :
       {m_allToggle, m_singleAttackToggle, m_groupAttackToggle, m_singleTherapyToggle, m_groupTherapyToggle})
    m_connections.Add(
        cards::OnToggle(toggle, this, [ctrl](bool isOn) { ctrl->OnCategoryToggleChange(isOn); }));
}

void CardSelectPanel::OnDeInit() {
  m_connections.Clear();
  // These two are plain callbacks outside m_connections, so Clear does not reach them; left set,
  // they would keep the raw controller pointer.
  if (lstOrderBy) lstOrderBy->onSelectChange = nullptr;
  if (allCards) allCards->onItemClick = nullptr;
  BasePanel::OnDeInit();
}

void CardSelectCtrl::Init() {
  m_panel = static_cast<CardSelectPanel*>(Panel);
  BaseCtrl::Init();
}

void CardSelectCtrl::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::Home_OrderCardUpdate,
                    MessengerCallback<>::Bind(this, [this] { RefreshCardList(); }));
}

void CardSelectCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* given = std::any_cast<CardDatas>(&data);
  if (!given || !*given) {
    GameLog::Dev().Error("CardSelectPanel needs a card list to show: closed");
    // Drops the list of an earlier show, so a later Home_OrderCardUpdate finds nothing to draw.
    m_cardDatas = nullptr;
    ClosePanel();
    return;
  }
  m_cardDatas = *given;
  // The first card speaks for the whole list. With an empty list, or a first card without a row,
  // the filters are left alone and nothing is sorted.
  if (!m_cardDatas->empty() && m_cardDatas->front()) {
    if (const auto first = CardRow(*m_cardDatas->front())) {
      const bool skillCards = first->cardType() == cards::kSkillCard;
      SetShown(m_panel->goFilters, skillCards);
      if (skillCards && m_panel->lstOrderBy) {
        m_panel->lstOrderBy->SetSelectIdx(kDefaultOrder);
        SortData();
      }
    }
  }
  // Off and on again, so that the list is drawn whole even when the toggle was on already.
  if (m_panel->m_allToggle) {
    m_panel->m_allToggle->setIsOn(false);
    m_panel->m_allToggle->setIsOn(true);
  } else {
    RefreshCardList();
  }
  if (m_panel->slrCards) m_panel->slrCards->setNormalizedPosition({0, 1});
}

void CardSelectCtrl::SortData() {
  if (m_cardDatas && m_panel->lstOrderBy)
    CardModule::SortDatas(*m_cardDatas, m_panel->lstOrderBy->SelectIdx());
}

void CardSelectCtrl::OnOrderByChange() {
  if (!m_panel->lstOrderBy) return;
  engine::Preferences::Instance().SetInt(kOrderKey, m_panel->lstOrderBy->SelectIdx());
  SortData();
  RefreshCardList();
}

void CardSelectCtrl::OnCategoryToggleChange(bool isOn) {
  if (isOn) RefreshCardList();
}

void CardSelectCtrl::RefreshCardList() {
  if (!m_cardDatas || !m_panel->allCards) return;
  std::vector<std::any> rows;
  if (IsOn(m_panel->m_allToggle)) {
    rows.assign(m_cardDatas->begin(), m_cardDatas->end());
  } else {
    // m_groupTherapyToggle is not asked: 2 is what remains when the other toggles are off, so it
    // also applies when none is on.
    const std::int32_t race = IsOn(m_panel->m_singleAttackToggle)    ? 3
                              : IsOn(m_panel->m_groupAttackToggle)   ? 4
                              : IsOn(m_panel->m_singleTherapyToggle) ? 1
                                                                     : 2;
    for (const auto& data : *m_cardDatas) {
      const auto row = data ? CardRow(*data) : nullptr;
      if (row && row->race() == race) rows.emplace_back(data);
    }
  }
  ShowRows(m_panel->allCards, rows);
  if (CardScreenHooks::PlayingGuideSn() != kPickerGuide) return;
  bool guided = false;
  for (int i = 0; i < m_panel->allCards->Count(); ++i) {
    auto* cell = dynamic_cast<CardItemSelect*>(m_panel->allCards->GetItem(i));
    // True for one cell at most: with selected values 1, 0, 0 the cells get false, true, false. A
    // cell without data cannot be the first.
    const bool first = !guided && cell && cell->Data() && cell->Data()->selected == 0;
    guided = guided || first;
    if (cell) CardScreenHooks::EnableGuideButtons(cell->gameObject(), first);
  }
}

// Sends the cell before closing, so listeners are handed it while the panel is still open. A null
// cell or one without a card row just closes.
void CardSelectCtrl::onCardClick(CardItemSelect* cell) {
  if (cell && cell->cfgCard() && cell->cfgCard()->cardType() == cards::kSkillCard)
    Messenger::Broadcast(GameEvent::Card_OnCardSelect, cell);
  ClosePanel();
}

}  // namespace game

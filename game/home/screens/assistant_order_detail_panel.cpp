/*
 * Runs the detail screen of an assistant order: its conditions, the card slots, and sending the
 * cards or settling with gold. m_selectedCards is the central state, with one entry per slot and
 * null for an empty one. Cards enter it from the picker, whose clicks arrive as a
 * Card_OnCardSelect message, or from the recommendation. After a change the slots are redrawn and
 * the conditions evaluated again, which decides whether the recommend or the send button is shown.
 * Cards are compared by their sn, since the picker's entries and the slots' entries may be
 * different objects.
 */
#include "game/home/screens/assistant_order_detail_panel.h"

#include <algorithm>

#include "game/config/conf_card.h"
#include "game/config/conf_home_order_appoint.h"
#include "game/config/conf_item.h"
#include "game/config/loc_text.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/home/screens/assistant_order_recommend_card.h"
#include "game/home/screens/order_widgets.h"
#include "game/player/screens/card_cells.h"
#include "game/screens/widgets/package_item.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/text/color_const.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/cards/home_order.msg.h"
#include "protocol/core/card_records.msg.h"

namespace game::Home {

namespace {

using Kind = pb::EOrderCriteriaType;
using Icon = AssistantOrderConditionItem::IconType;

// Used for the icon beside the gold price; the amount itself comes from the homeOrderGold
// parameter.
constexpr std::int32_t kGoldItemSn = 2;

std::string Num(std::int32_t value) { return std::to_string(value); }

}  // namespace

// ------------------------------------------------------------------------------------------ a condition

void AssistantOrderConditionItem::Bind() {
  // The widgets are looked up once, on the first data the row receives.
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  txtCondition = FindNamedWidget<engine::ui::Text>(root, "txtCondition");
  tglComplete = FindNamedWidget<engine::ui::Toggle>(root, "tglComplete");
  // The array position doubles as the node name suffix and as the IconType value, so the nodes
  // must be named icon0, icon1 and so on in enum order.
  for (std::size_t i = 0; i < icons.size(); ++i) icons[i] = FindNamed(root, "icon" + std::to_string(i));
}

// Evaluates one criterion against the currently selected cards, then writes its text with
// progress, its tick and its icon. The controller reads the outcome afterwards through IsComplete.
void AssistantOrderConditionItem::UpdateData(const std::any& data) {
  Bind();
  // The pointer form of any_cast gives null for a payload of another type instead of throwing.
  const auto* item = std::any_cast<ItemData>(&data);
  if (!item || !item->dCriteria || !item->selectedCards) return;
  const pb::DHomeOrderCriteria& criteria = *item->dCriteria;
  const auto progress = EvaluateCondition(criteria, *item->selectedCards);
  if (!progress) return;
  // The meaning of each value position depends on the criterion type, so the cases below read them
  // in different orders.
  const auto value = [&criteria](std::size_t index) { return CriteriaValue(criteria, index); };
  std::string text;
  Icon icon = Icon::Score;
  switch (criteria.eCriteriaType()) {
    case Kind::CriteriaTypeScore:
      text = LocText::GetLocString("Code_Home_4", Num(value(0)));
      break;
    case Kind::CriteriaTypeCardNumMax:
      text = LocText::GetLocString("Code_Home_5", Num(value(0)));
      icon = Icon::Amount;
      break;
    case Kind::CriteriaTypeNeedTotal:
      text = LocText::GetLocString("Code_Home_6", Num(value(1)), CommonUtils::GetQualityStr(value(0)));
      // Maps a quality to icons 2 to 4: quality 1 gives 2, quality 3 gives 4, and anything higher
      // stays at 4.
      icon = static_cast<Icon>(std::clamp(value(0) + 1, 2, 4));
      break;
    case Kind::CriteriaTypeNeedStar:
      // Here value 0 is the quality, while the text takes value 2 first and value 1 last.
      text = LocText::GetLocString("Code_Home_7", Num(value(2)), CommonUtils::GetQualityStr(value(0)),
                                   Num(value(1)));
      icon = Icon::StarLv;
      break;
    case Kind::CriteriaTypeNeedPassive:
      text = LocText::GetLocString("Code_Home_8", Num(value(1)), Num(value(0)));
      icon = Icon::PassiveLv;
      break;
    case Kind::CriteriaTypeNeedSeries:
      text = LocText::GetLocString("Code_Home_9", Num(value(1)), CommonUtils::GetCardRaceStr(value(0)));
      // Maps a card race to icons 5 to 8: race 1 gives 5 and race 4 gives 8. The clamp keeps other
      // values inside that range.
      icon = static_cast<Icon>(std::clamp(value(0) + 4, 5, 8));
      break;
    default:
      return;
  }
  SetText(txtCondition, text + GetProgressStr(progress->count, progress->need));
  m_isComplete = progress->met();
  if (tglComplete) tglComplete->setIsOn(m_isComplete);
  // Shows the chosen icon and hides the others, so a reused row keeps none from its former
  // criterion.
  for (std::size_t i = 0; i < icons.size(); ++i) SetShown(icons[i], i == static_cast<std::size_t>(icon));
}

// -------------------------------------------------------------------------------------------- the detail

void AssistantOrderDetailPanel::OnInit() {
  BasePanel::OnInit();
  auto* detail = static_cast<AssistantOrderDetailCtrl*>(ctrl());
  txtName = FindWidget<engine::ui::Text>("txtName");
  txtDesc = FindWidget<engine::ui::Text>("txtDesc");
  imgIcon = FindWidget<engine::ui::Image>("imgIcon");
  goStars = FindObject("goStars");
  furnitureItem = FindObject("furnitureItem");
  lstAward = BindList<PackageItem>(*this, "lstAward");
  lstSlots = BindList<CardItemSelect>(*this, "lstSlots");
  if (lstSlots)
    lstSlots->onItemClick = [detail](UIListItem* cell) {
      detail->OnSlotClick(dynamic_cast<CardItemSelect*>(cell));
    };
  lstConditions = BindList<AssistantOrderConditionItem>(*this, "lstConditions");
  btnRecommend = FindWidget<engine::ui::Button>("btnRecommend");
  btnSend = FindWidget<engine::ui::Button>("btnSend");
  btnGold = FindWidget<engine::ui::Button>("btnGold");
  txtGoldCost = FindWidget<engine::ui::Text>("txtGoldCost");
  imgGoldCost = FindWidget<engine::ui::Image>("imgGoldCost");
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  btnClosePicker = FindWidget<engine::ui::Button>("btnClosePicker");
  m_clicks.Add(BindClick(btnRecommend, this, [detail] { detail->OnRecommend(); }));
  m_clicks.Add(BindClick(btnSend, this, [detail] { detail->OnSend(); }));
  m_clicks.Add(BindClick(btnGold, this, [detail] { detail->OnGold(); }));
  m_clicks.Add(BindClick(m_closeBtn, this, [detail] { detail->OnClose(); }));
  m_clicks.Add(BindClick(btnClosePicker, this, [detail] { detail->ClosePicker(); }));
}

void AssistantOrderDetailPanel::OnDeInit() {
  m_clicks.Clear();
  // This callback is not held by m_clicks, so it has to be cleared by hand to let go of the
  // controller pointer.
  if (lstSlots) lstSlots->onItemClick = nullptr;
  BasePanel::OnDeInit();
}

void AssistantOrderDetailCtrl::Init() {
  m_panel = static_cast<AssistantOrderDetailPanel*>(Panel);
  BaseCtrl::Init();
}

void AssistantOrderDetailCtrl::RegMsgAndEvents() {
  // The picker's controller broadcasts this message, which spares the two screens a direct link.
  EHandler.RegEvent(
      GameEvent::Card_OnCardSelect,
      MessengerCallback<CardItemSelect*>::Bind(this, [this](CardItemSelect* cell) { OnCardSelect(cell); }));
}

void AssistantOrderDetailCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* order = std::any_cast<AssistantOrder>(&data);
  // A payload of another type leaves the order null, and the recommend, send and gold handlers
  // then return at once.
  m_orderInfo = order ? *order : nullptr;
  if (!m_panel || !m_orderInfo) return;
  const auto row = ConfHomeOrderAppoint::Get(m_orderInfo->orderSn());
  // An order without a config row is still shown, with quality 0 and empty texts.
  const std::int32_t quality = row ? row->quality() : 0;
  SetText(m_panel->txtName, row ? row->name() : std::string());
  if (m_panel->txtName) m_panel->txtName->setColor(QualityConst::GetColor(quality));
  SetText(m_panel->txtDesc, row ? row->desc() : std::string());
  widgets::LoadSprite(m_panel->imgIcon, row ? row->icon() : std::string());
  ShowStars(m_panel->goStars, quality);
  ShowFurnitureTile(m_panel->furnitureItem, m_orderInfo->awardFurnitureSn(), 0);
  ShowRewardCells(m_panel->lstAward, m_orderInfo->award());
  // The slots are sized before the conditions are evaluated, because the conditions read
  // m_selectedCards. Each showing therefore starts with empty slots.
  InitSendCards();
  RefreshConditionList();
  InitCost();
}

// The picker is a separate panel, so it is closed here to keep it from staying open after its
// order is gone.
void AssistantOrderDetailCtrl::OnPanelHide() { ClosePicker(); }

void AssistantOrderDetailCtrl::InitSendCards() {
  // A negative slot count is raised to 0 first, as the cast to size_t would turn it into a huge
  // size.
  m_selectedCards.assign(static_cast<std::size_t>(std::max(SlotCount(*m_orderInfo), 0)), nullptr);
  ShowSlots();
}

// Draws one cell per slot, empty ones included, so that a cell's position equals its slot's index.
void AssistantOrderDetailCtrl::ShowSlots() {
  if (!m_panel) return;
  std::vector<std::any> cells(m_selectedCards.begin(), m_selectedCards.end());
  ShowRows(m_panel->lstSlots, cells);
  // An emptied cell keeps no picture of the card it held.
  for (std::size_t i = 0; i < m_selectedCards.size(); ++i) {
    // Filled slots were already drawn from their data above.
    if (m_selectedCards[i]) continue;
    if (auto* cell = m_panel->lstSlots ? m_panel->lstSlots->GetItem(static_cast<int>(i)) : nullptr) {
      if (auto* icon = FindNamedWidget<engine::ui::Image>(cell->transform(), "imgIcon")) icon->setSprite("");
      SetText(FindNamedWidget<engine::ui::Text>(cell->transform(), "txtName"), "");
    }
  }
}

void AssistantOrderDetailCtrl::InitCost() {
  if (!m_panel) return;
  SetText(m_panel->txtGoldCost, ParamConfig::GetValue<std::string>(ParamKey::homeOrderGold).value_or(""));
  const auto gold = ConfItem::Get(kGoldItemSn);
  widgets::LoadSprite(m_panel->imgGoldCost, gold ? gold->icon() : std::string());
}

// Rebuilds the condition rows and combines their results into m_complete. An order without
// criteria counts as complete.
void AssistantOrderDetailCtrl::RefreshConditionList() {
  if (!m_panel || !m_orderInfo) return;
  std::vector<std::any> rows;
  for (const auto& criteria : m_orderInfo->dHomeOrderCriteria())
    rows.emplace_back(AssistantOrderConditionItem::ItemData{criteria, &m_selectedCards});
  ShowRows(m_panel->lstConditions, rows);
  m_complete = true;
  if (m_panel->lstConditions)
    m_panel->lstConditions->Foreach<AssistantOrderConditionItem>(
        [this](AssistantOrderConditionItem* row) { m_complete = m_complete && row->IsComplete(); });
  // The two buttons exclude each other: recommend while something is unmet, send once everything
  // is met.
  SetShown(m_panel->btnRecommend, !m_complete);
  SetShown(m_panel->btnSend, m_complete);
}

// Asks the panel manager each time, so there is no separate flag to keep in step when the picker
// closes by another way.
bool AssistantOrderDetailCtrl::PickerOpen() const {
  return PanelManager::Instance().IsPanelOpen<AssistantOrderCardSelectPanel>();
}

// Builds the picker's list: usable cards first, then by falling quality, rising race and falling
// combat value. Cards already in a slot are marked as such.
std::shared_ptr<CardModule::ItemDatas> AssistantOrderDetailCtrl::GetCardDatas() const {
  auto cards = std::make_shared<CardModule::ItemDatas>(OwnCardCandidates());
  // Negating quality and combat turns the ascending tuple order into a descending one. For
  // example, quality 4 becomes -4 and sorts before quality 3 at -3.
  const auto key = [](const CardModule::ItemData& card) {
    return std::make_tuple(card->disabled, -CardQuality(*card->info), CardRace(*card->info),
                           -card->info->cardCombat());
  };
  // Entries without data go first, because the sort key dereferences both the card and its info.
  std::erase_if(*cards, [](const auto& card) { return !card || !card->info; });
  // A stable sort keeps cards with equal keys in the order they were supplied.
  std::stable_sort(cards->begin(), cards->end(),
                   [&key](const auto& a, const auto& b) { return key(a) < key(b); });
  for (const auto& card : *cards) {
    const std::int32_t sn = CardSn(*card->info);
    const bool slotted = std::any_of(m_selectedCards.begin(), m_selectedCards.end(), [sn](const auto& slot) {
      return slot && slot->info && CardSn(*slot->info) == sn;
    });
    if (slotted) card->selected = kSlottedMark;
  }
  return cards;
}

// The first click on a slot opens the picker, whichever slot it is. While the picker is open, a
// click on a filled slot takes its card out again.
void AssistantOrderDetailCtrl::OnSlotClick(CardItemSelect* cell) {
  if (!PickerOpen()) {
    widgets::OpenScreen(AssistantOrderCardSelectPanel::kClassName, GetCardDatas());
    return;
  }
  if (cell && cell->Data() && RemoveItem(cell->Data())) RefreshConditionList();
}

// Toggles a card picked elsewhere: one that is already slotted is removed, otherwise it takes the
// first empty slot. With slots A, empty, C the new card lands at index 1. With no empty slot the
// selection stays as it is.
void AssistantOrderDetailCtrl::OnCardSelect(CardItemSelect* cell) {
  if (!m_panel || !m_panel->Visible() || !cell || !cell->Data() || !cell->Data()->info) return;
  // Cells of the slot list itself are handled by OnSlotClick; treating them here too would act
  // twice on one click.
  if (m_panel->lstSlots && m_panel->lstSlots->Contains(cell)) return;
  const auto& picked = cell->Data();
  const std::int32_t sn = CardSn(*picked->info);
  const bool slotted = std::any_of(m_selectedCards.begin(), m_selectedCards.end(), [sn](const auto& slot) {
    return slot && slot->info && CardSn(*slot->info) == sn;
  });
  if (slotted) {
    RemoveItem(picked);
  } else if (auto empty = std::find(m_selectedCards.begin(), m_selectedCards.end(), nullptr);
             empty != m_selectedCards.end()) {
    // The mark is set on the shared entry before the broadcast, so listeners that redraw find it
    // in place.
    picked->selected = kSlottedMark;
    *empty = picked;
    ShowSlots();
    Messenger::Broadcast(GameEvent::Home_OrderCardUpdate);
  }
  RefreshConditionList();
}

// Frees the slot holding this card's sn and reports whether there was one, so the caller can skip
// a needless refresh.
bool AssistantOrderDetailCtrl::RemoveItem(const CardModule::ItemData& card) {
  if (!card || !card->info) return false;
  const std::int32_t sn = CardSn(*card->info);
  const auto slot = std::find_if(m_selectedCards.begin(), m_selectedCards.end(), [sn](const auto& entry) {
    return entry && entry->info && CardSn(*entry->info) == sn;
  });
  if (slot == m_selectedCards.end()) return false;
  // Both marks are cleared because the caller's entry and the slot's entry may be separate objects
  // for the same card. The slot is emptied last, since its entry is still written to just before.
  card->selected = 0;
  (*slot)->selected = 0;
  *slot = nullptr;
  ShowSlots();
  Messenger::Broadcast(GameEvent::Home_OrderCardUpdate);
  return true;
}

void AssistantOrderDetailCtrl::OnRecommend() {
  if (!m_orderInfo) return;
  // Works on the current selection, which is redrawn whether or not the conditions are met; a
  // shortfall only adds the tip.
  const bool met = AssistantOrderRecommendCard::Instance().RecommendCards(*m_orderInfo, m_selectedCards);
  ShowSlots();
  RefreshConditionList();
  if (!met) PopupManager::ShowTips(kRecommendShortTip);
}

void AssistantOrderDetailCtrl::OnSend() {
  if (!m_orderInfo) return;
  auto request = std::make_shared<pb::CSHomeOrderAppointSubmit>();
  // The order is identified by its orderId here, whereas orderSn selects its config row.
  request->setOrderId(m_orderInfo->orderId());
  // Empty slots are skipped, so the list can be shorter than the number of slots and carries no
  // slot positions.
  for (const auto& slot : m_selectedCards)
    if (slot && slot->info) request->cardSnList().push_back(CardSn(*slot->info));
  ConnectAPI::QueuePacket(request);
}

// Settles the order without cards: the request carries the gold flag and no card list, and is
// queued from the dialog's callback.
void AssistantOrderDetailCtrl::OnGold() {
  if (!m_orderInfo) return;
  PopupManager::ShowDialog(kSettleWithGoldDialog,
                           [orderId = m_orderInfo->orderId()] {
                             auto request = std::make_shared<pb::CSHomeOrderAppointSubmit>();
                             request->setOrderId(orderId);
                             request->setIsGlod(true);
                             ConnectAPI::QueuePacket(request);
                           },
                           nullptr,
                           {ParamConfig::GetValue<std::string>(ParamKey::homeOrderGold).value_or("")});
}

// Closes one layer at a time: with the picker open the first press closes the picker, and the next
// one closes the detail.
void AssistantOrderDetailCtrl::OnClose() {
  if (PickerOpen()) {
    ClosePicker();
    return;
  }
  ClosePanel();
}

void AssistantOrderDetailCtrl::ClosePicker() {
  // Checked first so that it can be called freely, as OnPanelHide does without knowing whether the
  // picker is open.
  if (PickerOpen()) PanelManager::Instance().Close<AssistantOrderCardSelectPanel>();
}

// -------------------------------------------------------------------------------------------- the picker

void AssistantOrderCardSelectCtrl::onCardClick(CardItemSelect* cell) {
  // Cells without a card config, and cards of another type, are ignored. The rest are handed on by
  // message, and the detail controller decides whether to add or remove the card.
  if (cell && cell->cfgCard() && cell->cfgCard()->cardType() == 2)
    Messenger::Broadcast(GameEvent::Card_OnCardSelect, cell);
}

}  // namespace game::Home

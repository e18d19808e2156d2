/*
 * Connects the draw screen's buttons and wish slots to the card store and keeps its texts in step
 * with it. The panel classes find widgets and bind clicks, and the controllers decide what a click
 * or event does. A draw leaves through CardModule::LotteryBuy and its reply returns as
 * SCCardLottery, which opens the result screen and hides the background until that screen reports
 * its closing. OnLotteryUpdate must have found a lottery row before the buy button does anything.
 * The confirmation dialog at the end reaches the same LotteryBuy.
 */
#include "game/player/screens/card_lottery_panel.h"

#include <string>

#include "engine/game_object.h"
#include "game/config/conf_card.h"
#include "game/config/conf_card_lottery.h"
#include "game/config/conf_item.h"
#include "game/config/loc_text.h"
#include "game/player/card_module.h"
#include "game/player/player_module.h"
#include "game/player/player_saved_data.h"
#include "game/player/screens/card_lottery_result_panel.h"
#include "game/player/screens/card_screens_support.h"
#include "game/player/screens/card_wish_list.h"
#include "game/player/typed_handler.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/widgets/red_point.h"
#include "protocol/cards/card.msg.h"
#include "protocol/core/attributes.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

constexpr const char* kNoLotteryKey = "UI_CardLottery_5";
constexpr const char* kPerDrawKey = "UI_CardLottery_4";

// Asked both when the wish area is shown and when a draw is requested, so a player who cannot see
// the slots is not held up by empty ones.
bool WishListUnlocked() { return PlayerModule::Instance().HasFun(pb::EMod::ModCardUP, true); }

// Reuses the component if the template already carries one and adds it otherwise. Null comes back
// only when the named object is missing, and the users of the slots check for that.
CardWishListItem* BindSlot(BasePanel& panel, const char* name) {
  engine::GameObject* object = panel.FindObject(name);
  if (!object) return nullptr;
  auto* slot = object->GetComponent<CardWishListItem>();
  return slot ? slot : object->AddComponent<CardWishListItem>();
}

}  // namespace

// CardLotteryPanel

void CardLotteryPanel::OnInit() {
  BasePanel::OnInit();
  setSceneName(kSceneName);
  goBG = FindObject("goBG");
  goChoose = FindObject("goChoose");
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  btnBuy = FindWidget<engine::ui::Button>("btnBuy");
  btnPropTips = FindWidget<engine::ui::Button>("btnPropTips");
  btnCards = FindWidget<engine::ui::Button>("btnCards");
  imgCost = FindWidget<engine::ui::Image>("imgCost");
  txtCost = FindWidget<engine::ui::Text>("txtCost");
  txtCardLotteryNum = FindWidget<engine::ui::Text>("txtCardLotteryNum");
  txtNums = FindWidget<engine::ui::Text>("txtNums");
  rpCards = BindRedPoint(*this, "rpCards", RedPointType::CardList);
  wishItem1 = BindSlot(*this, "wishItem1");
  wishItem2 = BindSlot(*this, "wishItem2");
  wishItem3 = BindSlot(*this, "wishItem3");

  // The cast relies on this panel being paired with CardLotteryCtrl. The handlers below keep the
  // raw pointer, which is why OnDeInit clears the connections.
  auto* ctrl = static_cast<CardLotteryCtrl*>(this->ctrl());
  m_connections.Add(BindClick(m_closeBtn, this, [ctrl] { ctrl->ClosePanel(); }));
  m_connections.Add(BindClick(btnBuy, this, [ctrl] { ctrl->OnBuyClick(); }));
  m_connections.Add(BindClick(btnPropTips, this, [ctrl] { ctrl->OnPropTipsClick(); }));
  m_connections.Add(BindClick(btnCards, this, [ctrl] { ctrl->OnCardsClick(); }));
  int slotNumber = 1;
  for (CardWishListItem* slot : {wishItem1, wishItem2, wishItem3}) {
    // The number advances before the null check, so a missing slot does not renumber the others:
    // without wishItem1, wishItem2 still reports 2. Each handler captures its own copy.
    const int number = slotNumber++;
    if (!slot) continue;
    m_connections.Add(slot->onClick.Add(engine::Callback<void(UIListItem*)>::Bind(
        this, [ctrl, number](UIListItem*) { ctrl->OnItemClick(number); })));
  }
}

void CardLotteryPanel::OnDeInit() {
  // Clicks are disconnected before the base class tears the panel down, so none can reach a
  // controller that is going away.
  m_connections.Clear();
  BasePanel::OnDeInit();
}

// CardLotteryCtrl

void CardLotteryCtrl::Init() {
  // Set ahead of the base Init so that the pointer is ready for whatever that call reaches.
  m_panel = static_cast<CardLotteryPanel*>(Panel);
  BaseCtrl::Init();
}

void CardLotteryCtrl::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCCardLottery,
                  On<pb::SCCardLottery>(this, [this](const auto& msg) { OnSCCardLottery(msg); }));
  EHandler.RegEvent(GameEvent::Card_OnLotteryUpdate,
                    MessengerCallback<>::Bind(this, [this] { OnLotteryUpdate(); }));
  EHandler.RegEvent(GameEvent::Card_OnCardLotteryResultClosed,
                    MessengerCallback<>::Bind(this, [this] { OnCardLotteryResultClosed(); }));
  EHandler.RegEvent(GameEvent::Card_OnLotteryWishSetUpdate,
                    MessengerCallback<>::Bind(this, [this] { OnLotteryWishSetUpdate(); }));
  // A change to the owned cards repaints the wish slots too, through the same handler as a change
  // to the wishes.
  EHandler.RegEvent(GameEvent::Card_OnCardsUpdate,
                    MessengerCallback<>::Bind(this, [this] { OnLotteryWishSetUpdate(); }));
}

void CardLotteryCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  OnLotteryWishSetUpdate();
  SetShown(m_panel->goChoose, WishListUnlocked());
  SetShown(m_panel->goBG, true);
  // The screen has nothing to sell without an open lottery, so it closes itself and the cost line
  // is never filled.
  if (CardModule::Instance().CardLotteryOpenSn().empty()) {
    PopupManager::ShowTips(LocText::GetLocString(kNoLotteryKey));
    ClosePanel();
    return;
  }
  OnLotteryUpdate();
}

void CardLotteryCtrl::OnPanelHide() {
  // The base class finishes hiding while the panel still exists. The calls below destroy it, so
  // nothing that uses m_panel may follow them.
  BaseCtrl::OnPanelHide();
  // Each visit builds both screens anew.
  PanelManager& panels = PanelManager::Instance();
  panels.Destory(PanelRegistry::Of<CardLotteryResultPanel>());
  panels.Destory(PanelRegistry::Of<CardLotteryPanel>());
}

void CardLotteryCtrl::OnLotteryUpdate() {
  const CardModule& store = CardModule::Instance();
  const auto lottery = store.FirstOpenLottery();
  // With no open lottery the earlier row and texts stay as they were. An open lottery without a
  // row is different: m_CfgLottery becomes null below, which also disables OnBuyClick.
  if (!lottery) return;
  m_curLottery = lottery;
  m_CfgLottery = CardModule::LotteryRow(*lottery);
  if (!m_CfgLottery) return;
  const auto item = ConfItem::Get(m_CfgLottery->costItemSn());
  widgets::LoadSpriteAsync(m_panel->imgCost, item ? item->icon() : std::string());
  SetText(m_panel->txtNums, LocText::GetLocString(kPerDrawKey, m_CfgLottery->clickNum()));
  // A cost of 10 reads "X10"; below, 3 draws out of 50 read "3/50".
  SetText(m_panel->txtCost, "X" + std::to_string(lottery->costItemNum()));
  const auto& count = store.CardLotteryNum();
  SetText(m_panel->txtCardLotteryNum,
          std::to_string(count->lotteryNum()) + "/" + std::to_string(count->lotteryMaxNum()));
}

void CardLotteryCtrl::OnLotteryWishSetUpdate() {
  // Only slots with an entry are touched; a slot that no entry names keeps its content.
  for (const auto& wish : CardModule::Instance().AllWishCards()) {
    if (!wish) continue;
    CardWishListItem* slot = wish->index() == 1   ? m_panel->wishItem1
                             : wish->index() == 2 ? m_panel->wishItem2
                                                  : m_panel->wishItem3;
    if (!slot) continue;
    // A zero card number and a number without a card row end alike: the slot gets an empty datum
    // and shows as unfilled.
    const auto card = wish->cardSn() != 0 ? ConfCard::Get(wish->cardSn()) : nullptr;
    slot->UpdateData(card ? std::any(card) : std::any());
    slot->SetSelected(false);
  }
}

void CardLotteryCtrl::OnBuyClick() {
  if (!m_CfgLottery) return;
  // CanBuy false with the wish list locked gives false || true and draws; with it unlocked, false
  // || false falls through to the tip.
  if (CardModule::Instance().CanBuy() || !WishListUnlocked()) {
    CardModule::Instance().LotteryBuy();
    return;
  }
  PopupManager::ShowTips(kWishEmptyMsg);
}

void CardLotteryCtrl::OnSCCardLottery(const std::shared_ptr<pb::SCCardLottery>& msg) {
  // A refused draw leaves the screen untouched, background included.
  if (!msg->result()) return;
  // The reply travels as this exact shared_ptr type. CardLotteryResultCtrl::OnPanelShow casts to
  // the same type and would see no reply if it changed.
  PanelManager::Instance().Open<CardLotteryResultPanel>(msg);
  SetShown(m_panel->goBG, false);
}

// Undoes the hiding done when the reply opened the result screen.
void CardLotteryCtrl::OnCardLotteryResultClosed() { SetShown(m_panel->goBG, true); }

void CardLotteryCtrl::OnPropTipsClick() { widgets::OpenScreen("RecruitmentProbabilityPanel"); }

void CardLotteryCtrl::OnCardsClick() { widgets::OpenScreen("CardMainPanel", pb::EMod::ModCard); }

// The slot number, 1 to 3, is handed over as the opened screen's data.
void CardLotteryCtrl::OnItemClick(int slot) { widgets::OpenScreen("CardWishListSelectPanel", slot); }

// RecruitConfirmPanel

void RecruitConfirmPanel::OnInit() {
  BasePanel::OnInit();
  btnGoChoose = FindWidget<engine::ui::Button>("btnGoChoose");
  btnContinue = FindWidget<engine::ui::Button>("btnContinue");
  tglToday = FindWidget<engine::ui::Toggle>("tglToday");
  auto* ctrl = static_cast<RecruitConfirmCtrl*>(this->ctrl());
  m_connections.Add(BindClick(btnGoChoose, this, [ctrl] { ctrl->GoChoose(); }));
  m_connections.Add(BindClick(btnContinue, this, [ctrl] { ctrl->Continue(); }));
  // The toggle is optional in the template; without it the dialog still works with its two
  // buttons.
  if (tglToday)
    m_connections.Add(tglToday->onValueChanged.Add(
        engine::Callback<void(bool)>::Bind(this, [ctrl](bool val) { ctrl->OnTipsChange(val); })));
}

void RecruitConfirmPanel::OnDeInit() {
  m_connections.Clear();
  BasePanel::OnDeInit();
}

void RecruitConfirmCtrl::Init() {
  m_panel = static_cast<RecruitConfirmPanel*>(Panel);
  BaseCtrl::Init();
}

void RecruitConfirmCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  if (m_panel->tglToday) m_panel->tglToday->setIsOn(false);
}

void RecruitConfirmCtrl::GoChoose() { ClosePanel(); }

void RecruitConfirmCtrl::Continue() {
  CardModule::Instance().LotteryBuy();
  ClosePanel();
}

void RecruitConfirmCtrl::OnTipsChange(bool val) {
  // One saved number carries both the choice and its moment: zero for off, otherwise the server
  // time at which the toggle went on.
  const std::int64_t stamp = val ? TimeManager::Instance().ServerTime() : 0;
  PlayerModule::Instance().SavePlayerData(PlayerSavedData::PlayerSavedData_LastCardLotteryTips, stamp);
}

}  // namespace game

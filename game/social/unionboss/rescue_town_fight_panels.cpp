/*
 * Sells extra boss fights, trades the remaining ones for rewards and shows the outcome of a fight
 * or a trade. The screens meet in the union's BossInfo: a successful reply writes the new counts
 * there and then broadcasts Union_BossInfoChange, on which the exchange screen rereads its count.
 * A trade is answered by two messages, the exchange reply and a fight result marked as an
 * exchange, and m_exchangeAsked ties the latter to the player's click. The result screen keeps its
 * message after closing, because its drops and kind decide what opens next.
 */
#include "game/social/unionboss/rescue_town_fight_panels.h"

#include <algorithm>

#include "game/battle/battle_module.h"
#include "game/config/conf_union_boss.h"
#include "game/player/typed_handler.h"
#include "game/screens/widgets/produce_item.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/social/union/faction_module.h"
#include "game/social/unionboss/union_boss_rules.h"
#include "game/social/unionboss/union_of.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/widgets/button_behaviours.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/fight/fight.msg.h"
#include "protocol/msg_def.h"

namespace game {

using unionboss::Union;

namespace {

std::string TwoDecimalPercent(float value) { return union_boss::PercentText(value); }

}  // namespace

// Buying fights

void RescueTownBuyFightTimesPanel::OnInit() {
  BasePanel::OnInit();
  btnBuy = FindWidget<engine::ui::Button>("btnBuy");
  imgCost = FindWidget<engine::ui::Image>("imgCost");
  txtCost = FindWidget<engine::ui::Text>("txtCost");
  txtLeft = FindWidget<engine::ui::Text>("txtLeft");
  auto* ctrl = static_cast<RescueTownBuyFightTimesCtrl*>(this->ctrl());
  m_clicks.Add(BindClick(btnBuy, this, [ctrl] { ctrl->OnBuyClick(); }));
}

void RescueTownBuyFightTimesPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void RescueTownBuyFightTimesCtrl::Init() {
  m_panel = static_cast<RescueTownBuyFightTimesPanel*>(Panel);
  BaseCtrl::Init();
}

void RescueTownBuyFightTimesCtrl::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCUnionBossBuyTimes, On<pb::SCUnionBossBuyTimes>(this, [this](const auto& msg) {
                    OnSCUnionBossBuyTimes(*msg);
                  }));
}

void RescueTownBuyFightTimesCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // ShowOffer works from this stored info, so it has to be fetched before the call.
  m_info = Union().BossInfo();
  ShowOffer();
}

void RescueTownBuyFightTimesCtrl::ShowOffer() {
  // With no boss info the widgets keep whatever they last showed.
  if (!m_info) return;
  // With a maximum of 3, having bought 2 leaves the button enabled and 3 disables it. The price
  // looked up next is for the coming purchase, hence the plus one: after 2 purchases it asks for
  // the cost of the third.
  SetButtonEnable(m_panel->btnBuy, m_info->buyTimes() < Union().unionBossMaxBuyTimes());
  // A ladder without a price at or below the purchase shows none rather than a free one.
  const auto cost = Union().GetBuyBossFightCost(static_cast<std::int32_t>(m_info->buyTimes()) + 1);
  SetText(m_panel->txtCost, cost ? std::to_string(*cost) : std::string("-"));
  SetText(m_panel->txtLeft, std::to_string(m_info->overplusTimes()));
}

void RescueTownBuyFightTimesCtrl::OnBuyClick() {
  // Nothing is counted locally at the click; the numbers change when the reply brings them.
  ConnectAPI::QueuePacket(std::make_shared<pb::CSUnionBossBuyTimes>());
}

void RescueTownBuyFightTimesCtrl::OnSCUnionBossBuyTimes(const pb::SCUnionBossBuyTimes& message) {
  // A refusal leaves the info and the offer untouched and shows only the tip.
  if (message.resultCode() != 0) return PopupManager::ShowTips(message.resultCode());
  // Fetched again instead of trusting the one from opening, so the counts are written to the info
  // the union holds now.
  m_info = Union().BossInfo();
  if (!m_info) return;
  // The reply carries totals, not differences, and they overwrite the old values; handling the
  // same reply twice gives the same counts.
  m_info->setOverplusTimes(message.overplusTimes());
  m_info->setBuyTimes(message.buyTimes());
  m_info->setMyTimes(message.myTimes());
  // The red point follows the count just written, so this has to come after setMyTimes: 1 lights
  // it, 0 puts it out.
  RedPointManager::Instance().UpdateStatus(RedPointType::UnionBossTimes, m_info->myTimes() > 0, 0);
  ShowOffer();
  // Sent last, so listeners that reread BossInfo find the new counts.
  Messenger::Broadcast(GameEvent::Union_BossInfoChange);
}

// Exchanging the fights left

void RescueTownExchangeRewardsPanel::OnInit() {
  BasePanel::OnInit();
  btnExchange = FindWidget<engine::ui::Button>("btnExchange");
  btnBuy = FindWidget<engine::ui::Button>("btnBuy");
  txtTimes = FindWidget<engine::ui::Text>("txtTimes");
  auto* ctrl = static_cast<RescueTownExchangeRewardsCtrl*>(this->ctrl());
  m_clicks.Add(BindClick(btnExchange, this, [ctrl] { ctrl->OnExchangeClick(); }));
  m_clicks.Add(BindClick(btnBuy, this, [ctrl] { ctrl->OnBuyTimesClick(); }));
}

void RescueTownExchangeRewardsPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void RescueTownExchangeRewardsCtrl::Init() {
  m_panel = static_cast<RescueTownExchangeRewardsPanel*>(Panel);
  BaseCtrl::Init();
}

void RescueTownExchangeRewardsCtrl::RegMsgAndEvents() {
  // Keeps the shown count right when fights are bought from the screen opened by btnBuy, since
  // that purchase ends in this event.
  EHandler.RegEvent(GameEvent::Union_BossInfoChange,
                    MessengerCallback<>::Bind(this, [this] { OnBossInfoChange(); }));
  EHandler.RegMsg(pb::MsgDef::SCUnionBossExchange, On<pb::SCUnionBossExchange>(this, [this](const auto& msg) {
                    OnSCUnionBossExchange(*msg);
                  }));
  // Unlike the handler above, this one passes the shared pointer itself, because the result screen
  // holds on to the message.
  EHandler.RegMsg(
      pb::MsgDef::SCUnionBossFightResult,
      On<pb::SCUnionBossFightResult>(this, [this](const auto& msg) { OnSCUnionBossFightResult(msg); }));
}

void RescueTownExchangeRewardsCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  OnBossInfoChange();
}

void RescueTownExchangeRewardsCtrl::OnBossInfoChange() {
  const auto& info = Union().BossInfo();
  // Without boss info the old text stays.
  if (info) SetText(m_panel->txtTimes, std::to_string(info->myTimes()));
}

void RescueTownExchangeRewardsCtrl::OnExchangeClick() {
  // Raised before the request is queued, so the flag is already up whenever the result arrives.
  m_exchangeAsked = true;
  ConnectAPI::QueuePacket(std::make_shared<pb::CSUnionBossExchange>());
}

void RescueTownExchangeRewardsCtrl::OnBuyTimesClick() { widgets::OpenScreen("RescueTownBuyFightTimesPanel"); }

void RescueTownExchangeRewardsCtrl::OnSCUnionBossExchange(const pb::SCUnionBossExchange& message) {
  if (message.resultCode() != 0) {
    // A refused trade brings no result to wait for, so the flag is lowered and a later exchange
    // result is not taken for this one.
    m_exchangeAsked = false;
    return PopupManager::ShowTips(message.resultCode());
  }
  ClosePanel();
  // The trade uses up all remaining fights, so 4 left becomes 0. The count is changed before the
  // broadcast for the listeners' sake. On success m_exchangeAsked is left alone here; the fight
  // result handler lowers it.
  if (const auto& info = Union().BossInfo()) info->setMyTimes(0);
  Messenger::Broadcast(GameEvent::Union_BossInfoChange);
}

void RescueTownExchangeRewardsCtrl::OnSCUnionBossFightResult(
    const std::shared_ptr<pb::SCUnionBossFightResult>& message) {
  // A boss fight's own result is opened by the battle after the fight's end; opening it here too would show
  // it twice and take the player back to the hall twice.
  if (!message || !message->isExchange() || !m_exchangeAsked) return;
  // Lowered before opening, so one click opens at most one result screen even if the message comes
  // again.
  m_exchangeAsked = false;
  widgets::OpenScreen("RescueTownFightOverPanel", message);
}

// The fight's result

void RescueTownFightOverPanel::OnInit() {
  BasePanel::OnInit();
  setLayer(PanelLayer::DesktopSec);
  goWin = FindObject("goWin");
  goFail = FindObject("goFail");
  goExchange = FindObject("goExchange");
  txtDoorName = FindWidget<engine::ui::Text>("txtDoorName");
  imgDoor = FindWidget<engine::ui::Image>("imgDoor");
  txtPro = FindWidget<engine::ui::Text>("txtPro");
  imgPro = FindWidget<engine::ui::Image>("imgPro");
  txtAddPro = FindWidget<engine::ui::Text>("txtAddPro");
  lstRewards = BindList<RewardItem>(*this, "lstRewards");
  btnClose = FindWidget<engine::ui::Button>("btnClose");
  // As the click lambda keeps this raw controller pointer, OnDeInit has to clear m_clicks before
  // the panel is torn down.
  auto* ctrl = static_cast<RescueTownFightOverCtrl*>(this->ctrl());
  m_clicks.Add(BindClick(btnClose, this, [ctrl] { ctrl->OnCloseClick(); }));
}

void RescueTownFightOverPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void RescueTownFightOverCtrl::Init() {
  m_panel = static_cast<RescueTownFightOverPanel*>(Panel);
  BaseCtrl::Init();
}

void RescueTownFightOverCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // The cast matches only this exact shared pointer type. With any other payload m_msgResult
  // becomes null, the widgets are left as they are, and the close button merely closes.
  const auto* result = std::any_cast<std::shared_ptr<pb::SCUnionBossFightResult>>(&data);
  m_msgResult = result ? *result : nullptr;
  if (!m_msgResult) return;
  const bool exchange = m_msgResult->isExchange();
  // Winning is read from the battle module's stored fight end, not from the message. Exactly one
  // of the three headings is shown: an exchange shows goExchange, a fight that ended in EndWin
  // shows goWin, and any other fight, including one with no stored end, shows goFail.
  bool won = false;
  if (!exchange) {
    const auto& end = BattleModule::Instance().MsgFightEnd();
    won = end && end->eFightEnd() == pb::EFightEnd::EndWin;
  }
  SetShown(m_panel->goWin, !exchange && won);
  SetShown(m_panel->goFail, !exchange && !won);
  SetShown(m_panel->goExchange, exchange);

  const auto& info = Union().BossInfo();
  // The door's name and icon need the info, its config row and the group at the door's index; if
  // one is missing, both widgets keep their previous content.
  const auto row = info ? ConfUnionBoss::Get(info->sn(), info->seq()) : nullptr;
  const int idx = Union().BossDoorIdx();
  if (const auto* group = row ? row->confUnionBosssub2().Get(static_cast<std::size_t>(idx)) : nullptr) {
    SetText(m_panel->txtDoorName, group->doorName());
    widgets::LoadSprite(m_panel->imgDoor, group->doorIcon());
  }
  const float pro = Union().getDoorPro(idx);
  SetText(m_panel->txtPro, TwoDecimalPercent(pro));
  // Progress is on a scale of 0 to 100 while the fill runs from 0 to 1: 37.5 fills 0.375, and 120
  // is held at 1. The text above prints the value without this clamp.
  if (m_panel->imgPro) m_panel->imgPro->setFillAmount(std::clamp(pro / 100.0f, 0.0f, 1.0f));
  SetText(m_panel->txtAddPro, "+" + TwoDecimalPercent(m_msgResult->addHurt()));
  const auto rewards = union_boss::FightRewards(*m_msgResult);
  ShowRows(m_panel->lstRewards, std::vector<std::any>(rewards.begin(), rewards.end()));
}

void RescueTownFightOverCtrl::OnCloseClick() {
  // Closing first is fine for the lines below, as the message is held by the controller and not by
  // the panel.
  ClosePanel();
  if (!m_msgResult) return;
  // With no drops there is no booty screen to wait for, so the next step follows at once.
  if (m_msgResult->drops().empty()) return NextStep();
  // Registered before the booty screen opens, so its end cannot be missed. The handle is kept in a
  // member so that the listener can be dropped later.
  m_bootyEnd = Messenger::AddListener(GameEvent::GetBooty_OnShowEnd,
                                      MessengerCallback<>::Bind(this, [this] { OnGetBooty_OnShowEnd(); }));
  widgets::OpenScreen("GetBootyPanel", m_msgResult->drops());
}

void RescueTownFightOverCtrl::OnGetBooty_OnShowEnd() {
  // Dropped first to make this a one-time listener: the event names no particular booty screen,
  // and a later one ending must not trigger the next step again.
  m_bootyEnd = {};
  NextStep();
}

void RescueTownFightOverCtrl::NextStep() {
  // After a real fight the player is taken to the faction's boss page; after an exchange nothing
  // more is opened.
  if (m_msgResult && !m_msgResult->isExchange()) Union().ShowFaction(FactionModule::OpenPanelType::Boss);
}

}  // namespace game

/*
 * Draws the next exchange's offer on the two top-up screens and turns a press of either button
 * into one request. On show and on the daily reset event, the shared controller reads today's
 * counter, asks the derived controller for the ladder entry of the next exchange and writes the
 * resulting offer into the panel. A reply ends in a tip or a popup and does not redraw the offer
 * itself; that waits for the counter event. The action-point screen adds a recovery line, whose
 * wording changes on events while its time is rewritten each frame.
 */
#include "game/activities/pass_and_offers/top_up_panels.h"

#include <algorithm>
#include <memory>

#include "framework/core/text_format.h"
#include "game/activities/bounty/bounty_module.h"
#include "game/activities/pass_and_offers/view_parts.h"
#include "game/config/conf_level_up.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/shell/core/game_event.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/sys_msg_manager.h"
#include "protocol/core/player.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

constexpr std::int32_t kMoneyCoin = 1;
constexpr std::int32_t kMoneyAct = 3;
constexpr std::int32_t kRecoveryText = 218;
constexpr std::int32_t kNoRecoveryText = 219;

// The request goes out with no field set, so the price and amount on the screen are not part of
// it.
template <class TRequest>
void Send() {
  ConnectAPI::QueuePacket(std::make_shared<TRequest>());
}

}  // namespace

// With 2 used, a cost of 10, 2 free and 6 at most, the offer is paid, freeLeft is 0, buyLeft is 4
// and cost is "10".
TopUpOffer TopUpOffer::Of(std::int32_t used, std::optional<std::int32_t> cost, std::int32_t freeTimes,
                          std::int32_t maxTimes) {
  TopUpOffer offer;
  // An empty optional compares unequal to 0, so an exchange without a price falls on the paid side
  // and shows an empty cost.
  offer.free = cost == 0;
  offer.freeLeft = freeTimes - used;
  // Free exchanges count towards maxTimes too, because used holds both kinds.
  offer.buyLeft = maxTimes - used;
  if (cost) offer.cost = std::to_string(*cost);
  return offer;
}

// For 3,723,500 ms left: 1 hour, 62 - 60 = 2 minutes, 3,723 - 62 × 60 = 3 seconds, so "01:02:03".
// Part seconds are dropped.
std::string RecoveryCountdown(std::int64_t fullTimeMs, std::int64_t serverTimeMs) {
  // Without the lower bound of 0 a time already passed would give negative fields.
  const std::int64_t left = std::max<std::int64_t>(0, fullTimeMs - serverTimeMs);
  const std::int64_t hours = left / 3'600'000;
  const std::int64_t minutes = left / 60'000 - hours * 60;
  const std::int64_t seconds = left / 1'000 - (left / 60'000) * 60;
  // d2 pads to at least two digits and cuts nothing off, so 720 hours print in full.
  const Quillon::FormatArg args[] = {hours, minutes, seconds};
  return Quillon::CompositeFormat("{0:d2}:{1:d2}:{2:d2}", args);
}

// The click handlers look up ctrl() at the press and cast it unchecked, so this panel must be
// paired with a controller derived from TopUpCtrl.
void TopUpPanel::OnInit() {
  BasePanel::OnInit();
  btnFree = FindWidget<engine::ui::Button>("btnFree");
  btnBuy = FindWidget<engine::ui::Button>("btnBuy");
  goFreeTimes = FindObject("goFreeTimes");
  goBuyTimes = FindObject("goBuyTimes");
  txtFreeTimes = FindWidget<engine::ui::Text>("txtFreeTimes");
  txtBuyTimes = FindWidget<engine::ui::Text>("txtBuyTimes");
  txtCost = FindWidget<engine::ui::Text>("txtCost");
  // Both buttons send the same exchange; which one shows only tells whether it is free.
  for (engine::ui::Button* button : {btnFree, btnBuy})
    m_clicks.Add(BindClick(button, this, [this] { static_cast<TopUpCtrl*>(ctrl())->SendExchange(); }));
}

void TopUpPanel::OnDeInit() {
  // The handlers capture this, so they are dropped before the base class takes the panel down.
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void AddCoinPanel::OnInit() {
  TopUpPanel::OnInit();
  txtCoin = FindWidget<engine::ui::Text>("txtCoin");
}

void AddActPanel::OnInit() {
  TopUpPanel::OnInit();
  txtAct = FindWidget<engine::ui::Text>("txtAct");
  m_recoveryDescLb = FindWidget<engine::ui::Text>("m_recoveryDescLb");
  m_recoveryTimeLb = FindWidget<engine::ui::Text>("m_recoveryTimeLb");
}

void TopUpCtrl::Init() {
  // Set before BaseCtrl::Init so that whatever the base starts there finds the panel. The cast is
  // unchecked: Panel must be a TopUpPanel.
  m_topUp = static_cast<TopUpPanel*>(Panel);
  BaseCtrl::Init();
}

void TopUpCtrl::RegMsgAndEvents() {
  // Runs without a visibility check, unlike the recovery handler of AddActCtrl, so the labels are
  // rewritten on a hidden screen as well.
  EHandler.RegEvent(GameEvent::Player_DailyResetChange,
                    MessengerCallback<>::Bind(this, [this] { Refresh(); }));
}

void TopUpCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  Refresh();
}

void TopUpCtrl::Refresh() {
  ShowAmount();
  const auto counter = PlayerModule::Instance().GetDailyValue(Counter());
  // The exchanges made as the server counts them, even past the day's most (the labels then read 0 or less).
  const std::int32_t used = counter ? counter->useValue() : 0;
  // The ladder is asked by the number of the next exchange, counted from 1. With 2 used on the
  // ladder 1;0|2;0|3;10|5;20 this is exchange 3 at 10; exchange 4 costs 10 too, as a step holds
  // until the next one begins.
  const Ladder ladder = LadderFor(used + 1);
  const TopUpOffer offer = TopUpOffer::Of(used, ladder.cost, ladder.freeTimes, ladder.maxTimes);
  SetShown(m_topUp->btnFree, offer.free);
  SetShown(m_topUp->goFreeTimes, offer.free);
  SetShown(m_topUp->btnBuy, !offer.free);
  SetShown(m_topUp->goBuyTimes, !offer.free);
  // Both counts are written whichever pair is shown; the hidden one is simply not seen.
  SetText(m_topUp->txtFreeTimes, std::to_string(offer.freeLeft));
  SetText(m_topUp->txtBuyTimes, std::to_string(offer.buyLeft));
  SetText(m_topUp->txtCost, offer.cost);
}

void AddCoinCtrl::Init() {
  m_panel = static_cast<AddCoinPanel*>(Panel);
  TopUpCtrl::Init();
}

void AddCoinCtrl::RegMsgAndEvents() {
  TopUpCtrl::RegMsgAndEvents();
  // Only the message code is read from the reply. The amount is worked out here, from the player's
  // level when the reply arrives.
  EHandler.RegMsg(pb::MsgDef::SCCoinBuy, On<pb::SCCoinBuy>(this, [](const auto& msg) {
                    ShowMoneyReply(msg->sysMsg(), kMoneyCoin, CoinsPerExchange());
                  }));
}

void AddCoinCtrl::SendExchange() { Send<pb::CSCoinBuy>(); }

std::int32_t AddCoinCtrl::CoinsPerExchange() {
  const auto& human = PlayerModule::Instance().humanInfo();
  // Before the player's data has arrived this looks up level 0; a level without a row gives 0
  // coins.
  const auto row = ConfLevelUp::Get(human && human->dHumanBase() ? human->dHumanBase()->level() : 0);
  return row ? row->buyCoinAddValue() : 0;
}

TopUpCtrl::Ladder AddCoinCtrl::LadderFor(std::int32_t exchange) const {
  // Filled by position: cost, freeTimes, maxTimes. The last two share a type, so swapping them
  // would still compile.
  return {PlayerModule::GetBuyCoinCost(exchange), PlayerModule::CoinFreeTimes(),
          PlayerModule::CoinMaxBuyTimes()};
}

void AddCoinCtrl::ShowAmount() { SetText(m_panel->txtCoin, std::to_string(CoinsPerExchange())); }

void AddActCtrl::Init() {
  m_panel = static_cast<AddActPanel*>(Panel);
  TopUpCtrl::Init();
}

void AddActCtrl::RegMsgAndEvents() {
  TopUpCtrl::RegMsgAndEvents();
  EHandler.RegMsg(pb::MsgDef::SCDailyActBuy, On<pb::SCDailyActBuy>(this, [](const auto& msg) {
                    ShowMoneyReply(msg->sysMsg(), kMoneyAct,
                                   ParamConfig::GetValue<std::int32_t>(ParamKey::bountyActBuyAddValue));
                  }));
  // Skipped while hidden, because OnPanelShow draws the recovery line anew.
  EHandler.RegEvent(GameEvent::Player_ActRecoveryFullTimeChange, MessengerCallback<>::Bind(this, [this] {
                      if (Panel->Visible()) ShowRecovery();
                    }));
}

void AddActCtrl::OnPanelShow(const std::any& data) {
  TopUpCtrl::OnPanelShow(data);
  ShowRecovery();
}

void AddActCtrl::Update() {
  // Rewrites only the time; the description changes with the event, not with the clock.
  if (Panel->Visible()) ShowCountdown();
}

void AddActCtrl::SendExchange() { Send<pb::CSDailyActBuy>(); }

TopUpCtrl::Ladder AddActCtrl::LadderFor(std::int32_t exchange) const {
  return {BountyModule::GetBuyActCost(exchange), BountyModule::ActFreeTimes(),
          BountyModule::ActMaxBuyTimes()};
}

void AddActCtrl::ShowAmount() {
  // Read as text here and as a number for the popup; a missing parameter leaves the label empty.
  SetText(m_panel->txtAct, ParamConfig::GetValue<std::string>(ParamKey::bountyActBuyAddValue).value_or(""));
}

void AddActCtrl::ShowRecovery() {
  const PlayerModule& player = PlayerModule::Instance();
  // -1 means that no recovery is running. The time label has to be cleared here, since
  // ShowCountdown leaves it untouched in that state and the last countdown would stay.
  if (player.ActRecoveryFullTime() == -1) {
    SetText(m_panel->m_recoveryDescLb, SysMsgManager::Instance().GetMsg(kNoRecoveryText));
    SetText(m_panel->m_recoveryTimeLb, "");
    return;
  }
  // Divided as floats to keep part minutes: 300 s gives 5, 90 s gives 1.5.
  const float minutesPerStep =
      static_cast<float>(ParamConfig::GetValue<std::int32_t>(ParamKey::bountyActRecoverSec)) / 60.0f;
  const Quillon::FormatArg args[] = {minutesPerStep, player.ActAddValue()};
  SetText(m_panel->m_recoveryDescLb, SysMsgManager::Instance().GetMsg(kRecoveryText, args));
  ShowCountdown();
}

void AddActCtrl::ShowCountdown() {
  const std::int64_t fullTime = PlayerModule::Instance().ActRecoveryFullTime();
  // Without this return the -1 would be clamped to no time left, and each frame would write
  // 00:00:00 over the label that ShowRecovery blanked.
  if (fullTime == -1) return;
  SetText(m_panel->m_recoveryTimeLb, RecoveryCountdown(fullTime, TimeManager::Instance().ServerTime()));
}

}  // namespace game

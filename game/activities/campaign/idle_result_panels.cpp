/*
 * Shows idle-stage rewards on three screens and hands their drops to GetBootyPanel. The first
 * screen keeps the idle result it was opened with, sends the claim when its button is pressed and
 * opens the overlay from the kept result once the server agrees. The second buys extra earnings
 * and passes each successful reply to the third as a batch with an empty uuid. The third tells
 * such a batch from a partner's by that uuid: the player's own goes straight to the overlay, while
 * a partner's is requested from the server and held until the reply. The counts and prices come
 * from the player's daily values and the parameter table, read again at each redraw.
 */
#include "game/activities/campaign/idle_result_panels.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "game/config/conf_item.h"
#include "game/config/loc_text.h"
#include "game/config/param_config.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/screens/widgets/produce_item.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/shell/text/scene_object_utils.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/cards/daily.msg.h"
#include "protocol/core/reward.msg.h"
#include "protocol/fight/instance.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

// A daily value with no record counts as not used yet, so callers can do arithmetic on the result
// without a null check.
std::int32_t UseValue(pb::EDailyResetType type) {
  const auto daily = PlayerModule::Instance().GetDailyValue(type);
  return daily ? daily->useValue() : 0;
}

void ShowDrops(UIList* list, const std::vector<std::shared_ptr<pb::DProduce>>& drops) {
  std::vector<std::any> rows;
  for (const auto& drop : drops) rows.emplace_back(drop);
  ShowRows(list, rows);
}

// Gives the fill of a progress bar, 3 of 4 being 0.75. A whole of zero or less, such as an unset
// limit, gives an empty bar instead of a division by zero.
float Share(std::int64_t part, std::int64_t whole) {
  return whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0.0f;
}

}  // namespace

void IdleResultPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  lstAllItems = BindList<ProduceItem>(*this, "lstAllItems");
  txtTimes = FindWidget<engine::ui::Text>("txtTimes");
  proTimes = FindWidget<engine::ui::Image>("proTimes");
  txtMaxTimes = FindWidget<engine::ui::Text>("txtMaxTimes");
  auto* ctrl = static_cast<IdleResultCtrl*>(this->ctrl());
  // Closing is claiming here: the close button goes through OnRewardClick, which sends the request
  // before it closes the screen.
  m_clicks.Add(BindClick(m_closeBtn, this, [ctrl] { ctrl->OnRewardClick(); }));
}

void IdleResultPanel::OnDeInit() {
  // The click handlers hold the controller as a raw pointer, so they are dropped before the base
  // class tears the panel down.
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

// Orders by type, then order, then quality from high to low, then sn. Quality is negated to
// reverse it: with equal type and order, quality 3 becomes -3 and comes before quality 2. A drop
// without an item config sorts with zeros for the first three keys. The entries must not be null.
void IdleResultCtrl::SortDrops(Drops& drops) {
  const auto key = [](const std::shared_ptr<pb::DProduce>& drop) {
    const auto item = ConfItem::Get(drop->sn());
    return std::tuple(item ? item->type() : 0, item ? item->order() : 0, -(item ? item->quality() : 0),
                      drop->sn());
  };
  std::stable_sort(drops.begin(), drops.end(),
                   [&key](const auto& a, const auto& b) { return key(a) < key(b); });
}

void IdleResultCtrl::Init() {
  m_panel = static_cast<IdleResultPanel*>(Panel);
  BaseCtrl::Init();
}

void IdleResultCtrl::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCInstPlaceReward, On<pb::SCInstPlaceReward>(this, [this](const auto& msg) {
                    // A refused claim leaves the last claim time as it was and opens no overlay.
                    if (!msg->result()) return;
                    // The server time is in milliseconds and the stored time in whole seconds, so
                    // 90500 is kept as 90.
                    PlayerModule::Instance().setPreGetRewardTime(
                        static_cast<std::int32_t>(TimeManager::Instance().ServerTime() / 1000));
                    // The screen was closed when the claim was sent, so the overlay takes its
                    // drops from the result kept in m_msg.
                    if (m_msg) widgets::OpenScreen("GetBootyPanel", m_msg->drops());
                  }));
}

void IdleResultCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // The pointer form of any_cast gives null for empty data or another type, so a show without a
  // result redraws the one kept before. If there has never been one, nothing is drawn.
  if (const auto* msg = std::any_cast<std::shared_ptr<pb::SCInstPlaceEnd>>(&data); msg && *msg) m_msg = *msg;
  if (!m_msg) return;
  // Turns seconds into milliseconds to match the result's time. Widening before the multiplication
  // matters: in 32 bits the product would overflow above about 2.1 million seconds.
  const std::int64_t most = std::int64_t{ParamConfig::GetValue<std::int32_t>("stagePlaceTimeMax")} * 1000;
  SetText(m_panel->txtTimes, CommonUtils::TimeToDisplay(m_msg->time(), true));
  SetText(m_panel->txtMaxTimes, CommonUtils::TimeToDisplay(most, true));
  if (m_panel->proTimes) m_panel->proTimes->setFillAmount(Share(m_msg->time(), most));
  // Sorts the kept message itself, not a copy, so the overlay opened after the claim lists the
  // drops in the same order.
  SortDrops(m_msg->drops());
  ShowDrops(m_panel->lstAllItems, m_msg->drops());
}

void IdleResultCtrl::OnRewardClick() {
  ConnectAPI::QueuePacket(std::make_shared<pb::CSInstPlaceReward>());
  ClosePanel();
}

void AddIdleResultPanel::OnInit() {
  BasePanel::OnInit();
  btnFree = FindWidget<engine::ui::Button>("btnFree");
  btnBuy = FindWidget<engine::ui::Button>("btnBuy");
  goFreeTimes = FindObject("goFreeTimes");
  goBuyTimes = FindObject("goBuyTimes");
  txtFreeTimes = FindWidget<engine::ui::Text>("txtFreeTimes");
  txtBuyTimes = FindWidget<engine::ui::Text>("txtBuyTimes");
  txtTime = FindWidget<engine::ui::Text>("txtTime");
  txtCost = FindWidget<engine::ui::Text>("txtCost");
  txtMyTimes = FindWidget<engine::ui::Text>("txtMyTimes");
  txtCPTimes = FindWidget<engine::ui::Text>("txtCPTimes");
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  auto* ctrl = static_cast<AddIdleResultCtrl*>(this->ctrl());
  // Both buttons send the same request, which carries neither a price nor a free flag; Refresh
  // only decides which of them is shown.
  m_clicks.Add(BindClick(btnFree, this, [ctrl] { ctrl->OnBuyClick(); }));
  m_clicks.Add(BindClick(btnBuy, this, [ctrl] { ctrl->OnBuyClick(); }));
  m_clicks.Add(BindClick(m_closeBtn, this, [ctrl] { ctrl->ClosePanel(); }));
}

void AddIdleResultPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void AddIdleResultCtrl::Init() {
  m_panel = static_cast<AddIdleResultPanel*>(Panel);
  BaseCtrl::Init();
}

void AddIdleResultCtrl::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCBuyStagePlaceEarnings,
                  On<pb::SCBuyStagePlaceEarnings>(this, [this](const auto& msg) {
                    if (msg->sysMsg() != 0) {
                      PopupManager::ShowTips(msg->sysMsg());
                      return;
                    }
                    auto batch = std::make_shared<pb::DCPEarnings>();
                    batch->setCpName(LocText::GetLocString("Code_AddIdleResult"));
                    // The empty uuid marks the batch as the player's own purchase, so
                    // IdleResult_buyCtrl shows its drops without asking the server again.
                    batch->setUuid("");
                    batch->drops() = msg->drops();
                    widgets::OpenScreen("IdleResult_buyPanel", batch);
                    Refresh();
                  }));
}

void AddIdleResultCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  Refresh();
}

void AddIdleResultCtrl::Refresh() {
  const PlayerModule& player = PlayerModule::Instance();
  // The parameter is in minutes; 60000 turns it into the milliseconds TimeToDisplay takes, so 120
  // minutes become 7200000.
  SetText(m_panel->txtTime,
          CommonUtils::TimeToDisplay(
              std::int64_t{ParamConfig::GetValue<std::int32_t>("stagePlaceBuyEarningsMin")} * 60000, true));
  const std::int32_t used = UseValue(pb::EDailyResetType::BuyStageEarningsNum);
  // Asks for the price of the next purchase, not the last: after 2 uses, that of the third. A
  // price of 0 shows the free button and its count, a higher one the paid pair.
  const std::int32_t cost = PlayerModule::GetBuyPlaceCost(used + 1).value_or(0);
  SetShown(m_panel->btnFree, cost == 0);
  SetShown(m_panel->goFreeTimes, cost == 0);
  SetShown(m_panel->btnBuy, cost > 0);
  SetShown(m_panel->goBuyTimes, cost > 0);
  const auto& partner = player.Partner().BuyStagePlaceEarningsCp();
  SetText(m_panel->txtFreeTimes, std::to_string(PlayerModule::PlaceFreeTimes() - used));
  SetText(m_panel->txtBuyTimes, std::to_string(PlayerModule::PlaceMaxBuyTimes() - used));
  SetText(m_panel->txtCPTimes, std::to_string(partner ? partner->cpBuyNum() : 0));
  SetText(m_panel->txtMyTimes, std::to_string(used));
  SetText(m_panel->txtCost, std::to_string(cost));
  if (m_panel->btnBuy) {
    // Free and paid purchases share one counter, so with a maximum of 5 the button locks at 5 uses
    // in total. Both the lock and the grey look are set on each refresh, so they also clear once
    // the counter is lower again.
    const bool canBuy = used < PlayerModule::PlaceMaxBuyTimes();
    m_panel->btnBuy->setInteractable(canBuy);
    SceneObjectUtils::SetGameObjectGray(m_panel->btnBuy->gameObject(), !canBuy);
  }
}

void AddIdleResultCtrl::OnBuyClick() {
  ConnectAPI::QueuePacket(std::make_shared<pb::CSBuyStagePlaceEarnings>());
}

void IdleResult_buyPanel::OnInit() {
  BasePanel::OnInit();
  lstAllItems = BindList<ProduceItem>(*this, "lstAllItems");
  txtTimes = FindWidget<engine::ui::Text>("txtTimes");
  proTimes = FindWidget<engine::ui::Image>("proTimes");
  txtRecvTimes = FindWidget<engine::ui::Text>("txtRecvTimes");
  txtMaxTimes = FindWidget<engine::ui::Text>("txtMaxTimes");
  txtName = FindWidget<engine::ui::Text>("txtName");
  btnRecv = FindWidget<engine::ui::Button>("btnRecv");
  goPro = FindObject("goPro");
  auto* ctrl = static_cast<IdleResult_buyCtrl*>(this->ctrl());
  m_clicks.Add(BindClick(btnRecv, this, [ctrl] { ctrl->OnRecvClick(); }));
}

void IdleResult_buyPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void IdleResult_buyCtrl::Init() {
  m_panel = static_cast<IdleResult_buyPanel*>(Panel);
  BaseCtrl::Init();
}

void IdleResult_buyCtrl::RegMsgAndEvents() {
  // The player module keeps the waiting batches and tips a refusal; the overlay is only for a yes.
  EHandler.RegMsg(pb::MsgDef::SCCpBuyStagePlaceEarnings,
                  On<pb::SCCpBuyStagePlaceEarnings>(this, [this](const auto& msg) {
                    // Replies count only while a draw is pending. One that names a different batch
                    // is ignored, while one with an empty uuid is taken as the answer to the
                    // pending draw.
                    if (!m_drawing || (!msg->uuid().empty() && msg->uuid() != m_drawing->uuid())) return;
                    // Clears the pending draw on a refusal too, so a repeated reply can't open the
                    // overlay a second time.
                    const auto drawn = std::exchange(m_drawing, nullptr);
                    if (msg->sysMsg() == 0) widgets::OpenScreen("GetBootyPanel", drawn->drops());
                  }));
}

void IdleResult_buyCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  if (const auto* batch = std::any_cast<std::shared_ptr<pb::DCPEarnings>>(&data); batch && *batch)
    m_data = *batch;
  if (!m_data) return;
  SetText(m_panel->txtName, m_data->cpName());
  ShowDrops(m_panel->lstAllItems, m_data->drops());
  const std::int32_t drawn = UseValue(pb::EDailyResetType::DrawStageEarningsNum);
  const std::int32_t most = ParamConfig::GetValue<std::int32_t>("stageEarningsDrawNum");
  const bool partners = !m_data->uuid().empty();
  // A partner's batch shows the number this draw would have, so 2 drawn today reads 3. The
  // player's own batch shows today's purchases, which already include it.
  SetText(m_panel->txtTimes,
          std::to_string(partners ? drawn + 1 : UseValue(pb::EDailyResetType::BuyStageEarningsNum)));
  SetText(m_panel->txtRecvTimes, std::to_string(drawn));
  SetText(m_panel->txtMaxTimes, std::to_string(most));
  if (m_panel->proTimes) m_panel->proTimes->setFillAmount(Share(drawn, most));
  SetShown(m_panel->goPro, partners);
}

void IdleResult_buyCtrl::OnRecvClick() {
  if (!m_data) return;
  if (m_data->uuid().empty()) {
    widgets::OpenScreen("GetBootyPanel", m_data->drops());
  } else {
    auto draw = std::make_shared<pb::CSCpBuyStagePlaceEarnings>();
    draw->setUuid(m_data->uuid());
    ConnectAPI::QueuePacket(std::move(draw));
    // Kept apart from m_data, because the screen closes now and may be shown with another batch
    // before the reply arrives.
    m_drawing = m_data;
  }
  ClosePanel();
}

}  // namespace game

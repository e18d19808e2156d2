/*
 * Draws the commerce orders held by HomeModule and turns clicks into requests, a battle deploy or
 * another screen. Each panel finds its widgets and hooks its clicks in OnInit, while its
 * controller, where it has one here, takes the data in OnPanelShow. Which orders are listed, their
 * sequence and the buttons of a row come from the functions of commerce_order_rules; the code here
 * applies the answers. Requests are queued without waiting for a reply, so the screens change
 * later through the Home_CommerceOrderChange and Home_OrderStatusChange events. The fight result
 * depends on the current order id that a row's attack stored in HomeModule.
 */
#include "game/home/screens/commerce_order_panels.h"

#include <algorithm>

#include "engine/preferences.h"
#include "engine/time.h"
#include "game/battle/battle_deploy_module.h"
#include "game/config/conf_home_order_business.h"
#include "game/config/conf_stage.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/home/core/home_module.h"
#include "game/home/core/home_shop.h"
#include "game/home/screens/order_widgets.h"
#include "game/player/player_module.h"
#include "game/player/screens/card_screens_support.h"
#include "game/screens/widgets/package_item.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_const.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/screens/fcm_button.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/widgets/select_list.h"
#include "protocol/cards/home_order.msg.h"
#include "protocol/core/attributes.msg.h"
#include "protocol/core/card_records.msg.h"
#include "protocol/core/player.msg.h"

namespace game::Home {

namespace {

constexpr std::int32_t kProgressFont = 16;
constexpr std::int32_t kShareFont = 40;

// Server time, the clock that order end times and the list refresh time are measured against here,
// so countdowns and expiry checks agree with each other.
std::int64_t Now() { return TimeManager::Instance().ServerTime(); }

// False both for a partner who is online and for a player without one; HasCp is tested first, so
// Partner() is read only when there is a partner.
bool PartnerOffline() {
  const PlayerModule& player = PlayerModule::Instance();
  return player.HasCp() && !player.Partner().BroIsOnline();
}

// Hidden first; shown only when the rule allows and the push button's own daily count and cool-down do.
void ShowCall(FCMButton* button, bool allowed) {
  if (!button) return;
  SetShown(button->gameObject(), false);
  if (!allowed) return;
  // Without the partner's record or its base part there is no account id to address, and the
  // button stays hidden.
  const auto& bro = PlayerModule::Instance().BroInfo();
  if (!bro || !bro->dHumanBase()) return;
  button->SetAids({bro->dHumanBase()->accountId()});
  button->Check("");
}

}  // namespace

void CommerceOrderHead::Bind(const engine::Transform* root) {
  txtOrderName = FindNamedWidget<engine::ui::Text>(root, "txtOrderName");
  txtStageName = FindNamedWidget<engine::ui::Text>(root, "txtStageName");
  txtAffix = FindNamedWidget<engine::ui::Text>(root, "txtAffix");
  imgMonster = FindNamedWidget<engine::ui::Image>(root, "imgMonster");
  goStars = FindNamed(root, "goStars");
  goFinished = FindNamed(root, "goFinished");
}

// A missing order or stage row leaves empty texts, an empty sprite name and 0 stars instead of
// values from the order shown before, since rows are reused. The finished mark covers every status
// other than orderUndone, a claimed order included.
void CommerceOrderHead::Show(const pb::DHomeOrderBusinessInfo& order) const {
  const auto row = ConfHomeOrderBusiness::Get(order.orderSn());
  const auto stage = ConfStage::Get(order.stageSn());
  SetText(txtOrderName, row ? row->name() : std::string());
  SetText(txtStageName, stage ? stage->name() : std::string());
  SetText(txtAffix, stage ? stage->affix() : std::string());
  widgets::LoadSprite(imgMonster, stage ? stage->monsterIcon() : std::string());
  ShowStars(goStars, row ? row->quality() : 0);
  SetShown(goFinished, order.status() != pb::EOrderStatus::orderUndone);
}

// ------------------------------------------------------------------------------------------------ a row

void CommerceOrderItem::Bind() {
  // Both RegisterEvent and UpdateData call this, so neither depends on running first. The copy
  // constructor passes only the base on, which leaves m_bound false in a cloned row, and the clone
  // looks up its own widgets instead of pointing at the template's.
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  head.Bind(root);
  sldProgress = FindNamedWidget<engine::ui::Slider>(root, "sldProgress");
  txtProgress = FindNamedWidget<engine::ui::Text>(root, "txtProgress");
  lstAward = RowList<PackageItem>(root, "lstAward");
  goCountdown = FindNamed(root, "goCountdown");
  txtCountdown = FindNamedWidget<engine::ui::Text>(root, "txtCountdown");
  btnAttack = FindNamedWidget<engine::ui::Button>(root, "btnAttack");
  btnAttackAgain = FindNamedWidget<engine::ui::Button>(root, "btnAttackAgain");
  btnClaim = FindNamedWidget<engine::ui::Button>(root, "btnClaim");
  goClaimed = FindNamed(root, "goClaimed");
  btnCallAttack = FindNamedWidget<FCMButton>(root, "btnCallAttack");
  btnCallClaim = FindNamedWidget<FCMButton>(root, "btnCallClaim");
}

void CommerceOrderItem::RegisterEvent() {
  Bind();
  m_clicks.Add(BindClick(btnAttack, this, [this] { OnAttack(); }));
  m_clicks.Add(BindClick(btnAttackAgain, this, [this] { OnAttack(); }));
  m_clicks.Add(BindClick(btnClaim, this, [this] { OnClaim(); }));
}

// Data of another type gives a null order. Refresh, Tick, OnAttack and OnClaim each test for that
// and do nothing.
void CommerceOrderItem::UpdateData(const std::any& data) {
  Bind();
  const auto* order = std::any_cast<CommerceOrder>(&data);
  m_order = order ? *order : nullptr;
  Refresh();
}

// Redraws from the order object the row already holds, without looking it up in HomeModule again,
// so it can be called alone when only the status changed. An order object replaced in the
// dictionary reaches the row through UpdateData.
void CommerceOrderItem::Refresh() {
  if (!m_order) return;
  const pb::DHomeOrderBusinessInfo& order = *m_order;
  head.Show(order);
  const float progress = HomeModule::GetCommerceOrderProgress(order);
  if (sldProgress) sldProgress->setValue(progress);
  SetText(txtProgress, CommonUtils::FormatPercentString(progress, kProgressFont));
  ShowRewardCells(lstAward, order.award1());
  const RowShows shows = RowShowsOf(order, QualityOf(order), PartnerOffline());
  // Remembered so that Tick, which runs on each list update, need not work out the row's rules
  // again.
  m_countdown = shows.countdown;
  SetShown(goCountdown, shows.countdown);
  SetShown(btnAttack, shows.attack);
  SetShown(btnAttackAgain, shows.attackAgain);
  SetShown(btnClaim, shows.claim);
  SetShown(goClaimed, shows.claimed);
  ShowCall(btnCallAttack, shows.callToAttack);
  ShowCall(btnCallClaim, shows.callToClaim);
  // Fills the countdown text at once; otherwise a row that was just given another order would show
  // the old time until the next list update.
  Tick();
}

void CommerceOrderItem::Tick() {
  if (!m_order || !m_countdown) return;
  // Held at 0 once the end has passed, because the row stays in the list until the next rebuild:
  // with an end time of 1000 and a server time of 1005 it shows zero, not minus five.
  SetText(txtCountdown,
          CommonUtils::TimeToDisplay(std::max<std::int64_t>(0, m_order->endTime() - Now()), true));
}

void CommerceOrderItem::OnAttack() const {
  if (!m_order) return;
  // Checked again at the click, since an order may run out while its row is on screen. The
  // broadcast makes a visible list rebuild itself, and Listed then drops the open order. That
  // rebuild may hand this row another order, so m_order must not be used after it.
  if (Expired(*m_order, Now())) {
    PopupManager::ShowTips(kExpiredOrderTip);
    Messenger::Broadcast(GameEvent::Home_CommerceOrderChange);
    return;
  }
  // Set before the deploy starts: the fight result finds its order, and filters status events, by
  // this id.
  HomeModule::Instance().setCurrCommerceOrderId(m_order->orderId());
  BattleDeployModule::Instance().Start(m_order->stageSn(), pb::ECardDeploy::homeBusiness, -1);
}

// Sends the request only. The claim button stays as it is until a status event or a rebuild
// refreshes the row.
void CommerceOrderItem::OnClaim() const {
  if (!m_order) return;
  auto request = std::make_shared<pb::CSHomeOrderReceive>();
  request->setOrderId(m_order->orderId());
  ConnectAPI::QueuePacket(request);
}

// ---------------------------------------------------------------------------------------------- the list

void CommerceOrderListPanel::OnInit() {
  BasePanel::OnInit();
  auto* list = static_cast<CommerceOrderListCtrl*>(ctrl());
  lstOrders = BindList<CommerceOrderItem>(*this, "lstOrders");
  scrOrders = FindWidget<engine::ui::ScrollRect>("scrOrders");
  goRefresh = FindObject("goRefresh");
  txtRefreshTime = FindWidget<engine::ui::Text>("txtRefreshTime");
  lstOrderBy = cards::MakeSelectList(FindObject("lstOrderBy"));
  if (lstOrderBy) lstOrderBy->onSelectChange = [list] { list->OnOrderByChange(); };
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_clicks.Add(BindClick(m_closeBtn, this, [list] { list->ClosePanel(); }));
}

// The click handlers and the select callback hold a raw pointer to the controller, so both are
// released before the base tears the panel down.
void CommerceOrderListPanel::OnDeInit() {
  m_clicks.Clear();
  if (lstOrderBy) lstOrderBy->onSelectChange = nullptr;
  BasePanel::OnDeInit();
}

void CommerceOrderListCtrl::Init() {
  m_panel = static_cast<CommerceOrderListPanel*>(Panel);
  BaseCtrl::Init();
}

bool CommerceOrderListCtrl::Shown() const { return m_panel && m_panel->Visible(); }

void CommerceOrderListCtrl::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::Home_CommerceOrderChange, MessengerCallback<>::Bind(this, [this] {
                      if (Shown()) RefreshList();
                    }));
  EHandler.RegEvent(GameEvent::Home_OrderStatusChange,
                    MessengerCallback<std::string>::Bind(this, [this](const std::string& orderId) {
                      if (!Shown() || !m_panel->lstOrders) return;
                      // Only the matching row is redrawn. The list is not sorted again here, so an
                      // order whose status changed keeps its place until RefreshList runs.
                      m_panel->lstOrders->Foreach<CommerceOrderItem>([&orderId](CommerceOrderItem* row) {
                        if (row->Order() && row->Order()->orderId() == orderId) row->Refresh();
                      });
                    }));
}

void CommerceOrderListCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // The stored sort is read before RefreshList, which sorts by m_sortIdx; 0, the progress sort,
  // applies when nothing was stored.
  m_sortIdx =
      engine::Preferences::Instance().GetInt(std::string(PlayerDataConst::CommerceOrderOrderByIdx), 0);
  if (m_panel && m_panel->lstOrderBy) m_panel->lstOrderBy->SetSelectIdx(m_sortIdx);
  RefreshList();
  // Scrolled after the rebuild, so that the position is applied to the new rows.
  if (m_panel && m_panel->scrOrders) m_panel->scrOrders->setNormalizedPosition({0, 1});
  PlayerModule::Instance().ChangeNewStatus(pb::ENewStatus::NewHomeOrderBusiness);
  HomeModule::Instance().RefreshCommerceOrderStatus();
}

void CommerceOrderListCtrl::OnOrderByChange() {
  if (!m_panel || !m_panel->lstOrderBy) return;
  m_sortIdx = m_panel->lstOrderBy->SelectIdx();
  engine::Preferences::Instance().SetInt(std::string(PlayerDataConst::CommerceOrderOrderByIdx), m_sortIdx);
  RefreshList();
}

void CommerceOrderListCtrl::RefreshList() {
  if (!m_panel) return;
  // Taken once, so that all orders of one rebuild are judged against the same moment.
  const std::int64_t now = Now();
  std::vector<CommerceOrder> kept;
  for (const auto& [id, order] : HomeModule::Instance().CommerceOrderDict())
    if (order && Listed(*order, now)) kept.push_back(order);
  const auto sorted = SortOrders(std::move(kept), m_sortIdx);
  ShowRows(m_panel->lstOrders, std::vector<std::any>(sorted.begin(), sorted.end()));
  SetShown(m_panel->goRefresh, sorted.empty());
  // Must follow the SetShown of goRefresh, because RefreshCountdown does nothing while that object
  // is inactive.
  RefreshCountdown();
}

void CommerceOrderListCtrl::RefreshCountdown() {
  if (!m_panel || !m_panel->goRefresh || !m_panel->goRefresh->activeSelf()) return;
  // The hours in full: a refresh more than a day away reads "26:00:00", not "02:00:00".
  SetText(m_panel->txtRefreshTime, HomeShop::FormatCountdown(std::max<std::int64_t>(
                                       0, HomeModule::Instance().CommerceOrderRefreshTime() - Now())));
}

// Advances the times only. An order that runs out while the list is open is not removed here; that
// takes a change event, a new sort choice or a new show.
void CommerceOrderListCtrl::Update() {
  if (!Shown()) return;
  RefreshCountdown();
  if (m_panel->lstOrders)
    m_panel->lstOrders->Foreach<CommerceOrderItem>([](CommerceOrderItem* row) { row->Tick(); });
}

// -------------------------------------------------------------------------------------- the paid attempt

void CommerceKeepOnAttackPanel::OnInit() {
  BasePanel::OnInit();
  auto* paid = static_cast<CommerceKeepOnAttackCtrl*>(ctrl());
  txtPrice = FindWidget<engine::ui::Text>("txtPrice");
  btnConfirm = FindWidget<engine::ui::Button>("btnConfirm");
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_clicks.Add(BindClick(btnConfirm, this, [paid] { paid->OnConfirm(); }));
  m_clicks.Add(BindClick(m_closeBtn, this, [paid] { paid->ClosePanel(); }));
}

void CommerceKeepOnAttackPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void CommerceKeepOnAttackCtrl::Init() {
  m_panel = static_cast<CommerceKeepOnAttackPanel*>(Panel);
  BaseCtrl::Init();
}

void CommerceKeepOnAttackCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* orderId = std::any_cast<std::string>(&data);
  m_orderId = orderId ? *orderId : std::string();
  if (m_panel)
    SetText(m_panel->txtPrice,
            ParamConfig::GetValue<std::string>(ParamKey::homeOrderBusinessBuyCostNum).value_or(""));
}

// Closes without waiting for the answer. The id is the one OnPanelShow took from the panel's data.
void CommerceKeepOnAttackCtrl::OnConfirm() {
  auto request = std::make_shared<pb::CSHomeOrderBusinessFight>();
  request->setOrderId(m_orderId);
  request->setIsGlod(true);
  ConnectAPI::QueuePacket(request);
  ClosePanel();
}

// -------------------------------------------------------------------------------------- the fight result

void CommerceFightResultPanel::OnInit() {
  BasePanel::OnInit();
  setLayer(PanelLayer::DesktopSec);
  head.Bind(transform());
  sldProgress = FindWidget<engine::ui::Slider>("sldProgress");
  txtProgress = FindWidget<engine::ui::Text>("txtProgress");
  txtShare = FindWidget<engine::ui::Text>("txtShare");
  btnOK = FindWidget<engine::ui::Button>("btnOK");
  m_clicks.Add(BindClick(btnOK, this, [this] { ctrl()->ClosePanel(); }));
}

void CommerceFightResultPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void CommerceFightResultCtrl::Init() {
  m_panel = static_cast<CommerceFightResultPanel*>(Panel);
  BaseCtrl::Init();
}

// Only the head is redrawn, and only for the current order; the bar and the share keep the values
// OnPanelShow took.
void CommerceFightResultCtrl::RegMsgAndEvents() {
  // The order's finished status comes right after the monster report that showed the screen.
  EHandler.RegEvent(GameEvent::Home_OrderStatusChange,
                    MessengerCallback<std::string>::Bind(this, [this](const std::string& orderId) {
                      const HomeModule& home = HomeModule::Instance();
                      if (!m_panel || !m_panel->Visible() || orderId != home.CurrCommerceOrderId()) return;
                      const auto found = home.CommerceOrderDict().find(orderId);
                      if (found != home.CommerceOrderDict().end() && found->second)
                        m_panel->head.Show(*found->second);
                    }));
}

// Starts the wait and clears the timeout of an earlier one. Unscaled time keeps the limit in real
// seconds even if the game's time scale is changed.
bool CommerceFightResultCtrl::RequestPanelData(const std::any&) {
  m_askedAt = engine::Time::unscaledTime();
  m_timedOut = false;
  return true;
}

// Answers true in two cases, and m_timedOut tells OnPanelShow which one it was. A finished fight
// is tested first, so a report that arrives as the limit passes still shows the result.
bool CommerceFightResultCtrl::IsPanelDataReady() {
  if (HomeModule::Instance().CurrCommerceFightFinish()) return true;
  // A monster update that never comes must not leave the player in the finished fight.
  m_timedOut = engine::Time::unscaledTime() - m_askedAt >= kWaitSeconds;
  return m_timedOut;
}

void CommerceFightResultCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // Set before the timeout branch: ClosePanel there still has to lead through OnPanelHide to the
  // home screen.
  m_shown = true;
  if (m_timedOut) {
    ClosePanel();
    return;
  }
  const HomeModule& home = HomeModule::Instance();
  const auto found = home.CommerceOrderDict().find(home.CurrCommerceOrderId());
  m_from = home.LastCommerceOrderProgress();
  // An order no longer in the dictionary ends where it began, so the bar stands still and the
  // share is 0.
  m_to = found == home.CommerceOrderDict().end() || !found->second
             ? m_from
             : HomeModule::GetCommerceOrderProgress(*found->second);
  if (m_panel && found != home.CommerceOrderDict().end() && found->second) m_panel->head.Show(*found->second);
  // Progress falls as the order is fought down, hence from minus to: a drop from 0.75 to 0.5 shows
  // a share of 0.25.
  if (m_panel) SetText(m_panel->txtShare, CommonUtils::FormatPercentString(m_from - m_to, kShareFont));
  m_elapsed = 0;
  m_barRunning = true;
  ShowBar(m_from);
}

void CommerceFightResultCtrl::Update() {
  if (!m_barRunning) return;
  m_elapsed += engine::Time::unscaledDeltaTime();
  // Capped at 1, so a long frame cannot carry the bar past m_to. From 0.75 to 0.5, 0.15 s of the
  // 0.3 s gives t = 0.5 and a bar at 0.625.
  const float t = std::min(m_elapsed / kBarSeconds, 1.0f);
  ShowBar(m_from + (m_to - m_from) * t);
  if (t >= 1.0f) m_barRunning = false;
}

void CommerceFightResultCtrl::ShowBar(float value) const {
  if (!m_panel) return;
  if (m_panel->sldProgress) m_panel->sldProgress->setValue(value);
  SetText(m_panel->txtProgress, CommonUtils::FormatPercentString(value, kProgressFont));
}

void CommerceFightResultCtrl::OnPanelHide() {
  m_barRunning = false;
  // Clears the flag while testing it, so the home opens once for each show, and a hide without a
  // show before it opens nothing.
  if (!std::exchange(m_shown, false)) return;
  HomeModule::Instance().ShowHome(HomeModule::OpenPanelType::Commerce);
}

// --------------------------------------------------------------------------------------------- the reward

void CommerceOrderRewardPanel::OnInit() {
  BasePanel::OnInit();
  lstItems = BindList<PackageItem>(*this, "lstItems");
  btnOK = FindWidget<engine::ui::Button>("btnOK");
  m_clicks.Add(BindClick(btnOK, this, [this] { ctrl()->ClosePanel(); }));
}

void CommerceOrderRewardPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void CommerceOrderRewardCtrl::Init() {
  m_panel = static_cast<CommerceOrderRewardPanel*>(Panel);
  BaseCtrl::Init();
}

void CommerceOrderRewardCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // Data of another type counts as an empty list, which also keeps OnPanelHide from opening the
  // next screen.
  const auto* produces = std::any_cast<std::vector<std::shared_ptr<pb::DProduce>>>(&data);
  m_produces = produces ? *produces : std::vector<std::shared_ptr<pb::DProduce>>{};
  if (m_panel) ShowRewardCells(m_panel->lstItems, m_produces);
}

void CommerceOrderRewardCtrl::OnPanelHide() {
  if (m_produces.empty()) return;
  // The exchange empties m_produces as it hands the list on, so a second hide does not open the
  // screen again.
  widgets::OpenScreen("GetBootyPanel", std::exchange(m_produces, {}));
}

}  // namespace game::Home

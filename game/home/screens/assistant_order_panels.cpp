/*
 * Draws the order board and the reward screen and turns their clicks into screen openings or a
 * renew request. The panel classes only find widgets and forward clicks to their controllers; the
 * controllers read HomeModule and the config tables and hand finished rows to the lists. Showing
 * the board rebuilds everything, and game events rebuild parts of it while it stays visible.
 * Renewing changes nothing locally: the request is queued, and the rows are rebuilt when the order
 * change event arrives.
 */
#include "game/home/screens/assistant_order_panels.h"

#include "game/config/conf_home_furniture.h"
#include "game/config/conf_home_order_appoint.h"
#include "game/config/conf_item.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/home/core/home_module.h"
#include "game/home/screens/furniture_item.h"
#include "game/home/screens/order_widgets.h"
#include "game/screens/screen_parts.h"
#include "game/screens/widgets/package_item.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/text/color_const.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/cards/home_order.msg.h"
#include "protocol/core/reward.msg.h"

namespace game::Home {

namespace {

// A missing parameter yields empty text, so the renew price label would then read just "x".
std::string ParamText(std::string_view key) { return ParamConfig::GetValue<std::string>(key).value_or(""); }

}  // namespace

// ------------------------------------------------------------------------------------------------ a row

void AssistantOrderItem::Bind() {
  // Both RegisterEvent and UpdateData call this, so whichever comes first does the lookup. The
  // copy constructor passes on only the base part, so a cloned row starts unbound and finds its
  // own children instead of keeping pointers into the row it was cloned from.
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  txtName = FindNamedWidget<engine::ui::Text>(root, "txtName");
  txtDesc = FindNamedWidget<engine::ui::Text>(root, "txtDesc");
  imgIcon = FindNamedWidget<engine::ui::Image>(root, "imgIcon");
  goStars = FindNamed(root, "goStars");
  furnitureItem = FindNamed(root, "furnitureItem");
  lstAward = RowList<PackageItem>(root, "lstAward");
  goReady = FindNamed(root, "goReady");
  btnOrder = FindNamedWidget<engine::ui::Button>(root, "btnOrder");
}

void AssistantOrderItem::RegisterEvent() {
  Bind();
  // The handler captures this row, so the connection lives in the row's own m_click and goes away
  // with it.
  m_click = BindClick(btnOrder, this, [this] { OnClick(); });
}

void AssistantOrderItem::UpdateData(const std::any& data) {
  Bind();
  // The pointer form of any_cast gives null for any other type instead of throwing. The row then
  // holds an empty ItemData, its widgets stay as they were and its clicks do nothing.
  const auto* item = std::any_cast<ItemData>(&data);
  m_data = item ? *item : ItemData{};
  if (!m_data.orderInfo) return;
  const pb::DHomeOrderAppointInfo& order = *m_data.orderInfo;
  // The order itself carries only a sn here; name, text, icon and quality come from the config
  // row. Without one the texts are blanked and quality falls to 0, so a reused row never keeps the
  // previous order's name.
  const auto row = ConfHomeOrderAppoint::Get(order.orderSn());
  const std::int32_t quality = row ? row->quality() : 0;
  SetText(txtName, row ? row->name() : std::string());
  if (txtName) txtName->setColor(QualityConst::GetColor(quality));
  SetText(txtDesc, row ? row->desc() : std::string());
  widgets::LoadSprite(imgIcon, row ? row->icon() : std::string());
  ShowStars(goStars, quality);
  ShowFurnitureTile(furnitureItem, order.awardFurnitureSn(), 0);
  ShowRewardCells(lstAward, order.award());
  SetShown(goReady, order.status() == pb::EOrderStatus::orderFinish);
}

void AssistantOrderItem::OnClick() const {
  if (!m_data.orderInfo) return;
  // A disabled row still takes the click, because the player has to be told why it does not open.
  if (!m_data.enable) {
    PopupManager::ShowTips(kDisabledRowTip);
    return;
  }
  // The order goes over as the AssistantOrder itself, not as this row's ItemData. std::any matches
  // on the exact type, so the detail screen's data type and this argument must change together.
  widgets::OpenScreen("Home.AssistantOrderDetailPanel", m_data.orderInfo);
}

// ---------------------------------------------------------------------------------------------- the board

void AssistantOrderListPanel::OnInit() {
  BasePanel::OnInit();
  // The cast is unchecked, so this panel must be paired with AssistantOrderListCtrl. The click
  // handlers below keep the raw pointer.
  auto* board = static_cast<AssistantOrderListCtrl*>(ctrl());
  lstOrders = BindList<AssistantOrderItem>(*this, "lstOrders");
  lstWish = BindList<FurnitureWishItem>(*this, "lstWish");
  btnRenew = FindWidget<engine::ui::Button>("btnRenew");
  txtRenewCost = FindWidget<engine::ui::Text>("txtRenewCost");
  imgRenewCost = FindWidget<engine::ui::Image>("imgRenewCost");
  btnSuite = FindWidget<engine::ui::Button>("btnSuite");
  rpSuite = screen_parts::DotOn(FindObject("rpSuite"));
  screen_parts::BindDot(rpSuite, RedPointType::HomeSuite);
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_clicks.Add(BindClick(btnRenew, this, [board] { board->OnRenew(); }));
  m_clicks.Add(BindClick(btnSuite, this, [] { widgets::OpenScreen("Home.FurnitureSutiePanel", true); }));
  m_clicks.Add(BindClick(m_closeBtn, this, [board] { board->ClosePanel(); }));
}

void AssistantOrderListPanel::OnDeInit() {
  // The handlers hold raw controller pointers, so they are disconnected before the base class
  // tears the panel down.
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void AssistantOrderListCtrl::Init() {
  m_panel = static_cast<AssistantOrderListPanel*>(Panel);
  BaseCtrl::Init();
}

// Also false before Init has set m_panel, which lets the event handlers use it as their only
// guard.
bool AssistantOrderListCtrl::Shown() const { return m_panel && m_panel->Visible(); }

void AssistantOrderListCtrl::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::Home_AssistantOrderChange, MessengerCallback<>::Bind(this, [this] {
                      // An event that arrives while the board is hidden is dropped without a note;
                      // that loses nothing, since OnPanelShow rebuilds all three parts.
                      if (!Shown()) return;
                      RefreshOrders();
                      // The renew button depends on whether the order list is empty, so it has to
                      // follow every change of that list.
                      RefreshRenew();
                    }));
  EHandler.RegEvent(GameEvent::Player_MoneyChange, MessengerCallback<>::Bind(this, [this] {
                      if (Shown()) RefreshRenew();
                    }));
  for (GameEvent wishEvent : {GameEvent::Home_FurnitureWishChange, GameEvent::Home_FurnitureMaxQualityChange,
                              GameEvent::Home_FurnitureSuiteChange}) {
    EHandler.RegEvent(wishEvent, MessengerCallback<>::Bind(this, [this] {
                        if (Shown()) RefreshWishList();
                      }));
  }
}

void AssistantOrderListCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  RefreshOrders();
  RefreshRenew();
  RefreshWishList();
  // The three refreshes check the panel themselves; this check covers the direct widget access
  // below. Price and currency icon are config values, so they are set once per showing and not on
  // events.
  if (!m_panel) return;
  SetText(m_panel->txtRenewCost, "x" + ParamText(ParamKey::homeOrderAppointCostMoneyNum));
  const auto currency =
      ConfItem::Get(ParamConfig::GetValue<std::int32_t>(ParamKey::homeOrderAppointAddMoneySn));
  widgets::LoadSprite(m_panel->imgRenewCost, currency ? currency->icon() : std::string());
}

void AssistantOrderListCtrl::RefreshOrders() {
  if (!m_panel) return;
  const auto& orders = HomeModule::Instance().AssistantOrderList();
  // The flags depend on the whole list and match it by index: with the second of three orders
  // finished they are false, true, false. Filtering or reordering one of the two alone would open
  // the wrong rows.
  const std::vector<bool> enabled = EnabledRows(orders);
  std::vector<std::any> rows;
  for (std::size_t i = 0; i < orders.size(); ++i)
    rows.emplace_back(AssistantOrderItem::ItemData{orders[i], enabled[i]});
  ShowRows(m_panel->lstOrders, rows);
}

void AssistantOrderListCtrl::RefreshRenew() {
  // Money plays no part in whether the button shows; OnRenew checks it on the click.
  if (m_panel) SetShown(m_panel->btnRenew, HomeModule::Instance().AssistantOrderList().empty());
}

void AssistantOrderListCtrl::RefreshWishList() {
  if (!m_panel) return;
  std::vector<std::any> rows;
  // No wish list gives no rows, while an entry of 0, an empty slot, still gets its row.
  if (const auto& wish = HomeModule::Instance().FurnitureWishList())
    for (std::int32_t sn : *wish) rows.emplace_back(sn);
  ShowRows(m_panel->lstWish, rows);
}

void AssistantOrderListCtrl::OnRenew() {
  const std::int64_t money =
      CommonUtils::GetMoney(ParamConfig::GetValue<std::int32_t>(ParamKey::homeOrderAppointAddMoneySn));
  const std::int64_t price = ParamConfig::GetValue<std::int64_t>(ParamKey::homeOrderAppointCostMoneyNum);
  // The wish list is checked before the money, so a player short of both sees only the slot tip.
  // The raw pointer is used just for the length of this call.
  switch (CheckRenew(HomeModule::Instance().FurnitureWishList().get(), money, price)) {
    case RenewCheck::EmptyWishSlot:
      PopupManager::ShowTips(kEmptyWishSlotTip);
      return;
    case RenewCheck::NeedCurrency:
      // Nothing is sent on this path, not even after the confirm: that only opens the purchase
      // screen, and the player has to press renew again.
      PopupManager::ShowDialog(kRenewCurrencyDialog,
                               [] { widgets::OpenScreen("AddAssistantOrderCurrencyPanel"); }, nullptr, {});
      return;
    case RenewCheck::Send:
      // The order list is not touched here, so the button stays visible until the list itself
      // changes.
      ConnectAPI::QueuePacket(std::make_shared<pb::CSHomeOrderChange>());
      return;
  }
}

// --------------------------------------------------------------------------------------------- the reward

void AssistantOrderRewardPanel::OnInit() {
  BasePanel::OnInit();
  auto* reward = static_cast<AssistantOrderRewardCtrl*>(ctrl());
  furnitureItem = FindObject("furnitureItem");
  txtFurnitureName = FindWidget<engine::ui::Text>("txtFurnitureName");
  txtFurnitureDesc = FindWidget<engine::ui::Text>("txtFurnitureDesc");
  lstItems = BindList<PackageItem>(*this, "lstItems");
  btnClaim = FindWidget<engine::ui::Button>("btnClaim");
  m_clicks.Add(BindClick(btnClaim, this, [reward] { reward->OnClaim(); }));
}

void AssistantOrderRewardPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void AssistantOrderRewardCtrl::Init() {
  m_panel = static_cast<AssistantOrderRewardPanel*>(Panel);
  BaseCtrl::Init();
}

void AssistantOrderRewardCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // Data of any other type counts as an empty list. The entries are copied into m_produces because
  // OnClaim needs them after this call has returned.
  const auto* produces = std::any_cast<std::vector<std::shared_ptr<pb::DProduce>>>(&data);
  m_produces = produces ? *produces : std::vector<std::shared_ptr<pb::DProduce>>{};
  if (!m_panel) return;
  std::shared_ptr<pb::DProduce> furniture;
  std::vector<std::shared_ptr<pb::DProduce>> items;
  for (const auto& produce : m_produces) {
    if (!produce) continue;
    // Entries keep their order: item A, furniture F, item B gives F as the tile and A, B as cells.
    if (!furniture && produce->type() == pb::EDropConfType::ConfTypeFurniture)
      furniture = produce;
    else if (produce->type() != pb::EDropConfType::ConfTypeFurniture)
      items.push_back(produce);
  }
  // Without a furniture entry the whole tile is hidden instead of being drawn blank.
  SetShown(m_panel->furnitureItem, furniture != nullptr);
  if (furniture) {
    ShowFurnitureTile(m_panel->furnitureItem, furniture->sn(),
                      static_cast<std::int32_t>(furniture->eQuality()));
    const auto row = ConfHomeFurniture::Get(furniture->sn());
    SetText(m_panel->txtFurnitureName, row ? row->name() : std::string());
    SetText(m_panel->txtFurnitureDesc, row ? row->desc() : std::string());
  }
  ShowRewardCells(m_panel->lstItems, items);
}

void AssistantOrderRewardCtrl::OnClaim() {
  // No request goes out here; the next screen gets the full list, furniture included, before this
  // one closes.
  widgets::OpenScreen("GetBootyPanel", m_produces);
  ClosePanel();
}

}  // namespace game::Home

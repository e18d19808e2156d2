/*
 * Shows the shop held by HomeModule and keeps no copy of it beyond the values in the rows. Server
 * answers arrive indirectly: HomeShop updates its lists and broadcasts, and the controller's
 * callbacks rebuild the rows from those lists. Showing the panel fills everything once, and each
 * visible frame redraws the countdown. m_asked joins the two paths: RequestInfo raises it,
 * Home_ShopItemUpdate lowers it, and while it is up the countdown sends no further request.
 */
#include "game/home/core/home_shop_panel.h"

#include <climits>
#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "game/config/conf_item.h"
#include "game/config/loc_text.h"
#include "game/home/core/home_module.h"
#include "game/player/player_module.h"
#include "game/screens/widgets/package_item.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/shell/text/scene_object_utils.h"
#include "game/social/chat/chat_module.h"
#include "protocol/cards/home_shop.msg.h"

namespace game {

namespace {

template <class T>
T *ComponentOn(engine::GameObject *object) {
  if (!object) return nullptr;
  T *component = object->GetComponent<T>();
  return component ? component : object->AddComponent<T>();
}

}  // namespace

void HomeShopPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  txtTime = FindWidget<engine::ui::Text>("txtTime");
  lstShop = BindList<ShopItem>(*this, "lstShop");
  lstRecords = BindList<HomeShopBuyRecordItem>(*this, "lstRecords");
  scrRecords = FindWidget<engine::ui::ScrollRect>("scrRecords");
  m_clicks.Add(BindClick(m_closeBtn, this, [this] { ctrl()->ClosePanel(); }));
}

void HomeShopPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

// Prices are compared as plain numbers, whatever money they are in: 50 gold ranks below 300 coins.
// Sold-out rows are passed over.
engine::ui::RectTransform *HomeShopPanel::GetMinPriceItem() const {
  ShopItem *cheapest = nullptr;
  std::int64_t least = INT_MAX;
  if (lstShop) {
    lstShop->Foreach<ShopItem>([&](ShopItem *row) {
      if (row->Data().isSellout) return;
      if (row->Data().costNum < least) {
        least = row->Data().costNum;
        cheapest = row;
      }
    });
  }
  return cheapest ? cheapest->GetComponent<engine::ui::RectTransform>() : nullptr;
}

void HomeShopCtrl::Init() {
  m_panel = static_cast<HomeShopPanel *>(Panel);
  BaseCtrl::Init();
}

void HomeShopCtrl::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::Home_ShopItemUpdate, MessengerCallback<>::Bind(this, [this] {
                      m_asked = false;
                      RefreshItemList();
                    }));
  EHandler.RegEvent(GameEvent::Player_MoneyChange,
                    MessengerCallback<>::Bind(this, [this] { RefreshItemList(); }));
  EHandler.RegEvent(GameEvent::Home_ShopBuyInfoUpdate,
                    MessengerCallback<>::Bind(this, [this] { RefreshBuyRecordList(); }));
}

bool HomeShopCtrl::RequestPanelData(const std::any &) {
  RequestInfo();
  return false;
}

void HomeShopCtrl::OnPanelShow(const std::any &data) {
  BaseCtrl::OnPanelShow(data);
  RefreshItemList();
  RefreshBuyRecordList();
  RefreshUpdateTime();
  // The flag has to change before the dot is refreshed, because the dot is worked out from it; the
  // other way round it would stay lit until a later refresh.
  PlayerModule::Instance().ChangeNewStatus(pb::ENewStatus::NewHomeShop);
  HomeModule::Instance().RefreshShopStatus();
}

void HomeShopCtrl::Update() {
  if (m_panel && m_panel->Visible()) RefreshUpdateTime();
}

void HomeShopCtrl::RequestInfo() {
  // Raised before the packet is queued, so that an answer handled during the call would still
  // leave it lowered.
  m_asked = true;
  ConnectAPI::QueuePacket(std::make_shared<pb::CSHomeShopInfo>());
}

void HomeShopCtrl::RefreshItemList() {
  if (!m_panel) return;
  std::vector<std::any> rows;
  for (const auto &slot : HomeModule::Instance().Shop().ShopInfoList()) {
    // The braces fill ItemData by position, so a field added or moved there must be matched here;
    // two swapped integers would still compile. Slots need no null test because OnShopInfo has
    // erased the null ones.
    rows.emplace_back(ShopItem::ItemData{slot->itemSn(), slot->index(), slot->itemNum(), slot->moneyType(),
                                         slot->moneyValue(), slot->isSellOut()});
  }
  ShowRows(m_panel->lstShop, rows);
}

void HomeShopCtrl::RefreshBuyRecordList() {
  if (!m_panel) return;
  std::vector<std::any> rows;
  for (const auto &record : HomeModule::Instance().Shop().ShopBuyInfoList()) rows.emplace_back(record);
  ShowRows(m_panel->lstRecords, rows);
  if (m_panel->scrRecords) m_panel->scrRecords->setNormalizedPosition({0, 1});
}

void HomeShopCtrl::RefreshUpdateTime() {
  if (!m_panel) return;
  // Kept in milliseconds: with 400 left the text already reads "00:00:00", but nothing is asked
  // yet. Before the first answer the renewal time is 0, so this is 0 as well, and only m_asked,
  // raised on opening, holds back a second request.
  const std::int64_t remaining = std::max<std::int64_t>(
      0, HomeModule::Instance().Shop().ShopRefreshTime() - TimeManager::Instance().ServerTime());
  SetText(m_panel->txtTime, HomeShop::FormatCountdown(remaining));
  // Asked again only once the last ask was answered, not on every frame until
  // the reply.
  if (remaining == 0 && !m_asked) RequestInfo();
}

// Runs from both RegisterEvent and UpdateData, whichever comes first, and looks the children up
// once. The copy constructor does not copy m_bound or the pointers, so a cloned row finds its own
// children instead of driving the original's.
void ShopItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  const engine::Transform *root = transform();
  packageItem = ComponentOn<PackageItem>(FindNamed(root, "packageItem"));
  imgCost = FindNamedWidget<engine::ui::Image>(root, "imgCost");
  txtCost = FindNamedWidget<engine::ui::Text>(root, "txtCost");
  goSellOut = FindNamed(root, "goSellOut");
  btnBuy = FindNamedWidget<engine::ui::Button>(root, "btnBuy");
}

void ShopItem::RegisterEvent() {
  Bind();
  m_click = BindClick(btnBuy, this, [this] { OnBuyClick(); });
}

void ShopItem::UpdateData(const std::any &data) {
  Bind();
  const auto *item = std::any_cast<ItemData>(&data);
  // Anything but an ItemData yields a default row rather than the previous slot's values.
  m_data = item ? *item : ItemData{};
  if (packageItem) {
    packageItem->Init(ConfItem::Get(m_data.itemSn), m_data.num, false);
    SceneObjectUtils::SetGameObjectGray(packageItem->gameObject(), m_data.isSellout);
  }
  if (const auto cost = ConfItem::Get(m_data.costSn)) widgets::LoadSprite(imgCost, cost->icon());
  SetText(txtCost, CommonUtils::FormatNumber(m_data.costNum, false));
  SetShown(goSellOut, m_data.isSellout);
  SetShown(btnBuy, !m_data.isSellout);
}

void ShopItem::OnBuyClick() const { HomeShop::Buy(m_data.idx, m_data.costSn, m_data.costNum); }

// Skips the balance check and the dialog that HomeShop::Buy puts before the same request.
void ShopItem::BuyItem(bool isGold) const { HomeShop::SendBuy(m_data.idx, isGold); }

void HomeShopBuyRecordItem::UpdateData(const std::any &data) {
  if (!txtRecord) txtRecord = FindNamedWidget<engine::ui::Text>(transform(), "txtRecord");
  const auto *record = std::any_cast<std::shared_ptr<pb::DHomeShopBuyInfo>>(&data);
  if (!record || !*record) return;
  // The goods are looked up through the record's slot index, so they are what that slot holds now.
  // Name "Tea" and count 5 give "Tea*5"; with no slot at that position the text is "*0".
  const auto slot = HomeModule::Instance().Shop().SlotAt((*record)->index());
  const auto item = slot ? ConfItem::Get(slot->itemSn()) : nullptr;
  const std::string goods =
      (item ? item->name() : std::string()) + "*" + std::to_string(slot ? slot->itemNum() : 0);
  const std::string since = ChatModule::ShowTime(TimeManager::Instance().ServerTime() - (*record)->time());
  SetText(txtRecord, LocText::GetLocString("Code_Home_33", (*record)->name(), goods, since));
}

}  // namespace game

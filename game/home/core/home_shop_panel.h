// The home shop's screen: the slots with their prices, the purchase log and the
// countdown to the renewal.
//
//   opened               asks for the shop (CSHomeShopInfo) and shows at once
//   with what the module holds;
//                        the reply (event 89) and money changes (29) refill the
//                        slots, event 90 the log
//   shown                slots, log and countdown filled; the player's "new"
//   shop flag cleared each frame, shown    the countdown "hh:mm:ss" (full
//   hours); at 0 the shop is asked for again once the
//                        previous ask has been answered
//   ShopItem             the item cell (greyed when sold out), the price's icon
//   and number, the sold-out mark
//                        or the buy button (HomeShop::Buy)
//   HomeShopBuyRecordItem  "Code_Home_33": the buyer, "{item}*{count}" and the
//   time since, as chat words it
#pragma once

#include <any>
#include <cstdint>
#include <memory>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class DHomeShopBuyInfo;
}

namespace game {

class PackageItem;

class HomeShopPanel final : public engine::Cloneable<HomeShopPanel, BasePanel> {
 public:
  static constexpr const char *kClassName = "HomeShopPanel";

  engine::ui::Button *m_closeBtn = nullptr;
  engine::ui::Text *txtTime = nullptr;
  UIList *lstShop = nullptr;
  UIList *lstRecords = nullptr;
  engine::ui::ScrollRect *scrRecords = nullptr;

  // The row of the cheapest slot on offer (the earlier on equal prices); none
  // when all are sold.
  engine::ui::RectTransform *GetMinPriceItem() const;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class HomeShopCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  bool RequestPanelData(const std::any &data) override;
  void OnPanelShow(const std::any &data) override;
  void Update() override;

  void RefreshItemList();
  void RefreshBuyRecordList();
  void RefreshUpdateTime();

 private:
  void RequestInfo();

  HomeShopPanel *m_panel = nullptr;
  bool m_asked = false;  // a CSHomeShopInfo awaits its reply
};

class ShopItem final : public engine::Cloneable<ShopItem, UIListItem> {
 public:
  struct ItemData {
    std::int32_t itemSn = 0;
    std::int32_t idx = 0;
    std::int32_t num = 0;
    std::int32_t costSn = 0;
    std::int32_t costNum = 0;
    bool isSellout = false;
  };

  ShopItem() = default;
  ShopItem(const ShopItem &other) : Cloneable(other) {}

  PackageItem *packageItem = nullptr;
  engine::ui::Image *imgCost = nullptr;
  engine::ui::Text *txtCost = nullptr;
  engine::GameObject *goSellOut = nullptr;
  engine::ui::Button *btnBuy = nullptr;

  // Takes an ItemData.
  void UpdateData(const std::any &data) override;
  const ItemData &Data() const { return m_data; }
  void BuyItem(bool isGold) const;

 protected:
  void RegisterEvent() override;

 private:
  void Bind();
  void OnBuyClick() const;

  bool m_bound = false;
  engine::ScopedConnection m_click;
  ItemData m_data;
};

class HomeShopBuyRecordItem final : public engine::Cloneable<HomeShopBuyRecordItem, UIListItem> {
 public:
  HomeShopBuyRecordItem() = default;
  HomeShopBuyRecordItem(const HomeShopBuyRecordItem &other) : Cloneable(other) {}

  engine::ui::Text *txtRecord = nullptr;

  // Takes a std::shared_ptr<pb::DHomeShopBuyInfo>.
  void UpdateData(const std::any &data) override;
};

}  // namespace game

// The home shop's state, held by the home module for the whole run: the slots sorted by index (1-based; a
// message names the slot at list position index − 1), the purchase log newest first (one record a slot) and
// the next renewal. Only the log goes with the home clear; the slots outlive the relogin too.
//
//   SCHomeShopInfo (3822)      the slots become the message's list, sorted; ShopRefreshTime; dot; event 89
//   SCHomeShopChange (3820)    that slot's sold-out flag; dot; event 89
//   SCHomeShopFurniture (3818) a refusal's tip, else GetProducePanel with the slot's item
//   SCHomeShopBuyInfo (3838)   records for slots not yet logged (an empty list empties the log); event 90
// 3820, 3818 and 3838 before the first 3822, and slot positions outside the list, change nothing.
// The HomeShopRefresh dot: the shop function open and its "new" flag set, counting the slots on offer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/cards/home_records.msg.h"
#include "protocol/cards/home_shop.msg.h"

namespace game {

class EventHandler;

class HomeShop {
 public:
  static constexpr int kGoldDialog = 34009;
  static constexpr int kGoldNotEnoughTip = 5002;

  using Slots = std::vector<std::shared_ptr<pb::DHomeShopInfo>>;
  using Records = std::vector<std::shared_ptr<pb::DHomeShopBuyInfo>>;

  void Register(EventHandler& handler, const void* owner);

  const Slots& ShopInfoList() const { return m_shopInfoList; }
  const Records& ShopBuyInfoList() const { return m_shopBuyInfoList; }
  std::int64_t ShopRefreshTime() const { return m_shopRefreshTime; }
  // The slot at list position index − 1, or none.
  std::shared_ptr<pb::DHomeShopInfo> SlotAt(std::int32_t index) const;

  void RefreshShopStatus() const;
  // The home clear.
  void ClearBuyRecords() { m_shopBuyInfoList.clear(); }

  // Buying slot idx at a price: with enough of the money, at once; a shortfall paid in gold after dialog
  // 34009 when the gold covers it; else (and always for a gold price the gold does not reach) tip 5002.
  static void Buy(std::int32_t idx, std::int32_t costSn, std::int64_t costNum);
  static void SendBuy(std::int32_t idx, bool isGold);
  // The time to the renewal as "hh:mm:ss", the hours counted in full (a day and two hours is "26:00:00").
  static std::string FormatCountdown(std::int64_t remainingMs);

 private:
  void OnShopInfo(const std::shared_ptr<pb::SCHomeShopInfo>& msg);
  void OnShopChange(const pb::SCHomeShopChange& msg);
  void OnShopFurniture(const pb::SCHomeShopFurniture& msg) const;
  void OnBuyInfo(const pb::SCHomeShopBuyInfo& msg);

  Slots m_shopInfoList;
  bool m_hasShopInfo = false;
  Records m_shopBuyInfoList;
  std::int64_t m_shopRefreshTime = 0;
};

}  // namespace game

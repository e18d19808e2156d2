/*
 * Turns the server's shop messages into an in-memory slot list and purchase log, and turns a
 * purchase into a request. Register routes each message to a handler; those that change the lists
 * then broadcast an event on which screens read them again. Nothing here alters a slot when a
 * request goes out: the sold-out flag moves only with a later message.
 */
#include "game/home/core/home_shop.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/shell/core/event_handler.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/core/money.msg.h"
#include "protocol/core/reward.msg.h"
#include "protocol/msg_def.h"

namespace game {

// The lambdas capture this, so the shop must still exist whenever one of these messages is
// delivered.
void HomeShop::Register(EventHandler& handler, const void* owner) {
  handler.RegMsg(pb::MsgDef::SCHomeShopInfo,
                 On<pb::SCHomeShopInfo>(owner, [this](const auto& msg) { OnShopInfo(msg); }));
  handler.RegMsg(pb::MsgDef::SCHomeShopChange,
                 On<pb::SCHomeShopChange>(owner, [this](const auto& msg) { OnShopChange(*msg); }));
  handler.RegMsg(pb::MsgDef::SCHomeShopFurniture,
                 On<pb::SCHomeShopFurniture>(owner, [this](const auto& msg) { OnShopFurniture(*msg); }));
  handler.RegMsg(pb::MsgDef::SCHomeShopBuyInfo,
                 On<pb::SCHomeShopBuyInfo>(owner, [this](const auto& msg) { OnBuyInfo(*msg); }));
}

// The lower bound is tested before the cast, because a negative index would turn into a huge
// unsigned number. With two slots, 1 and 2 give elements 0 and 1, while 0 and 3 give null.
std::shared_ptr<pb::DHomeShopInfo> HomeShop::SlotAt(std::int32_t index) const {
  if (index < 1 || static_cast<std::size_t>(index) > m_shopInfoList.size()) return nullptr;
  return m_shopInfoList[static_cast<std::size_t>(index) - 1];
}

void HomeShop::RefreshShopStatus() const {
  const PlayerModule& player = PlayerModule::Instance();
  const bool shown = player.HasFun(pb::EMod::ModHomeShop) && player.IsNewStatus(pb::ENewStatus::NewHomeShop);
  const auto onOffer = std::count_if(m_shopInfoList.begin(), m_shopInfoList.end(),
                                     [](const auto& slot) { return slot && !slot->isSellOut(); });
  RedPointManager::Instance().UpdateStatus(RedPointType::HomeShopRefresh, shown,
                                           static_cast<std::int32_t>(onOffer));
}

void HomeShop::OnShopInfo(const std::shared_ptr<pb::SCHomeShopInfo>& msg) {
  m_shopInfoList = msg->dHomeShopInfo();
  // Nulls go before the sort, whose comparator dereferences its arguments; the code that reads the
  // list later relies on this too.
  std::erase(m_shopInfoList, nullptr);
  std::stable_sort(m_shopInfoList.begin(), m_shopInfoList.end(),
                   [](const auto& a, const auto& b) { return a->index() < b->index(); });
  // Set even for an empty list: it records that an answer came, not that there is something to
  // sell.
  m_hasShopInfo = true;
  m_shopRefreshTime = msg->nextStartTime();
  RefreshShopStatus();
  Messenger::Broadcast(GameEvent::Home_ShopItemUpdate);
}

void HomeShop::OnShopChange(const pb::SCHomeShopChange& msg) {
  const std::shared_ptr<pb::DHomeShopInfo> slot = SlotAt(msg.index());
  if (!m_hasShopInfo || !slot) return;
  slot->setIsSellOut(msg.isSellOut());
  RefreshShopStatus();
  Messenger::Broadcast(GameEvent::Home_ShopItemUpdate);
}

void HomeShop::OnShopFurniture(const pb::SCHomeShopFurniture& msg) const {
  if (!m_hasShopInfo) return;
  if (msg.sysMsg() != 0) {
    PopupManager::ShowTips(msg.sysMsg());
    return;
  }
  const std::shared_ptr<pb::DHomeShopInfo> slot = SlotAt(msg.index());
  if (!slot) return;
  auto produce = std::make_shared<pb::DProduce>();
  produce->setSn(slot->itemSn());
  produce->setNum(slot->itemNum());
  PanelManager::Instance().Open(PanelRegistry::Find("GetProducePanel"),
                                std::vector<std::shared_ptr<pb::DProduce>>{produce});
}

void HomeShop::OnBuyInfo(const pb::SCHomeShopBuyInfo& msg) {
  if (!m_hasShopInfo) return;
  if (msg.dBuyInfo().empty()) {
    m_shopBuyInfoList.clear();
  } else {
    // insert().second is false for an index already seen, in the log or earlier in this message.
    // With slot 2 logged, a message for 2, 3 and 3 adds one record, for 3.
    std::set<std::int32_t> logged;
    for (const auto& record : m_shopBuyInfoList) logged.insert(record->index());
    for (const auto& record : msg.dBuyInfo()) {
      if (record && logged.insert(record->index()).second) m_shopBuyInfoList.push_back(record);
    }
  }
  std::stable_sort(m_shopBuyInfoList.begin(), m_shopBuyInfoList.end(),
                   [](const auto& a, const auto& b) { return a->time() > b->time(); });
  Messenger::Broadcast(GameEvent::Home_ShopBuyInfoUpdate);
}

void HomeShop::Buy(std::int32_t idx, std::int32_t costSn, std::int64_t costNum) {
  const std::int64_t have = CommonUtils::GetMoney(costSn);
  if (have >= costNum) {
    SendBuy(idx, false);
    return;
  }
  // Gold makes up the difference one for one: 300 asked and 100 held leave 200, which is also the
  // figure put into the dialog.
  const std::int64_t shortfall = costNum - have;
  // A gold price cannot be made up with gold.
  const bool goldPrice = costSn == static_cast<std::int32_t>(pb::EMoney::Gold);
  if (goldPrice || CommonUtils::GetMoney(pb::EMoney::Gold) < shortfall) {
    CommonUtils::ShowMoneyNotEnough(pb::EMoney::Gold);
    return;
  }
  // idx is captured by value because the dialog is answered after Buy has returned.
  PopupManager::ShowDialog(kGoldDialog, [idx] { SendBuy(idx, true); }, nullptr, {std::to_string(shortfall)});
}

std::string HomeShop::FormatCountdown(std::int64_t remainingMs) {
  // A past renewal counts as zero and part seconds are dropped, so 59,999 ms gives "00:00:59".
  const std::int64_t seconds = std::max<std::int64_t>(remainingMs, 0) / 1000;
  char text[32];
  // The width pads but does not cut: the largest int64_t needs 13 hour digits, 20 bytes with the
  // terminator, which fits in the 32.
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

void HomeShop::SendBuy(std::int32_t idx, bool isGold) {
  auto request = std::make_shared<pb::CSHomeShopFurniture>();
  request->setIndex(idx);
  request->setIsGlod(isGold);
  ConnectAPI::QueuePacket(std::move(request));
}

}  // namespace game

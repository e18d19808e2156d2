/*
 * Handles the buying of a lottery draw. LotteryBuy takes the first open lottery, finds its config
 * row, compares the cost items held with the cost, and either queues the request at once or asks
 * in a dialog first. Both paths end in SendCSCardLottery, and nothing held by the module changes
 * here.
 */
#include <cstdint>
#include <memory>
#include <string>

#include "game/config/conf_card_lottery.h"
#include "game/player/card_module.h"
#include "game/shell/core/game_log.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/cards/card.msg.h"
#include "protocol/core/money.msg.h"

namespace game {

namespace {

constexpr int kPayGoldMsg = 31000;
constexpr int kGoldShortMsg = 5002;

}  // namespace

// One slot with card sn 0 is enough to refuse; a null entry is passed over. LotteryBuy does not
// consult this, so a caller that wants the rule has to ask first.
bool CardModule::CanBuy() const {
  for (const auto& wish : m_allWishCards) {
    if (wish && wish->cardSn() == 0) return false;
  }
  return true;
}

std::shared_ptr<pb::DCardLotteryOpenSn> CardModule::FirstOpenLottery() const {
  return m_cardLotteryOpenSn.empty() ? nullptr : m_cardLotteryOpenSn.front();
}

std::shared_ptr<const ConfCardLottery> CardModule::LotteryRow(const pb::DCardLotteryOpenSn& lottery) {
  auto row = ConfCardLottery::Get(lottery.lotterySn());
  if (!row)
    GameLog::Dev().Error("CardLottery {0} has no config row: the lottery draws nothing", lottery.lotterySn());
  return row;
}

void CardModule::LotteryBuy() const {
  const auto lottery = FirstOpenLottery();
  if (!lottery) return;
  const auto cfg = LotteryRow(*lottery);
  if (!cfg) return;
  const std::int32_t need = lottery->costItemNum();
  const std::int32_t have = GetItemNum(cfg->costItemSn());
  if (have >= need) {
    SendCSCardLottery(*cfg);
    return;
  }
  // Widened before multiplying so the product is computed in 64 bits: a cost of 10 with 7 held at
  // 100 gold each gives 300.
  const std::int64_t price = static_cast<std::int64_t>(need - have) * cfg->costGold();
  // The server settles the payment; the dialog judges by the gold held as it opened.
  const std::int64_t gold = CommonUtils::GetMoney(pb::EMoney::Gold);
  // The callback holds the row's shared pointer, so the row outlives this call however long the
  // dialog stays open. Gold equal to the price is enough.
  PopupManager::ShowDialog(kPayGoldMsg,
                           [cfg, gold, price] {
                             if (gold < price) {
                               PopupManager::ShowTips(kGoldShortMsg);
                             } else {
                               SendCSCardLottery(*cfg);
                             }
                           },
                           nullptr, {std::to_string(price)});
}

void CardModule::SendCSCardLottery(const ConfCardLottery& cfgLottery) {
  auto request = std::make_shared<pb::CSCardLottery>();
  request->setLotterySn(cfgLottery.sn());
  ConnectAPI::QueuePacket(request);
}

}  // namespace game

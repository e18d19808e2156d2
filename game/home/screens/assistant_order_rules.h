// The assistant orders' rules, apart from their screens.
//
//   EnabledRows(orders)       while one order is finished only finished rows open; else every row does
//   CheckRenew(wish, money)   an empty wish slot first (34003), then the currency against the price
//                             (34011 leads to the purchase), else the renew may be sent
//   GetCost(ladder, use)      the price of purchase number `use`: entries read in list order up to the first
//                             whose n is above it, the last cost remembered; 0 when none was
//   EvaluateCondition         what a condition counts over the filled slots, its need and whether it is met;
//                             none for a kind that counts nothing (None and unknown kinds)
//   GetProgressStr            "(count/need)", red while short
//   CardQuality / CardRace    the card's star row's quality and its card row's race; 0 without a row
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/player/card_module.h"
#include "game/shell/text/cost_ladder.h"
#include "protocol/cards/home_records.msg.h"

namespace game::Home {

using AssistantOrder = std::shared_ptr<pb::DHomeOrderAppointInfo>;
// The detail screen's card slots: one entry per slot, none for an empty one.
using OrderSlots = std::vector<CardModule::ItemData>;

inline constexpr std::int32_t kDisabledRowTip = 34002;
inline constexpr std::int32_t kEmptyWishSlotTip = 34003;
inline constexpr std::int32_t kSettleWithGoldDialog = 34004;
inline constexpr std::int32_t kRecommendShortTip = 34010;
inline constexpr std::int32_t kRenewCurrencyDialog = 34011;
// The selection mark of a card that fills a slot of the order.
inline constexpr std::int32_t kSlottedMark = 4;

std::vector<bool> EnabledRows(std::span<const AssistantOrder> orders);

enum class RenewCheck { Send, EmptyWishSlot, NeedCurrency };
RenewCheck CheckRenew(const std::vector<std::int32_t>* wishList, std::int64_t money, std::int64_t price);

std::int32_t GetCost(std::span<const CostEntry> ladder, std::int32_t useTime);

struct ConditionProgress {
  std::int32_t count = 0;
  std::int32_t need = 0;
  bool met() const { return count >= need; }
};
std::optional<ConditionProgress> EvaluateCondition(const pb::DHomeOrderCriteria& criteria,
                                                   const OrderSlots& slots);
std::string GetProgressStr(std::int32_t curValue, std::int32_t needValue);

// The value at that index of a condition; 0 past its end, so a short list from the server needs nothing.
std::int32_t CriteriaValue(const pb::DHomeOrderCriteria& criteria, std::size_t index);
// The slot count of the order: value 0 of its first card-count condition; 0 without one.
std::int32_t SlotCount(const pb::DHomeOrderAppointInfo& order);

std::int32_t CardQuality(const pb::DCardInfo& card);
std::int32_t CardRace(const pb::DCardInfo& card);
std::int32_t CardSn(const pb::DCardInfo& card);

}  // namespace game::Home

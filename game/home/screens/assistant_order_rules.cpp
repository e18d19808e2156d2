/*
 * Holds the order rules that the screens and the recommendation share: which rows open, whether a
 * renew may be sent, how many slots an order has and how far a condition is met. The functions
 * keep no state and work only on their arguments and the config tables. Criteria are read through
 * CriteriaValue and cards through the Card functions, so missing data turns into 0 instead of a
 * failure.
 */
#include "game/home/screens/assistant_order_rules.h"

#include <algorithm>

#include "game/config/conf_card.h"
#include "game/config/conf_card_add_star.h"
#include "game/shell/text/color_const.h"
#include "game/shell/text/common_utils.h"
#include "protocol/core/card_records.msg.h"

namespace game::Home {

using Kind = pb::EOrderCriteriaType;

std::vector<bool> EnabledRows(std::span<const AssistantOrder> orders) {
  // One finished order is enough to lock all unfinished rows. A null order never counts as
  // finished, so it is locked as well.
  const bool anyFinished = std::any_of(orders.begin(), orders.end(), [](const AssistantOrder& order) {
    return order && order->status() == pb::EOrderStatus::orderFinish;
  });
  std::vector<bool> enabled;
  enabled.reserve(orders.size());
  for (const auto& order : orders)
    enabled.push_back(!anyFinished || (order && order->status() == pb::EOrderStatus::orderFinish));
  return enabled;
}

RenewCheck CheckRenew(const std::vector<std::int32_t>* wishList, std::int64_t money, std::int64_t price) {
  // An entry of 0 is an empty slot. Without a list there is none to fill, and only the money
  // decides.
  if (wishList && std::find(wishList->begin(), wishList->end(), 0) != wishList->end())
    return RenewCheck::EmptyWishSlot;
  if (money < price) return RenewCheck::NeedCurrency;
  return RenewCheck::Send;
}

// The ladder must be sorted by rising n, as the loop stops at the first entry above useTime. With
// entries (1, cost 10) and (3, cost 20), a useTime of 2 costs 10, 3 or more costs 20, and 0 costs
// nothing.
std::int32_t GetCost(std::span<const CostEntry> ladder, std::int32_t useTime) {
  std::int32_t cost = 0;
  for (const CostEntry& entry : ladder) {
    if (entry.n > useTime) break;
    cost = entry.cost;
  }
  return cost;
}

std::int32_t CriteriaValue(const pb::DHomeOrderCriteria& criteria, std::size_t index) {
  const auto& values = criteria.criteriaValue();
  // A value the criteria does not carry reads as 0, so a missing need counts as met.
  return index < values.size() ? values[index] : 0;
}

std::int32_t SlotCount(const pb::DHomeOrderAppointInfo& order) {
  // Only the first card-count condition counts; RecommendCards follows the same rule, and the two
  // must stay in step.
  for (const auto& criteria : order.dHomeOrderCriteria())
    if (criteria && criteria->eCriteriaType() == Kind::CriteriaTypeCardNumMax)
      return CriteriaValue(*criteria, 0);
  return 0;
}

std::int32_t CardSn(const pb::DCardInfo& card) { return card.dBaseInfo() ? card.dBaseInfo()->cardSn() : 0; }

std::int32_t CardQuality(const pb::DCardInfo& card) {
  if (!card.dBaseInfo()) return 0;
  // Quality hangs on the star level as well as the card, so the same card can change quality as it
  // gains stars.
  const auto row = ConfCardAddStar::Get(card.dBaseInfo()->cardSn(), card.dBaseInfo()->cardStarLv());
  return row ? row->quality() : 0;
}

std::int32_t CardRace(const pb::DCardInfo& card) {
  const auto row = ConfCard::Get(CardSn(card));
  return row ? row->race() : 0;
}

namespace {

std::int32_t StarOf(const pb::DCardInfo& card) {
  return card.dBaseInfo() ? card.dBaseInfo()->cardStarLv() : 0;
}

bool HasPassiveOf(const pb::DCardInfo& card, std::int32_t level) {
  // A single passive at or above the level is enough.
  return std::any_of(card.dCardPassiveInfo().begin(), card.dCardPassiveInfo().end(),
                     [level](const auto& passive) { return passive && passive->passiveLv() >= level; });
}

template <class Pred>
std::int32_t CountSlotted(const OrderSlots& slots, Pred pred) {
  std::int32_t count = 0;
  // Empty slots are null and skipped, so a partly filled team can be passed as it is.
  for (const auto& slot : slots)
    if (slot && slot->info && pred(*slot->info)) ++count;
  return count;
}

}  // namespace

std::optional<ConditionProgress> EvaluateCondition(const pb::DHomeOrderCriteria& criteria,
                                                   const OrderSlots& slots) {
  // The position of the needed amount differs by kind: the first value for score and card count,
  // the second for quality, passive and race, the third for stars.
  const auto value = [&criteria](std::size_t index) { return CriteriaValue(criteria, index); };
  switch (criteria.eCriteriaType()) {
    case Kind::CriteriaTypeScore: {
      std::int32_t sum = 0;
      for (const auto& slot : slots)
        if (slot && slot->info) sum += slot->info->cardCombat();
      return ConditionProgress{sum, value(0)};
    }
    case Kind::CriteriaTypeCardNumMax:
      return ConditionProgress{CountSlotted(slots, [](const pb::DCardInfo&) { return true; }), value(0)};
    // At least that quality, not exactly it: with quality 4 and need 2, cards of quality 5, 4 and
    // 3 give 2 of 2.
    case Kind::CriteriaTypeNeedTotal:
      return ConditionProgress{
          CountSlotted(slots, [q = value(0)](const pb::DCardInfo& card) { return CardQuality(card) >= q; }),
          value(1)};
    // Quality and stars must be met by the same card; two cards that each meet one of them count
    // for nothing.
    case Kind::CriteriaTypeNeedStar:
      return ConditionProgress{CountSlotted(slots,
                                            [q = value(0), star = value(1)](const pb::DCardInfo& card) {
                                              return CardQuality(card) >= q && StarOf(card) >= star;
                                            }),
                               value(2)};
    case Kind::CriteriaTypeNeedPassive:
      return ConditionProgress{
          CountSlotted(slots, [lv = value(0)](const pb::DCardInfo& card) { return HasPassiveOf(card, lv); }),
          value(1)};
    // Race is an identity, not a level, so it is compared for equality.
    case Kind::CriteriaTypeNeedSeries:
      return ConditionProgress{
          CountSlotted(slots,
                       [race = value(0)](const pb::DCardInfo& card) { return CardRace(card) == race; }),
          value(1)};
    // No result lets the caller tell an unknown kind from a condition that is merely unmet.
    default:
      return std::nullopt;
  }
}

std::string GetProgressStr(std::int32_t curValue, std::int32_t needValue) {
  const std::string progress = "(" + std::to_string(curValue) + "/" + std::to_string(needValue) + ")";
  // 2 of 3 gives "(2/3)" in red, 3 of 3 or more stays plain; reaching the need exactly is enough.
  return curValue < needValue ? CommonUtils::GetHtmlStringByColor(progress, ColorConst::red) : progress;
}

}  // namespace game::Home

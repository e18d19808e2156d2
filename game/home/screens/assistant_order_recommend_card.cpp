/*
 * Builds a team greedily in one pass: the race condition first, then quality, then the strongest
 * remaining cards. A step runs only if those before it succeeded, but the slots are marked and
 * padded even on failure, so the caller always gets a team it can show. The marks are written into
 * the shared card data, which is why the player's cards are copied before they are used as
 * candidates.
 */
#include "game/home/screens/assistant_order_recommend_card.h"

#include <algorithm>
#include <optional>

#include "protocol/core/card_records.msg.h"

namespace game::Home {

namespace {

using Kind = pb::EOrderCriteriaType;
using Candidates = CardModule::ItemDatas;

// A card without info counts as 0, so sorting accepts incomplete entries.
std::int32_t CombatOf(const CardModule::ItemData& card) {
  return card && card->info ? card->info->cardCombat() : 0;
}

void SortByCombat(Candidates& cards) {
  // Strongest first; cards of equal combat keep the order they came in.
  std::stable_sort(cards.begin(), cards.end(),
                   [](const auto& a, const auto& b) { return CombatOf(a) > CombatOf(b); });
}

bool IsChosen(const OrderSlots& chosen, const CardModule::ItemData& card) {
  // Compares the pointers, not the card sns, so the chosen cards must come from the same candidate
  // list.
  return std::find(chosen.begin(), chosen.end(), card) != chosen.end();
}

template <class Pred>
Candidates Matching(const Candidates& candidates, Pred pred) {
  // Builds a separate list, so the candidates keep their order; entries without info are dropped,
  // which lets callers dereference info freely.
  Candidates matching;
  for (const auto& card : candidates)
    if (card && card->info && pred(*card->info)) matching.push_back(card);
  SortByCombat(matching);
  return matching;
}

}  // namespace

CardModule::ItemDatas OwnCardCandidates() {
  CardModule::ItemDatas cards;
  for (const auto& card : CardModule::Instance().MyCardDatas(false, 3)) {
    if (!card) continue;
    // Copied because selected and isHeadIcon are changed here and the slotted mark is set later;
    // the module's own data must not pick these up.
    auto fresh = std::make_shared<CardItemData>(*card);
    fresh->selected = 0;
    fresh->isHeadIcon = true;
    cards.push_back(std::move(fresh));
  }
  return cards;
}

bool AssistantOrderRecommendCard::RecommendCards(const pb::DHomeOrderAppointInfo& orderInfo,
                                                 OrderSlots& selectedCards) {
  return RecommendCards(orderInfo, OwnCardCandidates(), selectedCards);
}

bool AssistantOrderRecommendCard::RecommendCards(const pb::DHomeOrderAppointInfo& orderInfo,
                                                 CardModule::ItemDatas candidates,
                                                 OrderSlots& selectedCards) {
  selectedCards.clear();
  m_needNum = 0;
  std::optional<std::int32_t> score;
  const pb::DHomeOrderCriteria* quality = nullptr;
  const pb::DHomeOrderCriteria* race = nullptr;
  bool slotsRead = false;
  for (const auto& criteria : orderInfo.dHomeOrderCriteria()) {
    if (!criteria) continue;
    switch (criteria->eCriteriaType()) {
      case Kind::CriteriaTypeScore:
        // The last score condition wins. The optional keeps "no score condition" apart from a
        // required score of 0.
        score = CriteriaValue(*criteria, 0);
        break;
      case Kind::CriteriaTypeNeedTotal:
        quality = criteria.get();
        break;
      case Kind::CriteriaTypeNeedSeries:
        race = criteria.get();
        break;
      case Kind::CriteriaTypeCardNumMax:
        // The same slot count as the detail screen lays out.
        if (!slotsRead) m_needNum = CriteriaValue(*criteria, 0);
        slotsRead = true;
        break;
      default:
        break;
    }
  }

  bool raceMet = true;
  if (race) {
    const std::int32_t wanted = CriteriaValue(*race, 0);
    const std::int32_t need = CriteriaValue(*race, 1);
    const auto ofRace =
        Matching(candidates, [wanted](const pb::DCardInfo& card) { return CardRace(card) == wanted; });
    // A negative need is raised to 0 before the cast, which would otherwise turn it into a huge
    // count. With need 3 and two cards of the race, both are taken and raceMet becomes false.
    const auto taken = std::min<std::size_t>(static_cast<std::size_t>(std::max(need, 0)), ofRace.size());
    selectedCards.insert(selectedCards.end(), ofRace.begin(),
                         ofRace.begin() + static_cast<std::ptrdiff_t>(taken));
    raceMet = static_cast<std::int64_t>(ofRace.size()) >= need;
  }

  bool qualityMet = true;
  if (quality && raceMet) {
    const std::int32_t wanted = CriteriaValue(*quality, 0);
    std::int32_t need = CriteriaValue(*quality, 1);
    // Cards taken for the race count here too: with need 2 and one of them good enough, only one
    // more is looked for.
    for (const auto& card : selectedCards)
      if (CardQuality(*card->info) >= wanted) --need;
    if (need > 0) {
      for (const auto& card : Matching(
               candidates, [wanted](const pb::DCardInfo& info) { return CardQuality(info) >= wanted; })) {
        if (IsChosen(selectedCards, card)) continue;
        selectedCards.push_back(card);
        --need;
        if (need <= 0 || static_cast<std::int32_t>(selectedCards.size()) >= m_needNum) break;
      }
    }
    qualityMet = need <= 0;
  }

  bool result = raceMet && qualityMet;
  if (result) {
    // Sorts this call's own copy, since the list is passed by value.
    SortByCombat(candidates);
    // With 3 slots and 1 card chosen, 2 are still missing.
    std::int32_t missing = m_needNum - static_cast<std::int32_t>(selectedCards.size());
    for (const auto& card : candidates) {
      if (missing <= 0) break;
      if (!card || !card->info || IsChosen(selectedCards, card)) continue;
      selectedCards.push_back(card);
      --missing;
    }
    // Too few cards to fill every slot makes the proposal fail, even without a score condition.
    result = missing <= 0;
    if (result && score) {
      std::int64_t sum = 0;
      for (const auto& card : selectedCards) sum += CombatOf(card);
      // The score is only checked: no card is swapped to reach it. The sum is 64-bit, so adding up
      // many combats does not overflow.
      result = sum >= *score;
    }
  }

  // The marks must be set before the padding below, because the empty slots are null.
  for (const auto& card : selectedCards) card->selected = kSlottedMark;
  while (static_cast<std::int32_t>(selectedCards.size()) < m_needNum) selectedCards.push_back(nullptr);
  return result;
}

}  // namespace game::Home

// The one-tap team of an assistant order, proposed from the player's own cards.
//
//   conditions read   the last score, quality-count and race-count conditions; the first card-count one
//                     sets the slot count (NeedNum, 0 without one); star and passive ones are not considered
//   race step         the best of that race by combat, up to its need; fails with fewer of that race
//   quality step      after a successful race step: the need less the chosen cards of that quality, then the
//                     best of that quality by combat until the need or the slot count is reached
//   score step        only when both passed: the best remaining by combat until every slot is filled; with a
//                     score condition the chosen cards' combat must reach it too
//   result            the chosen cards (marked slotted), then empty slots up to the slot count; true when
//                     every step it ran succeeded. Cards of equal combat may come in either order.
#pragma once

#include <cstdint>

#include "engine/singleton.h"
#include "game/home/screens/assistant_order_rules.h"

namespace game::Home {

class AssistantOrderRecommendCard {
 public:
  static AssistantOrderRecommendCard& Instance() {
    return engine::Singleton<AssistantOrderRecommendCard>::Instance();
  }

  // Refills selectedCards from the player's own cards.
  bool RecommendCards(const pb::DHomeOrderAppointInfo& orderInfo, OrderSlots& selectedCards);
  // The same from a given candidate list, which the score step reorders.
  bool RecommendCards(const pb::DHomeOrderAppointInfo& orderInfo, CardModule::ItemDatas candidates,
                      OrderSlots& selectedCards);
  std::int32_t NeedNum() const { return m_needNum; }
  void Reset() { m_needNum = 0; }

 private:
  std::int32_t m_needNum = 0;
};

// Every own card as a fresh cell datum with its head icon.
CardModule::ItemDatas OwnCardCandidates();

}  // namespace game::Home

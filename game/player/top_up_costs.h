// The price ladder of one kind of top-up (coins, idle earnings) from two global parameters: the day's most
// purchases and the "n;cost|…" list, whose first purchases may be free.
//
//   free count      n − 1 of each entry that costs at least 1 right after one that costs 0 (the list starts
//                   as if after a 0), the last such entry winning: (1,0) (2,0) (3,10) gives 2
//   Cost(times)     times clamped to the maximum, then raised to at least 1; the price of the nearest entry
//                   at or below; none when the list has no entry there (no price, never free)
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "game/shell/text/cost_ladder.h"

namespace game {

class TopUpCosts {
 public:
  TopUpCosts() = default;
  TopUpCosts(std::int32_t maxBuyTimes, std::span<const CostEntry> entries);
  static TopUpCosts Read(std::string_view maxKey, std::string_view listKey);

  std::int32_t maxBuyTimes() const { return m_maxBuyTimes; }
  std::int32_t freeTimes() const { return m_freeTimes; }
  std::optional<std::int32_t> Cost(std::int32_t times) const;

  // The free purchases of a list: n − 1 of its first entry that costs at least 1; 0 when none does.
  static std::int32_t FirstPaidFreeTimes(std::span<const CostEntry> entries);

 private:
  std::int32_t m_maxBuyTimes = 0;
  std::int32_t m_freeTimes = 0;
  CostLadder m_costs;
};

}  // namespace game

/*
 * Turns two global parameters into a price lookup: Read parses the list, the constructor fills the
 * ladder and derives the free count in the same pass, and Cost clamps before looking up.
 */
#include "game/player/top_up_costs.h"

#include <algorithm>
#include <string>

#include "game/config/param_config.h"

namespace game {

TopUpCosts::TopUpCosts(std::int32_t maxBuyTimes, std::span<const CostEntry> entries)
    : m_maxBuyTimes(maxBuyTimes), m_costs(entries) {
  // Starting from 0 lets a paid first entry give 0 free purchases. Costs 0, 10, 0, 20 for
  // purchases 1 to 4 give 3 here, but 1 in FirstPaidFreeTimes.
  std::int32_t previousCost = 0;
  for (const CostEntry& entry : entries) {
    if (previousCost == 0 && entry.cost >= 1) m_freeTimes = entry.n - 1;
    previousCost = entry.cost;
  }
}

TopUpCosts TopUpCosts::Read(std::string_view maxKey, std::string_view listKey) {
  const auto list = ParamConfig::GetValue<std::string>(listKey);
  return TopUpCosts(ParamConfig::GetValue<std::int32_t>(maxKey),
                    ParseCostEntries(list ? *list : std::string(), listKey));
}

std::optional<std::int32_t> TopUpCosts::Cost(std::int32_t times) const {
  // The floor of 1 goes on last, so a maximum of 0 still asks for purchase 1.
  return m_costs.Cost(std::max(std::min(times, m_maxBuyTimes), 1));
}

std::int32_t TopUpCosts::FirstPaidFreeTimes(std::span<const CostEntry> entries) {
  const auto paid =
      std::find_if(entries.begin(), entries.end(), [](const CostEntry& entry) { return entry.cost >= 1; });
  return paid == entries.end() ? 0 : paid->n - 1;
}

}  // namespace game

/*
 * Clamps a use count to between 0 and its limit and takes that from the limit, so counted and left
 * add up to the limit; the record functions pass in their fields and answer for a missing counter
 * or limit.
 */
#include "protocol/cards/daily_limits.h"

#include <algorithm>

namespace pb {

std::int32_t UsesCounted(std::int32_t used, std::int32_t limit) {
  // The limit is raised to 0 first, because std::clamp is undefined when its upper bound lies
  // below its lower one.
  return std::clamp(used, 0, std::max(limit, 0));
}

std::int32_t UsesLeft(std::int32_t used, std::int32_t limit) {
  return std::max(limit, 0) - UsesCounted(used, limit);
}

std::int32_t DailyUsed(const DDailyResetInfo* counter) {
  return counter ? UsesCounted(counter->useValue(), counter->maxValue()) : 0;
}

std::int32_t DailyLeft(const DDailyResetInfo* counter) {
  return counter ? UsesLeft(counter->useValue(), counter->maxValue()) : 0;
}

std::optional<std::int32_t> ActivityDailyUsesLeft(const DActivityDaily& event) {
  if (event.numLimit() <= 0) return std::nullopt;
  return UsesLeft(event.useValue(), event.numLimit());
}

}  // namespace pb

// What is left of a limited count: of a daily counter (used today against the day's maximum) and of a
// daily bonus event (used against its limit, where a limit of 0 or less means none).
#pragma once

#include <cstdint>
#include <optional>

#include "protocol/cards/activity.msg.h"
#include "protocol/cards/daily.msg.h"

namespace pb {

// The uses that count against a limit, min(used, limit), and what is left, limit − that. A negative
// limit allows nothing and a negative use counts as none, so neither goes below 0 or above the limit.
std::int32_t UsesCounted(std::int32_t used, std::int32_t limit);
std::int32_t UsesLeft(std::int32_t used, std::int32_t limit);

// Of a daily counter; a counter that the server never sent (null) has 0 used and 0 left.
std::int32_t DailyUsed(const DDailyResetInfo* counter);
std::int32_t DailyLeft(const DDailyResetInfo* counter);

// Of a daily bonus event: none while it has no limit.
std::optional<std::int32_t> ActivityDailyUsesLeft(const DActivityDaily& event);
// Over from its end on, whatever its limit.
inline bool ActivityDailyIsOver(const DActivityDaily& event, std::int64_t serverTime) {
  return serverTime >= event.tmEnd();
}

}  // namespace pb

// What the contest's screens share: the module they read, the real-time clock of their paging lock, and the
// tip of a round that has not begun.
#pragma once

#include <cstdint>

#include "engine/time.h"
#include "game/social/unioncontest/union_contest_module.h"

namespace game::UnionContest {

inline constexpr std::int32_t kNotStartedMsg = 42005;

inline UnionContestModule& Contest() { return UnionContestModule::Instance(); }

// Milliseconds of real time, which a paused or scaled game clock does not stop.
inline std::int64_t NowMs() {
  return static_cast<std::int64_t>(engine::Time::realtimeSinceStartupAsDouble() * 1000);
}

}  // namespace game::UnionContest

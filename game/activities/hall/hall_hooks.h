// What the reward hall reads of the arena, which sits above it (the arena's screens come back to the hall).
// The arena fills the entries from its install function; an empty entry asks nothing and reads as no arena
// state.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/hook_inventory.h"

namespace game {

struct HallHooks {
  static HallHooks& Get();

  struct {
    std::function<void()> requestArenaRankNow;  // ArenaModule.RequestArenaRankNow
    // ArenaModule.ArenaInfo's selfRank.rank; none while no arena state is held.
    std::function<std::optional<std::int32_t>()> selfRank;
  } arena;

  void Reset() { *this = HallHooks{}; }
  template <class Visit>
  void ForEachHook(Visit&& visit) const {
    CLIENT_HOOK(arena.requestArenaRankNow);
    CLIENT_HOOK(arena.selfRank);
  }
};

}  // namespace game

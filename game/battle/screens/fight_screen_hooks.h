// What the fight screens read of modules built elsewhere (the activity and union contest modules). Their
// owners fill the entries from their install functions; an empty entry reads as none.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "engine/hook_inventory.h"

namespace game {

struct FightScreenHooks {
  static FightScreenHooks& Get();

  // ActivityModule.curProgress.dActivProgress: the home challenge's stage buff as (buffExtractSn,
  // buffExtractSeq); none without progress.
  std::function<std::optional<std::pair<std::int32_t, std::int32_t>>()> activityStageBuff;
  // UnionContestModule.IsRegularContest: the contest is not the final.
  std::function<bool(std::int32_t contestSn)> isRegularContest;

  void Reset() { *this = FightScreenHooks{}; }
  // Each entry by its path, for the hook inventory.
  template <class Visit>
  void ForEachHook(Visit&& visit) const {
    CLIENT_HOOK(activityStageBuff);
    CLIENT_HOOK(isRegularContest);
  }
};

}  // namespace game

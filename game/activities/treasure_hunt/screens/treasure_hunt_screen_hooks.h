// What the hunt's screens ask of modules built beside them. An empty entry answers 0.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/hook_inventory.h"

namespace game {

struct TreasureHuntScreenHooks {
  // ActivityDailyModule.GetLeftActivityValue(EAD_DigDropAdd): what is left of today's drop bonus event.
  std::function<std::int32_t()> digDropBonusLeft;

  static TreasureHuntScreenHooks& Get();

  // Each entry by its path, for the hook inventory.
  template <class Visit>
  void ForEachHook(Visit&& visit) const {
    CLIENT_HOOK(digDropBonusLeft);
  }
};

}  // namespace game

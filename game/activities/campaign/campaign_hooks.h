// What the campaign's screens ask of the boot camp, whose module fills these when it is installed; tests fake
// them. An empty entry answers none: no ranking message, and a percentile of 0. Whether the camp is active,
// and its percentile request, are the player module's boot-camp hooks.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/hook_inventory.h"

namespace game {

// A role of the boot camp's last ranking message, in its order.
struct NewbieRankRole {
  std::int64_t accountId = 0;
  std::int64_t humanId = 0;
};

struct CampaignHooks {
  static CampaignHooks& Get();

  struct {
    // The entries of BootCampModule.NewbieRankMsg; empty when there is no message.
    std::function<std::vector<NewbieRankRole>()> rankRoles;
    // BootCampModule.StageRankPct, as a fraction.
    std::function<float()> stageRankPct;
  } bootCamp;

  void Reset() { *this = CampaignHooks{}; }
  template <class Visit>
  void ForEachHook(Visit&& visit) const {
    CLIENT_HOOK(bootCamp.rankRoles);
    CLIENT_HOOK(bootCamp.stageRankPct);
  }
};

}  // namespace game

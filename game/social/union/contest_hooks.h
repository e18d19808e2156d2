// What the union hall reads of the union contest, whose module stands in a room above: the final's
// schedule for the hall's entrance, and the legs the player may enter. The contest screen itself opens
// through PlayerHooks' faction.openContestPanel. An empty entry reads as no final.
#pragma once

#include <functional>
#include <memory>

#include "engine/hook_inventory.h"

namespace pb {
class DUnionContestFinalConfInfo;
}  // namespace pb

namespace game {

struct ContestHooks {
  static ContestHooks& Get();

  // UnionContestModule.FinalInfo: none before the final's schedule came.
  std::function<std::shared_ptr<pb::DUnionContestFinalConfInfo>()> finalInfo;
  std::function<bool(int leg)> isFinalContestStarted;
  std::function<bool(int leg)> isFinalCanChallenge;
  // The first leg whose entry window is open, -1 for none.
  std::function<int()> getFinalContestingStageIndex;
  // UnionContestModule.StartContestDeploy.
  std::function<void(bool isRegular, int contestIndex)> startContestDeploy;

  void Reset() { *this = ContestHooks{}; }
  template <class Visit>
  void ForEachHook(Visit&& visit) const {
    CLIENT_HOOK(finalInfo);
    CLIENT_HOOK(isFinalContestStarted);
    CLIENT_HOOK(isFinalCanChallenge);
    CLIENT_HOOK(getFinalContestingStageIndex);
    CLIENT_HOOK(startContestDeploy);
  }
};

}  // namespace game

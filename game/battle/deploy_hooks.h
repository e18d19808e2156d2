// What the deploy staging, the recommended deploy and the fight setup screen read of the modes' modules built
// elsewhere (arena, home, town, union, activity), and the fights the setup screen's challenge starts through
// them. Their owners fill the entries from their install functions; an empty entry reads as none (no arena,
// no order, no boss, no activity data to wait for) and starts nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/hook_inventory.h"

namespace pb {
enum class EActivity : std::int32_t;
class DBro;
class DHomeMonster;
class DUnionBossDoor;
}  // namespace pb

namespace game {

struct DeployHooks {
  static DeployHooks& Get();

  struct {
    std::function<std::int32_t()> currArenaSn;                  // ArenaModule.CurrArenaSn
    std::function<std::shared_ptr<pb::DBro>(int page)> getNpc;  // ArenaModule.GetNpc: the page's opponent
    std::function<void(bool nextArena, bool nextFight)> startFight;
  } arena;

  // HomeModule: the monsters of the current commerce order; none without a current order.
  std::function<std::optional<std::vector<std::shared_ptr<pb::DHomeMonster>>>()> commerceOrderMonsters;
  std::function<void(bool verifyChallengeNum)> startCommerceFight;  // HomeModule.StartCommerceFight

  std::function<void()> startChallengeNpc;  // TownModule.StartChallengeNpc
  std::function<void()> startContestFight;  // UnionContestModule.StartContestFight

  // FactionModule: the doors of the day's boss (empty without a boss record) and the selected door.
  struct {
    std::function<std::vector<std::shared_ptr<pb::DUnionBossDoor>>()> doors;
    std::function<int()> doorIdx;
    // The day's boss (its ConfUnionBoss sn and seq); none without a boss record.
    std::function<std::optional<std::pair<std::int32_t, std::int32_t>>()> boss;
    std::function<float(int doorIdx)> doorPro;  // getDoorPro: percent of the door's hp removed
    std::function<void()> bossFight;
  } unionBoss;

  // ActivityModule: the activity partner's data (ActivityDeploy; its dBro is BattleHooks' activityBro) and
  // the home challenge's fight.
  struct {
    std::function<pb::EActivity()> curActivity;
    std::function<void()> clearActivityDeploy;
    std::function<bool()> hasActivityDeploy;
    std::function<std::int32_t()> homeChallengeFightIdx;
    std::function<void(std::int32_t idx)> bakActivityData;
    std::function<void(std::int32_t stageSn)> startFight;
  } activity;

  void Reset() { *this = DeployHooks{}; }
  // Each entry by its path, for the hook inventory.
  template <class Visit>
  void ForEachHook(Visit&& visit) const {
    CLIENT_HOOK(arena.currArenaSn);
    CLIENT_HOOK(arena.getNpc);
    CLIENT_HOOK(arena.startFight);
    CLIENT_HOOK(commerceOrderMonsters);
    CLIENT_HOOK(startCommerceFight);
    CLIENT_HOOK(startChallengeNpc);
    CLIENT_HOOK(startContestFight);
    CLIENT_HOOK(unionBoss.doors);
    CLIENT_HOOK(unionBoss.doorIdx);
    CLIENT_HOOK(unionBoss.boss);
    CLIENT_HOOK(unionBoss.doorPro);
    CLIENT_HOOK(unionBoss.bossFight);
    CLIENT_HOOK(activity.curActivity);
    CLIENT_HOOK(activity.clearActivityDeploy);
    CLIENT_HOOK(activity.hasActivityDeploy);
    CLIENT_HOOK(activity.homeChallengeFightIdx);
    CLIENT_HOOK(activity.bakActivityData);
    CLIENT_HOOK(activity.startFight);
  }
};

}  // namespace game

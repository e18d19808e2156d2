// What the fight fail and result screens read of modules built elsewhere, and the navigation they hand to
// them. InstallBattleScreens fills the resource links (this build's ResourceModule); the composition root
// fills the gear's; the rest wait for their modules. An empty entry reads as nothing: no dig, no pass record,
// no items, 0, false, no progress record, and a link that goes nowhere.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/hook_inventory.h"

namespace pb {
class DAchievementInfo;
class DActiveInfo;
class DPermitInfo;
class DTargetInfo;
}  // namespace pb

namespace game {

class ConfDig;

struct FightEndScreenHooks {
  static FightEndScreenHooks& Get();

  // ResourceModule.Goto: opens the screen that serves the resource source (sn, index).
  std::function<void(std::int32_t sn, std::int32_t index)> resourceGoto;

  // The fail links' measures of the player's state.
  struct {
    std::function<std::shared_ptr<const ConfDig>()> latestUnlockDig;  // TreasureHuntModule.GetLatestUnlockDig
    std::function<std::shared_ptr<pb::DPermitInfo>()> passportInfo;   // PassportModule.PassportInfo
    std::function<std::vector<std::int32_t>()> bagEquipItemSns;       // EquipModule.bagEquips, by item sn
    std::function<std::vector<std::int32_t>()> bagWeaponSns;          // WeaponModule.AllBagWeapons, by sn
    std::function<std::int32_t()> weaponAmmoCanMagazineTimes;         // WeaponModule
    std::function<bool()> homeCanUpgrade;                             // HomeModule.HomeCanUpgrade
    std::function<std::optional<std::int32_t>()> unionBossMyTimes;    // FactionModule.BossInfo.myTimes
  } links;

  // The result screen's rank and progress records.
  struct {
    std::function<float()> bootCampStageRankPct;  // BootCampModule.StageRankPct (fraction)
    // TargetAchievementModule.GetAchievementBySn, AchievementModule.AchievementDict,
    // DailyModule.DailyInfoDict: the record of an id, none without one.
    std::function<std::shared_ptr<pb::DTargetInfo>(std::int32_t sn)> targetAchievement;
    std::function<std::shared_ptr<pb::DAchievementInfo>(std::int32_t id)> achievement;
    std::function<std::shared_ptr<pb::DActiveInfo>(std::int32_t id)> daily;
  } progress;

  void Reset() { *this = FightEndScreenHooks{}; }
  // Each entry by its path, for the hook inventory.
  template <class Visit>
  void ForEachHook(Visit&& visit) const {
    CLIENT_HOOK(resourceGoto);
    CLIENT_HOOK(links.latestUnlockDig);
    CLIENT_HOOK(links.passportInfo);
    CLIENT_HOOK(links.bagEquipItemSns);
    CLIENT_HOOK(links.bagWeaponSns);
    CLIENT_HOOK(links.weaponAmmoCanMagazineTimes);
    CLIENT_HOOK(links.homeCanUpgrade);
    CLIENT_HOOK(links.unionBossMyTimes);
    CLIENT_HOOK(progress.bootCampStageRankPct);
    CLIENT_HOOK(progress.targetAchievement);
    CLIENT_HOOK(progress.achievement);
    CLIENT_HOOK(progress.daily);
  }
};

}  // namespace game

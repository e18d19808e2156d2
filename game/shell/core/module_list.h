// The game's modules, in the order they are created, initialised, updated, reset and torn down. The list is
// fixed here; each feature room puts its module class into its slot by name (from the composition root).
// A slot nobody has filled holds an empty module of that name, so the order and the phases hold from the
// start. InteractiveSceneModule, the base of the interactive-scene modules, has no slot.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "game/shell/core/base_module.h"

namespace game {

class ModuleList {
 public:
  static constexpr std::size_t kCount = 36;
  static constexpr std::array<std::string_view, kCount> kNames = {"AchievementModule",
                                                                  "ActivityModule",
                                                                  "ActivityDailyModule",
                                                                  "ArenaModule",
                                                                  "BattleModule",
                                                                  "BattleDeployModule",
                                                                  "BattlePlaybackModule",
                                                                  "BattleRecorderModule",
                                                                  "BootCampModule",
                                                                  "BountyModule",
                                                                  "CardModule",
                                                                  "ChatModule",
                                                                  "DailyModule",
                                                                  "EquipModule",
                                                                  "FashionModule",
                                                                  "FriendModule",
                                                                  "GameCenterModule",
                                                                  "HomeModule",
                                                                  "CityModule",
                                                                  "FactionModule",
                                                                  "RewardHallModule",
                                                                  "TownModule",
                                                                  "MailModule",
                                                                  "NoticeModule",
                                                                  "PassportModule",
                                                                  "PlayerModule",
                                                                  "ResourceModule",
                                                                  "SceneModule",
                                                                  "TargetAchievementModule",
                                                                  "TeamModule",
                                                                  "TestModule",
                                                                  "TreasureHuntModule",
                                                                  "UIStageModule",
                                                                  "UnionContestModule",
                                                                  "WeaponModule",
                                                                  "WorldModule"};

  // The module's single instance (its class's Instance()).
  using Instance = BaseModule& (*)();

  // Puts a module class into the slot of its name; throws std::invalid_argument for a name the list does not
  // have, or one whose instance gives another name.
  static void Register(std::string_view name, Instance instance);
  template <class T>
  static void Register() {
    Register(T::kName, []() -> BaseModule& { return T::Instance(); });
  }

  // Whether a room has put its module into that slot (false for a slot that holds the empty module).
  static bool Built(std::string_view name);

  // Each slot's module in list order (made on first use, then always the same objects).
  static std::vector<BaseModule*> Modules();
};

}  // namespace game

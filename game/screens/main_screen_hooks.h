// What the main screen, the function bar and the tutorial call of modules built above or beside them: the
// interactive scenes behind the tabs (home, town, union, reward hall), the town's status, the deploy staging,
// the equipment store's dot, the daily activities and the screens' own open checks. The composition root
// fills the entries where a module exists; tests fake them. An empty entry does nothing and reads false, 0.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/hook_inventory.h"

namespace game {

struct MainScreenHooks {
  using Action = std::function<void()>;

  static MainScreenHooks& Get();

  // The scene of a tab, by its index (EMod sn − 21); the stage tab (2) has none.
  struct TabScene {
    Action show;  // HomeModule.ShowHome(None), TownModule.ShowTown(), FactionModule.ShowFaction(None), ...
    Action hide;  // the module's InteractiveSceneModule.Hide(true)
  };
  std::array<TabScene, 5> tabs;

  std::function<std::int32_t()> townStatus;  // TownModule.townStatus: ETownOpen 0, ETownClose 1
  // BattleDeployModule.Start(stageSn, deployKind, mapSn).
  std::function<void(std::int32_t stageSn, std::int32_t deployKind, std::int32_t mapSn)> startDeploy;
  std::function<bool()> equipIsRed;        // EquipModule.IsRed()
  std::function<bool()> hasDailyActivity;  // ActivityDailyModule.ActivityDailyDict is not empty

  void Reset() { *this = MainScreenHooks{}; }
  // Each entry by its path, for the hook inventory.
  template <class Visit>
  void ForEachHook(Visit&& visit) const {
    CLIENT_HOOK(tabs[0].show);
    CLIENT_HOOK(tabs[0].hide);
    CLIENT_HOOK(tabs[1].show);
    CLIENT_HOOK(tabs[1].hide);
    CLIENT_HOOK(tabs[2].show);
    CLIENT_HOOK(tabs[2].hide);
    CLIENT_HOOK(tabs[3].show);
    CLIENT_HOOK(tabs[3].hide);
    CLIENT_HOOK(tabs[4].show);
    CLIENT_HOOK(tabs[4].hide);
    CLIENT_HOOK(townStatus);
    CLIENT_HOOK(startDeploy);
    CLIENT_HOOK(equipIsRed);
    CLIENT_HOOK(hasDailyActivity);
  }
};

}  // namespace game

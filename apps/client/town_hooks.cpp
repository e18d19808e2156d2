#include "apps/client/town_hooks.h"

#include "game/battle/battle_hooks.h"
#include "game/scene/interactive/town_module.h"
#include "game/screens/main_screen_hooks.h"

namespace client {

namespace {

constexpr std::size_t kTownTab = 1;

}  // namespace

void InstallTownHooks() {
  using game::TownModule;
  auto& tab = game::MainScreenHooks::Get().tabs[kTownTab];
  tab.show = [] { TownModule::Instance().ShowTown(); };
  tab.hide = [] { TownModule::Instance().Hide(true); };
  // A won town-thief fight and a given-up thief staging go back to the town.
  game::BattleHooks::Get().fightEnd.showTown = [] { TownModule::Instance().ShowTown(); };
  game::MainScreenHooks::Get().townStatus = [] {
    return static_cast<std::int32_t>(TownModule::Instance().townStatus());
  };
}

}  // namespace client

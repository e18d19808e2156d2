#include "apps/client/town_hooks.h"

#include "game/scene/interactive/town_module.h"
#include "game/screens/main_screen_hooks.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"

namespace client {

namespace {

constexpr std::size_t kTownTab = 1;

void ShowTownAfterLogin() { game::TownModule::Instance().ShowTown(); }

}  // namespace

void InstallTownHooks() {
  using game::TownModule;
  auto& tab = game::MainScreenHooks::Get().tabs[kTownTab];
  tab.show = [] { TownModule::Instance().ShowTown(); };
  tab.hide = [] { TownModule::Instance().Hide(true); };
  game::MainScreenHooks::Get().townStatus = [] {
    return static_cast<std::int32_t>(TownModule::Instance().townStatus());
  };
  // Heard for the life of the process: a relogin keeps the bus and logs in again.
  static engine::ScopedConnection afterLogin = game::Messenger::AddListener(
      game::GameEvent::Player_Logined, game::MessengerCallback<>(&ShowTownAfterLogin));
}

}  // namespace client

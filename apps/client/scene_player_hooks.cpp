/*
 * Fills the scene module's player hooks with captureless lambdas that fetch the player module at
 * each call, so answers follow its current state. Partner questions go through Partner().
 */
#include "apps/client/scene_player_hooks.h"

#include "game/player/player_module.h"
#include "game/scene/scene_hooks.h"

namespace client {

void InstallScenePlayerHooks() {
  using game::PlayerModule;
  auto& player = game::SceneHooks::Get().player;
  player.isCPRelieve = [] { return PlayerModule::Instance().Partner().isCPRelieve(); };
  player.showCPRelieve = [] { PlayerModule::Instance().Partner().ShowCPRelieve(); };
  player.setMainUIselectedIdx = [](int idx) { PlayerModule::Instance().setMainUIselectedIdx(idx); };
  player.isLogin = [] { return PlayerModule::Instance().isLogin(); };
  // The scene side can only lower the login flag; no hook here raises it.
  player.clearIsLogin = [] { PlayerModule::Instance().setIsLogin(false); };
  player.curChallengeSn = [] { return PlayerModule::Instance().CurChallengeSn(); };
  player.needShowSyncInfo = [] { return PlayerModule::Instance().Partner().NeedShowSyncInfo(); };
}

}  // namespace client

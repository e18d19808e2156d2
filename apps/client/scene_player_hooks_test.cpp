/*
 * Installs the hooks and checks them against the real player module in both directions: a value
 * set on the module is read through a hook, and a hook's write is read back from the module.
 */
#include "apps/client/scene_player_hooks.h"

#include <gtest/gtest.h>

#include "game/player/player_module.h"
#include "game/scene/scene_hooks.h"
#include "game/testing/game_test.h"

namespace client {
namespace {

class ScenePlayerHooksTest : public game::testing::GameTest {};

TEST_F(ScenePlayerHooksTest, TheSceneModulesPlayerQuestionsReadAndWriteThePlayerModule) {
  InstallScenePlayerHooks();
  auto& hooks = game::SceneHooks::Get().player;
  game::PlayerModule& player = game::PlayerModule::Instance();

  EXPECT_FALSE(hooks.isLogin());
  player.setIsLogin(true);
  EXPECT_TRUE(hooks.isLogin());
  hooks.clearIsLogin();
  EXPECT_FALSE(player.isLogin());

  player.setCurChallengeSn(7);
  EXPECT_EQ(hooks.curChallengeSn(), 7);
  hooks.setMainUIselectedIdx(2);
  EXPECT_EQ(player.MainUIselectedIdx(), 2);

  EXPECT_FALSE(hooks.needShowSyncInfo());
  // The flag belongs to the partner object, so it is raised there and not on the player module.
  player.Partner().setNeedShowSyncInfo(true);
  EXPECT_TRUE(hooks.needShowSyncInfo());
  // No pairing-ended notice is pending: its question is false and showing it does nothing.
  EXPECT_FALSE(hooks.isCPRelieve());
  hooks.showCPRelieve();
  EXPECT_FALSE(hooks.isCPRelieve());
}

}  // namespace
}  // namespace client

/*
 * Checks the fixture's promises in one test: the client variables start in public mode and can be
 * replaced, device preferences are saved under the scratch folder, and the frame count belongs to
 * the test.
 */
#include "game/testing/game_test.h"

#include <gtest/gtest.h>

#include "engine/preferences.h"
#include "engine/time.h"
#include "framework/settings/application_mode.h"
#include "framework/settings/vars.h"

namespace game {
namespace {

class GameTestTest : public testing::GameTest {};

TEST_F(GameTestTest, ClientVariablesAndTheModeAreTheTestsOwn) {
  EXPECT_TRUE(Quillon::IsPublicMode());
  UseClientConfig("[Application]\nMode = Internal\nTitle = Cards\n");
  EXPECT_TRUE(Quillon::IsInternalMode());
  EXPECT_EQ(Quillon::Vars::Key("Application.Title").GetStr(""), "Cards");
  // The device preferences live in the scratch folder.
  engine::Preferences::Instance().SetInt("Seen", 1);
  ASSERT_TRUE(engine::Preferences::Instance().Save());
  EXPECT_TRUE(m_folder.Exists("data/preferences.txt"));
  RunFrames(3);
  // Exactly 3 only if the count began at 0, so frames of an earlier test would show here.
  EXPECT_EQ(engine::Time::frameCount(), 3);
}

}  // namespace
}  // namespace game

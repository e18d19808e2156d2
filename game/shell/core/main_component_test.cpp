#include "game/shell/core/main_component.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/loop.h"
#include "framework/app/application_mgr.h"
#include "framework/l10n/string_tables.h"
#include "game/shell/core/game_manager.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

class MainTest : public testing::GameTest {};

TEST_F(MainTest, TheRootComponentMarksTheGameAsRunning) {
  EXPECT_FALSE(Main::IsGaming());
  {
    engine::ManualClock clock;
    engine::Loop loop(clock);
    Main* main = Main::CreateRoot();
    EXPECT_EQ(Main::Instance(), main);
    EXPECT_TRUE(Main::IsGaming());
    loop.world().LoadScene("Town", engine::LoadSceneMode::Single);
    EXPECT_EQ(Main::Instance(), main);  // the root survives scene loads
    EXPECT_EQ(engine::GameObject::Find(Main::kRootObjectName), main->gameObject());
  }
  EXPECT_FALSE(Main::IsGaming());
}

TEST_F(MainTest, TheRootCarriesTheApplicationObject) {
  Main* main = Main::CreateRoot();
  Quillon::ApplicationMgr* application = Quillon::ApplicationMgr::Get();
  ASSERT_NE(application, nullptr);
  EXPECT_EQ(application->gameObject(), main->gameObject());

  int calls = 0;
  auto count = [&calls](const Quillon::UserData&) { ++calls; };
  ASSERT_TRUE(application->ScheduleNextFrame(Quillon::ScheduledCallback::Bind(&calls, count)));
  RunFrames(2);
  EXPECT_EQ(calls, 1);
}

TEST_F(MainTest, TheStringTablesFollowTheApplicationsResets) {
  m_folder.Write("shipped/Strings/zhCN/GLOBAL.txt", "TAG\tTEXT\nHELLO\tni hao\n");
  Main::CreateRoot();
  EXPECT_FALSE(Quillon::GameStrings::IsLoaded("GLOBAL"));

  Quillon::ApplicationMgr::Get()->ResetImmediately();

  EXPECT_TRUE(Quillon::GameStrings::IsLoaded("GLOBAL"));
}

}  // namespace
}  // namespace game

/*
 * Builds the client's root with Main::CreateRoot and checks what then works through it. Creating
 * the root runs Awake, which publishes the instance and starts the game manager, so the tests can
 * use the application object and the gesture events straight afterwards. They cover the root's
 * lifetime across scene loads and its end, frame scheduling, swipe events and the loading of
 * string tables on a reset.
 */
#include "game/shell/core/main_component.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/loop.h"
#include "framework/app/application_mgr.h"
#include "framework/input/gesture_test_support.h"
#include "framework/input/touch_input.h"
#include "framework/l10n/string_tables.h"
#include "game/shell/core/game_manager.h"
#include "game/shell/core/shell_seams.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

class MainTest : public testing::GameTest {};

TEST_F(MainTest, TheRootComponentMarksTheGameAsRunning) {
  EXPECT_FALSE(Main::IsGaming());
  {
    // The loop takes the clock, so the clock is declared first and outlives it. Both end with this
    // block, and the root goes with the loop's world, which is why IsGaming is false again below.
    engine::ManualClock clock;
    engine::Loop loop(clock);
    Main* main = Main::CreateRoot();
    EXPECT_EQ(Main::Instance(), main);
    EXPECT_TRUE(Main::IsGaming());
    // Loading in Single mode replaces the current scene; only the DontDestroyOnLoad mark keeps the
    // root.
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
  // One frame is enough to run the callback; the second shows that it isn't run again.
  RunFrames(2);
  EXPECT_EQ(calls, 1);
}

TEST_F(MainTest, TheRootRecognisesGesturesForTheSubscribersOfAnyScene) {
  Quillon::testing::UseTouchScreen();
  // A running client's root, waiting on its updater's check while the player swipes.
  ShellSeams::Get().updateManager.startCheck = [] {};
  // The seam has to be set before this call, because Awake starts the game manager inside it.
  Main* main = Main::CreateRoot();
  EXPECT_NE(main->gameObject()->GetComponent<Quillon::TouchInput>(), nullptr);
  loop().world().LoadScene("Town", engine::LoadSceneMode::Single);

  using Swipe = Quillon::TouchInput::SwipeType;
  std::vector<std::string> heard;
  // Builds a listener that notes the event as name, finger, current x, swipe number and length,
  // with the fractions cut off.
  auto record = [&heard](const char* name) {
    return Quillon::TouchInput::SwipeEvent::Listener::Bind(
        &heard, [&heard, name](int finger, engine::Vector2, engine::Vector2 at, Swipe swipe, float length,
                               engine::Vector2) {
          heard.push_back(std::string(name) + " " + std::to_string(finger) + " " + std::to_string(int(at.x)) +
                          " " + std::to_string(static_cast<int>(swipe)) + " " + std::to_string(int(length)));
        });
  };
  // The swipe events are static and outlast the test. The scoped connections are declared after
  // the vector, so they let go of the listeners before it is destroyed.
  engine::ScopedConnection start(Quillon::TouchInput::OnSwipeStart.Add(record("start")));
  engine::ScopedConnection end(Quillon::TouchInput::OnSwipeEnd.Add(record("end")));
  using engine::TouchPhase;
  // The finger goes from x 100 over 160 to 220. The start is heard at 160 with length 0, and the
  // end at 220 with 220 - 100 = 120.
  for (const engine::Touch& touch :
       {Quillon::testing::MakeTouch(4, TouchPhase::Began, {100, 300}),
        Quillon::testing::MakeTouch(4, TouchPhase::Moved, {160, 300}, {60, 0}),
        Quillon::testing::MakeTouch(4, TouchPhase::Ended, {220, 300}, {60, 0})}) {
    // Each phase gets a frame of its own, because the next SetTouches replaces the touch before
    // it.
    engine::Input::SetTouches({touch});
    RunFrames(1);
  }
  engine::Input::SetTouches({});
  // A swipe to the right: started once the finger left its resting circle, ended with its whole length.
  EXPECT_THAT(heard, ::testing::ElementsAre("start 4 160 0 0", "end 4 220 2 120"));
}

TEST_F(MainTest, TheStringTablesFollowTheApplicationsResets) {
  m_folder.Write("shipped/Strings/zhCN/GLOBAL.txt", "TAG\tTEXT\nHELLO\tni hao\n");
  Main::CreateRoot();
  // Creating the root alone doesn't load the table, so the check after the reset can only pass
  // through the reset.
  EXPECT_FALSE(Quillon::GameStrings::IsLoaded("GLOBAL"));

  Quillon::ApplicationMgr::Get()->ResetImmediately();

  EXPECT_TRUE(Quillon::GameStrings::IsLoaded("GLOBAL"));
}

}  // namespace
}  // namespace game

/*
 * Checks that screen output from a worker thread reaches the console only with the main thread's
 * next frame, and that output sent after the console's destruction does no harm.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/game_object.h"
#include "framework/core/log.h"
#include "framework/scene/scene_console.h"
#include "framework/testing/framework_fixture.h"

namespace Quillon {
namespace {

using ::testing::ElementsAre;

class SceneConsoleThreadsTest : public ::testing::Test, public FrameworkFixture {};

std::vector<std::string> Lines(const SceneConsole& console) {
  return console.messages() ? console.messages()->GetList() : std::vector<std::string>{};
}

TEST_F(SceneConsoleThreadsTest, ALineFromAnotherThreadIsHandedToTheMainThreadFirst) {
  UseClientConfig("[Application]\nMode = Internal\n");
  auto* console = engine::GameObject::Create("Console")->AddComponent<SceneConsole>();
  Log::ToScreenConsole("[Net] on main");
  std::thread worker([] {
    for (int i = 0; i < 3; ++i) Log::ToScreenConsole("[Net] from a socket " + std::to_string(i));
  });
  // Joining first makes the check exact: all three lines are already in the inbox, and no frame
  // has run to move them.
  worker.join();
  EXPECT_THAT(Lines(*console), ElementsAre("[Net] on main"));
  // Update empties the inbox in arrival order, behind the line that the main thread added
  // directly.
  Frames(1);
  EXPECT_THAT(Lines(*console), ElementsAre("[Net] on main", "[Net] from a socket 0", "[Net] from a socket 1",
                                           "[Net] from a socket 2"));

  // A socket's line after the console went is dropped.
  engine::Object::DestroyImmediate(console->gameObject());
  std::thread late([] { Log::ToScreenConsole("[Net] unseen"); });
  late.join();
  Frames(1);
  EXPECT_EQ(SceneConsole::Get(), nullptr);
}

}  // namespace
}  // namespace Quillon

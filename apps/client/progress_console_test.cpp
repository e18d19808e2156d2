/*
 * Compares the console's exact output, control codes included, with a built-in loading screen
 * moved by hand between samples. Step's second sample must add nothing, so the expected strings
 * hold each change once.
 */
#include "apps/client/progress_console.h"

#include <gtest/gtest.h>

#include <sstream>

#include "game/shell/updater/scene_loading.h"
#include "game/testing/game_test.h"

namespace client {
namespace {

class ProgressConsoleTest : public game::testing::GameTest {
 protected:
  void SetUp() override {
    screen = game::SceneLoading::CreateBuiltIn();
    ASSERT_NE(screen, nullptr);
    screen->setCurrentProgress([] { return 0.0f; });
  }
  // Shows the screen at the loader's `progress` of one stage, with `tips`, and samples it twice.
  void Step(ProgressConsole& console, float progress, const std::string& tips) {
    screen->SetProgress(progress);
    screen->setTipsText(tips);
    console.Sample();
    console.Sample();
  }
  game::SceneLoading* screen = nullptr;
};

TEST_F(ProgressConsoleTest, APipeGetsALinePerChangeAndATerminalOneLineRedrawn) {
  std::ostringstream piped, terminal;
  ProgressConsole pipedConsole(piped, false), terminalConsole(terminal, true);
  screen->Show(true, 1.0f);
  for (ProgressConsole* console : {&pipedConsole, &terminalConsole}) {
    // Closing and reopening gives the second console the same starting point as the first.
    screen->Show(false, 0);
    screen->Show(true, 1.0f);
    Step(*console, 0.25f, "");
    Step(*console, 0.5f, "");
    screen->DownloadProgress(37.0f, "3M", "40M", "512K/S");
    console->Sample();
    // Hidden at the next sample: the terminal's open line gets its newline, while the pipe's lines
    // have already ended.
    screen->Show(false, 1.0f);
    console->Sample();
  }
  EXPECT_EQ(piped.str(), "Loading 25%\nLoading 50%\nLoading 37% UPDATE_PROGRESS\n");
  EXPECT_EQ(terminal.str(), "\rLoading 25%\x1b[K\rLoading 50%\x1b[K\rLoading 37% UPDATE_PROGRESS\x1b[K\n");
}

TEST_F(ProgressConsoleTest, OnATerminalALogLineNeverRunsIntoTheProgressLine) {
  std::ostringstream terminal, logs;
  {
    // Lives in its own scope so that the destructor's newline can be checked after it.
    ProgressConsole console(terminal, true, &logs);
    screen->Show(true, 1.0f);
    Step(console, 0.25f, "");
    console.WriteLog("[Logic] a line");
    // Drawn, erased for the log line, then drawn again.
    EXPECT_EQ(terminal.str(), "\rLoading 25%\x1b[K\r\x1b[KLoading 25%\x1b[K");
    EXPECT_EQ(logs.str(), "[Logic] a line\n");
  }
  // The unfinished line ends with the console.
  EXPECT_EQ(terminal.str().back(), '\n');
}

}  // namespace
}  // namespace client

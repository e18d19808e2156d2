#include "game/shell/outside/crash_reporter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/shell/core/shell_seams.h"
#include "game/shell/outside/build_settings.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

using ::testing::ElementsAre;

class CrashReporterTest : public testing::GameTest {};

TEST_F(CrashReporterTest, StartsInDebugModeWithTheBuildsIdAndReportsWhatTheLoopCaught) {
  CrashReporter::FillSeams(ShellSeams::Get());
  ShellSeams::Get().crashReporter.start();
  const CrashReporter& reporter = CrashReporter::Instance();
  EXPECT_TRUE(reporter.started());
  EXPECT_TRUE(reporter.debugMode());
  EXPECT_EQ(reporter.appId(), BuildSettings::CrashReportAppId());

  bool thrown = false;
  loop().AddFrameService([&thrown] {
    if (!thrown) {
      thrown = true;
      throw std::runtime_error("a broken frame");
    }
  });
  RunFrames(2);
  EXPECT_THAT(reporter.reports(), ElementsAre("a broken frame"));
  EXPECT_TRUE(log().Contains(Quillon::LogLevel::Error, "Crash report: a broken frame"));
}

}  // namespace
}  // namespace game

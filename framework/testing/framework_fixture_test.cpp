/*
 * Checks the fixture from outside by building one in an inner scope, so that its teardown can be
 * observed too. Folders, frame stepping, recorded failures and the captured log are checked while
 * it lives, the singleton reset and the folder's removal afterwards.
 */
#include "framework/testing/framework_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/folders.h"
#include "engine/game_object.h"
#include "engine/singleton.h"
#include "engine/time.h"
#include "framework/core/log.h"

namespace Quillon {
namespace {

using ::testing::ElementsAre;

struct Tally {
  int count = 0;
};

// Throws on each update, so the failure list shows one entry per frame and that a throw does not
// stop later updates.
class Failing : public engine::Component {
 protected:
  void Update() override { throw std::runtime_error("update failed"); }
};

// What a test stands on while the fixture lives, and what is left once it goes.
TEST(FrameworkFixtureTest, StepsFramesCapturesLogsAndResetsEverySingletonWhenItGoes) {
  // Filled inside the scope, since the path is needed after the folder object is gone.
  std::string root;
  {
    FrameworkFixture fixture;
    engine::Singleton<Tally>::Instance().count = 3;
    root = fixture.m_folder.Root();
    EXPECT_EQ(engine::Folders::PersistentData(), fixture.m_folder.Persistent());

    engine::GameObject::Create("Failing")->AddComponent<Failing>();
    // Four frames of 0.5 s make the 2.0 s read below.
    EXPECT_EQ(fixture.Frames(4, 0.5), 4);
    EXPECT_EQ(engine::Time::frameCount(), 4);
    EXPECT_FLOAT_EQ(engine::Time::unscaledTime(), 2.0f);  // the manual clock jumped, nothing slept
    EXPECT_THAT(fixture.failures,
                ElementsAre("update failed", "update failed", "update failed", "update failed"));

    Log::Config().Warning("no {0} here", "file");
    EXPECT_TRUE(fixture.m_log.Contains(LogLevel::Warning, "no file here")) << fixture.m_log.Text();
  }
  EXPECT_EQ(engine::Singleton<Tally>::Instance().count, 0);
  EXPECT_FALSE(std::filesystem::exists(root));
}

}  // namespace
}  // namespace Quillon

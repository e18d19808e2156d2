// Push tokens reach the attribution service on the push service's own thread while the main thread reports
// events.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "game/shell/core/shell_seams.h"
#include "game/shell/outside/attribution_object.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

class AttributionObjectThreadsTest : public testing::GameTest {};

TEST_F(AttributionObjectThreadsTest, TokensFromThePushThreadAndEventsFromTheMainThreadMeetSafely) {
  AttributionObject::FillSeams(ShellSeams::Get());
  std::function<void(const std::string&)> tokens;
  ShellSeams::Get().messagingManager.subscribeToken = [&tokens](auto listener) {
    tokens = std::move(listener);
  };
  AttributionObject::Create();
  RunFrames(1);
  ShellSeams::Get().attribution.init();
  ASSERT_TRUE(tokens);

  std::thread push([&tokens] {
    for (int i = 0; i < 200; ++i) tokens("token-" + std::to_string(i));
  });
  for (int i = 0; i < 200; ++i) ShellSeams::Get().attribution.trackLoginEvent();
  push.join();

  EXPECT_EQ(AttributionService::Instance().uninstallToken(), "token-199");
  EXPECT_EQ(AttributionService::Instance().events().size(), 200u);
}

}  // namespace
}  // namespace game

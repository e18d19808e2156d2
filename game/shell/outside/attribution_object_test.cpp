/*
 * Drives the attribution code through the shell's seams and reads the results back from the
 * service. SetUp fills the seams anew for each test; the token test also puts its own
 * subscribeToken in place, to catch the listener and play the push service.
 */
#include "game/shell/outside/attribution_object.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/shell/core/shell_seams.h"
#include "game/shell/outside/build_settings.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::IsEmpty;

class AttributionObjectTest : public testing::GameTest {
 protected:
  void SetUp() override { AttributionObject::FillSeams(ShellSeams::Get()); }
  AttributionService& service() { return AttributionService::Instance(); }
};

TEST_F(AttributionObjectTest, StartsWithTheBuildsKeyWhenItsObjectStarts) {
  // The login screen's event before the service runs goes nowhere.
  ShellSeams::Get().attribution.trackLoginEvent();
  AttributionObject::Create();
  // Create alone does not start the service; Start runs with the frame below.
  EXPECT_FALSE(service().started());
  RunFrames(1);

  EXPECT_TRUE(service().started());
  EXPECT_EQ(service().developerKey(), BuildSettings::AttributionDeveloperKey());
  EXPECT_EQ(service().callbackObjectName(), AttributionObject::kObjectName);
  ShellSeams::Get().attribution.trackLoginEvent();
  // Exactly one event: the call made before the start left nothing behind.
  EXPECT_THAT(service().events(), ElementsAre(Field(&AttributionService::TrackedEvent::name, "login")));
  EXPECT_THAT(service().events()[0].values, IsEmpty());
}

TEST_F(AttributionObjectTest, PushTokensBecomeTheUninstallToken) {
  std::function<void(const std::string&)> tokens;
  ShellSeams::Get().messagingManager.subscribeToken = [&tokens](auto listener) {
    tokens = std::move(listener);
  };
  // Must follow the assignment above, because Init reads subscribeToken when it is called.
  ShellSeams::Get().attribution.init();
  // Calling an empty std::function throws, so the test stops here if nothing subscribed.
  ASSERT_TRUE(tokens);

  tokens("token-1");
  tokens("token-2");
  EXPECT_EQ(service().uninstallToken(), "token-2");
  // The token is a device identifier: it is kept, never logged.
  EXPECT_EQ(log().Text().find("token-2"), std::string::npos);
}

}  // namespace
}  // namespace game

/*
 * Runs the component frame by frame against a scripted location provider, for a running, a
 * disabled and a never-ready service. The log shows each line the routine produced, while GetGps
 * shows just the latest, so the tests check both.
 */
#include "game/shell/account/location_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/location.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

using engine::LocationService;
using engine::LocationServiceStatus;

class LocationManagerTest : public testing::GameTest {
 protected:
  LocationManager* Attach() { return engine::GameObject::Create("Main")->AddComponent<LocationManager>(); }
};

TEST_F(LocationManagerTest, AStartedServiceGivesItsFixWithTheTime) {
  LocationService::SetProvider({true, LocationServiceStatus::Running, {39.5f, 116.25f, 1700000000}});
  LocationManager* manager = Attach();
  RunFrames(1);
  // The routine's line is logged; the start then keeps the fix alone.
  EXPECT_TRUE(log().Contains(Quillon::LogLevel::Info, "N:39.5 E:116.25 Time:1700000000"));
  EXPECT_EQ(manager->GetGps(), "N:39.5 E:116.25");
  EXPECT_EQ(LocationService::status(), LocationServiceStatus::Running);  // never stopped
}

TEST_F(LocationManagerTest, ADisabledServiceIsAskedForAndStartedAnyway) {
  LocationService::SetProvider({false, LocationServiceStatus::Failed, {}});
  LocationManager* manager = Attach();
  RunFrames(1);
  // The request to turn the service on was set first and then replaced by the empty fix, so it can
  // be found only in the log.
  EXPECT_EQ(manager->GetGps(), "N:0 E:0");
  EXPECT_TRUE(
      log().Contains(Quillon::LogLevel::Info, "isEnabledByUser value is:False Please turn on the GPS"));
  RunFrames(3);
  // Being disabled by the user did not prevent the start.
  EXPECT_EQ(LocationService::starts(), 1);
  EXPECT_EQ(manager->GetGps(), "Unable to determine device location");
}

TEST_F(LocationManagerTest, AServiceThatStaysInitialisingTimesOutAfterTwentySeconds) {
  LocationService::SetProvider({true, LocationServiceStatus::Initializing, {1, 2, 3}});
  LocationManager* manager = Attach();
  // Each frame lasts one second; after 19 of them the twenty waits are not yet over.
  RunFrames(19, 1.0);
  EXPECT_FALSE(log().Contains(Quillon::LogLevel::Info, "Init GPS service time out"));
  RunFrames(3, 1.0);
  EXPECT_TRUE(log().Contains(Quillon::LogLevel::Info, "Init GPS service time out"));
  // Lets the routine pass the single frame it waits after the time-out line.
  RunFrames(2);
  EXPECT_EQ(manager->GetGps(), "N:1 E:2 Time:3");  // the status is read once more: not failed
}

}  // namespace
}  // namespace game

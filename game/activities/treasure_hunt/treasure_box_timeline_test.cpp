// The box's timeline on fixed steps: loot coming out, each period entered once and in order however long
// the frame, and the drop's flight and glow.
#include "game/activities/treasure_hunt/treasure_box_timeline.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

using P = TreasureBoxTimeline::Peroid;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Fixed steps of a quarter second (exact in binary, so the times land on the boundaries).
TreasureBoxTimeline At(float time, int loot) {
  TreasureBoxTimeline box(loot);
  for (int step = 0; step < static_cast<int>(time * 4); ++step) (void)box.Advance(0.25f);
  return box;
}

TEST(TreasureBoxTimelineTest, LootComesOutEvenlyOverOneSecond) {
  struct Case {
    float time;
    int loot;
    int out;
  } cases[] = {{2.25f, 5, 0}, {2.75f, 4, 1}, {3.0f, 5, 2}, {3.0f, 4, 2},
               {3.5f, 5, 5},  {3.5f, 1, 1},  {4.0f, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.time) + " s, " + std::to_string(c.loot) + " loot");
    EXPECT_EQ(At(c.time, c.loot).lootOut(), c.out);
  }
}

TEST(TreasureBoxTimelineTest, ALongFrameEntersEveryPassedPeriodOnceInOrder) {
  TreasureBoxTimeline box(3);
  EXPECT_THAT(box.Advance(4.9f).entered, ElementsAre(P::CreateDrop));
  // 4.9 s to 5.4 s passes both pickup periods: both actions, in order.
  const auto step = box.Advance(0.5f);
  EXPECT_THAT(step.entered, ElementsAre(P::PickupDrop, P::PickupOver));
  EXPECT_EQ(box.lootOut(), 3);
  EXPECT_FALSE(box.IsFinish());
  // Past 6 s the box finishes once.
  EXPECT_THAT(box.Advance(2.0f).entered, ElementsAre(P::Disappear));
  EXPECT_TRUE(box.IsFinish());
  EXPECT_THAT(box.Advance(1.0f).entered, IsEmpty());
}

TEST(TreasureBoxTimelineTest, AFrameFromTheStartPastTheEndStillRunsEveryStepWithAllLootOut) {
  TreasureBoxTimeline box(4);
  const auto step = box.Advance(10.0f);
  EXPECT_THAT(step.entered, ElementsAre(P::CreateDrop, P::PickupDrop, P::PickupOver, P::Disappear));
  EXPECT_EQ(step.lootFrom, 0);
  EXPECT_EQ(step.lootTo, 4);
}

TEST(TreasureBoxTimelineTest, TheDropFlightLandsAtItsBirthHeightAndGlowsByQuality) {
  const DropFlight flight = DropFlight::For(2.5f);
  EXPECT_FLOAT_EQ(flight.time, 0.5f);
  EXPECT_FLOAT_EQ(flight.speedVer, 20.0f);  // 40 T
  EXPECT_NEAR(flight.HeightAt(flight.time), 0, 1e-5);
  EXPECT_GT(flight.HeightAt(flight.time / 2), 0);
  // No ground point: no flight at all.
  EXPECT_FLOAT_EQ(DropFlight::For(0).time, 0);
  // Weapons pass their quality + 2: qualities 1, 2, 3 glow blue, purple and gold.
  EXPECT_STREQ(DropGlowKey(1 + 2), "dropBlueEffect");
  EXPECT_STREQ(DropGlowKey(2 + 2), "dropPurpleEffect");
  EXPECT_STREQ(DropGlowKey(3 + 2), "dropGoldEffect");
  EXPECT_STREQ(DropGlowKey(7), "dropRedEffect");
  EXPECT_STREQ(DropGlowKey(0), "");
  EXPECT_STREQ(DropGlowKey(8), "");
}

}  // namespace
}  // namespace game

// The hunt's rules without a scene: prices, affordability, the last unlocked hunt, the dot, refunds, the
// result's order, dig states and the dig's strokes.
#include "game/activities/treasure_hunt/dig_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/activities/treasure_hunt/dig_stroke.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

TEST(DigRulesTest, CoinCostsAreNeverNegativeAndFreeForHelpers) {
  EXPECT_EQ(CostCoin(2, 3, 4, 50, false), 100);  // 6 digs, 4 free
  EXPECT_EQ(CostCoin(1, 3, 9, 50, false), 0);    // more free digs than needed
  EXPECT_EQ(CostCoin(5, 3, 0, 50, true), 0);
  EXPECT_EQ(CostGold(2, 3, 10), 60);
}

TEST(DigRulesTest, CanDigForTimes) {
  const UnlockedDigPrice price{true, 40};
  struct Case {
    const char* name;
    int n, freeLeft;
    bool unlocked;
    UnlockedDigPrice latest;
    std::int64_t coins;
    bool can;
  } cases[] = {
      {"within the free digs, no coins", 3, 3, true, price, 0, true},
      {"function locked", 1, 3, false, price, 1000, false},
      {"two paid, coins for two", 5, 3, true, price, 80, true},
      {"two paid, coins for one", 5, 3, true, price, 79, false},
      {"paid digs without an unlocked hunt", 5, 3, true, {}, 1000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CanDigForTimes(c.n, c.freeLeft, c.unlocked, c.latest, c.coins), c.can);
  }
}

TEST(DigRulesTest, TheLatestUnlockedHuntStopsAtTheFirstLockedRow) {
  EXPECT_EQ(LatestUnlockIndex({10, 20, 30}, 5), -1);
  EXPECT_EQ(LatestUnlockIndex({10, 20, 30}, 99), 2);
  EXPECT_EQ(LatestUnlockIndex({10, 50, 20}, 30), 0);  // the row after the locked one never counts
  EXPECT_EQ(LatestUnlockIndex({}, 30), -1);
  // The dot: a free dig of an unlocked function, or ten single-dig prices in coins.
  EXPECT_TRUE(ShowDigRedDot(1, true, {}, 0));
  EXPECT_TRUE(ShowDigRedDot(0, true, {true, 40}, 400));
  EXPECT_FALSE(ShowDigRedDot(0, true, {true, 40}, 399));
  EXPECT_FALSE(ShowDigRedDot(1, false, {}, 1000));
}

TEST(DigRulesTest, RefundDialogsCarryOnlyTheNonZeroAmounts) {
  struct Case {
    DigRefund refund;
    int msgSn;
    std::vector<std::string> pars;
  } cases[] = {
      {{1, 2, 30, 4}, 41017, {"2", "30", "4"}},
      {{1, 2, 30, 0}, 41015, {"2", "30"}},
      {{1, 2, 0, 4}, 41016, {"2", "4"}},
      {{1, 2, 0, 0}, 41014, {"2"}},
  };
  for (const Case& c : cases) {
    const RefundDialogText text = RefundDialog(c.refund);
    EXPECT_EQ(text.msgSn, c.msgSn);
    EXPECT_EQ(text.pars, c.pars);
  }
  // Refunds queue in order, each digSn once.
  RefundQueue queue;
  EXPECT_TRUE(queue.Push({7, 1, 10, 0}));
  EXPECT_TRUE(queue.Push({8, 1, 20, 0}));
  EXPECT_FALSE(queue.Push({7, 1, 10, 0}));
  EXPECT_EQ(queue.Front().digSn, 7);
  queue.Pop();
  EXPECT_EQ(queue.Front().digSn, 8);
  queue.Pop();
  EXPECT_TRUE(queue.Empty());
  EXPECT_FALSE(queue.Push({7, 1, 10, 0}));
}

TEST(DigRulesTest, ResultListsWeaponsFirstByQualityThenType) {
  std::vector<ResultLine> lines = {{false, 501, 3, 0, 1},
                                   {true, 201, 2, 1, 1},
                                   {false, 502, 5, 0, 1},
                                   {true, 202, 3, 4, 1},
                                   {true, 203, 3, 2, 1}};
  SortResultLines(lines);
  std::vector<int> sns;
  for (const ResultLine& l : lines) sns.push_back(l.sn);
  EXPECT_THAT(sns, ElementsAre(203, 202, 201, 502, 501));
}

TEST(DigRulesTest, ADigStateKeepsSitesOnTheMapAndTheLastEnteredOne) {
  const DigSyncState state = ReadDigSync({{0, 3}, {1, 2}, {9, 2}, {-1, 3}, {2, 2}}, 3);
  EXPECT_THAT(state.hasDigged, ElementsAre(Pair(0, true), Pair(1, false), Pair(2, false)));
  EXPECT_EQ(state.enteredSite, 2);
  EXPECT_EQ(ReadDigSync({{0, 3}, {1, 1}}, 3).enteredSite, -1);
}

TEST(DigStrokeTest, FiveStrokesOfASecondWithAtMostOneRestOnTwoToFour) {
  // Over many seeded digs: strokes start at 1, 2, 3, 4 and 5 s, the dig ends past 5 s, the rest plays at
  // most once and only on strokes 2 to 4, and some digs do rest.
  engine::Random random(11);
  int digsWithRest = 0;
  for (int dig = 0; dig < 200; ++dig) {
    DigStroke stroke;
    stroke.Start();
    std::vector<int> started;
    int rests = 0;
    bool ended = false;
    for (int frame = 0; frame < 60 && !ended; ++frame) {
      const DigStroke::Step step = stroke.Advance(0.1f, random);
      ended = step.ended;
      if (step.started) {
        started.push_back(stroke.stroke());
        if (*step.started == DigStroke::Act::Rest) {
          ++rests;
          EXPECT_GE(stroke.stroke(), 2);
          EXPECT_LE(stroke.stroke(), 4);
        }
      }
    }
    ASSERT_TRUE(ended);
    EXPECT_THAT(started, ElementsAre(2, 3, 4, 5));
    EXPECT_LE(rests, 1);
    digsWithRest += rests;
  }
  EXPECT_GT(digsWithRest, 0);
  EXPECT_LT(digsWithRest, 200);
}

}  // namespace
}  // namespace game

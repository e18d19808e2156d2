// The home records' own rules: positions, fruit growth, enemy hp and the suite slot a request fills.
#include "protocol/cards/home_rules.h"

#include <gtest/gtest.h>

#include <limits>

#include "protocol/core/test_bytes.h"

namespace pb {
namespace {

TEST(HomeRules, APositionIsStoredPlacedOrRefused) {
  EXPECT_TRUE(HomePosRead::From({}).stored());

  // Outdoor 1 and angle 270 are chosen so that both predicates hold; ToList must return the
  // numbers in the order they came.
  const HomePosRead placed = HomePosRead::From({1, 2, 3, 4, 270});
  ASSERT_TRUE(placed.placed());
  EXPECT_TRUE(placed.pos()->IsOutdoor());
  EXPECT_TRUE(placed.pos()->SwapsExtents());
  EXPECT_EQ(placed.pos()->ToList(), (std::vector<std::int32_t>{1, 2, 3, 4, 270}));
  // A half turn, 180, keeps the footprint's extents as they are.
  const HomePos indoors = *HomePosRead::From({0, 0, 5, 6, 180}).pos();
  EXPECT_FALSE(indoors.IsOutdoor());
  EXPECT_FALSE(indoors.SwapsExtents());

  // Any other length is refused, never read element by element.
  for (const auto& list : {std::vector<std::int32_t>{1}, std::vector<std::int32_t>{1, 0, 2, 2},
                           std::vector<std::int32_t>{1, 0, 2, 2, 90, 0}}) {
    // The lengths are 1, 4 and 6, so both neighbours of the valid 5 are covered.
    SCOPED_TRACE(list.size());
    const HomePosRead read = HomePosRead::From(list);
    EXPECT_TRUE(read.refused());
    EXPECT_FALSE(read.placed());
    EXPECT_FALSE(read.stored());
    EXPECT_EQ(read.error(), "a home position holds 5 numbers, not " + std::to_string(list.size()));
  }
}

// Sets both times even when they are 0, so a row with zeros tests set zeros rather than absent
// fields.
DHomeFurniture Fruit(std::int64_t plant, std::int64_t ripe) {
  DHomeFurniture fruit;
  fruit.setPlantTime(plant);
  fruit.setFruitRipeTime(ripe);
  return fruit;
}

// Checks ripeness, time left and growth together for each row, since they must agree: a ripe fruit
// has 0 left and is fully grown. The reverse does not hold, as the equal times row is full with
// 1000 still left.
TEST(HomeRules, FruitRipensAndGrowsBetweenItsTimes) {
  struct Case {
    const char* what;
    std::int64_t plant, ripe, now;
    bool ripe_;
    std::int64_t left;
    double growth;
  };
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  // In the far apart row the span is 2 · kMax, which only fits as a double, and kMax of it is
  // left, giving 0.5. In the last row the true difference is also 2 · kMax, so RipeningLeft stops
  // at kMax and growth is 1 − 1 = 0.
  const Case cases[] = {
      {"half way", 1000, 3000, 2000, false, 1000, 0.5},
      {"ripe at its very time", 1000, 3000, 3000, true, 0, 1.0},
      {"long ripe", 1000, 3000, 9000, true, 0, 1.0},
      {"server clock before planting", 1000, 3000, 0, false, 3000, 0.0},
      {"no times sent: ripe at once", 0, 0, 5, true, 0, 1.0},
      {"equal times: full", 3000, 3000, 2000, false, 1000, 1.0},
      {"planted after ripening: held within 0 to 1", 5000, 3000, 2000, false, 1000, 1.0},
      {"times far apart do not overflow", -kMax, kMax, 0, false, kMax, 0.5},
      {"a clock far before a ripening far ahead stays positive", 0, kMax, -kMax, false, kMax, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const DHomeFurniture fruit = Fruit(c.plant, c.ripe);
    EXPECT_EQ(IsRipe(fruit, c.now), c.ripe_);
    EXPECT_EQ(RipeningLeft(fruit, c.now), c.left);
    EXPECT_DOUBLE_EQ(Growth(fruit, c.now), c.growth);
  }
  EXPECT_FALSE(IsPlanted(Fruit(0, 3000)));
  EXPECT_TRUE(IsPlanted(Fruit(1, 3000)));
}

// Returns a shared pointer because the order's enemy list holds pointers; the tests of a single
// enemy dereference it.
std::shared_ptr<DHomeMonster> Monster(std::int32_t hpCurPer) {
  auto monster = std::make_shared<DHomeMonster>();
  monster->setHpCurPer(hpCurPer);
  return monster;
}

TEST(HomeRules, EnemyHpIsHeldWithinFullAndTheOrderBarSumsIt) {
  EXPECT_EQ(HpPer(*Monster(250'000)), 250'000);
  EXPECT_EQ(HpPer(*Monster(3'000'000)), kFullHpPer);
  EXPECT_EQ(HpPer(*Monster(-5)), 0);
  // One millionth is the smallest hp that still fights; 0 and negative values do not.
  EXPECT_TRUE(FightsInOrder(*Monster(1)));
  EXPECT_FALSE(FightsInOrder(*Monster(0)));
  EXPECT_FALSE(FightsInOrder(*Monster(-5)));
  // An enemy whose hp was never set reads as 0 and so does not fight.
  EXPECT_FALSE(FightsInOrder(DHomeMonster()));

  DHomeOrderBusinessInfo order;
  // An order without enemies must give 0 rather than divide 0 by 0.
  EXPECT_EQ(RemainingHp(order), 0.0);
  order.dHomeMonster() = {Monster(kFullHpPer), Monster(kFullHpPer)};
  EXPECT_EQ(RemainingHp(order), 1.0);
  // The last enemy is held to full hp before summing: (1,000,000 + 0 + 500,000 + 1,000,000) /
  // 4,000,000 = 0.625. Unclamped it would be 0.875. The enemy at 0 hp stays in the divisor.
  order.dHomeMonster() = {Monster(kFullHpPer), Monster(0), Monster(500'000), Monster(2'000'000)};
  EXPECT_DOUBLE_EQ(RemainingHp(order), 0.625);
}

TEST(HomeRules, ASuiteChangeFillsTheSlotThatASuiteListsOrSuiteZero) {
  // 41 stands in suite 1 at index 1 and in suite 2 at indexes 0 and 2, so a search that took the
  // first row, or the last place in a row, would give a different slot.
  const SuiteRow rows[] = {{1, {40, 41}}, {2, {41, 42, 41}}, {3, {50}}};
  // The last row that lists the sn, at its first place in that row.
  const auto slot = FindSuiteSlot(rows, 41);
  ASSERT_TRUE(slot);
  EXPECT_EQ(slot->suiteSn, 2);
  EXPECT_EQ(slot->index, 0);
  EXPECT_EQ(FindSuiteSlot(rows, 40)->index, 0);
  EXPECT_EQ(FindSuiteSlot(rows, 42)->index, 1);
  EXPECT_FALSE(FindSuiteSlot(rows, 99));

  // 42 is found in suite 2 at index 1, and both numbers must arrive in the request unchanged.
  const auto request = SuiteChangeRequest(FindSuiteSlot(rows, 42), 42, EQuality::QualityYellow);
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->suiteSn(), 2);
  EXPECT_EQ(request->furnitureSn(), 42);
  EXPECT_EQ(request->eQuality(), EQuality::QualityYellow);
  EXPECT_EQ(request->index(), 1);

  // A sn that no row lists still goes, with suite 0 and index 0 on the wire.
  const auto unlisted = SuiteChangeRequest(FindSuiteSlot(rows, 99), 99, EQuality::QualityWhite);
  ASSERT_NE(unlisted, nullptr);
  // The pairs are tag and value in field order: suite 0, furniture 99 (hex 63), the quality, index
  // 0. Fields left unset would drop the 08 00 and 20 00 pairs.
  EXPECT_EQ(test::Hex(unlisted->Serialize()), "08 00 10 63 18 01 20 00");
}

}  // namespace
}  // namespace pb

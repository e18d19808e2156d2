/*
 * Checks the sums over a door's monsters and the progress worked out from them. Most doors are
 * built in memory by Door from plain number pairs, then summed by SumDoorHp; one is decoded from
 * message bytes to cover the path a received door takes.
 */
#include "protocol/social/boss_door_hp.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "protocol/core/test_bytes.h"

namespace pb {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

using Wave = std::vector<std::pair<std::int64_t, std::int64_t>>;  // (hpMax, hpCur) per monster

// Each inner list becomes one wave record and each pair one monster with its position record
// attached, so a door built here has no gaps; tests that need gaps add them afterwards.
DUnionBossDoor Door(const std::vector<Wave>& waves) {
  DUnionBossDoor door;
  for (const Wave& monsters : waves) {
    auto wave = std::make_shared<DUnionMonsters>();
    for (const auto& [hpMax, hpCur] : monsters) {
      auto monster = std::make_shared<DUnionMonsterPos>();
      monster->setDMonsterPos(std::make_shared<DMonsterPos>());
      monster->dMonsterPos()->setHpMax(hpMax);
      monster->dMonsterPos()->setHpCur(hpCur);
      wave->dUnionMonsterPos().push_back(monster);
    }
    door.dUnionMonsters().push_back(wave);
  }
  return door;
}

TEST(BossDoorHp, SumsEveryMonsterOfEveryWave) {
  struct Case {
    const char* name;
    std::vector<Wave> waves;
    std::int64_t total;
    std::int64_t left;
    bool down;
    double percent;
  };
  // The first case works out as total 100 + 50 + 50 = 200 and left 40 + 0 + 10 = 50, so progress
  // is (200 - 50) * 100 / 200 = 75. In the last case both sums are already at kMax after the first
  // monster, so the second adds nothing.
  const Case cases[] = {
      {"two waves worn down by a quarter", {{{100, 40}, {50, 0}}, {{50, 10}}}, 200, 50, false, 75.0},
      {"every monster at 0", {{{100, 0}}, {{30, 0}}}, 130, 0, true, 100.0},
      {"untouched", {{{80, 80}}}, 80, 80, false, 0.0},
      {"no monsters: nothing left and nothing to divide by", {}, 0, 0, true, 100.0},
      {"negative hp counts 0", {{{-5, -5}, {10, 10}}}, 10, 10, false, 0.0},
      {"a negative current hp does not bring a door down", {{{10, -3}, {10, 4}}}, 20, 4, false, 80.0},
      {"current above the maximum reads no progress", {{{10, 20}}}, 10, 20, false, 0.0},
      {"sums stop at the int64 limit", {{{kMax, kMax}, {kMax, 1}}}, kMax, kMax, false, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DoorHp hp = SumDoorHp(Door(c.waves));
    EXPECT_EQ(hp.total, c.total);
    EXPECT_EQ(hp.left, c.left);
    EXPECT_EQ(hp.IsDown(), c.down);
    EXPECT_DOUBLE_EQ(hp.ProgressPercent(), c.percent);
  }
}

TEST(BossDoorHp, WavesAndMonstersWithoutTheirRecordCountNothing) {
  DUnionBossDoor door = Door({{{100, 60}}});
  door.dUnionMonsters().push_back(nullptr);
  // This monster lacks its position record and the wave added above is null. Both are skipped, so
  // the sums stay at 100 and 60.
  door.dUnionMonsters()[0]->dUnionMonsterPos().push_back(std::make_shared<DUnionMonsterPos>());
  const DoorHp hp = SumDoorHp(door);
  EXPECT_EQ(hp.total, 100);
  EXPECT_EQ(hp.left, 60);
  EXPECT_DOUBLE_EQ(hp.ProgressPercent(), 40.0);
}

TEST(BossDoorHp, ReadsAReceivedDoor) {
  SCUnionBossInfo boss;
  ASSERT_TRUE(boss.Decode(test::Bytes("52 12 08 00 10 07 1A 0C 08 01 12 08 0A 06 08 05 18 64 20 28")).ok());
  // Asserted rather than expected, because the next line reads element 0.
  ASSERT_EQ(boss.dUnionBossDoor().size(), 1u);
  const DoorHp hp = SumDoorHp(*boss.dUnionBossDoor()[0]);
  EXPECT_EQ(hp.total, 100);
  EXPECT_EQ(hp.left, 40);
  EXPECT_DOUBLE_EQ(hp.ProgressPercent(), 60.0);
}

}  // namespace
}  // namespace pb

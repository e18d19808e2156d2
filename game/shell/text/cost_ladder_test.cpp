/*
 * Checks the parser and the ladder separately: first which entries survive and what is logged,
 * then which price a number gets.
 */
#include "game/shell/text/cost_ladder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/testing/game_test.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class CostLadderTest : public testing::GameTest {};

TEST_F(CostLadderTest, EntriesThatAreNoNumberAndPriceAreSkippedAndLogged) {
  EXPECT_THAT(ParseCostEntries("1;0|2;5|4;9", "ladder"),
              ElementsAre(CostEntry{1, 0}, CostEntry{2, 5}, CostEntry{4, 9}));
  EXPECT_THAT(ParseCostEntries("", "ladder"), IsEmpty());
  // Stands before the malformed text below, because it needs a log that is still empty.
  EXPECT_TRUE(log().Entries().empty());

  // Extra parts and spaces around a number are accepted, while the trailing "|" makes an empty
  // entry that is skipped and logged like the other bad ones.
  EXPECT_THAT(ParseCostEntries("1;0|3|x;4|5;y|6;7;8| 7 ;9|", "ladder"),
              ElementsAre(CostEntry{1, 0}, CostEntry{6, 7}, CostEntry{7, 9}));
  for (const char* skipped : {"\"3\"", "\"x;4\"", "\"5;y\"", "\"\""})
    EXPECT_TRUE(log().Contains(Quillon::LogLevel::Warning, std::string("ladder: the entry ") + skipped));
}

TEST_F(CostLadderTest, ANumberCostsWhatTheNearestEntryAtOrBelowItCosts) {
  // Out of order and with 3 given twice, so the rows below also show that the ladder sorts and
  // that the later price, 12, wins.
  const std::vector<CostEntry> entries = {{3, 10}, {1, 0}, {6, 30}, {3, 12}};
  const CostLadder ladder(entries);
  struct Row {
    int n;
    std::optional<int> cost;
  };
  for (const Row row :
       {Row{0, std::nullopt}, Row{1, 0}, Row{2, 0}, Row{3, 12}, Row{5, 12}, Row{6, 30}, Row{99, 30}}) {
    SCOPED_TRACE(row.n);
    EXPECT_EQ(ladder.Cost(row.n), row.cost);
  }
  EXPECT_EQ(CostLadder().Cost(1), std::nullopt);
}

}  // namespace
}  // namespace game

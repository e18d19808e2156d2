/*
 * Pins the exact results and order of the collection helpers, from chunks and sums through the
 * shuffle to combinations and permutations. The shuffle test works on the engine's shared random
 * source, so it seeds that source before each measured part and leaves it at seed 0 when it ends.
 */
#include "game/shell/text/collection_utils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Lists = std::vector<std::vector<int>>;

TEST(CollectionUtils, SplitListCutsConsecutiveChunksAndRefusesASizeBelowOne) {
  const std::vector<int> five = {1, 2, 3, 4, 5};
  EXPECT_EQ(CollectionUtils::SplitList(five, 2).value(), (Lists{{1, 2}, {3, 4}, {5}}));
  EXPECT_EQ(CollectionUtils::SplitList(five, 5).value(), (Lists{{1, 2, 3, 4, 5}}));
  EXPECT_EQ(CollectionUtils::SplitList(five, 9).value(), (Lists{{1, 2, 3, 4, 5}}));
  EXPECT_THAT(CollectionUtils::SplitList(std::vector<int>{}, 2).value(), IsEmpty());
  EXPECT_FALSE(CollectionUtils::SplitList(five, 0));
  EXPECT_FALSE(CollectionUtils::SplitList(five, -1));
  const std::int32_t values[] = {4, -1, 7};
  EXPECT_EQ(CollectionUtils::SumListInt(values), 10);
  EXPECT_EQ(CollectionUtils::SumListInt({}), 0);
}

TEST(CollectionUtils, ShuffleKeepsTheItemsAndSwapsEachWithAnyIndexOfTheEngineSource) {
  // A fixed seed makes the counts below the same on each run, so the tolerance cannot fail by
  // chance.
  engine::Random::Shared().InitState(7);
  std::map<std::vector<int>, int> seen;
  constexpr int kRuns = 54000;
  for (int run = 0; run < kRuns; ++run) {
    std::vector<int> list = {1, 2, 3};
    ListExtension::Shuffle(list);
    ++seen[list];
  }
  // Fatal on a mismatch, because the loop below indexes six counts.
  ASSERT_EQ(seen.size(), 6u);
  // Each of three items swapping with any of three places makes 27 equally likely ways: three orders come
  // out of 5 of them, three out of 4 (a swap with the items not yet visited only would make all equal).
  std::vector<int> counts;
  for (const auto& [order, count] : seen) counts.push_back(count);
  // Sorting puts the three rarer orders first, so the check need not name which orders they are.
  std::sort(counts.begin(), counts.end());
  // 54000 runs give 8000 for a 4-in-27 order and 10000 for a 5-in-27 one. The tolerance is 540, so
  // an even shuffle, at 9000 each, would fail.
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(counts[i], kRuns * (i < 3 ? 4 : 5) / 27, kRuns / 100) << i;

  // The same seed, the same order.
  std::vector<int> many(50);
  std::iota(many.begin(), many.end(), 0);
  std::vector<int> again = many;
  engine::Random::Shared().InitState(11);
  ListExtension::Shuffle(many);
  engine::Random::Shared().InitState(11);
  ListExtension::Shuffle(again);
  EXPECT_EQ(many, again);
  std::vector<int> sorted = many;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted[0], 0);
  EXPECT_EQ(sorted[49], 49);
  // Fifty rising integers with no equal neighbours, from 0 to 49, can only be 0 to 49 once each,
  // so nothing was lost or doubled.
  EXPECT_TRUE(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end());
  std::vector<int> empty;
  ListExtension::Shuffle(empty);
  EXPECT_THAT(empty, IsEmpty());
  engine::Random::Shared().InitState(0);
}

std::vector<std::string> Words(const std::vector<std::vector<char>>& arrays) {
  std::vector<std::string> words;
  for (const auto& array : arrays) words.emplace_back(array.begin(), array.end());
  return words;
}

TEST(CollectionUtils, CombinationsAndPermutationsInTheirOrder) {
  using PC = PermutationAndCombination<char>;
  const std::vector<char> abc = {'a', 'b', 'c'};
  EXPECT_THAT(Words(*PC::GetCombination(abc, 2)), ElementsAre("ab", "ac", "bc"));
  EXPECT_THAT(Words(*PC::GetCombination(abc, 3)), ElementsAre("abc"));
  EXPECT_EQ(PC::GetCombination(abc, 4), std::nullopt);
  // "cba" comes before "cab" because the recursion swaps a with c, leaving c, b, a as the first
  // order of that branch.
  EXPECT_THAT(Words(*PC::GetPermutation(abc)), ElementsAre("abc", "acb", "bac", "bca", "cba", "cab"));
  EXPECT_THAT(Words(*PC::GetPermutation(abc, 1, 2)), ElementsAre("abc", "acb"));
  EXPECT_EQ(PC::GetPermutation(abc, -1, 2), std::nullopt);
  EXPECT_EQ(PC::GetPermutation(abc, 0, 3), std::nullopt);
  EXPECT_THAT(Words(*PC::GetPermutation(abc, 2)), ElementsAre("ab", "ba", "ac", "ca", "bc", "cb"));
  EXPECT_EQ(PC::GetPermutation(abc, 4), std::nullopt);
}

}  // namespace
}  // namespace game

#include "game/config/row_index.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace game {
namespace {

// Adds every key in order, as a load does, and expects each to be found at its row.
template <class Key>
void ExpectEveryKeyFound(const std::vector<Key>& keys, std::size_t reserved) {
  RowIndex<Key> index;
  index.Reset(reserved);
  auto keyOf = [&](std::size_t row) -> const Key& { return keys[row]; };
  for (std::size_t row = 0; row < keys.size(); ++row) ASSERT_TRUE(index.Add(keys[row], row, keyOf)) << row;
  for (std::size_t row = 0; row < keys.size(); ++row) ASSERT_EQ(index.Find(keys[row], keyOf), row) << row;
}

TEST(RowIndexTest, FindsEveryKeyEvenWhenTheirLowBitsOrTheirExclusiveOrAgree) {
  std::vector<std::int32_t> steps;  // equal in their low 16 bits
  for (std::int32_t i = -500; i < 500; ++i) steps.push_back(i * 65536);
  ExpectEveryKeyFound(steps, steps.size());

  std::vector<std::array<std::int32_t, 2>> pairs;  // (a, b) and (b, a), and (a, a), share KeyComparer's hash
  for (std::int32_t a = 0; a < 40; ++a) {
    for (std::int32_t b = 0; b < 40; ++b) pairs.push_back({a, b});
  }
  ExpectEveryKeyFound(pairs, pairs.size());

  std::vector<std::string> texts;
  for (int i = 0; i < 1000; ++i)
    texts.push_back("A key long enough to live on the heap " + std::to_string(i));
  ExpectEveryKeyFound(texts, 0);  // room for none: the index grows as keys come
}

TEST(RowIndexTest, KeepsTheFirstRowOfAKeyAndLooksTextUpByAnyTextType) {
  const std::vector<std::string> keys = {"a", "b", "a", ""};
  auto keyOf = [&](std::size_t row) -> const std::string& { return keys[row]; };
  RowIndex<std::string> index;
  EXPECT_EQ(index.Find("a", keyOf), RowIndex<std::string>::kNone);  // never reset: empty
  index.Reset(keys.size());
  EXPECT_TRUE(index.Add(keys[0], 0, keyOf));
  EXPECT_TRUE(index.Add(keys[1], 1, keyOf));
  EXPECT_FALSE(index.Add(keys[2], 2, keyOf));
  EXPECT_TRUE(index.Add(keys[3], 3, keyOf));
  EXPECT_EQ(index.Find("a", keyOf), 0u);
  EXPECT_EQ(index.Find(std::string_view("b"), keyOf), 1u);
  EXPECT_EQ(index.Find(std::string(), keyOf), 3u);
  EXPECT_EQ(index.Find("c", keyOf), RowIndex<std::string>::kNone);
  index.Clear();
  EXPECT_EQ(index.Find("a", keyOf), RowIndex<std::string>::kNone);
}

}  // namespace
}  // namespace game

#include "engine/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace engine {
namespace {

TEST(RandomTest, OneSeedGivesOneSequenceAndInitStateRestartsIt) {
  Random first(42), second(42), other(43);
  std::vector<float> a, b, c;
  for (int i = 0; i < 8; ++i) {
    a.push_back(first.Value());
    b.push_back(second.Value());
    c.push_back(other.Value());
  }
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  first.InitState(42);
  EXPECT_EQ(first.Value(), a[0]);
}

TEST(RandomTest, ValuesStayInTheirBoundsAndReachEveryInteger) {
  Random random(5);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const float value = random.Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    const int drawn = random.Range(-2, 3);
    ASSERT_GE(drawn, -2);
    ASSERT_LT(drawn, 3);
    seen.insert(drawn);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(random.Range(4, 4), 4) << "an empty range gives its start";
  EXPECT_EQ(random.Range(4, 1), 4);
}

TEST(RandomTest, TheSharedSourceIsSeedable) {
  Random::Shared().InitState(9);
  Random mirror(9);
  EXPECT_EQ(Random::Shared().Value(), mirror.Value());
}

}  // namespace
}  // namespace engine

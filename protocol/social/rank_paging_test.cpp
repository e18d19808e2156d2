// Paging of the rankings: the next page, where a page's rows go, and the quiet second after an answer.
#include "protocol/social/rank_paging.h"

#include <gtest/gtest.h>

#include <limits>

namespace pb {
namespace {

constexpr std::int32_t kRankPagingMax32 = std::numeric_limits<std::int32_t>::max();

TEST(RankPaging, NextPageStaysWithinTheLastPage) {
  struct Case {
    std::int32_t rankPage, maxPage, next;
  };
  const Case cases[] = {
      {1, 5, 2}, {4, 5, 5}, {5, 5, 5},  {7, 5, 5},
      {0, 0, 1}, {3, 0, 1}, {-3, 2, 1}, {kRankPagingMax32, kRankPagingMax32, kRankPagingMax32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rankPage << " of " << c.maxPage);
    EXPECT_EQ(NextRankPage(c.rankPage, c.maxPage), c.next);
  }
}

TEST(RankPaging, PageRowsStartAfterTheFullPagesBeforeThem) {
  EXPECT_EQ(PageRowOffset(1, 20, 1000), 0u);
  EXPECT_EQ(PageRowOffset(3, 20, 1000), 40u);
  EXPECT_EQ(PageRowOffset(0, 20, 1000), std::nullopt);
  EXPECT_EQ(PageRowOffset(-1, 20, 1000), std::nullopt);
  EXPECT_EQ(PageRowOffset(2, 0, 1000), std::nullopt);
  EXPECT_EQ(PageRowOffset(51, 20, 1000), std::nullopt) << "the caller's bound, not the server's page";
  EXPECT_EQ(PageRowOffset(kRankPagingMax32, kRankPagingMax32, 1000), std::nullopt);
}

TEST(RankPaging, OneRequestInFlightAndOneQuietSecondAfterEachAnswer) {
  RankPager pager;
  EXPECT_EQ(pager.ScrolledToEnd(0), std::nullopt) << "not opened";
  EXPECT_EQ(pager.Open(), 1);
  EXPECT_EQ(pager.ScrolledToEnd(50'000), std::nullopt) << "page 1 unanswered";
  pager.Answered(1, 3, 10'000);
  EXPECT_EQ(pager.ScrolledToEnd(10'999), std::nullopt);
  EXPECT_EQ(pager.ScrolledToEnd(11'000), 2);
  EXPECT_EQ(pager.ScrolledToEnd(20'000), std::nullopt) << "page 2 unanswered";
  pager.Answered(3, 3, 20'000);
  EXPECT_EQ(pager.ScrolledToEnd(21'000), 3) << "the last page again, never beyond it";

  // A clock that went back, and clock values far apart, neither overflow nor allow a request early.
  pager.Answered(3, 3, std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(pager.ScrolledToEnd(std::numeric_limits<std::int64_t>::min()), std::nullopt);

  // Opened anew: page 1 at once, whatever was in flight.
  EXPECT_EQ(pager.Open(), 1);
  pager.Answered(1, 1, std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(pager.ScrolledToEnd(std::numeric_limits<std::int64_t>::max()), 1);
}

}  // namespace
}  // namespace pb

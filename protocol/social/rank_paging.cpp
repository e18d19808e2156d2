/*
 * Turns ranking page numbers into the next page to request and a row offset, with RankPager pacing
 * the requests: Open and ScrolledToEnd mark one in flight, and Answered must clear it before
 * ScrolledToEnd gives another page.
 */
#include "protocol/social/rank_paging.h"

#include <algorithm>

namespace pb {

std::int32_t NextRankPage(std::int32_t rankPage, std::int32_t maxPage) {
  // Added in 64 bits, since a rankPage of 2'147'483'647 plus 1 would overflow 32.
  const std::int64_t next = std::min<std::int64_t>(static_cast<std::int64_t>(rankPage) + 1, maxPage);
  return static_cast<std::int32_t>(std::max<std::int64_t>(next, 1));
}

std::optional<std::size_t> PageRowOffset(std::int32_t page, std::int32_t rowsPerPage, std::size_t rowLimit) {
  if (page < 1 || rowsPerPage < 1) return std::nullopt;
  // The page is at least 1 here, so page - 1 cannot be negative, and the product of two 31-bit
  // values fits 64 bits.
  const auto offset = static_cast<std::uint64_t>(page - 1) * static_cast<std::uint64_t>(rowsPerPage);
  if (offset >= rowLimit) return std::nullopt;
  return static_cast<std::size_t>(offset);
}

std::int32_t RankPager::Open() {
  *this = RankPager();
  m_opened = true;
  m_waiting = true;
  return 1;
}

void RankPager::Answered(std::int32_t rankPage, std::int32_t maxPage, std::int64_t nowMs) {
  if (!m_opened) return;
  m_waiting = false;
  m_rankPage = rankPage;
  m_maxPage = maxPage;
  m_answeredAtMs = nowMs;
}

std::optional<std::int32_t> RankPager::ScrolledToEnd(std::int64_t nowMs) {
  if (!m_opened || m_waiting) return std::nullopt;
  // An unsigned difference, exact for any two clock values in order.
  if (nowMs < m_answeredAtMs ||
      static_cast<std::uint64_t>(nowMs) - static_cast<std::uint64_t>(m_answeredAtMs) < kQuietMs)
    return std::nullopt;
  m_waiting = true;
  return NextRankPage(m_rankPage, m_maxPage);
}

}  // namespace pb

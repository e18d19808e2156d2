// Paging of the ranking lists. Pages count from 1 and maxPage is the last page; an answer repeats
// the page it holds.
//
// | RankPager call          | what follows                                                     |
// |-------------------------|------------------------------------------------------------------|
// | Open()                  | page 1 is asked for; no further request until its answer         |
// | Answered(page, max, t)  | the answer is kept; the next request may go from t + 1 s on      |
// | ScrolledToEnd(t)        | min(rankPage + 1, maxPage) of the last answer, when a request may go |
//
// Opening again (a screen shown anew, another contest, stage or group) starts afresh. Times are real
// milliseconds, given by the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace pb {

// The page after `rankPage`, but not beyond `maxPage`; never below 1, whatever the server sent.
std::int32_t NextRankPage(std::int32_t rankPage, std::int32_t maxPage);

// Where the rows of `page` start in the list formed by the fetched pages, each but the last holding
// `rowsPerPage` rows. None for a page below 1, a page size below 1, or a start at or beyond
// `rowLimit`: the caller's bound on the list, which a server's page number must not decide.
std::optional<std::size_t> PageRowOffset(std::int32_t page, std::int32_t rowsPerPage, std::size_t rowLimit);

class RankPager {
 public:
  static constexpr std::int64_t kQuietMs = 1000;

  // Page 1, asked for now.
  std::int32_t Open();
  // The answer to the request in flight.
  void Answered(std::int32_t rankPage, std::int32_t maxPage, std::int64_t nowMs);
  // The page to ask for now that the list is at its end; none while a request is unanswered or
  // within a second of its answer, and none before the first Open().
  std::optional<std::int32_t> ScrolledToEnd(std::int64_t nowMs);

 private:
  bool m_opened = false;
  bool m_waiting = false;
  std::int32_t m_rankPage = 0;
  std::int32_t m_maxPage = 0;
  std::int64_t m_answeredAtMs = 0;
};

}  // namespace pb

// When a notice shows, computed from its timing members when asked, never by listing its shows, so
// the server's values (no end, a huge repeat count, a zero interval, times near the int64 limits)
// cost what any other value costs. All times are server milliseconds.
//
// | notice                 | its shows                                                              |
// |------------------------|------------------------------------------------------------------------|
// | without timeInfo       | nowTime + delayTime s, then every intervalTime s; cycleNumbers in all,   |
// |                        | one when it is 0 or 1                                                  |
// | with timeInfo          | each window at its timestamp, then every intervalTimeSec s while before  |
// |                        | the next window's timestamp; once when intervalTimeSec is below 1;      |
// |                        | delayTime, cycleNumbers and intervalTime are not used                  |
// | endTime above 0        | none at or after endTime; 0 (or below) is no end                        |
//
// Bad values stay harmless: a negative delayTime or intervalTime counts as 0, a negative cycleNumbers
// as once, windows out of order are taken in rising order, and a show that would fall beyond the
// int64 range never comes.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/social/notice.msg.h"

namespace pb {

class NoticeSchedule {
 public:
  // Takes the timing members; the notice itself is not kept.
  explicit NoticeSchedule(const DNotice& notice);

  // The first show at or after `from`; none when no show remains.
  std::optional<std::int64_t> NextShow(std::int64_t from) const;
  // How many shows fall in (after, upTo]; several shows can share one instant.
  std::int64_t ShowsIn(std::int64_t after, std::int64_t upTo) const;
  // A show falls in (after, now]: due now for a check last made at `after`.
  bool DueBetween(std::int64_t after, std::int64_t now) const { return ShowsIn(after, now) > 0; }
  // No show remains at or after `from`.
  bool EndedAt(std::int64_t from) const { return !NextShow(from).has_value(); }

 private:
  // Shows at first + k * step for k in [0, count); every one of them lies below 2^63.
  struct Run {
    __int128 first;
    __int128 step;
    __int128 count;
  };
  std::vector<Run> m_runs;
};

// An operator notice without text only withdraws the held notices of its id.
inline bool WithdrawsOnly(const DNotice& operatorNotice) { return operatorNotice.content().empty(); }

}  // namespace pb

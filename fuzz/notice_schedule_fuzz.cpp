// The notice schedule over any notice a server could send: the first 16 bytes are two times
// (little-endian), the rest a notice body. Every answer comes without listing shows, and the answers
// agree with each other.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

#include "protocol/social/notice_schedule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 16) return 0;
  std::int64_t a;
  std::int64_t b;
  std::memcpy(&a, data, 8);
  std::memcpy(&b, data + 8, 8);
  pb::DNotice notice;
  if (!notice.Decode(std::string_view(reinterpret_cast<const char*>(data + 16), size - 16)).ok()) return 0;
  const pb::NoticeSchedule schedule(notice);

  const auto next = schedule.NextShow(a);
  if (next && *next < a) std::abort();
  if (next && *next > std::numeric_limits<std::int64_t>::min() && schedule.ShowsIn(*next - 1, *next) < 1)
    std::abort();
  if (schedule.EndedAt(a) == next.has_value()) std::abort();
  // A show falls in (a, b] exactly when the first show after a is at or before b.
  const std::int64_t shows = schedule.ShowsIn(a, b);
  if (shows < 0) std::abort();
  if (a < std::numeric_limits<std::int64_t>::max() && b > a) {
    const auto after = schedule.NextShow(a + 1);
    if ((shows > 0) != (after.has_value() && *after <= b)) std::abort();
  }
  if (b <= a && shows != 0) std::abort();
  return 0;
}

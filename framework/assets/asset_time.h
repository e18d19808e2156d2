// The time stamps of loads and caches (UTC binary stamps, compared as numbers) and the seconds between them.
#pragma once

#include <cstdint>

#include "framework/l10n/time_utils.h"

namespace Quillon {

struct AssetTime {
  static std::int64_t Stamp() { return TimeUtils::BinaryStamp(); }
  // Stamps count 100-nanosecond ticks below the kind bits, which two UTC stamps share.
  static double SecondsSince(std::int64_t stamp) { return static_cast<double>(Stamp() - stamp) / 1e7; }
};

}  // namespace Quillon

// The device's wall clock: the local date and time as the device shows them, which the player may change.
// Tests set it by hand. Any thread.
#pragma once

#include <cstdint>

namespace engine {

class WallClock {
 public:
  // Milliseconds since 1970-01-01 00:00 of the local wall clock (the zone's offset included).
  static std::int64_t LocalMilliseconds();
  // A time that stands still from now on (tests).
  static void Set(std::int64_t localMilliseconds);
  // The device's clock again.
  static void Reset();
};

}  // namespace engine

// A union boss door's hit points: summed over every monster of every wave, hpMax gives the door's
// total and hpCur what is left; the door is down when nothing is left, and its progress is
// (total - left) * 100 / total percent.
//
// The server's values stay harmless: a negative hp counts as 0, the sums stop at the int64 limit
// instead of wrapping, and the progress stays within 0 to 100 (a door without hit points has none to
// divide by: it reads 100 once down).
#pragma once

#include <cstdint>

#include "protocol/social/union_boss.msg.h"

namespace pb {

struct DoorHp {
  std::int64_t total = 0;
  std::int64_t left = 0;

  bool IsDown() const { return left == 0; }
  double ProgressPercent() const;
};

// Waves and monsters without their record count nothing.
DoorHp SumDoorHp(const DUnionBossDoor& door);

}  // namespace pb

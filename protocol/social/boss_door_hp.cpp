/*
 * Adds up a door's hit points with saturating sums and turns the two sums into a progress
 * percentage.
 */
#include "protocol/social/boss_door_hp.h"

#include <algorithm>
#include <limits>

namespace pb {

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Both are at least 0.
std::int64_t SaturatingAdd(std::int64_t sum, std::int64_t hp) {
  if (hp <= 0) return sum;
  // Compares against the room left, since sum + hp could itself overflow; kMax - sum cannot, as
  // sum is at least 0.
  return hp > kMax - sum ? kMax : sum + hp;
}

}  // namespace

double DoorHp::ProgressPercent() const {
  if (total <= 0) return IsDown() ? 100.0 : 0.0;
  const double percent =
      (static_cast<double>(total) - static_cast<double>(left)) * 100.0 / static_cast<double>(total);
  // left can exceed total: 20 left of 10 gives -100, which is raised to 0.
  return std::clamp(percent, 0.0, 100.0);
}

DoorHp SumDoorHp(const DUnionBossDoor& door) {
  DoorHp hp;
  for (const auto& wave : door.dUnionMonsters()) {
    if (!wave) continue;
    for (const auto& monster : wave->dUnionMonsterPos()) {
      if (!monster || !monster->dMonsterPos()) continue;
      hp.total = SaturatingAdd(hp.total, monster->dMonsterPos()->hpMax());
      hp.left = SaturatingAdd(hp.left, monster->dMonsterPos()->hpCur());
    }
  }
  return hp;
}

}  // namespace pb

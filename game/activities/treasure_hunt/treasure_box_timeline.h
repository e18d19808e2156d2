// The fixed timeline of a found treasure box, on the time the box is fed.
//
//   period      starts   on entering
//   Appear      0 s      -
//   CreateDrop  2.5 s    loot comes out evenly over 1 s: floor(clamp01(t - 2.5) * n) pieces out
//   PickupDrop  5.0 s    the loot flies to the owner (0.3 s); the own box sends the pickup
//   PickupOver  5.3 s    the own box broadcasts the pickup
//   Disappear   6.0 s    the finish action; IsFinish
//
// A long frame that passes several periods enters each of them once, in order, so no period's action is
// lost; all loot is out before the pickup starts.
#pragma once

#include <array>
#include <vector>

namespace game {

class TreasureBoxTimeline {
 public:
  enum class Peroid { Appear = 0, CreateDrop = 1, PickupDrop = 2, PickupOver = 3, Disappear = 4 };
  static constexpr std::array<float, 5> kPeroidStart = {0.0f, 2.5f, 5.0f, 5.3f, 6.0f};
  static constexpr float kCreateDropDuration = 1.0f;
  static constexpr float kPickupDuration = kPeroidStart[3] - kPeroidStart[2];

  explicit TreasureBoxTimeline(int lootCount) : m_lootCount(lootCount < 0 ? 0 : lootCount) {}

  struct Step {
    std::vector<Peroid> entered;  // in order, each period at most once per box
    int lootFrom = 0;             // loot pieces [lootFrom, lootTo) come out in this step
    int lootTo = 0;
  };
  Step Advance(float deltaTime);

  Peroid peroid() const { return m_peroid; }
  float time() const { return m_time; }
  int lootOut() const { return m_lootOut; }
  bool IsFinish() const { return m_peroid == Peroid::Disappear; }

  static Peroid GetPeroid(float time);

 private:
  int m_lootCount;
  int m_lootOut = 0;
  float m_time = 0;
  Peroid m_peroid = Peroid::Appear;
};

// The loot piece's flight out of the box: over the horizontal distance at 5 units a second, thrown up so
// that it lands back at its birth height (gravity 80).
struct DropFlight {
  static constexpr float kSpeedHor = 5.0f;
  static constexpr float kAccelVer = 80.0f;
  float time = 0;
  float speedVer = 0;
  static DropFlight For(float distance) {
    const float t = distance / kSpeedHor;
    return {t, t * kAccelVer * 0.5f};
  }
  float HeightAt(float t) const { return t * speedVer - 0.5f * kAccelVer * t * t; }
};

// The parameter key of the glow a loot piece of that quality shows once landed; empty for none. Weapons
// pass their quality + 2.
const char* DropGlowKey(int quality);

}  // namespace game

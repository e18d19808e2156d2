// One dig's five strokes of one second: the stroke is the elapsed time rounded up; a new stroke starts its
// act; past the fifth the dig ends. At most one stroke of 2 to 4 is the rest act, chosen when a draw from
// [0, 100) is 14 or less.
#pragma once

#include <optional>

#include "engine/random.h"

namespace game {

class DigStroke {
 public:
  static constexpr float kPerDigTime = 1.0f;
  static constexpr int kTotalDigCount = 5;
  static constexpr int kRestChance = 14;

  enum class Act { Dig, Rest };
  struct Step {
    std::optional<Act> started;  // the act of a stroke that began in this step
    bool ended = false;
  };

  // Stroke 1 starts at once.
  Act Start();
  Step Advance(float deltaTime, engine::Random& random);

  int stroke() const { return m_digCount; }
  float time() const { return m_digTime; }
  bool restPlayed() const { return m_triggerDigRest; }
  float DigLeftTimePct() const { return m_digTime / (kPerDigTime * kTotalDigCount); }

 private:
  Act ActFor(int stroke, engine::Random& random);

  float m_digTime = 0;
  int m_digCount = 1;
  bool m_triggerDigRest = false;
};

}  // namespace game

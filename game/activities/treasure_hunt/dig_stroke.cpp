/*
 * Turns summed frame times into stroke numbers and picks an act when the number rises.
 */
#include "game/activities/treasure_hunt/dig_stroke.h"

#include <cmath>

namespace game {

DigStroke::Act DigStroke::Start() {
  *this = DigStroke{};
  return Act::Dig;
}

DigStroke::Act DigStroke::ActFor(int stroke, engine::Random& random) {
  if (!m_triggerDigRest && stroke >= 2 && stroke <= 4 && random.Range(0, 100) <= kRestChance) {
    m_triggerDigRest = true;
    return Act::Rest;
  }
  return Act::Dig;
}

DigStroke::Step DigStroke::Advance(float deltaTime, engine::Random& random) {
  Step step;
  m_digTime += deltaTime;
  const int stroke = static_cast<int>(std::ceil(m_digTime / kPerDigTime));
  if (stroke > kTotalDigCount) {
    step.ended = true;
    return step;
  }
  // Stroke 1 was given by Start, so 0.9 s reports nothing, 1.1 s starts stroke 2 and 5.1 s has
  // already ended above.
  if (stroke > m_digCount) {
    m_digCount = stroke;
    step.started = ActFor(stroke, random);
  }
  return step;
}

}  // namespace game

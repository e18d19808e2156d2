/*
 * Normalises vectors and measures angles in degrees, with near-zero lengths caught before they are
 * divided by.
 */
#include "framework/input/vector_math.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quillon::input {
namespace {
constexpr float kEpsilon = 1e-5f;
}

engine::Vector2 Normalized(engine::Vector2 v) {
  float length = glm::length(v);
  return length > kEpsilon ? v / length : engine::Vector2(0, 0);
}

engine::Vector3 Normalized(engine::Vector3 v) {
  float length = glm::length(v);
  return length > kEpsilon ? v / length : engine::Vector3(0, 0, 0);
}

float UnsignedAngle(engine::Vector2 from, engine::Vector2 to) {
  double denominator = std::sqrt(static_cast<double>(glm::dot(from, from)) * glm::dot(to, to));
  if (denominator < 1e-15) return 0;
  // Rounding can push the quotient just past 1, where acos gives NaN, hence the clamp. From (1,0)
  // to (0,1) the cosine is 0 and the angle 90.
  double cosine = std::clamp(glm::dot(from, to) / denominator, -1.0, 1.0);
  return static_cast<float>(std::acos(cosine) * 180.0 / std::numbers::pi);
}

float SignOf(float value) { return value >= 0 ? 1.0f : -1.0f; }

}  // namespace Quillon::input

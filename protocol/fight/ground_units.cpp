/*
 * Converts ground positions between world floats and the wire's integers. GroundToWire passes each
 * coordinate through ToCentimetres and RoundHalfToEven. GroundFromWire divides by 100, so what
 * rounding dropped does not return: -0.125 goes out as -12 and comes back as -0.12.
 */
#include "protocol/fight/ground_units.h"

#include <cmath>
#include <limits>

namespace pb {

std::int32_t RoundHalfToEven(double value) {
  // NaN fails the comparisons below, and casting it or an out-of-range double to int32 is
  // undefined, so both are settled before the cast.
  if (std::isnan(value)) return 0;
  constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
  if (value <= kLowest) return std::numeric_limits<std::int32_t>::min();
  if (value >= kHighest) return std::numeric_limits<std::int32_t>::max();
  const double floor = std::floor(value);
  const double rest = value - floor;
  double rounded = floor;
  // For -12.5 floor is -13 and rest 0.5; fmod gives -1, so the odd floor moves up to -12.
  if (rest > 0.5 || (rest == 0.5 && std::fmod(floor, 2.0) != 0.0)) rounded = floor + 1.0;
  return static_cast<std::int32_t>(rounded);
}

std::int32_t ToCentimetres(float units) {
  const float product = units * 100.0f;
  return RoundHalfToEven(product);
}

float FromCentimetres(std::int32_t centimetres) { return static_cast<float>(centimetres) / 100.0f; }

std::shared_ptr<DVector2> GroundToWire(GroundXZ ground) {
  auto wire = std::make_shared<DVector2>();
  wire->setX(ToCentimetres(ground.x));
  wire->setY(ToCentimetres(ground.z));
  return wire;
}

std::optional<GroundXZ> GroundFromWire(const std::shared_ptr<DVector2>& wire) {
  if (wire == nullptr) return std::nullopt;
  return GroundXZ{FromCentimetres(wire->x()), FromCentimetres(wire->y())};
}

}  // namespace pb

// Ground positions and directions on the wire: a DVector2 whose x is world x and whose y is world z, in
// centimetres (world units times 100, rounded to the nearest integer, halves to the even neighbour). A
// direction is the move direction's x and z times 100, rounded the same way. Height never travels.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "protocol/fight/stage.msg.h"

namespace pb {

struct GroundXZ {
  float x = 0;
  float z = 0;

  bool operator==(const GroundXZ&) const = default;
};

// units × 100, the product taken in float as the world holds it, then rounded half to even; beyond the
// range of int32 it is clamped, and NaN gives 0.
std::int32_t ToCentimetres(float units);
// The rounding step on its own.
std::int32_t RoundHalfToEven(double value);
float FromCentimetres(std::int32_t centimetres);

// A position or direction for the wire.
std::shared_ptr<DVector2> GroundToWire(GroundXZ ground);
// Back to world units; nothing for an absent vector, which is not the zero vector.
std::optional<GroundXZ> GroundFromWire(const std::shared_ptr<DVector2>& wire);

}  // namespace pb

// Small vector helpers the input components share: normalising that leaves a zero vector zero, and
// unsigned and signed angles between 2D vectors in degrees.
#pragma once

#include "engine/value_types.h"

namespace Quillon::input {

engine::Vector2 Normalized(engine::Vector2 v);
engine::Vector3 Normalized(engine::Vector3 v);
// 0 when either vector is zero.
float UnsignedAngle(engine::Vector2 from, engine::Vector2 to);
// +1 for zero or positive, else -1.
float SignOf(float value);

}  // namespace Quillon::input

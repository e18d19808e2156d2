// What the skill events do with their pooled effects: spawned without parent at a place, uniformly scaled,
// with every light under them switched off; ready once the template has loaded (or when none is set).
#pragma once

#include "engine/transform.h"
#include "engine/value_types.h"
#include "framework/assets/ab_object.h"

namespace game {

// None when the handle has no loaded template.
engine::Transform* SpawnEffect(Quillon::ABObject& effect, engine::Vector3 position,
                               engine::Quaternion rotation, float scale);
bool IsEffectLoaded(const Quillon::ABObject& effect);
// No path set, or loaded.
bool IsEffectReadyOrUnset(const Quillon::ABObject& effect);

}  // namespace game

// What the skill events do with their pooled effects: spawned without parent at a place, scaled,
// with every light under them switched off; ready once the template has loaded (or when none is set).
#pragma once

#include <vector>

#include "engine/object.h"
#include "engine/transform.h"
#include "engine/value_types.h"
#include "framework/assets/ab_object.h"

namespace game {

// None when the handle has no loaded template.
engine::Transform* SpawnEffect(Quillon::ABObject& effect, engine::Vector3 position,
                               engine::Quaternion rotation, float scale);
engine::Transform* SpawnEffect(Quillon::ABObject& effect, engine::Vector3 position,
                               engine::Quaternion rotation, engine::Vector3 scale);
// Every particle system's simulation speed and every animator's speed under the effect, inactive ones too.
void SetEffectSpeed(engine::Transform* effect, float speed);
bool IsEffectLoaded(const Quillon::ABObject& effect);
// Every spawned effect that is still there back to the handle's pool, resumed first when paused; the list
// is emptied.
void GiveBackEffects(Quillon::ABObject& effect, std::vector<engine::WeakRef<engine::Transform>>& spawned,
                     bool paused);
// Pauses or resumes every spawned effect that is still there.
void PauseEffects(const std::vector<engine::WeakRef<engine::Transform>>& spawned, bool isPause);
// No path set, or loaded.
bool IsEffectReadyOrUnset(const Quillon::ABObject& effect);

}  // namespace game

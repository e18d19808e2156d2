/*
 * Hands out instances of an effect handle and takes them back. SpawnEffect refuses until the
 * template has loaded; the caller keeps weak references to what it received and passes that list
 * to PauseEffects and, at the end, to GiveBackEffects with the same handle. Instances that have
 * vanished meanwhile are skipped.
 */
#include "game/act/events/act_effects.h"

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/media/light.h"
#include "engine/media/particle_system.h"
#include "game/shell/text/scene_object_utils.h"

namespace game {

// The reference is tested before its game object, so an empty reference is never dereferenced.
bool IsEffectLoaded(const Quillon::ABObject& effect) {
  const Quillon::AssetRef& loaded = effect.GetObject();
  return loaded && loaded->gameObject();
}

void GiveBackEffects(Quillon::ABObject& effect, std::vector<engine::WeakRef<engine::Transform>>& spawned,
                     bool paused) {
  for (const auto& made : spawned) {
    engine::Transform* instance = made.Get();
    if (!instance) continue;
    // Resumed before the return, or the next user of the pooled instance could receive it frozen.
    if (paused) SceneObjectUtils::PauseEffect(instance, false);
    effect.Uninstance(instance);
  }
  spawned.clear();
}

void PauseEffects(const std::vector<engine::WeakRef<engine::Transform>>& spawned, bool isPause) {
  for (const auto& made : spawned) {
    if (engine::Transform* instance = made.Get()) SceneObjectUtils::PauseEffect(instance, isPause);
  }
}

// An unset effect counts as ready, so a caller waiting on this does not wait for something that
// will never load.
bool IsEffectReadyOrUnset(const Quillon::ABObject& effect) {
  return !effect.IsValid() || IsEffectLoaded(effect);
}

engine::Transform* SpawnEffect(Quillon::ABObject& effect, engine::Vector3 position,
                               engine::Quaternion rotation, float scale) {
  return SpawnEffect(effect, position, rotation, engine::Vector3(scale, scale, scale));
}

void SetEffectSpeed(engine::Transform* effect, float speed) {
  if (!effect) return;
  for (auto* particles : effect->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
    particles->setSimulationSpeed(speed);
  for (auto* animator : effect->gameObject()->GetComponentsInChildren<engine::Animator>(true))
    animator->setSpeed(speed);
}

engine::Transform* SpawnEffect(Quillon::ABObject& effect, engine::Vector3 position,
                               engine::Quaternion rotation, engine::Vector3 scale) {
  if (!IsEffectLoaded(effect)) return nullptr;
  engine::Transform* instance = effect.Instance(position, rotation);
  if (!instance) return nullptr;
  // Replaces any scale that an earlier use left on a pooled instance.
  instance->setLocalScale(scale);
  for (engine::Light* light : instance->gameObject()->GetComponentsInChildren<engine::Light>(true))
    light->setEnabled(false);
  return instance;
}

}  // namespace game

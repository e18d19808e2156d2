#include "game/act/events/act_effects.h"

#include "engine/game_object.h"
#include "engine/media/light.h"

namespace game {

bool IsEffectLoaded(const Quillon::ABObject& effect) {
  const Quillon::AssetRef& loaded = effect.GetObject();
  return loaded && loaded->gameObject();
}

bool IsEffectReadyOrUnset(const Quillon::ABObject& effect) {
  return !effect.IsValid() || IsEffectLoaded(effect);
}

engine::Transform* SpawnEffect(Quillon::ABObject& effect, engine::Vector3 position,
                               engine::Quaternion rotation, float scale) {
  if (!IsEffectLoaded(effect)) return nullptr;
  engine::Transform* instance = effect.Instance(position, rotation);
  if (!instance) return nullptr;
  instance->setLocalScale({scale, scale, scale});
  for (engine::Light* light : instance->gameObject()->GetComponentsInChildren<engine::Light>(true))
    light->setEnabled(false);
  return instance;
}

}  // namespace game

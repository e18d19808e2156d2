#include "engine/nav/physics.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/nav/collider.h"

namespace engine {

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                           int layerMask) {
  return SphereCast(origin, 0, direction, maxDistance, layerMask);
}

std::optional<RaycastHit> Physics::SphereCast(Vector3 origin, float radius, Vector3 direction,
                                              float maxDistance, int layerMask) {
  if (!(radius >= 0)) return std::nullopt;
  const float length = glm::length(direction);
  if (!(length > 0) || !(maxDistance >= 0)) return std::nullopt;
  const Vector3 unit = direction / length;
  std::optional<RaycastHit> nearest;
  for (Collider* collider : GameObject::FindObjectsOfType<Collider>()) {
    const int layer = collider->gameObject()->layer();
    if (!collider->enabled() || layer < 0 || layer > 31) continue;
    if (((static_cast<unsigned>(layerMask) >> layer) & 1u) == 0) continue;
    const std::optional<float> distance =
        radius == 0 ? collider->IntersectRay(origin, unit) : collider->IntersectSphere(origin, unit, radius);
    if (distance && *distance <= maxDistance && (!nearest || *distance < nearest->distance))
      nearest = RaycastHit{origin + unit * *distance, *distance, collider};
  }
  return nearest;
}

}  // namespace engine

#include "engine/nav/physics.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/nav/collider.h"

namespace engine {
namespace {

bool OnMask(const Collider& collider, int layerMask) {
  const int layer = collider.gameObject()->layer();
  if (!collider.enabled() || layer < 0 || layer > 31) return false;
  return ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

// The least distance from the segment to the collider. The distance to a convex shape is convex along a
// line, so a golden-section search finds it.
float PhysicsDistanceToSegment(const Collider& collider, Vector3 from, Vector3 to) {
  constexpr float kGolden = 0.618034f;
  float low = 0;
  float high = 1;
  auto at = [&](float t) { return collider.DistanceTo(from + (to - from) * t); };
  float left = high - kGolden * (high - low);
  float right = low + kGolden * (high - low);
  float leftValue = at(left);
  float rightValue = at(right);
  for (int step = 0; step < 48 && leftValue > 0 && rightValue > 0; ++step) {
    if (leftValue < rightValue) {
      high = right;
      right = left;
      rightValue = leftValue;
      left = high - kGolden * (high - low);
      leftValue = at(left);
    } else {
      low = left;
      left = right;
      leftValue = rightValue;
      right = low + kGolden * (high - low);
      rightValue = at(right);
    }
  }
  return std::min({leftValue, rightValue, at(0), at(1)});
}

}  // namespace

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
    if (!OnMask(*collider, layerMask)) continue;
    const std::optional<float> distance =
        radius == 0 ? collider->IntersectRay(origin, unit) : collider->IntersectSphere(origin, unit, radius);
    if (distance && *distance <= maxDistance && (!nearest || *distance < nearest->distance))
      nearest = RaycastHit{origin + unit * *distance, *distance, collider};
  }
  return nearest;
}

std::vector<Collider*> Physics::OverlapCapsule(Vector3 point0, Vector3 point1, float radius, int layerMask) {
  std::vector<Collider*> touched;
  if (!(radius >= 0)) return touched;
  for (Collider* collider : GameObject::FindObjectsOfType<Collider>()) {
    if (OnMask(*collider, layerMask) && PhysicsDistanceToSegment(*collider, point0, point1) <= radius)
      touched.push_back(collider);
  }
  return touched;
}

}  // namespace engine

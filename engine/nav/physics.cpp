#include "engine/nav/physics.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/nav/collider.h"
#include "engine/scene.h"
#include "engine/world.h"

namespace engine {
namespace {

// The enabled colliders of the current world on a layer of the mask, in any order. The layer and the
// object's activity are read first, on the object: most colliders a cast passes over are on other layers.
template <class Visit>
void ForEachLiveCollider(int layerMask, Visit visit) {
  const World* world = World::Current();
  if (!world) return;
  for (const Collider::Listed& entry : Collider::listedColliders()) {
    const GameObject& object = *entry.object;
    const int layer = object.layer();
    if (layer < 0 || layer > 31 || ((static_cast<unsigned>(layerMask) >> layer) & 1u) == 0) continue;
    if (object.activeInHierarchy() && entry.collider->enabled() && &object.world() == world)
      visit(*entry.collider);
  }
}

// Where a collider stands in hierarchy order, as a key that compares in that order: its scene's place, the
// sibling index of each object from its root down, then its place among its object's components.
std::vector<std::size_t> HierarchyKey(const Collider& collider) {
  std::vector<std::size_t> key;
  const GameObject& object = *collider.gameObject();
  const auto& components = object.components();
  key.push_back(static_cast<std::size_t>(std::find_if(components.begin(), components.end(),
                                                      [&](const auto& c) { return c.get() == &collider; }) -
                                         components.begin()));
  for (const Transform* at = object.transform(); at; at = at->parent())
    key.push_back(static_cast<std::size_t>(at->GetSiblingIndex()));
  const auto& scenes = object.world().scenes();
  const Scene* scene = object.scene();
  key.push_back(static_cast<std::size_t>(
      std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == scene; }) -
      scenes.begin()));
  std::reverse(key.begin(), key.end());
  return key;
}

bool BeforeInHierarchy(const Collider& a, const Collider& b) {
  // An object's components come before its children's, so the component's place must not be compared
  // with a child's sibling index: compare the object paths first.
  std::vector<std::size_t> keyA = HierarchyKey(a);
  std::vector<std::size_t> keyB = HierarchyKey(b);
  const std::size_t componentA = keyA.back();
  const std::size_t componentB = keyB.back();
  keyA.pop_back();
  keyB.pop_back();
  if (keyA != keyB) return keyA < keyB;  // a prefix (an ancestor) sorts first, as the walk visits it first
  return componentA < componentB;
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

namespace {

// The nearest collider on the mask that `meet` gives a distance for within maxDistance; of two at the same
// distance, the first in hierarchy order.
template <class Meet>
std::optional<RaycastHit> Nearest(Vector3 origin, Vector3 unit, float maxDistance, int layerMask, Meet meet) {
  std::optional<RaycastHit> nearest;
  ForEachLiveCollider(layerMask, [&](Collider& collider) {
    const std::optional<float> distance = meet(collider);
    if (!distance || !(*distance <= maxDistance)) return;
    if (!nearest || *distance < nearest->distance ||
        (*distance == nearest->distance && BeforeInHierarchy(collider, *nearest->collider)))
      nearest = RaycastHit{origin + unit * *distance, *distance, &collider};
  });
  return nearest;
}

// The direction of length 1, or none for a zero one. A direction of length 1 (a straight-down ground ray) is
// already the unit one: the root and the division would give back the same numbers.
std::optional<Vector3> Unit(Vector3 direction) {
  const float length2 = glm::dot(direction, direction);
  if (!(length2 > 0)) return std::nullopt;
  return length2 == 1 ? direction : direction / std::sqrt(length2);
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                           int layerMask) {
  const std::optional<Vector3> unit = Unit(direction);
  if (!unit || !(maxDistance >= 0)) return std::nullopt;
  return Nearest(origin, *unit, maxDistance, layerMask,
                 [&](const Collider& collider) { return collider.IntersectRay(origin, *unit); });
}

std::optional<RaycastHit> Physics::SphereCast(Vector3 origin, float radius, Vector3 direction,
                                              float maxDistance, int layerMask) {
  if (!(radius >= 0)) return std::nullopt;
  if (radius == 0) return Raycast(origin, direction, maxDistance, layerMask);
  const std::optional<Vector3> unit = Unit(direction);
  if (!unit || !(maxDistance >= 0)) return std::nullopt;
  return Nearest(origin, *unit, maxDistance, layerMask,
                 [&](const Collider& collider) { return collider.IntersectSphere(origin, *unit, radius); });
}

std::vector<Collider*> Physics::OverlapCapsule(Vector3 point0, Vector3 point1, float radius, int layerMask) {
  std::vector<Collider*> touched;
  if (!(radius >= 0)) return touched;
  ForEachLiveCollider(layerMask, [&](Collider& collider) {
    if (PhysicsDistanceToSegment(collider, point0, point1) <= radius) touched.push_back(&collider);
  });
  std::sort(touched.begin(), touched.end(),
            [](const Collider* a, const Collider* b) { return BeforeInHierarchy(*a, *b); });
  return touched;
}

}  // namespace engine

// Ray and sphere casts: the nearest collider of the loaded scenes, on a layer of a mask, that a ray enters in
// range; capsule overlaps: every such collider that a capsule touches.
#pragma once

#include <optional>
#include <vector>

#include "engine/value_types.h"

namespace engine {

class Collider;

struct RaycastHit {
  Vector3 point{0, 0, 0};
  float distance = 0;  // from the ray's origin, in world units
  Collider* collider = nullptr;
};

class Physics {
 public:
  // Every layer but "Ignore Raycast" (2).
  static constexpr int kDefaultRaycastLayers = ~(1 << 2);

  // Only enabled colliders on objects active in the hierarchy are hit, and none that the ray starts inside.
  // None for a zero direction or a negative distance.
  static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                           int layerMask = kDefaultRaycastLayers);
  // A sphere swept along the ray: the first collider it touches, with the distance its centre travelled and
  // the centre's place then (point). The same rules as Raycast; a radius below 0 finds nothing.
  static std::optional<RaycastHit> SphereCast(Vector3 origin, float radius, Vector3 direction,
                                              float maxDistance, int layerMask = kDefaultRaycastLayers);
  // The colliders within `radius` of the segment from point0 to point1 (a capsule through both points'
  // spheres), by the same rules as Raycast but also those it lies inside; a radius below 0 finds nothing.
  static std::vector<Collider*> OverlapCapsule(Vector3 point0, Vector3 point1, float radius,
                                               int layerMask = kDefaultRaycastLayers);
};

}  // namespace engine

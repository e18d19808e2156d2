// An infinite plane in world space (a normal of length 1 and the signed distance of the origin from it) and
// where a ray meets it.
#pragma once

#include <cmath>
#include <optional>

#include "engine/media/camera.h"
#include "engine/value_types.h"

namespace engine {

struct Plane {
  Vector3 normal{0, 1, 0};
  float distance = 0;

  // The plane through a point, facing along the normal (normalised here).
  static Plane Through(Vector3 inNormal, Vector3 point) {
    const Vector3 unit = glm::normalize(inNormal);
    return Plane{unit, -glm::dot(unit, point)};
  }

  // Positive on the side the normal points to.
  float GetDistanceToPoint(Vector3 point) const { return glm::dot(normal, point) + distance; }

  // How far along the ray (in lengths of its direction) it meets the plane; none when it runs parallel to
  // the plane or meets it only behind its origin.
  std::optional<float> Raycast(const Ray& ray) const {
    const float along = glm::dot(normal, ray.direction);
    if (std::abs(along) < 1e-6f) return std::nullopt;
    const float enter = -GetDistanceToPoint(ray.origin) / along;
    if (enter < 0) return std::nullopt;
    return enter;
  }
};

}  // namespace engine

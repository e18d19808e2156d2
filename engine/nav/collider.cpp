#include "engine/nav/collider.h"

#include <algorithm>
#include <limits>

#include "engine/transform.h"

namespace engine {

std::optional<float> BoxCollider::IntersectRay(Vector3 origin, Vector3 direction) const {
  // In the box's own space it is axis-aligned, so the slab test applies. The map to that space is affine, so
  // the ray's parameter there is still the world distance.
  const Transform* pose = transform();
  const Vector3 from = pose->InverseTransformPoint(origin);
  const Vector3 along = pose->InverseTransformPoint(origin + direction) - from;
  const Vector3 low = m_center - m_size * 0.5f;
  const Vector3 high = m_center + m_size * 0.5f;
  float enter = -std::numeric_limits<float>::infinity();
  float leave = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    if (along[axis] == 0) {
      if (from[axis] < low[axis] || from[axis] > high[axis]) return std::nullopt;
      continue;
    }
    float near = (low[axis] - from[axis]) / along[axis];
    float far = (high[axis] - from[axis]) / along[axis];
    if (near > far) std::swap(near, far);
    enter = std::max(enter, near);
    leave = std::min(leave, far);
  }
  if (enter > leave || enter < 0) return std::nullopt;
  return enter;
}

}  // namespace engine

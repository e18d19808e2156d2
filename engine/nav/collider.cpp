/*
 * Answers ray, sphere and distance queries for boxes and capsules, and keeps the list of enabled
 * colliders. Ray queries move the ray into the collider's own space through the kept pose, solve
 * the simple shape there and return the ray's parameter. Distances are measured in world space.
 * The list follows OnEnable and OnDisable, with the destructor as a last removal.
 */
#include "engine/nav/collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/singleton.h"
#include "engine/transform.h"

namespace engine {

namespace {

// The ray in the collider's own space. The map to that space is affine, so the ray's parameter there is
// still the world distance.
struct LocalRay {
  Vector3 from;
  Vector3 along;
};

Vector3 Apply(const Matrix4x4& matrix, Vector3 point) { return Vector3(matrix * Vector4(point, 1.0f)); }

LocalRay ToLocal(const Matrix4x4& toLocal, Vector3 origin, Vector3 direction) {
  const Vector3 from = Apply(toLocal, origin);
  // Not normalised: its length carries the scale. At scale 2 a unit world direction becomes 0.5
  // long, so a face 2 local units away gives t = 4, the world distance.
  return {from, Apply(toLocal, origin + direction) - from};
}

// The smaller root of a t² + b t + c = 0 at or after 0; none without one.
std::optional<float> FirstRoot(float a, float b, float c) {
  // The ray does not move in the dimensions tested, as when it runs parallel to a capsule's axis;
  // dividing by 2a would fail.
  if (a == 0) return std::nullopt;
  const float discriminant = b * b - 4 * a * c;
  if (discriminant < 0) return std::nullopt;
  const float root = std::sqrt(discriminant);
  const float nearRoot = (-b - root) / (2 * a);
  const float farRoot = (-b + root) / (2 * a);
  // A negative near root with a positive far one means the start lies inside, and the way out is
  // returned.
  if (nearRoot >= 0) return nearRoot;
  if (farRoot >= 0) return farRoot;
  return std::nullopt;
}

std::optional<float> EnterSphere(const LocalRay& ray, Vector3 centre, float radius) {
  const Vector3 offset = ray.from - centre;
  return FirstRoot(glm::dot(ray.along, ray.along), 2 * glm::dot(offset, ray.along),
                   glm::dot(offset, offset) - radius * radius);
}

float DistanceToSegment(Vector3 point, Vector3 low, Vector3 high) {
  const Vector3 span = high - low;
  const float length2 = glm::dot(span, span);
  // Clamping keeps the nearest point between the ends. Equal ends, as in a capsule no taller than
  // its diameter, would divide by zero, so t is 0 there.
  const float t = length2 > 0 ? std::clamp(glm::dot(point - low, span) / length2, 0.0f, 1.0f) : 0.0f;
  return glm::length(point - (low + span * t));
}

// Engine state, not a module's: it follows the components' own hooks, so a reset of the modules keeps it.
struct EnabledColliders {
  using KeptByResetAll = void;
  std::vector<Collider::Listed> listed;
};

EnabledColliders& TheEnabled() { return Singleton<EnabledColliders>::Instance(); }

void Unlist(std::vector<Collider::Listed>& listed, const Collider* collider) {
  std::erase_if(listed, [collider](const Collider::Listed& entry) { return entry.collider == collider; });
}

}  // namespace

// This is the live list: enabling or disabling a collider while walking it can invalidate the
// walk's iterators.
const std::vector<Collider::Listed>& Collider::listedColliders() { return TheEnabled().listed; }

// The instance is never destroyed, so a collider freed at exit still finds it.
Collider::~Collider() { Unlist(TheEnabled().listed, this); }

void Collider::OnEnable() { TheEnabled().listed.push_back({this, gameObject()}); }

void Collider::OnDisable() { Unlist(TheEnabled().listed, this); }

const Collider::Pose& Collider::pose() const {
  const Transform& placed = *transform();
  const std::uint64_t version = placed.worldVersion();
  // The matrix inverse is worked out only when the transform's version differs from the kept one.
  // The returned reference shows the new pose after a later refresh.
  if (m_kept.version != version) {
    m_kept.pose.toWorld = placed.localToWorldMatrix();
    m_kept.pose.toLocal = glm::inverse(m_kept.pose.toWorld);
    m_kept.pose.scale = placed.lossyScale();
    m_kept.version = version;
  }
  return m_kept.pose;
}

float Collider::DistanceTo(Vector3 point) const {
  // Clamping leaves a point inside the box where it is, so its distance is 0.
  const Bounds box = bounds();
  return glm::length(point - glm::clamp(point, box.min(), box.max()));
}

Bounds Collider::WorldBounds(Vector3 localCenter, Vector3 localSize) const {
  const Matrix4x4& toWorld = pose().toWorld;
  const Vector3 half = localSize * 0.5f;
  Bounds world(Apply(toWorld, localCenter), Vector3(0, 0, 0));
  for (int corner = 0; corner < 8; ++corner) {
    // The low three bits of the number choose the sides: corner 5, binary 101, is +x, -y, +z. All
    // eight are needed because a rotation can make any of them the outermost.
    const Vector3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
    world.Encapsulate(Apply(toWorld, localCenter + half * sign));
  }
  return world;
}

std::optional<float> BoxCollider::IntersectRay(Vector3 origin, Vector3 direction) const {
  return IntersectGrown(origin, direction, 0);
}

std::optional<float> BoxCollider::IntersectSphere(Vector3 origin, Vector3 direction, float radius) const {
  return IntersectGrown(origin, direction, radius);
}

std::optional<float> BoxCollider::IntersectGrown(Vector3 origin, Vector3 direction, float radius) const {
  // In the box's own space it is axis-aligned, so the slab test applies.
  const Pose& placed = pose();
  const auto [from, along] = ToLocal(placed.toLocal, origin, direction);
  // The radius is in world units; the box's own space may be scaled.
  Vector3 grow{0, 0, 0};
  if (radius != 0) {
    const Vector3 scale = glm::abs(placed.scale);
    // A radius of 1 at scale 2 grows the box by 0.5 in its own units; a flattened axis is left as
    // it is, avoiding a division by zero.
    for (int axis = 0; axis < 3; ++axis) grow[axis] = scale[axis] > 0 ? radius / scale[axis] : 0;
  }
  const Vector3 low = m_center - m_size * 0.5f - grow;
  const Vector3 high = m_center + m_size * 0.5f + grow;
  float enter = -std::numeric_limits<float>::infinity();
  float leave = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    // Parallel to this pair of faces: the ray misses if it starts outside them, and otherwise this
    // axis sets no limit.
    if (along[axis] == 0) {
      if (from[axis] < low[axis] || from[axis] > high[axis]) return std::nullopt;
      continue;
    }
    float near = (low[axis] - from[axis]) / along[axis];
    float far = (high[axis] - from[axis]) / along[axis];
    // A ray going towards the negative side meets the high face first.
    if (near > far) std::swap(near, far);
    enter = std::max(enter, near);
    leave = std::min(leave, far);
  }
  // The ray must enter all three slabs before leaving one. A negative entry means the box is
  // behind or the start is inside it, and neither counts as a hit; starting on a face gives 0.
  if (enter > leave || enter < 0) return std::nullopt;
  return enter;
}

float BoxCollider::DistanceTo(Vector3 point) const {
  const Pose& placed = pose();
  const Vector3 local = Apply(placed.toLocal, point);
  const Vector3 nearest = glm::clamp(local, m_center - m_size * 0.5f, m_center + m_size * 0.5f);
  // Measured after going back to world space, since lengths in a scaled box are not world lengths.
  return glm::length(point - Apply(placed.toWorld, nearest));
}

std::optional<float> CapsuleCollider::IntersectRay(Vector3 origin, Vector3 direction) const {
  const LocalRay ray = ToLocal(pose().toLocal, origin, direction);
  const int axis = std::clamp(m_direction, 0, 2);
  Vector3 unitAxis(0, 0, 0);
  unitAxis[axis] = 1;
  // The segment between the centres of the round ends.
  const float halfSpan = std::max(m_height * 0.5f - m_radius, 0.0f);
  const Vector3 low = m_center - unitAxis * halfSpan;
  const Vector3 high = m_center + unitAxis * halfSpan;
  if (DistanceToSegment(ray.from, low, high) <= m_radius) return std::nullopt;  // starts inside

  std::optional<float> nearest;
  auto keep = [&](std::optional<float> t) {
    if (t && (!nearest || *t < *nearest)) nearest = t;
  };
  // The side: the ray's part across the axis meets the circle, where the point lies between the ends.
  Vector3 flatFrom = ray.from - m_center;
  Vector3 flatAlong = ray.along;
  flatFrom[axis] = 0;
  flatAlong[axis] = 0;
  // From a start beyond an end but within the endless cylinder this gives the way out; the ray
  // then meets a round end earlier, and keep prefers that.
  if (const auto t = FirstRoot(glm::dot(flatAlong, flatAlong), 2 * glm::dot(flatFrom, flatAlong),
                               glm::dot(flatFrom, flatFrom) - m_radius * m_radius)) {
    // The circle test ignores the axis, so the height of the hit is checked here; beyond the ends
    // only the spheres count.
    const float along = ray.from[axis] + ray.along[axis] * *t;
    if (along >= low[axis] && along <= high[axis]) keep(t);
  }
  keep(EnterSphere(ray, low, m_radius));
  keep(EnterSphere(ray, high, m_radius));
  return nearest;
}

float CapsuleCollider::DistanceTo(Vector3 point) const {
  const Pose& placed = pose();
  const int axis = std::clamp(m_direction, 0, 2);
  Vector3 unitAxis(0, 0, 0);
  unitAxis[axis] = 1;
  const float halfSpan = std::max(m_height * 0.5f - m_radius, 0.0f);
  const Vector3 scale = glm::abs(placed.scale);
  // The largest axis scale applies to the radius: at scale (1, 3, 1) a radius of 0.5 counts as
  // 1.5.
  const float radius = m_radius * std::max({scale.x, scale.y, scale.z});
  const float distance = DistanceToSegment(point, Apply(placed.toWorld, m_center - unitAxis * halfSpan),
                                           Apply(placed.toWorld, m_center + unitAxis * halfSpan));
  // A point inside gives a negative difference, reported as 0.
  return std::max(distance - radius, 0.0f);
}

Bounds CapsuleCollider::bounds() const {
  const int axis = std::clamp(m_direction, 0, 2);
  Vector3 size(m_radius * 2, m_radius * 2, m_radius * 2);
  // The height includes the round ends, so it is never less than the diameter.
  size[axis] = std::max(m_height, m_radius * 2);
  return WorldBounds(m_center, size);
}

}  // namespace engine

// Colliders as recorded state that rays, swept spheres and capsule overlaps meet (physics.h): the enabled
// flag; a box's centre and size, a capsule's centre, radius, height and axis, locally; and the box in world
// space that each one fills. The enabled colliders are kept as they switch on and off, so that a cast reads
// them without walking the hierarchy.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/value_types.h"

namespace engine {

class Collider : public Component {
 public:
  // The distance along a ray (direction of length 1) to where it enters the collider; none when it misses
  // or starts inside.
  virtual std::optional<float> IntersectRay(Vector3 origin, Vector3 direction) const = 0;
  // The axis-aligned world box around the collider as its object is placed now.
  virtual Bounds bounds() const = 0;
  // The distance a sphere of that radius travels along the ray before it touches the collider; a collider
  // without a swept form is met by its centre line alone.
  virtual std::optional<float> IntersectSphere(Vector3 origin, Vector3 direction, float radius) const {
    (void)radius;
    return IntersectRay(origin, direction);
  }
  // How far a world point is from the collider's shape, 0 inside; base: from its world box.
  virtual float DistanceTo(Vector3 point) const;

  // Every collider enabled on an object active in the hierarchy, of any world, in the order they were
  // enabled, each beside its object: a cast passes over most colliders for their layer, which it reads on
  // the object without the collider's liveness or its transform. A collider leaves this list when it is
  // disabled or destroyed, so every entry is live.
  struct Listed {
    Collider* collider;
    GameObject* object;
  };
  static const std::vector<Listed>& listedColliders();

  ~Collider() override;

 protected:
  Collider() = default;
  Collider(const Collider&) = default;

  void OnEnable() override;
  void OnDisable() override;

  // The collider's object's placement: its matrices both ways and its lossy scale. Casts meet the same
  // colliders ray after ray, so these are kept until the object or one of its parents moves.
  struct Pose {
    Matrix4x4 toWorld{1.0f};
    Matrix4x4 toLocal{1.0f};
    Vector3 scale{1, 1, 1};
  };
  const Pose& pose() const;

  // The world box around a local box of the collider's object.
  Bounds WorldBounds(Vector3 localCenter, Vector3 localSize) const;

 private:
  // A copy (a clone on another object) starts without one.
  struct KeptPose {
    KeptPose() = default;
    KeptPose(const KeptPose&) {}
    KeptPose& operator=(const KeptPose&) { return *this; }
    Pose pose;
    std::uint64_t version = 0;  // of the transform it was made from; 0 none
  };
  mutable KeptPose m_kept;
};

class BoxCollider final : public Cloneable<BoxCollider, Collider> {
 public:
  Vector3 center() const { return m_center; }
  void setCenter(Vector3 center) { m_center = center; }
  Vector3 size() const { return m_size; }
  void setSize(Vector3 size) { m_size = size; }

  std::optional<float> IntersectRay(Vector3 origin, Vector3 direction) const override;
  Bounds bounds() const override { return WorldBounds(m_center, m_size); }
  // The box grown by the radius on every side: exact on the faces, a little early near edges and corners.
  std::optional<float> IntersectSphere(Vector3 origin, Vector3 direction, float radius) const override;
  // Exact for a box turned and scaled alike on every axis.
  float DistanceTo(Vector3 point) const override;

 private:
  std::optional<float> IntersectGrown(Vector3 origin, Vector3 direction, float radius) const;
  Vector3 m_center{0, 0, 0};
  Vector3 m_size{1, 1, 1};
};

// A cylinder with round ends along one local axis (0 x, 1 y, 2 z); `height` is end to end, ends included,
// so a height below twice the radius is a sphere.
class CapsuleCollider final : public Cloneable<CapsuleCollider, Collider> {
 public:
  Vector3 center() const { return m_center; }
  void setCenter(Vector3 center) { m_center = center; }
  float radius() const { return m_radius; }
  void setRadius(float radius) { m_radius = radius; }
  float height() const { return m_height; }
  void setHeight(float height) { m_height = height; }
  int direction() const { return m_direction; }
  void setDirection(int axis) { m_direction = axis; }

  std::optional<float> IntersectRay(Vector3 origin, Vector3 direction) const override;
  Bounds bounds() const override;
  // The radius grows with the largest of the object's scales.
  float DistanceTo(Vector3 point) const override;

 private:
  Vector3 m_center{0, 0, 0};
  float m_radius = 0.5f;
  float m_height = 2;
  int m_direction = 1;
};

}  // namespace engine

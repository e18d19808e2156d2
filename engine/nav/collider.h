// Colliders as recorded state that rays hit (physics.h): the enabled flag; a box's centre and size, locally.
#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/value_types.h"

namespace engine {

class Collider : public Component {
 public:
  // The distance along a ray (direction of length 1) to where it enters the collider; none when it misses
  // or starts inside.
  virtual std::optional<float> IntersectRay(Vector3 origin, Vector3 direction) const = 0;

 protected:
  Collider() = default;
  Collider(const Collider&) = default;
};

class BoxCollider final : public Cloneable<BoxCollider, Collider> {
 public:
  Vector3 center() const { return m_center; }
  void setCenter(Vector3 center) { m_center = center; }
  Vector3 size() const { return m_size; }
  void setSize(Vector3 size) { m_size = size; }

  std::optional<float> IntersectRay(Vector3 origin, Vector3 direction) const override;

 private:
  Vector3 m_center{0, 0, 0};
  Vector3 m_size{1, 1, 1};
};

}  // namespace engine

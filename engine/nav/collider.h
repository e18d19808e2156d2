// Colliders as recorded state: the enabled flag every collider has, and the box collider's centre and size in
// its object's local space. Nothing casts rays against them yet.
#pragma once

#include "engine/component.h"
#include "engine/value_types.h"

namespace engine {

class Collider : public Component {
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

 private:
  Vector3 m_center{0, 0, 0};
  Vector3 m_size{1, 1, 1};
};

}  // namespace engine

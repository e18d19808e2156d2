// Transforms: an object's place in the hierarchy (parent, ordered children) and its pose, local and world.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/value_types.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
 public:
  // Hierarchy. A null parent makes the object a root of its scene. worldPositionStays keeps the world
  // pose (the local pose changes), otherwise the local pose is kept. The object becomes the last child
  // (the same parent again changes nothing).
  Transform* parent() const { return m_parent; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  int childCount() const { return static_cast<int>(m_children.size()); }
  Transform* GetChild(int index) const;  // null when out of range
  const std::vector<Transform*>& children() const { return m_children; }
  // Position among the siblings (a root: among its scene's roots).
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A descendant by name path "a/b/c", inactive objects included; null when absent.
  Transform* Find(std::string_view path) const;
  // True for itself and for any descendant of parent.
  bool IsChildOf(const Transform* parent) const;
  void DetachChildren();

  // Local pose.
  Vector3 localPosition() const { return m_localPosition; }
  void setLocalPosition(Vector3 position) {
    m_localPosition = position;
    Moved();
  }
  Quaternion localRotation() const { return m_localRotation; }
  void setLocalRotation(Quaternion rotation) {
    m_localRotation = glm::normalize(rotation);
    Moved();
  }
  Vector3 localScale() const { return m_localScale; }
  void setLocalScale(Vector3 scale) {
    m_localScale = scale;
    Moved();
  }
  Vector3 localEulerAngles() const { return EulerAngles(m_localRotation); }
  void setLocalEulerAngles(Vector3 degrees) {
    m_localRotation = QuaternionEuler(degrees);
    Moved();
  }
  void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation);

  // World pose.
  Vector3 position() const;
  void setPosition(Vector3 position);
  Quaternion rotation() const;
  void setRotation(Quaternion rotation);
  Vector3 eulerAngles() const { return EulerAngles(rotation()); }
  void setEulerAngles(Vector3 degrees) { setRotation(QuaternionEuler(degrees)); }
  void SetPositionAndRotation(Vector3 position, Quaternion rotation);
  // The world scale, ignoring skew from rotated non-uniform parents.
  Vector3 lossyScale() const;

  // Changes whenever the world pose may have: on any change of the local pose or the parent of this
  // transform or of one of its ancestors. Lets a reader keep what it derives from the pose until then.
  std::uint64_t worldVersion() const;
  // Changes only with the hierarchy, never with the pose, so that a reader may keep what it found in the
  // hierarchy (an ancestor, a descendant by name) until then: when the parent changes, or a child comes,
  // goes, moves among its siblings or is renamed. Every value is new across all transforms, so the largest
  // along a chain grows whenever any of them changes. One number for both, which keeps a transform within
  // two cache lines (a frame's components read and write their transforms).
  std::uint64_t hierarchyVersion() const { return m_hierarchyVersion; }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;
  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

  Vector3 TransformPoint(Vector3 point) const;
  Vector3 InverseTransformPoint(Vector3 point) const;
  Vector3 TransformDirection(Vector3 direction) const { return rotation() * direction; }
  Vector3 InverseTransformDirection(Vector3 direction) const;
  Vector3 TransformVector(Vector3 vector) const;

  void Translate(Vector3 translation, Space relativeTo = Space::Self);
  void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  // Turns forward towards target, up towards worldUp.
  void LookAt(Vector3 target, Vector3 worldUp = Vector3(0, 1, 0));
  void LookAt(const Transform& target, Vector3 worldUp = Vector3(0, 1, 0)) {
    LookAt(target.position(), worldUp);
  }

  // The transform has no enabled state of its own.
  void setEnabled(bool) = delete;

 private:
  friend class World;
  friend class GameObject;
  friend class Component;
  Transform() {
    // The pose's number first, whatever the order of the members.
    m_version = NextVersion();
    m_hierarchyVersion = NextVersion();
  }

  Matrix4x4 LocalMatrix() const;
  // Every change of the local pose or the parent takes a number from one process-wide count, so that the
  // largest along the parent chain grows whenever anything on the chain changes.
  static std::uint64_t NextVersion();
  void Moved() { m_version = NextVersion(); }
  void Reparented() {
    m_hierarchyVersion = NextVersion();
    Moved();
  }
  void ChildrenChanged() { m_hierarchyVersion = NextVersion(); }

  // A transform takes two cache lines. The first holds what changes with the hierarchy; the second what
  // hooks read and write every frame (the local pose, its version, the parent that the world pose and
  // version follow, and the object that components reach through here), so that they read one line.
  std::vector<Transform*> m_children;
  std::uint64_t m_hierarchyVersion = 0;
  Transform* m_parent = nullptr;
  GameObject* m_gameObject = nullptr;
  Vector3 m_localPosition{0, 0, 0};
  Quaternion m_localRotation{1, 0, 0, 0};
  Vector3 m_localScale{1, 1, 1};
  std::uint64_t m_version = 0;
};

inline GameObject* Component::gameObject() const { return m_transform ? m_transform->m_gameObject : nullptr; }

}  // namespace engine

/*
 * Computes world poses from the local ones that transforms store, walking up the parent chain at
 * each call and caching nothing. The world setters go the other way: they bring the value into the
 * parent's space and store it as a local pose. Each change of pose takes a fresh number from
 * NextVersion, and worldVersion finds the largest along the chain. Changes of parent or sibling
 * order are handed to the object's World instead of being made here.
 */
#include "engine/transform.h"

#include <algorithm>
#include <atomic>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/world.h"

namespace engine {

// The components a frame runs read and write their transforms: one on two cache lines, not three.
static_assert(sizeof(void*) != 8 || sizeof(Transform) <= 128, "a transform grew past two cache lines");

namespace {

// A world place and turn in the parent's space, where a transform keeps them.
Vector3 LocalPosition(const Transform* parent, Vector3 position) {
  // The w of 1 makes the matrix apply its translation, as a place needs. Without a parent, local
  // and world space are the same.
  return parent ? Vector3(parent->worldToLocalMatrix() * Vector4(position, 1.0f)) : position;
}

Quaternion LocalRotation(const Transform* parent, Quaternion rotation) {
  return parent ? glm::inverse(parent->rotation()) * rotation : rotation;
}

}  // namespace

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  gameObject()->world().SetParent(*this, parent, worldPositionStays);
}

Transform* Transform::root() {
  Transform* at = this;
  while (at->m_parent) at = at->m_parent;
  return at;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return m_children[index];
}

// A linear search through the siblings. An object with neither parent nor scene answers 0, the
// same as a first sibling.
int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* siblings = nullptr;
  if (m_parent) {
    siblings = &m_parent->m_children;
  } else if (Scene* scene = gameObject()->scene()) {
    siblings = &scene->roots();
  }
  if (!siblings) return 0;
  for (std::size_t i = 0; i < siblings->size(); ++i) {
    if ((*siblings)[i] == this) return static_cast<int>(i);
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) { gameObject()->world().SetSiblingIndex(*this, index); }

void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

// Takes one name per pass: "a/b" looks for a child "a" with "b" left over, then for "b" below it
// with nothing left. The first child of a matching name is followed without going back, so a later
// sibling of the same name is not tried.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (at && !path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (Transform* child : at->m_children) {
      if (child->gameObject()->name() == name) {
        next = child;
        break;
      }
    }
    at = next;
  }
  // An empty path never leaves this transform, and gives null rather than the transform itself.
  return const_cast<Transform*>(at == this ? nullptr : at);
}

bool Transform::IsChildOf(const Transform* parent) const {
  for (const Transform* at = this; at; at = at->m_parent) {
    if (at == parent) return true;
  }
  return false;
}

void Transform::DetachChildren() {
  // Works on a copy, because reparenting a child changes m_children during the walk.
  std::vector<Transform*> children = m_children;
  for (Transform* child : children) child->SetParent(nullptr, true);
}

void Transform::SetLocalPositionAndRotation(Vector3 position, Quaternion rotation) {
  // Written directly, since setLocalRotation below takes the new version, and one number then
  // covers both changes.
  m_localPosition = position;
  setLocalRotation(rotation);
}

std::uint64_t Transform::NextVersion() {
  // Poses are the main thread's; the count is atomic so that an object made elsewhere still takes its own.
  static std::atomic<std::uint64_t> last{0};
  // Relaxed order is enough, as the numbers only have to be unique and growing. The first one
  // given out is 1.
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

std::uint64_t Transform::worldVersion() const {
  // With 7 here and 12 on the parent the answer is 12; a move of this transform then takes a
  // number above both, say 13, and the answer changes.
  std::uint64_t version = m_version;
  for (const Transform* at = m_parent; at; at = at->m_parent) version = std::max(version, at->m_version);
  return version;
}

Matrix4x4 Transform::LocalMatrix() const {
  // Applied to a point from right to left: scale, then rotation, then translation.
  Matrix4x4 matrix = glm::translate(Matrix4x4(1.0f), m_localPosition) * glm::mat4_cast(m_localRotation);
  return glm::scale(matrix, m_localScale);
}

Matrix4x4 Transform::localToWorldMatrix() const {
  return m_parent ? m_parent->localToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

// A scale of 0 on any axis along the chain leaves the matrix without an inverse, so the callers
// need non-zero scales.
Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const {
  return m_parent ? Vector3(m_parent->localToWorldMatrix() * Vector4(m_localPosition, 1.0f))
                  : m_localPosition;
}

void Transform::setPosition(Vector3 position) { setLocalPosition(LocalPosition(m_parent, position)); }

Quaternion Transform::rotation() const {
  return m_parent ? m_parent->rotation() * m_localRotation : m_localRotation;
}

void Transform::setRotation(Quaternion rotation) { setLocalRotation(LocalRotation(m_parent, rotation)); }

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  // As setPosition then setRotation, but one change of the pose: one version for readers to catch up with.
  m_localPosition = LocalPosition(m_parent, position);
  // Normalized here because the field is written without setLocalRotation, which would take a
  // second version.
  m_localRotation = glm::normalize(LocalRotation(m_parent, rotation));
  Moved();
}

Vector3 Transform::lossyScale() const {
  return m_parent ? m_parent->lossyScale() * m_localScale : m_localScale;
}

Vector3 Transform::TransformPoint(Vector3 point) const {
  return Vector3(localToWorldMatrix() * Vector4(point, 1.0f));
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
  return Vector3(worldToLocalMatrix() * Vector4(point, 1.0f));
}

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
  // Undoes the rotation alone, so the direction keeps its length whatever the scales are.
  return glm::inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(Vector3 vector) const {
  // The w of 0 leaves out the translation, while rotation and scale still apply.
  return Vector3(localToWorldMatrix() * Vector4(vector, 0.0f));
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
  setPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
  Quaternion turn = QuaternionEuler(eulerDegrees);
  if (relativeTo == Space::Self) {
    // Multiplied on the right, the turn is about the object's own axes; on the left, as below, it
    // is about the world's.
    setLocalRotation(m_localRotation * turn);
  } else {
    setRotation(turn * rotation());
  }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion turn = QuaternionAngleAxis(degrees, axis);
  // Turns the offset from point and adds it back: half a turn about y around (1, 0, 0) takes (3,
  // 0, 0) to (-1, 0, 0).
  setPosition(point + turn * (position() - point));
  setRotation(turn * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
  Vector3 direction = target - position();
  // A target at the transform's own position gives no direction, so the rotation stays as it is.
  if (glm::length(direction) > 0.0f) setRotation(QuaternionLookRotation(direction, worldUp));
}

}  // namespace engine

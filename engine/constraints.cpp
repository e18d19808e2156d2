/*
 * Keeps a list of weighted sources and, while a constraint is active, rewrites its object's
 * transform from them. Switching on and LateUpdate both end in the subclass's Apply, which reads
 * the sources afresh, so source movement needs no notification. The position and rotation variants
 * share one blending helper; the scale variant averages for itself and then converts to local
 * space.
 */
#include "engine/constraints.h"

#include <optional>

#include "engine/transform.h"

namespace engine {

int Constraint::AddSource(ConstraintSource source) {
  m_sources.push_back(source);
  // The index is a position in the list: removing an earlier source shifts it down by one.
  return sourceCount() - 1;
}

void Constraint::RemoveSource(int index) {
  if (index >= 0 && index < sourceCount()) m_sources.erase(m_sources.begin() + index);
}

ConstraintSource Constraint::GetSource(int index) const {
  return index >= 0 && index < sourceCount() ? m_sources[index] : ConstraintSource{nullptr, 0};
}

void Constraint::setConstraintActive(bool active) {
  m_active = active;
  if (active) Apply();
}

void Constraint::RemapReferences(const CloneMap& map) {
  for (ConstraintSource& source : m_sources) source.sourceTransform = map(source.sourceTransform.Get());
}

void Constraint::LateUpdate() {
  if (m_active) Apply();
}

namespace {

// The weighted mean of the sources' world positions and rotations; none when no source counts.
struct Blend {
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
};

std::optional<Blend> BlendSources(const std::vector<ConstraintSource>& sources) {
  Vector3 position(0, 0, 0);
  Quaternion rotation(0, 0, 0, 0);
  float total = 0;
  for (const ConstraintSource& source : sources) {
    const Transform* from = source.sourceTransform.Get();
    // Written as a negated comparison so that a NaN weight is skipped along with zero and negative
    // ones.
    if (!from || !(source.weight > 0)) continue;
    position += from->position() * source.weight;
    Quaternion turn = from->rotation();
    // One hemisphere, so that weighted sums of like rotations do not cancel.
    if (total > 0 && glm::dot(turn, rotation) < 0) turn = -turn;
    rotation += turn * source.weight;
    total += source.weight;
  }
  if (total == 0) return std::nullopt;
  // A weighted sum of unit quaternions is not itself of unit length, hence the normalize.
  return Blend{position / total, glm::normalize(rotation)};
}

}  // namespace

void ParentConstraint::Apply() {
  if (const std::optional<Blend> blend = BlendSources(sources()))
    transform()->SetPositionAndRotation(blend->position, blend->rotation);
}

void RotationConstraint::Apply() {
  if (const std::optional<Blend> blend = BlendSources(sources()))
    transform()->setRotation(blend->rotation * QuaternionEuler(m_rotationOffset));
}

void ScaleConstraint::Apply() {
  Vector3 scale(0, 0, 0);
  float total = 0;
  for (const ConstraintSource& source : sources()) {
    const Transform* from = source.sourceTransform.Get();
    if (!from || !(source.weight > 0)) continue;
    scale += from->lossyScale() * source.weight;
    total += source.weight;
  }
  if (total == 0) return;
  // Still a world scale here; dividing by the parent's makes it local. A mean of 2 with offset 1.5
  // under a parent scaled 2 gives 3 / 2 = 1.5. An axis where the parent is 0 stays undivided.
  Vector3 local = scale / total * m_scaleOffset;
  if (const Transform* parent = transform()->parent()) {
    const Vector3 parentScale = parent->lossyScale();
    for (int axis = 0; axis < 3; ++axis) {
      if (parentScale[axis] != 0) local[axis] /= parentScale[axis];
    }
  }
  transform()->setLocalScale(local);
}

}  // namespace engine

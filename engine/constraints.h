// Constraints that make an object follow others, applied after every update (LateUpdate) and at once when
// switched on: a parent constraint takes the weighted position and rotation of its sources, a rotation
// constraint their weighted world rotation turned further by its offset, a scale constraint their weighted
// world scale times its offset. Sources that are gone or weigh nothing count for
// nothing; without any that count the object stays where it is.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/value_types.h"

namespace engine {

class Transform;

struct ConstraintSource {
  WeakRef<Transform> sourceTransform;
  float weight = 1;
};

class Constraint : public Component {
 public:
  int AddSource(ConstraintSource source);
  void RemoveSource(int index);
  int sourceCount() const { return static_cast<int>(m_sources.size()); }
  // An empty source when out of range.
  ConstraintSource GetSource(int index) const;

  bool constraintActive() const { return m_active; }
  void setConstraintActive(bool active);

  // A copied tree's constraints follow the copies of sources inside it.
  void RemapReferences(const CloneMap& map) override;

 protected:
  Constraint() = default;
  Constraint(const Constraint&) = default;

  void LateUpdate() override;
  virtual void Apply() = 0;
  const std::vector<ConstraintSource>& sources() const { return m_sources; }

 private:
  std::vector<ConstraintSource> m_sources;
  bool m_active = false;
};

class ParentConstraint final : public Cloneable<ParentConstraint, Constraint> {
 protected:
  void Apply() override;
};

class RotationConstraint final : public Cloneable<RotationConstraint, Constraint> {
 public:
  // Euler angles in degrees, applied in the source's own frame after its rotation.
  Vector3 rotationOffset() const { return m_rotationOffset; }
  void setRotationOffset(Vector3 degrees) { m_rotationOffset = degrees; }

 protected:
  void Apply() override;

 private:
  Vector3 m_rotationOffset{0, 0, 0};
};

class ScaleConstraint final : public Cloneable<ScaleConstraint, Constraint> {
 public:
  Vector3 scaleOffset() const { return m_scaleOffset; }
  void setScaleOffset(Vector3 offset) { m_scaleOffset = offset; }

 protected:
  void Apply() override;

 private:
  Vector3 m_scaleOffset{1, 1, 1};
};

}  // namespace engine

/*
 * Filters a list of objects down to those inside a shape placed relative to a mount, and writes
 * them to a second list. Start finds the mount, places the centre and runs Contains on the
 * candidates. What is tested is the position of an object's transform, not the extent of its
 * collider. GetRange derives a forward distance from the same fields without needing a scene.
 */
#include <cmath>
#include <vector>

#include "engine/nav/collider.h"
#include "game/act/motion/motion_event_kinds.h"
#include "game/act/motion/motion_fields.h"

namespace Quillon {
namespace {

constexpr game::EnumName kShapeNames[] = {{0, "Fan"}, {1, "Line"}, {2, "Point"}, {3, "Box"}, {4, "Sphere"}};
constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

float HitDetectEvent::GetRange() const {
  switch (damageShape) {
    case DamageShape::Fan:
    case DamageShape::Sphere:
      return position.z + radius;
    case DamageShape::Line:
    case DamageShape::Box:
      return position.z + boxSize.z / 2;
    case DamageShape::Point:
      return 0;
  }
  return 0;
}

// The three directions must be unit vectors, since their dot products with the offset are compared
// directly with sizes.
bool HitDetectEvent::Contains(engine::Vector3 point, engine::Vector3 centre, engine::Vector3 forward,
                              engine::Vector3 right, engine::Vector3 up) const {
  const engine::Vector3 offset = point - centre;
  engine::Vector3 flat = offset;
  flat.y = 0;
  switch (damageShape) {
    case DamageShape::Fan: {
      // Height is ignored, and a point exactly at the radius is still inside.
      if (angle <= 0 || glm::length(flat) > radius) return false;
      if (angle >= 360) return true;
      const engine::Vector3 ahead(forward.x, 0, forward.z);
      // A zero vector cannot be normalized, so a point on the centre is outside a partial fan,
      // though a full circle has accepted it above.
      if (glm::length(flat) < 1e-6f || glm::length(ahead) < 1e-6f) return false;
      // Rounding can push the cosine just past 1, for which acos gives no number.
      const float cosine = std::clamp(glm::dot(glm::normalize(ahead), glm::normalize(flat)), -1.0f, 1.0f);
      // The angle is the whole opening: with 90, a point 44 degrees to the side is in and one at
      // 45 is out.
      return std::acos(cosine) * kDegreesPerRadian < angle / 2;
    }
    case DamageShape::Line: {
      const float along = glm::dot(flat, forward);
      if (along < 0) return false;
      return along < boxSize.z && std::abs(glm::dot(flat, right)) < boxSize.x / 2;
    }
    case DamageShape::Point:
      return false;
    case DamageShape::Box:
      // The box is centred, so a depth of 4 accepts offsets below 2 both ahead and behind.
      return std::abs(glm::dot(offset, forward)) < boxSize.z / 2 &&
             std::abs(glm::dot(offset, right)) < boxSize.x / 2 &&
             std::abs(glm::dot(offset, up)) < boxSize.y / 2;
    case DamageShape::Sphere:
      return glm::distance(centre, point) < radius;
  }
  return false;
}

void HitDetectEvent::Start(engine::GameObject* caller) {
  // Without both lists, or without a mount below, `to` keeps its earlier content.
  if (!from || !to) return;
  engine::GameObject* reference = m_mount.Find(caller, space, mount);
  if (!reference) return;
  const engine::Transform* placed = reference->transform();
  // The offset is in the mount's own space and turns with it.
  m_centre = placed->TransformPoint(position);
  if (damageShape == DamageShape::Box || damageShape == DamageShape::Sphere) {
    // Whatever its shape: characters carry capsules, and their area belongs at the body, not the feet.
    if (const auto* collider = reference->GetComponent<engine::Collider>())
      m_centre += collider->bounds().center - placed->position();
  }
  // The candidates first: `to` may share its list with `from`.
  std::vector<engine::GameObject*> candidates;
  for (int index = 0; index < from->Count(); ++index) {
    if (engine::GameObject* object = from->At(index)) candidates.push_back(object);
  }
  to->Clear();
  for (engine::GameObject* object : candidates) {
    if (Contains(object->transform()->position(), m_centre, placed->forward(), placed->right(), placed->up()))
      to->Add(object);
  }
}

void HitDetectEvent::VisitFields(game::FieldVisitor& visitor) {
  MotionEvent::VisitFields(visitor);
  visitor.Field("space", space, MountSpaceNames());
  visitor.Field("mount", mount);
  visitor.Field("position", position);
  visitor.One("from", from);
  visitor.One("to", to);
  visitor.Field("damageShape", damageShape, kShapeNames);
  visitor.Field("angle", angle);
  visitor.Field("radius", radius);
  visitor.Field("boxSize", boxSize);
}

}  // namespace Quillon

/*
 * Answers where a point lies on the dig map, working in x and z so that height does not decide a
 * hit, and hands out pooled scene objects. A hole is known by its index in the site's list;
 * callers pass the indices to leave out, and -1 means that no hole fits. No state is kept here:
 * the random source and the pool's parent come from the caller.
 */
#include "game/activities/treasure_hunt/dig_geometry.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace game {

bool IsPointInsideCircle(engine::Vector3 centre, float radius, engine::Vector3 pos) {
  const float dx = pos.x - centre.x;
  const float dz = pos.z - centre.z;
  return dx * dx + dz * dz <= radius * radius;
}

engine::Vector3 CorrectIntoArea(const DigCircle& area, engine::Vector3 pos) {
  // The centre passes this test for any radius, so the division below does not meet a length of
  // zero.
  if (IsInside(area, pos)) return pos;
  const float dx = pos.x - area.centre.x;
  const float dz = pos.z - area.centre.z;
  const float length = std::sqrt(dx * dx + dz * dz);
  return {area.centre.x + dx / length * area.radius, pos.y, area.centre.z + dz / length * area.radius};
}

int HoleAt(const DigSiteLayout& site, engine::Vector3 pos, const std::set<int>& excluded) {
  for (int i = 0; i < static_cast<int>(site.holes.size()); ++i) {
    if (!excluded.contains(i) && IsInside(site.holes[i], pos)) return i;
  }
  return -1;
}

int RandomHole(const DigSiteLayout& site, const std::set<int>& excluded, engine::Random& random) {
  std::vector<int> open;
  for (int i = 0; i < static_cast<int>(site.holes.size()); ++i) {
    if (!excluded.contains(i)) open.push_back(i);
  }
  if (open.empty()) return -1;
  // The draw is over the open holes alone: with three holes and 1 excluded, open is {0, 2}, and
  // the drawn position is turned back into a hole index.
  return open[random.Range(0, static_cast<int>(open.size()))];
}

DigStandPose DigStand(const DigSiteLayout& site, int hole, engine::Vector3 diggerPos) {
  if (hole < 0 || hole >= static_cast<int>(site.holes.size())) return {diggerPos, {0, 0, 1}};
  const engine::Vector3 at = site.holes[hole].centre;
  engine::Vector3 forward{at.x - diggerPos.x, 0, at.z - diggerPos.z};
  const float length = std::sqrt(forward.x * forward.x + forward.z * forward.z);
  // A digger standing on the hole's centre keeps the world's forward.
  forward = length > 0 ? forward / length : engine::Vector3{0, 0, 1};
  // The height is the hole's, not the digger's: a digger at (2, 9, -5) and a hole at (2, 0, 0)
  // give the position (2, 0, -1).
  return {at - forward * 1.0f, forward};
}

engine::GameObject* TakeFromPool(engine::Transform* poolParent) {
  if (!poolParent || poolParent->childCount() == 0) return nullptr;
  for (int i = 0; i < poolParent->childCount(); ++i) {
    engine::GameObject* child = poolParent->GetChild(i)->gameObject();
    // The child's own active flag marks it as taken, so deactivating an object is what gives it
    // back to the pool.
    if (!child->activeSelf()) {
      child->SetActive(true);
      return child;
    }
  }
  engine::GameObject* copy = engine::Object::Instantiate(poolParent->GetChild(0)->gameObject(), poolParent);
  copy->SetActive(true);
  return copy;
}

}  // namespace game

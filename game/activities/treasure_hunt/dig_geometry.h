// The dig map's geometry as data: a site is an area circle with its holes, each a circle on the ground
// plane; the scene gives the circles (a collider's centre plus its radius scaled by the object's x scale).
//
//   IsPointInsideCircle  squared horizontal distance (x, z) at most the squared radius: the rim is inside
//   HoleAt               the first hole in index order, excluded ones skipped, whose circle holds the point
//   RandomHole           one of the holes not excluded, equal chance, from the given source; -1 if none
//   DigStand             one unit before the hole on the line from the digger, facing the hole
//   TakeFromPool         the first inactive child, else a copy of the first child under the same parent
#pragma once

#include <set>
#include <vector>

#include "engine/random.h"
#include "engine/value_types.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

struct DigCircle {
  engine::Vector3 centre{};
  float radius = 0;
};

struct DigSiteLayout {
  DigCircle area;
  std::vector<DigCircle> holes;
};

struct DigStandPose {
  engine::Vector3 position{};
  engine::Vector3 forward{0, 0, 1};
};

bool IsPointInsideCircle(engine::Vector3 centre, float radius, engine::Vector3 pos);
inline bool IsInside(const DigCircle& circle, engine::Vector3 pos) {
  return IsPointInsideCircle(circle.centre, circle.radius, pos);
}
// The point itself when inside, else the nearest point of the area's rim (height kept).
engine::Vector3 CorrectIntoArea(const DigCircle& area, engine::Vector3 pos);

int HoleAt(const DigSiteLayout& site, engine::Vector3 pos, const std::set<int>& excluded);
int RandomHole(const DigSiteLayout& site, const std::set<int>& excluded, engine::Random& random);
DigStandPose DigStand(const DigSiteLayout& site, int hole, engine::Vector3 diggerPos);

engine::GameObject* TakeFromPool(engine::Transform* poolParent);

}  // namespace game

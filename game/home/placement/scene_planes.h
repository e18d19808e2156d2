// The plane look-ups of a shown home scene, for the home module and the items it lays: the shared outdoor
// scene's planes by side (the player's items on the player's side, "is left" choosing which that is), an
// interior's planes whatever the side, by index, by kind, by nearness and under a ray on the "HomePlane"
// layer.
//
//   GetPlane(index)            an index at or past the end gives plane 0; none for an empty list
//   GetNearestPlane(index)     the first plane legal for the kind from index + 1 on, cyclically, index last
//   GetNearestPlane(position)  the legal plane whose centre cell is nearest (the earlier one on ties)
//   GetPlaneByRay              the plane under the ray (1000 units) when it is of that side and kind
//   GetScreenCenterPlane       under the screen centre, else the legal plane nearest the main camera
#pragma once

#include <cstdint>
#include <vector>

#include "engine/media/camera.h"
#include "engine/value_types.h"

namespace engine {
class Transform;
}

namespace game {

class IndoorConfig;
class OutdoorConfig;
class PlaneConfig;

class ScenePlanes {
 public:
  static constexpr float kRayLength = 1000.0f;
  static constexpr const char* kPlaneLayer = "HomePlane";

  // The configs of the scene shown now (either or none) and the player's side.
  ScenePlanes(const OutdoorConfig* outdoor, const IndoorConfig* indoor, bool isLeft)
      : m_outdoor(outdoor), m_indoor(indoor), m_isLeft(isLeft) {}

  std::vector<PlaneConfig*> GetPlanes(bool isSelf) const;
  PlaneConfig* GetPlane(int index, bool isSelf) const;
  PlaneConfig* GetNearestPlane(int index, std::int32_t placeType, bool isSelf) const;
  PlaneConfig* GetNearestPlane(engine::Vector3 position, std::int32_t placeType, bool isSelf) const;
  PlaneConfig* GetPlaneByRay(const engine::Ray& ray, std::int32_t placeType, bool isSelf,
                             engine::Vector3& hitPoint) const;
  PlaneConfig* GetScreenCenterPlane(std::int32_t placeType, engine::Vector3& hitPoint) const;
  engine::Transform* GetDefaultHosueTrans(bool isSelf) const;
  void ShowAllPlaneGrid(bool show) const;

 private:
  const OutdoorConfig* m_outdoor;
  const IndoorConfig* m_indoor;
  bool m_isLeft;
};

}  // namespace game

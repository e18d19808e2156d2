/*
 * Answers plane look-ups from whichever scene config is set, an interior taking precedence over
 * the shared outdoor scene. GetPlanes resolves the config and side into a fresh list of live
 * planes, and the index and position look-ups work on that list. The ray look-up asks physics
 * instead and checks side and kind on the plane it hits. GetScreenCenterPlane tries the ray first
 * and falls back to the nearest legal plane.
 */
#include "game/home/placement/scene_planes.h"

#include <limits>

#include "engine/game_object.h"
#include "engine/media/layer_mask.h"
#include "engine/media/screen.h"
#include "engine/nav/collider.h"
#include "engine/nav/physics.h"
#include "game/home/placement/indoor_config.h"
#include "game/home/placement/plane_config.h"
#include "game/scene/outdoor_config.h"

namespace game {

namespace {

// A reference whose object is gone, or is not a PlaneConfig, is dropped, so indices into the
// result count live planes and can differ from positions in the config's list.
template <class T>
std::vector<PlaneConfig*> Live(const std::vector<engine::WeakRef<T>>& planes) {
  std::vector<PlaneConfig*> live;
  for (const auto& plane : planes) {
    if (auto* config = dynamic_cast<PlaneConfig*>(plane.Get())) live.push_back(config);
  }
  return live;
}

}  // namespace

std::vector<PlaneConfig*> ScenePlanes::GetPlanes(bool isSelf) const {
  // An interior has no sides, so isSelf is ignored here.
  if (m_indoor) return Live(m_indoor->m_planes);
  if (!m_outdoor) return {};
  // With m_isLeft false, isSelf true gives the right planes and isSelf false the left; with
  // m_isLeft true the two swap.
  return isSelf != m_isLeft ? Live(m_outdoor->m_rightPlanes) : Live(m_outdoor->m_leftPlanes);
}

PlaneConfig* ScenePlanes::GetPlane(int index, bool isSelf) const {
  const std::vector<PlaneConfig*> planes = GetPlanes(isSelf);
  if (planes.empty()) return nullptr;
  // A negative index also falls back to plane 0.
  if (index < 0 || index >= static_cast<int>(planes.size())) return planes[0];
  return planes[static_cast<std::size_t>(index)];
}

PlaneConfig* ScenePlanes::GetNearestPlane(int index, std::int32_t placeType, bool isSelf) const {
  const std::vector<PlaneConfig*> planes = GetPlanes(isSelf);
  const int count = static_cast<int>(planes.size());
  for (int step = 1; step <= count; ++step) {
    // Adding count before the second remainder keeps a negative index in range: with count 3,
    // index -5 and step 1, -4 % 3 is -1, which becomes 2. An empty list skips the loop, so there
    // is no division by zero.
    const int at = ((index + step) % count + count) % count;
    if (planes[static_cast<std::size_t>(at)]->IsLegalPlane(placeType))
      return planes[static_cast<std::size_t>(at)];
  }
  return nullptr;
}

PlaneConfig* ScenePlanes::GetNearestPlane(engine::Vector3 position, std::int32_t placeType,
                                          bool isSelf) const {
  PlaneConfig* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (PlaneConfig* plane : GetPlanes(isSelf)) {
    if (!plane->IsLegalPlane(placeType)) continue;
    const engine::Vector3 apart = plane->GetCenterPosition() - position;
    // The squared distance orders planes the same way as the distance and needs no square root.
    const float distance = glm::dot(apart, apart);
    if (!nearest || distance < best) {
      nearest = plane;
      best = distance;
    }
  }
  return nearest;
}

PlaneConfig* ScenePlanes::GetPlaneByRay(const engine::Ray& ray, std::int32_t placeType, bool isSelf,
                                        engine::Vector3& hitPoint) const {
  hitPoint = {0, 0, 0};
  const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(
      ray.origin, ray.direction, kRayLength, engine::LayerMask::GetMask({kPlaneLayer}));
  if (!hit || !hit->collider) return nullptr;
  // Stored before the side and kind checks, so a rejected plane still reports where the ray
  // landed.
  hitPoint = hit->point;
  auto* plane = hit->collider->GetComponent<PlaneConfig>();
  if (!plane || plane->IsSelf() != isSelf || !plane->IsLegalPlane(placeType)) return nullptr;
  return plane;
}

PlaneConfig* ScenePlanes::GetScreenCenterPlane(std::int32_t placeType, engine::Vector3& hitPoint) const {
  hitPoint = {0, 0, 0};
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return nullptr;
  const engine::Vector2 centre(static_cast<float>(engine::Screen::width() / 2),
                               static_cast<float>(engine::Screen::height() / 2));
  if (PlaneConfig* plane = GetPlaneByRay(camera->ScreenPointToRay(centre), placeType, true, hitPoint))
    return plane;
  PlaneConfig* nearest = GetNearestPlane(camera->transform()->position(), placeType, true);
  // Replaces any point left by a ray that hit a plane of the wrong side or kind.
  hitPoint = nearest ? nearest->GetCenterPosition() : engine::Vector3(0, 0, 0);
  return nearest;
}

engine::Transform* ScenePlanes::GetDefaultHosueTrans(bool isSelf) const {
  if (!m_outdoor) return nullptr;
  return isSelf != m_isLeft ? m_outdoor->m_rightHouseTrans : m_outdoor->m_leftHouseTrans;
}

void ScenePlanes::ShowAllPlaneGrid(bool show) const {
  if (m_outdoor) {
    // Picks the player's own side directly; the partner's grids are left as they are.
    for (PlaneConfig* plane : Live(m_isLeft ? m_outdoor->m_leftPlanes : m_outdoor->m_rightPlanes))
      plane->ShowGrid(show);
  }
  if (m_indoor) {
    for (PlaneConfig* plane : Live(m_indoor->m_planes)) plane->ShowGrid(show);
  }
}

}  // namespace game

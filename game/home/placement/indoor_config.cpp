/*
 * Collects a room's planes by name on waking, unless the list is already filled, and renumbers
 * them on request.
 */
#include "game/home/placement/indoor_config.h"

#include "game/home/placement/plane_config.h"
#include "game/scene/scene_kinds.h"

namespace game {

void IndoorConfig::Awake() {
  if (!m_planes.empty()) return;
  for (const std::string& name : planeNames) {
    if (auto* plane = FindDescendantComponent<PlaneConfig>(transform(), name)) m_planes.emplace_back(plane);
  }
}

void IndoorConfig::ResetPlanes() {
  int index = 0;
  for (const engine::WeakRef<PlaneConfig>& plane : m_planes) {
    // Interior planes are always the owner's side.
    if (plane) plane->ResetAs(index, plane->IsSelf());
    // Advances past destroyed planes too, so each plane's index stays its place in the list.
    ++index;
  }
}

void IndoorConfig::RemapReferences(const engine::CloneMap& map) {
  for (auto& plane : m_planes) plane = map(plane.Get());
}

}  // namespace game

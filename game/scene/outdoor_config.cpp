/*
 * Looks up the places of the outdoor home scene by node name when the component awakes, and passes
 * the planes their number and side on ResetPlanes. Awake fills only what is still unset, so
 * references already in place win over the names. On cloning, every reference is mapped anew.
 */
#include "game/scene/outdoor_config.h"

#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "game/scene/scene_kinds.h"

namespace game {

namespace {

void FindPlanes(engine::Transform* root, const std::vector<std::string>& names,
                std::vector<engine::WeakRef<HomePlaneSlot>>& planes) {
  if (!planes.empty()) return;
  // A name without a plane is skipped and leaves no gap: if the second of three is missing, the
  // third gets index 1.
  for (const std::string& name : names) {
    if (auto* plane = FindDescendantComponent<HomePlaneSlot>(root, name)) planes.emplace_back(plane);
  }
}

void ResetList(const std::vector<engine::WeakRef<HomePlaneSlot>>& planes, bool isSelf) {
  int index = 0;
  for (const engine::WeakRef<HomePlaneSlot>& plane : planes) {
    if (plane) plane->ResetAs(index, isSelf);
    // Counts destroyed planes too, so the ones after them keep their numbers.
    ++index;
  }
}

}  // namespace

void OutdoorConfig::Awake() {
  engine::Transform* own = transform();
  if (!m_leftHouseTrans && !leftHouseName.empty()) m_leftHouseTrans = FindDescendant(own, leftHouseName);
  if (!m_rightHouseTrans && !rightHouseName.empty()) m_rightHouseTrans = FindDescendant(own, rightHouseName);
  if (!m_playerPos && !playerPosName.empty()) m_playerPos = FindDescendant(own, playerPosName);
  FindPlanes(own, leftPlaneNames, m_leftPlanes);
  FindPlanes(own, rightPlaneNames, m_rightPlanes);
  if (!m_smallMapCamera && !smallMapCameraName.empty())
    m_smallMapCamera = FindDescendantComponent<engine::Camera>(own, smallMapCameraName);
}

void OutdoorConfig::ResetPlanes(bool leftIsSelf) {
  ResetList(m_leftPlanes, leftIsSelf);
  ResetList(m_rightPlanes, !leftIsSelf);
}

void OutdoorConfig::RemapReferences(const engine::CloneMap& map) {
  m_leftHouseTrans = map(m_leftHouseTrans);
  m_rightHouseTrans = map(m_rightHouseTrans);
  m_playerPos = map(m_playerPos);
  for (auto& plane : m_leftPlanes) plane = map(plane.Get());
  for (auto& plane : m_rightPlanes) plane = map(plane.Get());
  m_smallMapCamera = map(m_smallMapCamera);
}

}  // namespace game

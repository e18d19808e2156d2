#include "game/scene/outdoor_config.h"

#include "engine/game_object.h"
#include "game/scene/scene_kinds.h"

namespace game {

void OutdoorConfig::Awake() {
  engine::Transform* own = transform();
  if (!m_leftHouseTrans && !leftHouseName.empty()) m_leftHouseTrans = FindDescendant(own, leftHouseName);
  if (!m_rightHouseTrans && !rightHouseName.empty()) m_rightHouseTrans = FindDescendant(own, rightHouseName);
  if (!m_playerPos && !playerPosName.empty()) m_playerPos = FindDescendant(own, playerPosName);
}

void OutdoorConfig::RemapReferences(const engine::CloneMap& map) {
  m_leftHouseTrans = map(m_leftHouseTrans);
  m_rightHouseTrans = map(m_rightHouseTrans);
  m_playerPos = map(m_playerPos);
}

}  // namespace game

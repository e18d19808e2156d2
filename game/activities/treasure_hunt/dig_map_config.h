// The dig map scene's configuration as the map's authors place it: the sites' area and hole circles as
// data (site k is element k; hole i the i-th circle), where the player starts, and the box pool. The task
// map's component names where a player starts from outside the hunt and when back from the dig map.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "game/activities/treasure_hunt/dig_geometry.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class TreasureHuntDigMapConfig final : public engine::Cloneable<TreasureHuntDigMapConfig> {
 public:
  std::vector<DigSiteLayout> m_treasureArr;
  engine::Transform* m_birthTrans = nullptr;
  engine::Transform* m_treasureBoxParent = nullptr;

  const std::vector<DigSiteLayout>& TreasureArr() const { return m_treasureArr; }
  bool HasSite(int site) const { return site >= 0 && site < static_cast<int>(m_treasureArr.size()); }
};

class TreasureHuntTaskMapConfig final : public engine::Cloneable<TreasureHuntTaskMapConfig> {
 public:
  engine::Transform* m_birthTrans = nullptr;
  engine::Transform* m_digMapEntryTrans = nullptr;
};

}  // namespace game

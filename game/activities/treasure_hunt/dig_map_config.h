// The hunt's scene components as the map authors place them. The dig map's component holds the sites'
// area and hole circles as data (site k is element k; hole i the i-th circle), where the player starts,
// the pools (box, centre flag, area mark: each pool's first child is the template), the act a box comes up
// with and the small map's camera. The task map's component names where a player starts from outside the
// hunt and when back from the dig map.
//
// Scene template kinds (RegisterDigMapKinds), each with the pose every scene kind takes:
//   taskmapconfig  birth=, digentry=                       (names of nodes under it)
//   digmapconfig   birth=, boxes=, flags=, areas=, smallmap=  (names of nodes under it), appear= (act)
//   digsite        a site's area circle: radius=; its holes are the children of its node "Holes"
//   dighole        a hole's circle: radius=
// Names and circles are read when the component's object first becomes active, in scene order.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "game/activities/treasure_hunt/dig_geometry.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

// One site of the dig map: its area's radius (the centre is the object) and its hole parent.
class TreasureHuntTreasureConfig final : public engine::Cloneable<TreasureHuntTreasureConfig> {
 public:
  float m_areaRadius = 0;
  engine::Transform* m_parentTrans = nullptr;
  std::string parentName = "Holes";

  // The site's circles in world positions; radii scaled by the objects' x scale.
  DigSiteLayout Layout() const;
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;
};

// A hole's extent.
class TreasureHuntHoleConfig final : public engine::Cloneable<TreasureHuntHoleConfig> {
 public:
  float m_radius = 0;
};

class TreasureHuntDigMapConfig final : public engine::Cloneable<TreasureHuntDigMapConfig> {
 public:
  std::vector<DigSiteLayout> m_treasureArr;
  engine::Transform* m_birthTrans = nullptr;
  engine::Transform* m_treasureBoxParent = nullptr;
  engine::Transform* m_treasureCenterEffectParent = nullptr;
  engine::Transform* m_treasureAreaEffectParent = nullptr;
  engine::Camera* m_smallMapCamera = nullptr;
  std::string m_treasureBoxAppearActName;

  // The template's node names, found when the object first becomes active.
  std::string birthName, boxesName, flagsName, areasName, smallMapName;

  const std::vector<DigSiteLayout>& TreasureArr() const { return m_treasureArr; }
  bool HasSite(int site) const { return site >= 0 && site < static_cast<int>(m_treasureArr.size()); }
  engine::Vector3 SitePosition(int site) const;

  // Objects from the pools, active.
  engine::GameObject* GetTreasureBox() const { return TakeFromPool(m_treasureBoxParent); }
  engine::GameObject* GetTreasureCenterEffect() const { return TakeFromPool(m_treasureCenterEffectParent); }
  engine::GameObject* GetTreasureAreaEffect() const { return TakeFromPool(m_treasureAreaEffectParent); }

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;
};

class TreasureHuntTaskMapConfig final : public engine::Cloneable<TreasureHuntTaskMapConfig> {
 public:
  engine::Transform* m_birthTrans = nullptr;
  engine::Transform* m_digMapEntryTrans = nullptr;
  std::string birthName, digEntryName;

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;
};

void RegisterDigMapKinds();

}  // namespace game

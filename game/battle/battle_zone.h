// A waypoint of a battle map's stage path where a wave is fought. Each of its four arrays holds one root per
// team size (root k serves k + 1 fighters on that side); the children of a root are the spots of fighter 0,
// 1, ...; asking for more fighters, or a higher index, than the zone has takes the last root, or the last
// spot.
//
//   Init                 the roots named by the map template are found under the zone (when they are
//                        named), then the centre of each fighting root: the mean of its spots' positions
//   GetTransform         the spot, or none (no roots, or a root without spots)
//   GetPosition          the zero point without a spot; the spot on the ground, or with needRandom a point
//                        of the navigation mesh within 1.5 of it
//   GetForward           the spot's forward; (0, 0, 1) without a spot
//   GetBattleCenter      the centre of the fighting root for the team size; the zero point without one
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/value_types.h"
#include "game/scene/scene_path.h"

namespace engine {
class Transform;
}

namespace game {

class BattleZone final : public engine::Cloneable<BattleZone, BattleZoneBase> {
 public:
  using RootArr = std::vector<engine::Transform*>;

  RootArr m_friendPrepareRootArr;
  RootArr m_friendBattleRootArr;
  RootArr m_enemyPrepareRootArr;
  RootArr m_enemyBattleRootArr;
  BattleZoneCameraParam* m_cameraParam = nullptr;
  std::vector<engine::Vector3> m_friendBattleCenterArr;
  std::vector<engine::Vector3> m_enemyBattleCenterArr;

  // What the map template names: the roots under the zone, and the camera setting's object in the map.
  struct Names {
    std::vector<std::string> friendPrepare, friendBattle, enemyPrepare, enemyBattle;
    std::string cameraParam;
  } names;

  void Init() override;
  engine::Transform* GetTransform(bool friendly, int amount, int index, bool isPrepare) const;
  engine::Vector3 GetPosition(bool friendly, int amount, int index, bool isPrepare,
                              bool needRandom) const override;
  engine::Vector3 GetForward(bool friendly, int amount, int index, bool isPrepare) const override;
  engine::Vector3 GetBattleCenter(bool friendly, int amount) const override;
  const BattleZoneCameraParam* CameraParam() const override { return m_cameraParam; }
  BattleZoneCameraParam* CameraParam() { return m_cameraParam; }

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  const RootArr& Roots(bool friendly, bool isPrepare) const;
};

}  // namespace game

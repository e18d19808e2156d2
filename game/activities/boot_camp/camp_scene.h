// The camp scene's pieces: a camp's places (CampInfo, one per camp on the scene, in scene order) and the
// member standing at a seat (CampPlayerEntity).
//
//   CampInfo: children "Seats" (seat k is its child k), "Horses" (the horse of seat k), "CameraTarget"
//   GetTransformByPos(pos)        no seat parent: the camp's own transform; pos outside the children: the
//                                 parent itself; else child pos (GetHorseTransformByPos likewise)
//   CampPlayerEntity::Init        the member's name; with an appearance, its model (ConfPlayer's modelSn) at
//                                 the seat, standing (not attached); without one nothing is loaded
#pragma once

#include <cstdint>
#include <memory>

#include "engine/component.h"
#include "game/scene/show_entity.h"

namespace pb {
class DNewbieHumanBase;
}

namespace game {

class CampInfo final : public engine::Cloneable<CampInfo> {
 public:
  engine::Transform* GetTransformByPos(int pos) const;
  engine::Transform* GetHorseTransformByPos(int pos) const;
  engine::Transform* CameraTargetTrans() const;

 private:
  engine::Transform* ChildOf(const char* parentName, int pos) const;
};

class CampPlayerEntity final : public ShowEntity {
 public:
  void Init(std::shared_ptr<pb::DNewbieHumanBase> human, engine::Transform* positionInfoTrans);
  const std::shared_ptr<pb::DNewbieHumanBase>& Human() const { return m_human; }

 private:
  std::shared_ptr<pb::DNewbieHumanBase> m_human;
};

// Registers the "campinfo" node kind of the scene templates.
void RegisterCampSceneKinds();

}  // namespace game

// The camp scene's pieces: a camp's places (CampInfo, one per camp on the scene, in scene order), the
// member standing at a seat (CampPlayerEntity) and the member's name plate on the overlay (CampPlayerName).
//
//   CampInfo: children "Seats" (seat k is its child k), "Horses" (the horse of seat k), "CameraTarget"
//   GetTransformByPos(pos)        no seat parent: the camp's own transform; pos outside the children: the
//                                 parent itself; else child pos (GetHorseTransformByPos likewise)
//   CampPlayerEntity::Init        the member's name; with an appearance, its model (ConfPlayer's modelSn) at
//                                 the seat, standing (not attached); without one nothing is loaded
//   model loaded / unloaded       a pooled CampPlayerName over "t_head" taken / given back
//   CampPlayerName                the member's name ("#ffed75" the player's own, else "#ffffff"), the race
//                                 progress "{0:0.##}%" of the member's passed stage; over its node each frame
#pragma once

#include <cstdint>
#include <memory>

#include "engine/component.h"
#include "engine/object.h"
#include "game/scene/show_entity.h"

namespace pb {
class DNewbieHumanBase;
}

namespace engine::ui {
class Text;
}

namespace game {

class CampPlayerName;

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
  CampPlayerName* playerName() const { return m_playerName.Get(); }

 protected:
  void OnLoadedAsset() override;
  void OnUnloadedAsset(bool isDeInit) override;

 private:
  std::shared_ptr<pb::DNewbieHumanBase> m_human;
  engine::WeakRef<CampPlayerName> m_playerName;
};

class CampPlayerName final : public engine::Cloneable<CampPlayerName> {
 public:
  static constexpr const char* kOwnNameColor = "#ffed75";
  static constexpr const char* kNameColor = "#ffffff";

  void Init(CampPlayerEntity* entity, engine::Transform* followTrans);
  void RefreshProgress();
  void UpdatePosition();

  engine::ui::Text* nameLb() const;
  engine::ui::Text* progressLb() const;

 protected:
  void LateUpdate() override { UpdatePosition(); }

 private:
  std::weak_ptr<CampPlayerEntity> m_entity;
  engine::WeakRef<engine::Transform> m_followTrans;
};

// Registers the "campinfo" node kind of the scene templates and the plate's "campplayername".
void RegisterCampSceneKinds();

}  // namespace game

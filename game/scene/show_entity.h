// A model that only stands and poses in a 3D scene (the role list, role creation): a character by its
// appearance record or a model by sn, on the "Player" layer from the Show pool, at a marker node, either as
// its child or standing on the ground under it with its rotation, with an animator controller swapped in by
// name (its sex variant when asked).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/callback.h"
#include "engine/object.h"
#include "game/scene/base_entity.h"

namespace engine {
class AnimatorController;
class Transform;
}  // namespace engine

namespace pb {
class DModel;
}

namespace game {

class ShowEntity : public BaseEntity {
 public:
  using BaseEntity::Init;

  // De-initialises first when initialised already.
  void Init(const std::string& modelSn, engine::Transform* positionInfoTrans, bool attach);
  // The record's model, dressed in its parts and the naked parts of ConfPlayer row playerSn.
  void Init(std::shared_ptr<const pb::DModel> dModel, std::int32_t playerSn,
            engine::Transform* positionInfoTrans, bool attach);
  void DeInit() override;

  // Empty name: nothing. The controller goes on the model now, or is loaded when the model arrives; one that
  // does not load leaves the animator's controller as it is.
  void SetAnimatorController(const std::string& animCtrlName, bool hasSex);
  // Back to the marker's rotation or place (attached: the identity local pose).
  void ResetRotation();
  void ResetPosition();

  const std::shared_ptr<const pb::DModel>& dModel() const { return m_dModel; }
  std::int32_t playerSn() const { return m_playerSn; }
  engine::Event<ShowEntity*> OnClick;

 protected:
  void OnLoadedAsset() override;
  void OnUnloadedAsset(bool isDeInit) override;
  void InitSkinMgr() override;

 private:
  void InitAnimtorController();
  void PlaceAtMarker();

  std::shared_ptr<const pb::DModel> m_dModel;
  std::int32_t m_playerSn = 0;
  engine::WeakRef<engine::Transform> m_positionInfoTrans;
  bool m_attach = false;
  std::shared_ptr<engine::AnimatorController> m_noweaponAC;
  std::shared_ptr<engine::AnimatorController> m_animCtrl;
  // A controller asked for while the model is on its way: loaded when the model arrives.
  std::string m_pendingAnimCtrlName;
};

}  // namespace game

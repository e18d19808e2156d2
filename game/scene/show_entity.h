// A model that only stands and poses in a 3D scene (the role list, role creation): a character by its
// appearance record or a model by sn, on the "Player" layer from the Show pool, at a marker node, either as
// its child or standing on the ground under it with its rotation, with an animator controller swapped in by
// name (its sex variant when asked). A tap on the model (TouchObj) calls OnClick with the entity.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/callback.h"
#include "engine/object.h"
#include "game/scene/base_entity.h"
#include "game/scene/display_animator.h"
#include "game/scene/touch_obj.h"

namespace engine {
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
  // Cleared by DeInit; every handler runs, in the order added.
  engine::Event<ShowEntity*> OnClick;
  TouchObj* touchObj() const { return m_touchObj.Get(); }

 protected:
  void OnLoadedAsset() override;
  void OnUnloadedAsset(bool isDeInit) override;
  void InitSkinMgr() override;

 private:
  void PlaceAtMarker();

  std::shared_ptr<const pb::DModel> m_dModel;
  std::int32_t m_playerSn = 0;
  engine::WeakRef<engine::Transform> m_positionInfoTrans;
  bool m_attach = false;
  DisplayAnimator m_animCtrl;
  engine::WeakRef<TouchObj> m_touchObj;
};

}  // namespace game

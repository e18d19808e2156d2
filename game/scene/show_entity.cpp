/*
 * Shows one character model at a marker and reports clicks on it. Both Init forms end in the same
 * asset load, whose hooks dress the model, pass its animator to the animation control, place it
 * and add the touch component. Unloading takes the touch component and animator link away again,
 * so each load starts afresh.
 */
#include "game/scene/show_entity.h"

#include <utility>

#include "engine/game_object.h"
#include "game/scene/scene_utils.h"
#include "protocol/core/role_records.msg.h"

namespace game {

void ShowEntity::Init(const std::string& modelSn, engine::Transform* positionInfoTrans, bool attach) {
  // A second Init ends the first one, and DeInit clears OnClick, so handlers must be added again
  // afterwards.
  if (m_init) DeInit();
  BaseEntity::Init();
  m_positionInfoTrans = positionInfoTrans;
  m_attach = attach;
  m_layer = "Player";
  LoadAssetBySn(modelSn, BundleType::Character, PrefabCategory::Show);
}

void ShowEntity::Init(std::shared_ptr<const pb::DModel> dModel, std::int32_t playerSn,
                      engine::Transform* positionInfoTrans, bool attach) {
  // Record and serial are stored before the shared Init starts the load, because InitSkinMgr
  // dresses from them.
  m_dModel = std::move(dModel);
  m_playerSn = playerSn;
  Init(m_dModel ? m_dModel->modelSn() : std::string(), positionInfoTrans, attach);
}

void ShowEntity::DeInit() {
  OnClick.Clear();
  BaseEntity::DeInit();
}

void ShowEntity::OnLoadedAsset() {
  BaseEntity::OnLoadedAsset();
  m_animCtrl.OnModelLoaded(m_animator.Get());
  PlaceAtMarker();
  TouchObj* touch = gameObject()->AddComponent<TouchObj>();
  // The weak pointer keeps the callback from holding the entity alive; the lock holds it for the
  // length of one click.
  touch->onClick = [weak = weak_from_this()](engine::GameObject*) {
    if (auto self = weak.lock())
      static_cast<ShowEntity&>(*self).OnClick(static_cast<ShowEntity*>(self.get()));
  };
  m_touchObj = touch;
}

void ShowEntity::OnUnloadedAsset(bool isDeInit) {
  m_animCtrl.OnModelUnloaded(m_animator.Get());
  // Destroyed before the base class unloads, so the model object no longer carries this entity's
  // click handler.
  if (TouchObj* touch = m_touchObj.Get()) engine::Object::DestroyImmediate(touch);
  m_touchObj = nullptr;
  BaseEntity::OnUnloadedAsset(isDeInit);
}

void ShowEntity::InitSkinMgr() {
  BaseEntity::InitSkinMgr();
  DressByAppearance(*this, m_dModel.get(), m_playerSn);
}

void ShowEntity::SetAnimatorController(const std::string& animCtrlName, bool hasSex) {
  m_animCtrl.Set(*this, animCtrlName, hasSex);
}

// An attached model becomes the marker's child and moves with it. Otherwise the pose is copied
// once, and later marker moves need the reset calls.
void ShowEntity::PlaceAtMarker() {
  engine::Transform* marker = m_positionInfoTrans.Get();
  engine::Transform* root = transform();
  if (!marker || !root) return;
  if (m_attach) {
    root->SetParent(marker, false);
    root->SetLocalPositionAndRotation(engine::Vector3(0, 0, 0), engine::Quaternion(1, 0, 0, 0));
  } else {
    ResetPosition();
    root->setRotation(marker->rotation());
  }
}

void ShowEntity::ResetRotation() {
  engine::Transform* root = transform();
  if (!root) return;
  if (m_attach) {
    root->setLocalRotation(engine::Quaternion(1, 0, 0, 0));
  } else if (engine::Transform* marker = m_positionInfoTrans.Get()) {
    root->setRotation(marker->rotation());
  }
}

// Unattached, a marker at (4, 2, 6) over ground at 0.5 puts the model at (4, 0.5, 6): the marker's
// own height is ignored. Without a marker the position stays.
void ShowEntity::ResetPosition() {
  engine::Transform* root = transform();
  if (!root) return;
  if (m_attach) {
    root->setLocalPosition(engine::Vector3(0, 0, 0));
  } else if (engine::Transform* marker = m_positionInfoTrans.Get()) {
    const engine::Vector3 place = marker->position();
    root->setPosition(engine::Vector3(place.x, SceneUtils::GetGroundHeight(place.x, place.z), place.z));
  }
}

}  // namespace game

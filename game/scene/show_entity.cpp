#include "game/scene/show_entity.h"

#include <utility>

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "game/config/conf_player.h"
#include "game/scene/scene_utils.h"
#include "game/ui/loaders/texture_loader.h"
#include "game/ui/panels/asset_loader_ex.h"
#include "protocol/core/role_records.msg.h"

namespace game {

void ShowEntity::Init(const std::string& modelSn, engine::Transform* positionInfoTrans, bool attach) {
  if (m_init) DeInit();
  BaseEntity::Init();
  m_positionInfoTrans = positionInfoTrans;
  m_attach = attach;
  m_layer = "Player";
  LoadAssetBySn(modelSn, BundleType::Character, PrefabCategory::Show);
}

void ShowEntity::Init(std::shared_ptr<const pb::DModel> dModel, std::int32_t playerSn,
                      engine::Transform* positionInfoTrans, bool attach) {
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
  InitAnimtorController();
  PlaceAtMarker();
}

void ShowEntity::OnUnloadedAsset(bool isDeInit) {
  if (m_animCtrl) {
    AnimationLoader::Destroy(m_animCtrl.get());
    m_animCtrl.reset();
  }
  if (engine::Animator* animator = m_animator.Get()) animator->setRuntimeAnimatorController(m_noweaponAC);
  BaseEntity::OnUnloadedAsset(isDeInit);
}

void ShowEntity::InitSkinMgr() {
  BaseEntity::InitSkinMgr();
  if (!m_dModel) return;
  const auto player = ConfPlayer::Get(m_playerSn);
  ChangeSkinByDModel(*m_dModel, player ? &player->nakedBodyParts() : nullptr);
}

void ShowEntity::SetAnimatorController(const std::string& animCtrlName, bool hasSex) {
  if (animCtrlName.empty()) return;
  if (m_animCtrl) {
    AnimationLoader::Destroy(m_animCtrl.get());
    m_animCtrl.reset();
  }
  const std::string name = hasSex ? GetFileNameBySex(animCtrlName) : animCtrlName;
  m_pendingAnimCtrlName.clear();
  // While the model's load opens the bundle, it cannot be read at once: the controller comes with the model.
  if (!m_gameObject && m_init) {
    m_pendingAnimCtrlName = name;
    return;
  }
  m_animCtrl = AnimationLoader::Load(AssetLoaderEx::GetBundleName(name, BundleType::Character), name);
  engine::Animator* animator = m_animator.Get();
  if (animator && m_animCtrl) animator->setRuntimeAnimatorController(m_animCtrl);
}

void ShowEntity::InitAnimtorController() {
  if (!m_pendingAnimCtrlName.empty()) {
    const std::string name = std::exchange(m_pendingAnimCtrlName, {});
    m_animCtrl = AnimationLoader::Load(AssetLoaderEx::GetBundleName(name, BundleType::Character), name);
  }
  engine::Animator* animator = m_animator.Get();
  if (!animator) return;
  m_noweaponAC = animator->runtimeAnimatorController();
  if (m_animCtrl) animator->setRuntimeAnimatorController(m_animCtrl);
}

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

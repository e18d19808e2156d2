/*
 * Loads a model for a screen and places it in the screen's image widget. The record overload of
 * Init finds the model sn through the class row and passes it to the sn overload, which starts the
 * load; the On... overrides then act as the model arrives and leaves. The widget is held weakly,
 * so if it goes during the load the model is left unplaced.
 */
#include "game/scene/ui_show_entity.h"

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "game/config/conf_player.h"
#include "game/shell/core/game_log.h"
#include "game/ui/loaders/render_image.h"
#include "protocol/core/role_records.msg.h"

namespace game {

void UIShowEntity::Init(const std::shared_ptr<const pb::DModel>& dModel, std::int32_t playerSn,
                        RenderImage* renderImage, BundleType bundleType) {
  m_playerSn = playerSn;
  // Cleared before the early returns, so a failed Init leaves no older record behind.
  m_dModel.reset();
  if (!dModel) return;
  const auto player = ConfPlayer::Get(playerSn);
  if (!player) {
    GameLog::Logic().Error("Player表格找不到SN:" + std::to_string(playerSn));
    return;
  }
  auto record = std::make_shared<pb::DModel>();
  record->UpdateDModel(*dModel);
  record->setModelSn(player->modelSn());
  // Set before the load starts, because InitSkinMgr dresses the model from it.
  m_dModel = record;
  Init(record->modelSn(), renderImage, bundleType);
}

void UIShowEntity::Init(const std::string& modelSn, RenderImage* renderImage, BundleType bundleType) {
  BaseEntity::Init();
  m_renderImage = renderImage;
  m_layer = "UIPrefab";
  LoadAssetBySn(modelSn, bundleType, PrefabCategory::Show);
}

RenderImage* UIShowEntity::renderImage() const { return m_renderImage.Get(); }

void UIShowEntity::SetAnimatorController(const std::string& animCtrlName, bool hasSex) {
  m_animCtrl.Set(*this, animCtrlName, hasSex);
}

void UIShowEntity::ResetRotation() {
  if (engine::Transform* root = transform()) root->setLocalEulerAngles(engine::Vector3(0, 180, 0));
}

void UIShowEntity::OnLoadedAsset() {
  BaseEntity::OnLoadedAsset();
  engine::Animator* animator = m_animator.Get();
  m_animCtrl.OnModelLoaded(animator);
  if (animator) animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
  RenderImage* image = m_renderImage.Get();
  engine::Transform* root = transform();
  if (!image || !root) return;
  engine::Transform* holder = image->transform();
  root->SetParent(holder, false);
  const float scale = holder->lossyScale().y;
  // Height is in world units but the position is local to the widget, hence the division: a height
  // of 2 gives -1 at scale 1 and -2 at scale 0.5. A scale of zero gives 0 instead of a division by
  // zero.
  root->setLocalPosition(engine::Vector3(0, scale != 0 ? -Height() * 0.5f / scale : 0, 0));
  root->setLocalEulerAngles(engine::Vector3(0, 180, 0));
  image->ChangePrefab(root->gameObject());
}

void UIShowEntity::OnUnloadedAsset(bool isDeInit) {
  // Runs while the model is still held, so its animator gets its own controller back and does not
  // carry this one into the pool.
  m_animCtrl.OnModelUnloaded(m_animator.Get());
  BaseEntity::OnUnloadedAsset(isDeInit);
}

void UIShowEntity::InitSkinMgr() {
  BaseEntity::InitSkinMgr();
  DressByAppearance(*this, m_dModel.get(), m_playerSn);
}

}  // namespace game

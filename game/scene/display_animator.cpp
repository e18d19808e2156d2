/*
 * Swaps a named controller onto a model's animator, undoes the swap, and dresses a model from a
 * record. Set either loads at once or parks the name, which OnModelLoaded then loads before it
 * saves the animator's own controller. Release pairs each held controller with one
 * AnimationLoader::Destroy.
 */
#include "game/scene/display_animator.h"

#include <utility>

#include "engine/anim/animator.h"
#include "game/config/conf_player.h"
#include "game/scene/base_entity.h"
#include "game/ui/loaders/texture_loader.h"
#include "game/ui/panels/asset_loader_ex.h"
#include "protocol/core/role_records.msg.h"

namespace game {

namespace {

std::shared_ptr<engine::AnimatorController> LoadController(const std::string& name) {
  return AnimationLoader::Load(AssetLoaderEx::GetBundleName(name, BundleType::Character), name);
}

}  // namespace

void DisplayAnimator::Set(const BaseEntity& owner, const std::string& animCtrlName, bool hasSex) {
  if (animCtrlName.empty()) return;
  Release();
  const std::string name = hasSex ? owner.GetFileNameBySex(animCtrlName) : animCtrlName;
  m_pendingName.clear();
  // The name is parked only while the entity is initialised but has no object yet. Otherwise the
  // load runs here, and OnModelLoaded puts the result on if there is no animator now.
  if (!owner.gameObject() && owner.IsInit()) {
    m_pendingName = name;
    return;
  }
  m_animCtrl = LoadController(name);
  engine::Animator* animator = owner.animator();
  if (animator && m_animCtrl) animator->setRuntimeAnimatorController(m_animCtrl);
}

void DisplayAnimator::OnModelLoaded(engine::Animator* animator) {
  if (!m_pendingName.empty()) m_animCtrl = LoadController(std::exchange(m_pendingName, {}));
  if (!animator) return;
  // Read before the swap below, or the loaded controller would be saved as the model's own.
  m_noweaponAC = animator->runtimeAnimatorController();
  if (m_animCtrl) animator->setRuntimeAnimatorController(m_animCtrl);
}

void DisplayAnimator::OnModelUnloaded(engine::Animator* animator) {
  Release();
  if (animator) animator->setRuntimeAnimatorController(m_noweaponAC);
}

void DisplayAnimator::Release() {
  if (!m_animCtrl) return;
  AnimationLoader::Destroy(m_animCtrl.get());
  m_animCtrl.reset();
}

void DressByAppearance(BaseEntity& entity, const pb::DModel* dModel, int playerSn) {
  if (!dModel) return;
  const auto player = ConfPlayer::Get(playerSn);
  entity.ChangeSkinByDModel(*dModel, player ? &player->nakedBodyParts() : nullptr);
}

}  // namespace game

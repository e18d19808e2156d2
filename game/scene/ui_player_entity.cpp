/*
 * Hangs weapon models on a character shown in a screen and puts the weapon's show controller on
 * its animator. Once the character's own model is in, each listed weapon goes to the PlayerWeapon
 * of its type, which asks the skin manager for the models and keeps weak references to the nodes
 * it is given. Taking down runs the other way round: the weapons come off before the base class
 * lets the model go.
 */
#include "game/scene/ui_player_entity.h"

#include <utility>

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/media/layer_mask.h"
#include "framework/core/text_utils.h"
#include "game/config/conf_weapon_base.h"
#include "game/scene/entity_skin_mgr.h"
#include "game/scene/entity_transform_mgr.h"
#include "game/shell/text/common_utils.h"
#include "game/shell/text/scene_object_utils.h"
#include "game/ui/loaders/texture_loader.h"
#include "game/ui/panels/asset_loader_ex.h"

namespace game {

// Does not release what an earlier Load left, so a weapon that is used again needs Unload first,
// as LoadWeapon does; otherwise the old models would stay in the lists beside the new ones.
void PlayerWeapon::Load(std::shared_ptr<const ConfWeaponBase> cfgWeapon, EntitySkinMgr& skinMgr,
                        EntityTransformMgr& transformMgr, const std::string& layer, bool isMale,
                        bool isShow) {
  m_cfgWeapon = std::move(cfgWeapon);
  m_skinMgr = &skinMgr;
  m_transformMgr = &transformMgr;
  // Set before the LoadModel calls, because the callback given to the skin manager reads it.
  m_layer = layer;
  LoadModel(m_cfgWeapon->model1(), PosType::Hand);
  LoadModel(m_cfgWeapon->modelInBack(), PosType::Back);
  const std::string& controller = isShow ? m_cfgWeapon->acAssetForShow() : m_cfgWeapon->weaponACAsset1();
  // A male character with the controller "Stand" gets "male_Stand".
  const std::string name = CommonUtils::GetFileNameBySex(controller, isMale);
  m_animCtrl = AnimationLoader::Load(AssetLoaderEx::GetBundleName(name, BundleType::Character), name);
}

void PlayerWeapon::LoadModel(const std::vector<std::string>& models, PosType type) {
  for (const std::string& entry : models) {
    const std::vector<std::string_view> parts = Quillon::TextUtils::Split(entry, ';');
    if (parts.size() != 2) continue;
    m_skinMgr->AddAdorning(
        std::string(parts[0]), std::string(parts[1]), false, [this, type](engine::GameObject* node) {
          node->SetActive(type == PosType::Back);
          m_modelDict[type].emplace_back(node);
          m_transformMgr->AddRootGameObject(node);
          SceneObjectUtils::SetLayerInChildrens(node, engine::LayerMask::NameToLayer(m_layer));
        });
  }
}

void PlayerWeapon::Unload() {
  for (auto& [type, nodes] : m_modelDict) {
    for (const auto& node : nodes) {
      // A node destroyed elsewhere leaves an empty reference, and there is nothing to take off.
      if (!node) continue;
      // The transform manager lets go first, while the node certainly still exists; after
      // RemoveAdorning the reference may be empty.
      m_transformMgr->RemoveRootGameObject(node.Get());
      m_skinMgr->RemoveAdorning(node.Get());
    }
  }
  m_modelDict.clear();
  if (m_animCtrl) {
    AnimationLoader::Destroy(m_animCtrl.get());
    // Emptied after the release, so a second Unload finds nothing left to do.
    m_animCtrl.reset();
  }
}

void PlayerWeapon::Show(PosType type) {
  for (auto& [kind, nodes] : m_modelDict) {
    for (const auto& node : nodes) {
      if (node) node->SetActive(kind == type);
    }
  }
}

std::vector<engine::GameObject*> PlayerWeapon::Models(PosType type) const {
  std::vector<engine::GameObject*> models;
  // A lookup with find, since the method is const and a kind without models must not gain an
  // entry.
  if (auto found = m_modelDict.find(type); found != m_modelDict.end()) {
    for (const auto& node : found->second) {
      if (node) models.push_back(node.Get());
    }
  }
  return models;
}

void UIPlayerEntity::Init(const std::shared_ptr<const pb::DModel>& dModel, std::int32_t playerSn,
                          RenderImage* renderImage, std::vector<std::int32_t> weaponSnList) {
  // Stored before the base Init, which starts the load that ends in OnLoadedAsset reading this
  // list.
  m_weaponSnList = std::move(weaponSnList);
  UIShowEntity::Init(dModel, playerSn, renderImage, BundleType::Character);
}

void UIPlayerEntity::OnLoadedAsset() {
  // The base class goes first, so the weapons' controllers land on top of the entity's own. The
  // last one that loads wins: with two weapons whose second controller is missing, the first one's
  // stays.
  UIShowEntity::OnLoadedAsset();
  for (const std::int32_t weaponSn : m_weaponSnList) LoadWeapon(weaponSn);
}

void UIPlayerEntity::OnUnloadedAsset(bool isDeInit) {
  UnloadAllWeapon();
  UIShowEntity::OnUnloadedAsset(isDeInit);
}

void UIPlayerEntity::LoadWeapon(std::int32_t weaponSn) {
  // Assigned before the check, so an unknown sn clears the current weapon, while the models
  // already hanging stay as they are.
  m_currWeapon = ConfWeaponBase::Get(weaponSn);
  if (!m_currWeapon) return;
  // A new type gets an empty slot, filled below. A known type keeps its PlayerWeapon object, so a
  // pointer from Weapon() survives a change of sn within the type.
  std::unique_ptr<PlayerWeapon>& weapon = m_weaponDict[m_currWeapon->type()];
  if (weapon) {
    weapon->Unload();
  } else {
    weapon = std::make_unique<PlayerWeapon>();
  }
  weapon->Load(m_currWeapon, m_skinMgr, m_transformMgr, m_layer, m_isMale, true);
  // A controller that did not load leaves the animator's own, as a swapped display controller does.
  engine::Animator* animator = m_animator.Get();
  if (animator && weapon->AnimCtrl()) animator->setRuntimeAnimatorController(weapon->AnimCtrl());
}

void UIPlayerEntity::UnloadAllWeapon() {
  // The destructor gives nothing back to the managers, so each weapon has to be unloaded before
  // the map is cleared.
  for (auto& [type, weapon] : m_weaponDict) weapon->Unload();
  m_weaponDict.clear();
}

void UIPlayerEntity::ChangeWeapon(std::int32_t weaponSn) {
  // A change that comes before the model is dropped, not kept for later.
  if (!m_gameObject) return;
  // Stopped before LoadWeapon replaces the current row, since the act's name comes from the old
  // one.
  if (m_currWeapon) StopAct(GetFileNameBySex(m_currWeapon->showAct()), false);
  LoadWeapon(weaponSn);
  if (m_currWeapon) PlayAct(GetFileNameBySex(m_currWeapon->showAct()), nullptr, 1);
  ResetRotation();
}

void UIPlayerEntity::SwitchWeaponToHand(bool show) {
  if (!m_currWeapon) return;
  // UnloadAllWeapon leaves the current row set, so there can be a current row with no weapon
  // hanging for it.
  if (PlayerWeapon* weapon = Weapon(m_currWeapon->type())) {
    weapon->Show(show ? PlayerWeapon::PosType::Hand : PlayerWeapon::PosType::Back);
  }
}

PlayerWeapon* UIPlayerEntity::Weapon(std::int32_t weaponType) const {
  auto found = m_weaponDict.find(weaponType);
  return found == m_weaponDict.end() ? nullptr : found->second.get();
}

}  // namespace game

// The player shown inside a screen with weapons (the weapon screen): a UIShowEntity that hangs the models of
// each weapon sn of its list once its own model is in, one PlayerWeapon per weapon type. Weapons of
// different types hang side by side; a later sn of a type replaces the earlier one. The current weapon is
// the row loaded last, and its show controller is on the animator.
//
//   back models        shown; hand models hidden until SwitchWeaponToHand(true) (the show act's hand event)
//   ChangeWeapon(sn)   only with the model in: the current show act stopped, the weapon loaded, its show act
//                      played, the model facing the viewer again
//   unknown sn         nothing hangs and the current weapon is none, so hand switches and the next change's
//                      stop do nothing for it
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "game/scene/ui_show_entity.h"

namespace engine {
class AnimatorController;
class GameObject;
}  // namespace engine

namespace game {

class ConfWeaponBase;
class EntitySkinMgr;
class EntityTransformMgr;

// The models of one weapon on an entity: hand models and back models from the row's "modelSn;bindPoint"
// entries, and the weapon's animator controller.
class PlayerWeapon {
 public:
  enum class PosType { Hand = 0, Back = 1 };

  PlayerWeapon() = default;
  PlayerWeapon(const PlayerWeapon&) = delete;
  PlayerWeapon& operator=(const PlayerWeapon&) = delete;
  ~PlayerWeapon() = default;

  // The hand and back models, then the controller: the show one (acAssetForShow) when isShow, else the
  // fight one (weaponACAsset1), by sex.
  void Load(std::shared_ptr<const ConfWeaponBase> cfgWeapon, EntitySkinMgr& skinMgr,
            EntityTransformMgr& transformMgr, const std::string& layer, bool isMale, bool isShow);
  // An entry that does not split at ";" into exactly two parts is skipped; "a;" hangs "a" on the root.
  void LoadModel(const std::vector<std::string>& models, PosType type);
  // The models that still exist off the managers, the controller released.
  void Unload();
  // The models of that kind shown, the others hidden.
  void Show(PosType type);

  const std::shared_ptr<engine::AnimatorController>& AnimCtrl() const { return m_animCtrl; }
  const std::shared_ptr<const ConfWeaponBase>& cfgWeapon() const { return m_cfgWeapon; }
  std::vector<engine::GameObject*> Models(PosType type) const;

 private:
  std::shared_ptr<const ConfWeaponBase> m_cfgWeapon;
  EntitySkinMgr* m_skinMgr = nullptr;
  EntityTransformMgr* m_transformMgr = nullptr;
  std::string m_layer;
  std::map<PosType, std::vector<engine::WeakRef<engine::GameObject>>> m_modelDict;
  std::shared_ptr<engine::AnimatorController> m_animCtrl;
};

class UIPlayerEntity : public UIShowEntity {
 public:
  using UIShowEntity::Init;

  void Init(const std::shared_ptr<const pb::DModel>& dModel, std::int32_t playerSn, RenderImage* renderImage,
            std::vector<std::int32_t> weaponSnList);

  void LoadWeapon(std::int32_t weaponSn);
  void UnloadAllWeapon();
  void ChangeWeapon(std::int32_t weaponSn);
  void SwitchWeaponToHand(bool show);

  // The row loaded last, or none.
  const std::shared_ptr<const ConfWeaponBase>& currWeapon() const { return m_currWeapon; }
  // The weapon hanging for a weapon type (EWeaponType), or none.
  PlayerWeapon* Weapon(std::int32_t weaponType) const;

 protected:
  void OnLoadedAsset() override;
  void OnUnloadedAsset(bool isDeInit) override;

 private:
  std::map<std::int32_t, std::unique_ptr<PlayerWeapon>> m_weaponDict;
  std::vector<std::int32_t> m_weaponSnList;
  std::shared_ptr<const ConfWeaponBase> m_currWeapon;
};

}  // namespace game

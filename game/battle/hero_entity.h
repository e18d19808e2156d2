// A card hero: it belongs to a player fighter (its master), waits inactive and invisible in its master's
// pool, and enters beside the master before a card skill or to perform the skill's pet act. It shows its
// card's name on a bar of its master's side, never its hp, and takes no hurt numbers.
//
//   Init(card, first)  the fighter set-up without hurt widgets; layer "Player"; the card's name; hp 1 of 1;
//                      the card's pet model
//   model loaded       the bar; the model's own controller kept; the weapons of the first or second set
//                      load (each "model;bindPoint" entry, in the background); then inactive
//   loaded             only when every weapon entry has arrived or failed (a failed one counts as done,
//                      so the hero and its master are not held loading for ever)
//   IsActive = false   invisible, not hidden in battle; true changes no visibility (its acts show it)
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "game/battle/fighter_entity.h"

namespace engine {
class AnimatorController;
class GameObject;
}  // namespace engine

namespace game {

class ConfCardAddStar;

class HeroEntity : public FighterEntity {
 public:
  ~HeroEntity() override;

  void Init(std::shared_ptr<const ConfCardAddStar> cfgCard, bool isFirstWeapon);
  void DeInit() override;
  bool IsAllAssetLoaded() const override;
  bool IsMoveAgentEnable() const override { return false; }
  bool IsFriendly() const override;
  bool IsHpVisible() const override { return false; }
  bool ShowsNameOnHpBar() const override { return true; }
  void RefreshVisible() override;

  const std::shared_ptr<const ConfCardAddStar>& CfgCard() const { return m_cfgCard; }
  bool IsActive() const { return m_isActive; }
  void setIsActive(bool active);
  FighterEntity* Master() const { return m_master.lock().get(); }
  void setMaster(FighterEntity* master);
  bool IsHideWeaponInAct() const { return m_isHideWeaponInAct; }
  void setIsHideWeaponInAct(bool hide);
  int LeftLoadCount() const { return m_leftLoadCount; }
  const std::vector<engine::WeakRef<engine::GameObject>>& WeaponList() const { return m_weaponList; }

  void LoadWeapon();
  void UnloadWeapon();
  void ShowWeapon(bool show);
  void ShowWeaponModel(bool show);

 protected:
  void OnLoadedAsset() override;
  void OnUnloadedAsset(bool isDeInit) override;

 private:
  void OnWeaponArrived(engine::GameObject* model);

  std::shared_ptr<const ConfCardAddStar> m_cfgCard;
  bool m_isActive = false;
  bool m_isFirstWeapon = true;
  std::shared_ptr<engine::AnimatorController> m_noweaponAC;
  std::shared_ptr<engine::AnimatorController> m_weaponAC;
  std::vector<engine::WeakRef<engine::GameObject>> m_weaponList;
  int m_leftLoadCount = 0;
  bool m_isHideWeaponInAct = false;
  std::weak_ptr<FighterEntity> m_master;
};

}  // namespace game

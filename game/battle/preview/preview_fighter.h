// The light fighters of the act preview stage: plain objects, not world entities, holding a model that the
// development host loads, its bind points and skins, and the acts played on it with fight parameters the
// stage makes up. FighterProxy on a loaded model leads the game's code back to its fighter.
//
//   LoadAsset(modelSn)   the host's model under the slot parent at the fighter's place and facing, its bind
//                        points, a collider from the model row, the hurt-number widget, the proxy
//   PlaySkill()          the chosen skill's act (by sex and act index); a skill with a pause time pauses
//                        every other fighter for that many milliseconds
//   PlayAct(...)         "Hurt": one record of the stage's HurtValue for each target slot of AttackTargetPos
//                        that has a model (ePosType 11.. on the player side, 1.. on the monster side), on
//                        the opposite side when the skill's first sub-skill targets 3; the targets' mean
//                        position as target position (the own position without a skill); the side centres
//   AddHurtNumInfo       fly-text row 1-4 (monster side) or 21-24 (player side) for damage, 41-44 for
//                        healing, by show type, showing |hurt|
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/value_types.h"
#include "game/act/act_object.h"
#include "game/battle/fighter_entity.h"
#include "game/scene/animator_behaviours.h"
#include "game/scene/entity_skin_mgr.h"
#include "game/scene/entity_transform_mgr.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace game {
class ConfPlayer;
class ConfMonster;
class ConfCardAddStar;
class ConfSkill;
class HurtNumTips;
}  // namespace game

namespace game::ActDebugger {

// The six slots of a side as flags; slot i is bit i.
enum BattlePos : int { None = 0, Pos1 = 1, Pos2 = 2, Pos3 = 4, Pos4 = 8, Pos5 = 16, Pos6 = 32, All = -1 };

class Fighter {
 public:
  Fighter();
  virtual ~Fighter();
  Fighter(const Fighter&) = delete;
  Fighter& operator=(const Fighter&) = delete;

  void LoadAsset(const std::string& modelSn);
  void UnloadAsset();
  void InitTransform(engine::Transform* parentTrans, engine::Vector3 pos, engine::Vector3 forward);
  engine::Vector3 Position() const;
  void setPosition(engine::Vector3 position);
  engine::Vector3 Forward() const;
  void setForward(engine::Vector3 forward);

  void SetSkill(std::int32_t skillSn, int actIndex);
  virtual void PlaySkill();
  virtual void StopSkill();
  // Whether anything of the fighter still plays.
  virtual bool UpdateAct(float deltaTime);
  void PlaySkillAct(const std::string& actName, const std::shared_ptr<const ConfSkill>& cfgSkill);
  std::unique_ptr<ActObject> PlayAct(const std::string& name, engine::GameObject* owner,
                                     bool targetIsOpposite, const std::shared_ptr<const ConfSkill>& cfgSkill);
  void PlayDieAct();
  // Stops the skill and plays the act on the model without a skill, as the skill act.
  void PlayOwnAct(const std::string& name);
  void StartRun();
  void StopRun();
  virtual void OnStartRunAnimation();
  virtual void OnEndRunAnimation();
  bool IsRunning() const { return m_isRunning; }
  const std::vector<std::unique_ptr<ActObject>>& FootstepActs() const { return m_footstepActs; }

  void OnHit();
  void AddHurtNumInfo(std::int64_t hurt, bool isFriendly, SkillType skillType);
  void AddHurtNumInfo(std::int32_t sn, std::int64_t value);
  void AddHurtNumInfo(std::int32_t type, engine::Color color, int fontSize, const std::string& content);
  // None without the host's template or a stage canvas.
  engine::GameObject* AddTalkBubble(const std::string& content);

  // The bind point, or the model itself; none without a model.
  engine::Transform* GetBindPointTransform(const std::string& bindName) const;
  void ChangeSkin(EntitySkinType type, std::int32_t bodyPartSn,
                  const std::map<EntitySkinType, std::int32_t>* nakedPartsDict);

  bool IsPause() const { return m_isPause; }
  void setIsPause(bool isPause);
  virtual bool Visible() const { return m_visible; }
  virtual void setVisible(bool visible);
  virtual int AttackTargetPos() const { return m_attackTargetPos; }
  virtual void setAttackTargetPos(int pos) { m_attackTargetPos = pos; }
  virtual bool IsPlayerSide() const { return false; }

  EntitySkinMgr& SkinMgr() { return m_skinMgr; }
  EntityTransformMgr& TransformMgr() { return m_transformMgr; }
  engine::GameObject* gameObject() const { return m_model.Get(); }
  ActObject* SkillAct() const { return m_skillAct.get(); }
  HurtNumTips* HurtNum() const;
  std::int32_t SkillSn() const { return m_skillSn; }

  bool IsMale = true;

 protected:
  virtual void OnAssetLoaded();
  virtual void OnUnloadAsset();
  virtual void InitSkinMgr();
  engine::Transform* ParentTrans() const { return m_parentTrans.Get(); }
  engine::Animator* animator() const { return m_animator.Get(); }
  void setFootstepActName(std::string name) { m_footstepActName = std::move(name); }
  // Each "modelSn;bindPoint" entry (others skipped) as an adornment that counts as the fighter's own root;
  // hidden ones start switched off.
  void AttachWeapons(const std::vector<std::string>& entries, bool hidden);
  // Every weapon model off the managers and destroyed.
  void DetachWeapons();
  // A controller of the host's, or none.
  static std::shared_ptr<engine::AnimatorController> Controller(const std::string& assetName);

  std::vector<engine::WeakRef<engine::GameObject>> m_weapons;

  std::string m_dieActName;

 private:
  void CreateCollider(const std::string& modelSn);
  void CreateHurtNumTips();

  engine::WeakRef<engine::GameObject> m_model;
  engine::WeakRef<engine::Transform> m_parentTrans;
  engine::Vector3 m_position{0, 0, 0};
  engine::Vector3 m_forward{0, 0, 1};
  std::int32_t m_skillSn = 0;
  int m_actIndex = 0;
  std::unique_ptr<ActObject> m_skillAct;
  engine::WeakRef<engine::GameObject> m_hurtNumTips;
  int m_hurtNumIndex = 0;
  engine::WeakRef<engine::Animator> m_animator;
  bool m_visible = true;
  bool m_isPause = false;
  std::string m_footstepActName;
  std::vector<std::unique_ptr<ActObject>> m_footstepActs;
  bool m_isRunning = false;
  EntitySkinMgr m_skinMgr;
  EntityTransformMgr m_transformMgr;
  int m_attackTargetPos = BattlePos::All;
};

class Hero;

class Player final : public Fighter {
 public:
  Player();
  ~Player() override;

  void LoadAsset(std::int32_t playerSn);
  bool IsPlayerSide() const override { return true; }
  void PlaySkill() override;
  void StopSkill() override;
  bool UpdateAct(float deltaTime) override;
  void PlayWinAct();
  // The ConfWeaponBase row's models in hand, and its controller ("male_"/"female_" + weaponACAsset1) and
  // footstep act; remembered when there is no model yet.
  void LoadWeapon(std::int32_t weaponSn);
  void UnloadWeapon();
  // The remembered weapon back, or away.
  void ShowWeapon(bool show);
  const std::vector<engine::WeakRef<engine::GameObject>>& Weapons() const { return m_weapons; }

  // The card hero and the anger hero of the card at that star level, both this player's; the card's entry
  // act.
  void LoadHero(std::int32_t cardSn, std::int32_t starLv);
  void UnloadHero();
  // The card hero (a skill of type 3) or the anger hero plays the skill's hero act, with needReset restarted
  // at the player's place and facing.
  void PlayHeroSkill(bool needReset);
  void PlayHeroEnterAct();
  Hero* CardHero() const { return m_cardHero.get(); }
  Hero* AngerHero() const { return m_angerHero.get(); }

 protected:
  void InitSkinMgr() override;

 private:
  void OnAssetLoaded() override;
  void OnUnloadAsset() override;
  std::unique_ptr<Hero> CreateHero(const ConfCardAddStar& row, bool isCard);
  void ResetHero(Hero& hero);

  std::shared_ptr<const ConfPlayer> m_cfgPlayer;
  std::int32_t m_weaponSn = 0;
  std::shared_ptr<engine::AnimatorController> m_controllerWithoutWeapon;
  std::string m_winActName;
  std::unique_ptr<Hero> m_cardHero;
  std::unique_ptr<Hero> m_angerHero;
  std::string m_enterActName;
};

// A card hero of a player: on the player's side, aiming where its master aims, hidden until it acts.
class Hero final : public Fighter {
 public:
  explicit Hero(Player& master) : m_master(master) {}

  Player& Master() const { return m_master; }
  bool IsPlayerSide() const override { return true; }
  int AttackTargetPos() const override { return m_master.AttackTargetPos(); }
  bool IsHideWeaponInAct() const { return m_isHideWeaponInAct; }
  // The weapon models shown only while the hero is visible and not hidden for an act.
  void setIsHideWeaponInAct(bool hide);
  void setVisible(bool visible) override;
  // Weapon models that start hidden, and the controller with weapon ("pet_" + acAsset).
  void LoadWeapon(const std::vector<std::string>& weaponModel, const std::string& acAsset);
  void UnloadWeapon();
  // Weapons shown (unless hidden for an act) with the controller with weapon, or hidden without it.
  void ShowWeapon(bool show);
  void ShowWeaponModel(bool show);
  const std::vector<engine::WeakRef<engine::GameObject>>& Weapons() const { return m_weapons; }

 protected:
  void OnAssetLoaded() override;
  void OnUnloadAsset() override;

 private:
  Player& m_master;
  bool m_isHideWeaponInAct = false;
  std::shared_ptr<engine::AnimatorController> m_controllerWithoutWeapon;
  std::shared_ptr<engine::AnimatorController> m_controllerWithWeapon;
};

class Monster final : public Fighter {
 public:
  void LoadAsset(std::int32_t monsterSn);

 private:
  std::shared_ptr<const ConfMonster> m_cfgMonster;
};

// On a loaded model: its preview fighter, which also hears the model's run animation.
class FighterProxy final : public engine::Cloneable<FighterProxy>, public RunAnimationListener {
 public:
  Fighter* Owner() const { return m_owner; }
  void setOwner(Fighter* owner) { m_owner = owner; }
  void OnStartRunAnimation() override {
    if (m_owner) m_owner->OnStartRunAnimation();
  }
  void OnEndRunAnimation() override {
    if (m_owner) m_owner->OnEndRunAnimation();
  }

 private:
  Fighter* m_owner = nullptr;
};

}  // namespace game::ActDebugger

// Events that change the owner's model and animation for the length of an event. The owner's animator is
// the one on the owner object itself.
//
//   ChangeAnimatorEvent      the owner's animator plays m_animCtrlObj's controller until the stop puts the
//                            earlier one back; no asset: it never triggers
//   ChangeWeaponEvent        act-only weapon models on the bind points m_mount1 and m_mount2 (their present
//                            children hidden meanwhile), counted as the owner's own roots; the fighter's own
//                            weapons hidden for the act; with m_animCtrlObj the animator takes that
//                            controller at "male" or "female" with "AttackSpeedMultiplier" at the act speed.
//                            The stop gives the weapons back and the fighter its weapons; a player's own
//                            controller comes back with its weapons, every other owner gets its earlier
//                            controller back
//   MatchAnimatorState       on a weapon model: plays the state its holder's animator plays, at its time
//   SwitchWeaponToHandEvent  a display model's weapon in its hand until the stop puts it on its back
//   AnimatorParamEvent       drives the first animator under the owner (or m_mount) by m_animType:
//
//     Jump, Enter, Hit, Win        that trigger
//     Die, Die1, Die2              bool "Dead" and float "Die1", "Die2" or "Die3" 1 (the others 0)
//     Revive                       bool "Dead" false
//     Skill1 .. Skill5             triggers "Attack" and that skill's, "AttackSpeedMultiplier" = act speed
//     Custom                       m_paramName of m_paramType with its value (a trigger fired); a bool with
//                                  m_invertValueOnStop takes the opposite at the stop
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/component.h"
#include "engine/object.h"
#include "framework/assets/ab_object.h"
#include "game/act/act_event.h"

namespace game {

class BaseEntity;

class ChangeAnimatorEvent final : public ActEvent {
 public:
  Quillon::ABObject m_animCtrlObj;

  void OnLoadRes() override;
  bool IsResReady() const override;
  void OnTrigger() override;
  void OnStop(bool interrupt) override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& visitor) override;

 private:
  engine::WeakRef<engine::Animator> m_animator;
  std::shared_ptr<engine::AnimatorController> m_previous;
};

class ChangeWeaponEvent final : public ActEvent {
 public:
  Quillon::ABObject m_weaponPrefab1;
  std::string m_mount1;
  Quillon::ABObject m_weaponPrefab2;
  std::string m_mount2;
  Quillon::ABObject m_animCtrlObj;

  void OnLoadRes() override;
  bool IsResReady() const override;
  void OnTrigger() override;
  void OnStop(bool interrupt) override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& visitor) override;

  // The weapon models of this play, until its stop.
  std::vector<engine::GameObject*> Weapons() const;

 private:
  void HideChildren(engine::GameObject& owner, const std::string& mount);
  void AddWeapon(engine::GameObject& owner, Quillon::ABObject& prefab, const std::string& mount);

  enum class Fighter { None, GamePlayer, GameHero, PreviewPlayer, PreviewHero };
  Fighter m_fighter = Fighter::None;
  std::weak_ptr<BaseEntity> m_entity;
  engine::WeakRef<engine::Animator> m_animator;
  std::shared_ptr<engine::AnimatorController> m_previousController;
  bool m_restoreController = false;
  struct Weapon {
    Quillon::ABObject* prefab;
    engine::WeakRef<engine::Transform> instance;
  };
  std::vector<Weapon> m_weapons;
  std::vector<engine::WeakRef<engine::GameObject>> m_hidden;
};

class MatchAnimatorState final : public engine::Cloneable<MatchAnimatorState> {
 public:
  engine::WeakRef<engine::Animator> m_matchAnimator;

  // The nearest animator on the parent or above it.
  void MatchToParent();

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::WeakRef<engine::Animator> m_animator;
};

class SwitchWeaponToHandEvent final : public ActEvent {
 public:
  void OnTrigger() override;
  void OnStop(bool interrupt) override;

 private:
  std::weak_ptr<BaseEntity> m_model;
};

class AnimatorParamEvent final : public ActEvent {
 public:
  enum class AnimType {
    Jump = 0,
    Enter = 1,
    Hit = 2,
    Die = 3,
    Die1 = 4,
    Die2 = 5,
    Revive = 6,
    Win = 7,
    Skill1 = 8,
    Skill2 = 9,
    Skill3 = 10,
    Skill4 = 11,
    Skill5 = 12,
    Custom = 13
  };

  AnimType m_animType = AnimType::Skill1;
  std::string m_paramName;
  engine::AnimatorControllerParameterType m_paramType = engine::AnimatorControllerParameterType::Float;
  bool m_boolParam = false;
  int m_intParam = 0;
  float m_floatParam = 0;
  bool m_invertValueOnStop = false;
  std::string m_mount;

  void OnTrigger() override;
  void OnStop(bool interrupt) override;
  void VisitFields(FieldVisitor& visitor) override;

 private:
  engine::WeakRef<engine::Animator> m_animator;
};

}  // namespace game

/*
 * Changes a character's animator controller, weapon models or animator parameters for the length
 * of an act event. Assets are requested in OnLoadRes and checked in IsResReady, so that OnTrigger
 * can use them at once. OnTrigger records what it replaces or hides, and OnStop works from that
 * record, not from a fresh look at the scene. Animators, entities and weapon instances are held by
 * references that come back empty once the object is gone, so a stop after their destruction skips
 * them. Weapons added here may also carry a component that keeps their animation in the same state
 * as the character's.
 */
#include "game/act/events/model_events.h"

#include <array>
#include <string_view>

#include "engine/game_object.h"
#include "framework/assets/asset_object.h"
#include "game/act/act_event_utils.h"
#include "game/act/act_object.h"
#include "game/act/events/act_effects.h"
#include "game/act/events/act_event_hooks.h"
#include "game/scene/animator_param.h"
#include "game/scene/base_entity.h"
#include "game/scene/ui_player_entity.h"

namespace game {
namespace {

// Pairs the names used for m_animType in VisitFields with the enum's numbers. A new type needs an
// entry here and a case in AnimatorParamEvent::OnTrigger.
constexpr EnumName kAnimTypeNames[] = {{0, "Jump"},    {1, "Enter"},  {2, "Hit"},     {3, "Die"},
                                       {4, "Die1"},    {5, "Die2"},   {6, "Revive"},  {7, "Win"},
                                       {8, "Skill1"},  {9, "Skill2"}, {10, "Skill3"}, {11, "Skill4"},
                                       {12, "Skill5"}, {13, "Custom"}};
// The numbers are the engine enum's own values, which have gaps, so they cannot be replaced by
// positions in the table.
constexpr EnumName kParamTypeNames[] = {{1, "Float"}, {3, "Int"}, {4, "Bool"}, {9, "Trigger"}};

// Falls back to normal speed, 1, for an event that belongs to no act.
float ActSpeed(const ActEvent& event) { return event.ActObj() ? event.ActObj()->SimulationSpeed() : 1; }

// The loaded controller, or none when the asset is no controller.
std::shared_ptr<engine::AnimatorController> ControllerOf(const Quillon::ABObject& asset) {
  const Quillon::AssetRef& loaded = asset.GetObject();
  return loaded ? std::dynamic_pointer_cast<engine::AnimatorController>(loaded->resource()) : nullptr;
}

bool IsLoaded(const Quillon::ABObject& asset) { return static_cast<bool>(asset.GetObject()); }
// Lets an optional asset that was left unset count as ready, so it does not hold back the event's
// other assets.
bool IsLoadedOrUnset(const Quillon::ABObject& asset) { return !asset.IsValid() || IsLoaded(asset); }

std::string_view Name(AnimatorParam param) { return AnimatorParamName(param); }

}  // namespace

void ChangeAnimatorEvent::OnLoadRes() {
  if (m_animCtrlObj.IsValid()) m_animCtrlObj.Load();
}

// Here an unset controller is not ready, unlike in ChangeWeaponEvent, where the controller is
// optional.
bool ChangeAnimatorEvent::IsResReady() const { return m_animCtrlObj.IsValid() && IsLoaded(m_animCtrlObj); }

// Without an owner or an animator nothing is recorded, and OnStop then has nothing to restore. An
// asset that holds no controller still replaces the current one, leaving the animator without a
// controller until the stop.
void ChangeAnimatorEvent::OnTrigger() {
  engine::GameObject* owner = ActEventHooks::Owner(*this);
  auto* animator = owner ? owner->GetComponent<engine::Animator>() : nullptr;
  if (!animator) return;
  m_animator = animator;
  // Must be read before the next line overwrites it, or the stop would put the act's own
  // controller back.
  m_previous = animator->runtimeAnimatorController();
  animator->setRuntimeAnimatorController(ControllerOf(m_animCtrlObj));
}

// The previous controller may have been null and is put back as such. Clearing both members
// releases the controller and turns a second stop into a no-op.
void ChangeAnimatorEvent::OnStop(bool) {
  if (engine::Animator* animator = m_animator.Get()) animator->setRuntimeAnimatorController(m_previous);
  m_animator = nullptr;
  m_previous.reset();
}

void ChangeAnimatorEvent::OnDestroy() { m_animCtrlObj.Destroy(); }

void ChangeAnimatorEvent::VisitFields(FieldVisitor& visitor) {
  ActEvent::VisitFields(visitor);
  visitor.Field("m_animCtrlObj", m_animCtrlObj);
}

void ChangeWeaponEvent::OnLoadRes() {
  for (Quillon::ABObject* asset : {&m_weaponPrefab1, &m_weaponPrefab2, &m_animCtrlObj}) {
    if (asset->IsValid()) asset->Load();
  }
}

bool ChangeWeaponEvent::IsResReady() const {
  return IsLoadedOrUnset(m_weaponPrefab1) && IsLoadedOrUnset(m_weaponPrefab2) &&
         IsLoadedOrUnset(m_animCtrlObj);
}

// First finds out whose weapons are to be hidden, then swaps the controller, then clears the
// mounts and adds the new models. m_fighter remembers which hook did the hiding, so that OnStop
// can call the same one with false.
void ChangeWeaponEvent::OnTrigger() {
  engine::GameObject* owner = ActEventHooks::Owner(*this);
  if (!owner) return;
  bool isMale = true;
  m_fighter = Fighter::None;
  const ActEventHooks& hooks = ActEventHooks::Get();
  BaseEntity* entity = ActEventHooks::Entity(owner);
  if (ActEventHooks::InGame()) {
    // Holds only when the entity is itself the player, not merely something that PlayerOf links to
    // a player.
    if (entity && ActEventHooks::PlayerOf(entity) == entity) {
      m_fighter = Fighter::GamePlayer;
      isMale = entity->IsMale();
    } else if (ActEventHooks::HeroOf(entity)) {
      m_fighter = Fighter::GameHero;
    }
    if (m_fighter != Fighter::None && hooks.battle.setHideWeaponInAct)
      hooks.battle.setHideWeaponInAct(*entity, true);
  } else if (hooks.preview.hideWeaponInAct) {
    // The hook both hides the weapon and tells who holds it. With no holder m_fighter stays None,
    // so the stop does not call the hook again, and the male state is used below.
    if (const auto holder = hooks.preview.hideWeaponInAct(*owner, true)) {
      m_fighter = holder->isHero ? Fighter::PreviewHero : Fighter::PreviewPlayer;
      isMale = holder->isMale;
    }
  }
  m_entity = entity ? entity->weak_from_this() : std::weak_ptr<BaseEntity>();

  auto* animator = owner->GetComponent<engine::Animator>();
  m_restoreController = false;
  if (animator && m_animCtrlObj.IsValid()) {
    m_animator = animator;
    m_previousController = animator->runtimeAnimatorController();
    // A player's own controller comes back with its weapons; a card hero's is put back here, as its flag
    // only shows its weapon models. Nothing else gets one back: the act's controller stays.
    m_restoreController = m_fighter == Fighter::GameHero || m_fighter == Fighter::PreviewHero;
    animator->setRuntimeAnimatorController(ControllerOf(m_animCtrlObj));
    // The controller is expected to have states with these two names; the sex found above picks
    // one.
    animator->Play(isMale ? "male" : "female");
    animator->SetFloat(Name(AnimatorParam::AttackSpeedMultiplier), ActSpeed(*this));
    // A zero-time update makes the new state current without advancing it, so weapons added below
    // do not meet the old state.
    animator->Update(0);
  }

  // Both mounts are cleared before either weapon is added. If both names lead to the same point,
  // clearing the second one later would hide the first new weapon.
  if (!m_mount1.empty()) HideChildren(*owner, m_mount1);
  if (!m_mount2.empty()) HideChildren(*owner, m_mount2);
  if (m_weaponPrefab1.IsValid()) AddWeapon(*owner, m_weaponPrefab1, m_mount1);
  if (m_weaponPrefab2.IsValid()) AddWeapon(*owner, m_weaponPrefab2, m_mount2);
}

void ChangeWeaponEvent::HideChildren(engine::GameObject& owner, const std::string& mount) {
  engine::Transform* point = ActEventUtils::GetBindPointTransform(&owner, mount);
  if (!point) return;
  for (engine::Transform* child : point->children()) {
    // Children that are already inactive are not recorded, so they stay hidden after the stop.
    // With three children and one of them inactive, two are hidden here and two come back.
    if (!child->gameObject()->activeSelf()) continue;
    child->gameObject()->SetActive(false);
    m_hidden.emplace_back(child->gameObject());
  }
}

namespace {

// Prefers the entity's own manager and asks the preview hook only when the owner has no entity.
// The result may be null, and callers then skip the registration.
EntityTransformMgr* TransformMgrOf(engine::GameObject* owner) {
  if (!owner) return nullptr;
  if (BaseEntity* entity = ActEventHooks::Entity(owner)) return &entity->TransformMgr();
  const auto& preview = ActEventHooks::Get().preview.transformMgr;
  return preview ? preview(*owner) : nullptr;
}

}  // namespace

// An empty mount puts the weapon on the owner's root, while a name that finds no bind point adds
// nothing.
void ChangeWeaponEvent::AddWeapon(engine::GameObject& owner, Quillon::ABObject& prefab,
                                  const std::string& mount) {
  engine::Transform* point =
      mount.empty() ? owner.transform() : ActEventUtils::GetBindPointTransform(&owner, mount);
  if (!point) return;
  engine::Transform* weapon = prefab.Instance(point->position(), point->rotation());
  if (!weapon) return;
  weapon->SetParent(point, true);
  // Parenting with the world transform kept makes up for the parent's scale: under a mount scaled
  // by 2 the local scale would become 0.5. Setting it to 1 lets the weapon take on the mount's
  // scale.
  weapon->setLocalScale({1, 1, 1});
  // The weapon's Awake may have run before it had this parent, so the animator to follow is looked
  // up again now. Inactive children are searched too.
  if (auto* match = weapon->gameObject()->GetComponentInChildren<MatchAnimatorState>(true))
    match->MatchToParent();
  if (EntityTransformMgr* transforms = TransformMgrOf(&owner))
    transforms->AddRootGameObject(weapon->gameObject());
  // The stored pointer refers to one of this event's own asset members, so each instance goes back
  // to the asset that made it.
  m_weapons.push_back({&prefab, weapon});
}

// Undoes the trigger step by step and then empties the record, so a repeated stop changes nothing.
// The game hook needs the entity to be alive, the preview hook needs the owner.
void ChangeWeaponEvent::OnStop(bool) {
  engine::GameObject* owner = ActEventHooks::Owner(*this);
  const ActEventHooks& hooks = ActEventHooks::Get();
  const std::shared_ptr<BaseEntity> entity = m_entity.lock();
  if ((m_fighter == Fighter::GamePlayer || m_fighter == Fighter::GameHero) && entity &&
      hooks.battle.setHideWeaponInAct)
    hooks.battle.setHideWeaponInAct(*entity, false);
  if ((m_fighter == Fighter::PreviewPlayer || m_fighter == Fighter::PreviewHero) && owner &&
      hooks.preview.hideWeaponInAct)
    hooks.preview.hideWeaponInAct(*owner, false);
  m_fighter = Fighter::None;

  // May be null when the owner is gone; the instances are still given back in that case.
  EntityTransformMgr* transforms = TransformMgrOf(owner);
  for (const Weapon& weapon : m_weapons) {
    engine::Transform* instance = weapon.instance.Get();
    if (!instance) continue;
    // Unregistered while the instance is still valid, since Uninstance ends this event's use of
    // it.
    if (transforms) transforms->RemoveRootGameObject(instance->gameObject());
    weapon.prefab->Uninstance(instance);
  }
  m_weapons.clear();
  for (const auto& hidden : m_hidden) {
    if (engine::GameObject* object = hidden.Get()) object->SetActive(true);
  }
  m_hidden.clear();
  // Only the two hero kinds set this flag; for others the controller in place at this point is
  // kept.
  if (engine::Animator* animator = m_animator.Get(); animator && m_restoreController)
    animator->setRuntimeAnimatorController(m_previousController);
  m_animator = nullptr;
  m_previousController.reset();
  m_restoreController = false;
  m_entity.reset();
}

// Lists the instances that still exist, first weapon first. It is empty before the trigger and
// after the stop.
std::vector<engine::GameObject*> ChangeWeaponEvent::Weapons() const {
  std::vector<engine::GameObject*> weapons;
  for (const Weapon& weapon : m_weapons) {
    if (engine::Transform* instance = weapon.instance.Get()) weapons.push_back(instance->gameObject());
  }
  return weapons;
}

// OnStop returns the weapons through these same assets, so the stop has to come before this call.
void ChangeWeaponEvent::OnDestroy() {
  m_weaponPrefab1.Destroy();
  m_weaponPrefab2.Destroy();
  m_animCtrlObj.Destroy();
}

void ChangeWeaponEvent::VisitFields(FieldVisitor& visitor) {
  ActEvent::VisitFields(visitor);
  visitor.Field("m_weaponPrefab1", m_weaponPrefab1);
  visitor.Field("m_mount1", m_mount1);
  visitor.Field("m_weaponPrefab2", m_weaponPrefab2);
  visitor.Field("m_mount2", m_mount2);
  visitor.Field("m_animCtrlObj", m_animCtrlObj);
}

// An animator assigned beforehand is kept; the parents are searched only when there is none.
void MatchAnimatorState::Awake() {
  m_animator = GetComponent<engine::Animator>();
  if (!m_matchAnimator) MatchToParent();
}

// The search starts at the parent because GetComponentInParent also looks at the object it is
// called on, and would find the weapon's own animator. Without a parent the earlier choice stays.
void MatchAnimatorState::MatchToParent() {
  if (engine::Transform* parent = transform()->parent())
    m_matchAnimator = parent->gameObject()->GetComponentInParent<engine::Animator>();
}

// Compares base-layer states by the hash of their short names and jumps only when they differ. A
// state already shared is not restarted, and its time is not corrected. A followed state with no
// namesake here leaves the weapon's animation as it is.
void MatchAnimatorState::Update() {
  engine::Animator* own = m_animator.Get();
  engine::Animator* followed = m_matchAnimator.Get();
  if (!own || !followed || !own->runtimeAnimatorController()) return;
  const engine::AnimatorStateInfo target = followed->GetCurrentAnimatorStateInfo(0);
  if (own->GetCurrentAnimatorStateInfo(0).shortNameHash == target.shortNameHash) return;
  const auto& layers = own->runtimeAnimatorController()->layers;
  if (layers.empty()) return;
  for (const engine::AnimatorState& state : layers.front().states) {
    if (engine::Animator::StringToHash(state.name) != target.shortNameHash) continue;
    // Joins at the same fraction of the state, not the same second: if the character is at 0.4 of
    // its state, the weapon starts at 0.4 even when its clip has another length.
    own->Play(state.name, 0, target.normalizedTime);
    own->Update(0);
    return;
  }
}

// Acts only on a UIPlayerEntity; for another entity, or none, the cast gives null and m_model is
// not set.
void SwitchWeaponToHandEvent::OnTrigger() {
  auto* model = dynamic_cast<UIPlayerEntity*>(ActEventHooks::Entity(ActEventHooks::Owner(*this)));
  if (!model) return;
  model->SwitchWeaponToHand(true);
  m_model = model->weak_from_this();
}

void SwitchWeaponToHandEvent::OnStop(bool) {
  if (const std::shared_ptr<BaseEntity> model = m_model.lock())
    static_cast<UIPlayerEntity&>(*model).SwitchWeaponToHand(false);
  m_model.reset();
}

void AnimatorParamEvent::OnTrigger() {
  engine::GameObject* owner = ActEventHooks::Owner(*this);
  if (!owner) return;
  engine::Transform* under =
      m_mount.empty() ? owner->transform() : ActEventUtils::GetBindPointTransform(owner, m_mount);
  auto* animator = under ? under->gameObject()->GetComponentInChildren<engine::Animator>() : nullptr;
  // Stored even when null, so that the stop cannot act on an animator from an earlier trigger.
  m_animator = animator;
  if (!animator) return;
  // Sets the chosen death value to 1 and the other two to 0, so the choice of an earlier death
  // does not linger.
  auto dead = [animator](AnimatorParam which) {
    animator->SetBool(Name(AnimatorParam::Dead), true);
    for (AnimatorParam die : {AnimatorParam::Die1, AnimatorParam::Die2, AnimatorParam::Die3})
      animator->SetFloat(Name(die), die == which ? 1.0f : 0.0f);
  };
  switch (m_animType) {
    case AnimType::Jump:
      animator->SetTrigger(Name(AnimatorParam::Jump));
      break;
    case AnimType::Enter:
      animator->SetTrigger(Name(AnimatorParam::Enter));
      break;
    case AnimType::Hit:
      animator->SetTrigger(Name(AnimatorParam::Hit));
      break;
    // The names are shifted by one against the parameters: Die uses Die1, Die1 uses Die2 and Die2
    // uses Die3.
    case AnimType::Die:
      dead(AnimatorParam::Die1);
      break;
    case AnimType::Die1:
      dead(AnimatorParam::Die2);
      break;
    case AnimType::Die2:
      dead(AnimatorParam::Die3);
      break;
    case AnimType::Revive:
      animator->SetBool(Name(AnimatorParam::Dead), false);
      break;
    case AnimType::Win:
      animator->SetTrigger(Name(AnimatorParam::Win));
      break;
    case AnimType::Skill1:
    case AnimType::Skill2:
    case AnimType::Skill3:
    case AnimType::Skill4:
    case AnimType::Skill5: {
      // The distance from Skill1 is carried over to AnimatorParam. Skill3 is 10 and Skill1 is 8,
      // which gives 2 and so the second parameter after AnimatorParam::Skill1. Both enums must
      // keep their five skills consecutive and in the same order.
      const int skill = static_cast<int>(m_animType) - static_cast<int>(AnimType::Skill1);
      animator->SetTrigger(Name(AnimatorParam::Attack));
      animator->SetTrigger(Name(static_cast<AnimatorParam>(static_cast<int>(AnimatorParam::Skill1) + skill)));
      // Takes the act's speed at this moment; a later change of speed is not passed on by this
      // event.
      animator->SetFloat(Name(AnimatorParam::AttackSpeedMultiplier), ActSpeed(*this));
      break;
    }
    case AnimType::Custom:
      if (m_paramName.empty()) break;
      switch (m_paramType) {
        case engine::AnimatorControllerParameterType::Float:
          animator->SetFloat(m_paramName, m_floatParam);
          break;
        case engine::AnimatorControllerParameterType::Int:
          animator->SetInt(m_paramName, m_intParam);
          break;
        case engine::AnimatorControllerParameterType::Bool:
          animator->SetBool(m_paramName, m_boolParam);
          break;
        case engine::AnimatorControllerParameterType::Trigger:
          animator->SetTrigger(m_paramName);
          break;
      }
      break;
  }
}

// Only a custom Bool with m_invertValueOnStop is touched. It gets the opposite of m_boolParam, not
// the value from before the trigger: true at the trigger becomes false here. Other parameters keep
// what the trigger gave them.
void AnimatorParamEvent::OnStop(bool) {
  engine::Animator* animator = m_animator.Get();
  m_animator = nullptr;
  if (!animator || m_animType != AnimType::Custom || m_paramName.empty() || !m_invertValueOnStop ||
      m_paramType != engine::AnimatorControllerParameterType::Bool)
    return;
  animator->SetBool(m_paramName, !m_boolParam);
}

void AnimatorParamEvent::VisitFields(FieldVisitor& visitor) {
  ActEvent::VisitFields(visitor);
  visitor.Field("m_animType", m_animType, kAnimTypeNames);
  visitor.Field("m_paramName", m_paramName);
  visitor.Field("m_paramType", m_paramType, kParamTypeNames);
  visitor.Field("m_boolParam", m_boolParam);
  visitor.Field("m_intParam", m_intParam);
  visitor.Field("m_floatParam", m_floatParam);
  visitor.Field("m_invertValueOnStop", m_invertValueOnStop);
  visitor.Field("m_mount", m_mount);
}

}  // namespace game

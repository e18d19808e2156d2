/*
 * Hides parts of the scene at an event's trigger and puts them back at its stop. Each trigger
 * records what it changed, in a list or a flag, and the stop undoes just that, so a stop without
 * an effective trigger changes nothing. The name, fighter and hurt-number events also share one
 * record of which event is in effect across all acts. They enter themselves there at the trigger,
 * leave at the stop, and clear their entry when destroyed, since it is a raw pointer.
 */
#include "game/act/events/hiding_events.h"

#include "engine/game_object.h"
#include "engine/singleton.h"
#include "game/act/act_event_utils.h"
#include "game/act/act_object.h"
#include "game/act/act_param_key.h"
#include "game/config/conf_skill.h"
#include "game/scene/base_entity.h"

namespace game {
namespace {

// What is in effect across every act.
struct HidingInEffect {
  const NameVisibleEvent* name = nullptr;
  const HideFighterEvent* fighters = nullptr;
  // Not const like the other two, because a later event calls Stop on the one found here.
  HideFighterHurtNumEvent* hurtNum = nullptr;
};

HidingInEffect& InEffectNow() { return engine::Singleton<HidingInEffect>::Instance(); }

// Looks for the entity first and for a preview fighter second; null when the owner is neither.
EntitySkinMgr* SkinMgrOf(engine::GameObject* owner) {
  if (!owner) return nullptr;
  if (BaseEntity* entity = ActEventHooks::Entity(owner)) return &entity->SkinMgr();
  const auto& preview = ActEventHooks::Get().preview.skinMgr;
  return preview ? preview(*owner) : nullptr;
}

}  // namespace

void HideGameObjectEvent::OnTrigger() {
  engine::GameObject* owner = ActEventHooks::Owner(*this);
  if (!owner) return;
  if (engine::Transform* mount = ActEventUtils::GetBindPointTransform(owner, m_mount)) {
    for (engine::Transform* child : mount->children()) {
      // A child that is inactive already is not recorded, or the stop would show something that
      // was hidden before the event.
      if (!child->gameObject()->activeSelf()) continue;
      child->gameObject()->SetActive(false);
      // Held weakly, since a child may be destroyed while it is hidden; the stop then skips it.
      m_hidden.emplace_back(child->gameObject());
    }
  }
  // Done whether or not the bind point was found above, as the adornments are hidden by the
  // mount's name.
  if (EntitySkinMgr* skins = SkinMgrOf(owner)) {
    skins->HideAdorning(m_mount, true);
    m_hidAdornings = true;
  }
}

void HideGameObjectEvent::OnStop(bool) {
  for (const auto& hidden : m_hidden) {
    if (engine::GameObject* object = hidden.Get()) object->SetActive(true);
  }
  m_hidden.clear();
  if (m_hidAdornings) {
    // The manager is looked up again instead of being kept from the trigger, so one that is gone
    // by now is skipped.
    if (EntitySkinMgr* skins = SkinMgrOf(ActEventHooks::Owner(*this))) skins->HideAdorning(m_mount, false);
  }
  m_hidAdornings = false;
}

void HideGameObjectEvent::VisitFields(FieldVisitor& visitor) {
  ActEvent::VisitFields(visitor);
  visitor.Field("m_mount", m_mount);
}

namespace {

// The owner's visibility, as an entity, a preview fighter or a plain object.
bool OwnerVisible(engine::GameObject& owner) {
  // An entity decides before a preview fighter, and the object's own active state counts last.
  // SetOwnerVisible follows the same order, so that the value saved here goes back to where it was
  // read.
  if (BaseEntity* entity = ActEventHooks::Entity(&owner)) return entity->Visible();
  if (const auto& preview = ActEventHooks::Get().preview.visible) {
    // The outer test asks whether there is an answer at all: a hidden preview fighter yields a
    // present false, which is returned and does not fall through to the object.
    if (const std::optional<bool> visible = preview(owner)) return *visible;
  }
  return owner.activeSelf();
}

void SetOwnerVisible(engine::GameObject& owner, bool visible) {
  if (BaseEntity* entity = ActEventHooks::Entity(&owner)) {
    entity->setVisible(visible);
    return;
  }
  const ActEventHooks& hooks = ActEventHooks::Get();
  // The last condition tests whether the hook knows the object, not whether it is visible. A
  // hidden preview fighter therefore still passes and can be shown again.
  if (hooks.preview.visible && hooks.preview.setVisible && hooks.preview.visible(owner)) {
    hooks.preview.setVisible(owner, visible);
    return;
  }
  owner.SetActive(visible);
}

}  // namespace

void VisibleEvent::OnTrigger() {
  engine::GameObject* owner = ActEventHooks::Owner(*this);
  if (!owner) return;
  // Has to be read before the change below, which would overwrite it.
  m_previous = OwnerVisible(*owner);
  SetOwnerVisible(*owner, m_visible);
}

void VisibleEvent::OnStop(bool) {
  engine::GameObject* owner = ActEventHooks::Owner(*this);
  // Without a trigger m_previous still holds its default of true, and writing it back could show
  // an owner that was hidden all along.
  if (HasTriggered() && m_revert && owner) SetOwnerVisible(*owner, m_previous);
}

void VisibleEvent::VisitFields(FieldVisitor& visitor) {
  ActEvent::VisitFields(visitor);
  visitor.Field("m_visible", m_visible);
  visitor.Field("m_revert", m_revert);
}

NameVisibleEvent::~NameVisibleEvent() {
  // A pointer left behind would keep InEffect true and block later name hidings. The comparison
  // spares the entry of another event.
  if (InEffectNow().name == this) InEffectNow().name = nullptr;
}

bool NameVisibleEvent::InEffect() { return InEffectNow().name != nullptr; }

void NameVisibleEvent::OnTrigger() {
  engine::GameObject* owner = ActEventHooks::Owner(*this);
  // A refused event leaves m_valid false, so its stop cannot bring the names back while another
  // event still hides them.
  if (InEffect() || !ActEventHooks::InGame() || !ActEventHooks::Entity(owner)) return;
  if (ActEventHooks::IsOtherPlayersInBounty(owner)) return;
  if (const auto& hide = ActEventHooks::Get().battle.hideAllFightersName) hide(true);
  m_valid = true;
  InEffectNow().name = this;
}

void NameVisibleEvent::OnStop(bool) {
  if (!m_valid) return;
  if (const auto& hide = ActEventHooks::Get().battle.hideAllFightersName) hide(false);
  m_valid = false;
  // Needs no comparison, because a valid event is the one entered here.
  InEffectNow().name = nullptr;
}

HideFighterEvent::~HideFighterEvent() {
  if (InEffectNow().fighters == this) InEffectNow().fighters = nullptr;
}

bool HideFighterEvent::InEffect() { return InEffectNow().fighters != nullptr; }

void HideFighterEvent::OnTrigger() {
  if (InEffect() || !ActEventHooks::InGame()) return;
  ActObject* act = ActObj();
  BaseEntity* entity = ActEventHooks::Entity(ActEventHooks::Owner(*this));
  BaseEntity* player = ActEventHooks::PlayerOf(entity);
  if (!player || !ActEventHooks::IsMainPlayer(*player)) return;
  const auto& battle = ActEventHooks::Get().battle;
  // The skill displays spare the player and hero, whereas the set for the fighters below spares
  // the player and the targets. The two must not be merged.
  ActEventHooks::Fighters showing{player};
  if (BaseEntity* hero = ActEventHooks::HeroOf(entity)) showing.insert(hero);
  if (battle.hideAllFightersSkillShow) battle.hideAllFightersSkillShow(true, showing);

  m_visibleFighters = {player};
  // Held weakly, so the event does not keep a player alive who leaves during the act.
  m_player = player->weak_from_this();
  if (battle.setSkillSpecialMode) battle.setSkillSpecialMode(*player, true);
  for (const auto& target : act->TargetList()) {
    BaseEntity* fighter = ActEventHooks::Entity(target.Get());
    // Targets that are gone, have no entity or are no fighters are passed over.
    if (fighter && fighter->IsFighter()) m_visibleFighters.insert(fighter);
  }
  if (battle.hideAllFightersInBattle) battle.hideAllFightersInBattle(true, m_visibleFighters);
  m_valid = true;
  InEffectNow().fighters = this;
}

void HideFighterEvent::OnStop(bool) {
  if (!m_valid) return;
  const auto& battle = ActEventHooks::Get().battle;
  if (battle.hideAllFightersSkillShow) battle.hideAllFightersSkillShow(false, {});
  if (!m_visibleFighters.empty()) {
    if (battle.hideAllFightersInBattle) battle.hideAllFightersInBattle(false, m_visibleFighters);
    m_visibleFighters.clear();
  }
  // The special mode is taken back only if the player still exists.
  if (const std::shared_ptr<BaseEntity> player = m_player.lock(); player && battle.setSkillSpecialMode)
    battle.setSkillSpecialMode(*player, false);
  m_player.reset();
  m_valid = false;
  InEffectNow().fighters = nullptr;
}

HideFighterHurtNumEvent::~HideFighterHurtNumEvent() {
  if (InEffectNow().hurtNum == this) InEffectNow().hurtNum = nullptr;
}

HideFighterHurtNumEvent* HideFighterHurtNumEvent::Active() { return InEffectNow().hurtNum; }

void HideFighterHurtNumEvent::OnTrigger() {
  ActObject* act = ActObj();
  const bool inGame = ActEventHooks::InGame();
  BaseEntity* entity = ActEventHooks::Entity(ActEventHooks::Owner(*this));
  BaseEntity* player = ActEventHooks::PlayerOf(entity);
  // Checked before the earlier event is stopped, so a refused one leaves it running. Outside the
  // game the event goes on without a player and merely takes the entry.
  if (inGame && (!player || ActEventHooks::IsOtherPlayersInBounty(ActEventHooks::Owner(*this)))) return;
  // The earlier stop shows the numbers again, so it must come before the hiding below; the other
  // way round it would undo the new one.
  if (HideFighterHurtNumEvent* earlier = Active(); earlier && earlier != this) earlier->Stop(false);
  if (inGame) {
    ActEventHooks::Fighters showing{player};
    if (BaseEntity* hero = ActEventHooks::HeroOf(entity)) showing.insert(hero);
    const auto* attacker = act->GetParam<pb::EPosType>(ActParamKey::AttackerPos);
    const auto* skill = act->GetParam<std::shared_ptr<const ConfSkill>>(ActParamKey::Skill);
    // A missing position or skill, or a null skill pointer, falls back to Pos0 and 0.
    if (const auto& hide = ActEventHooks::Get().battle.hideAllFightersHurtNum)
      hide(true, showing, attacker ? *attacker : pb::EPosType::Pos0, skill && *skill ? (*skill)->sn() : 0);
  }
  m_valid = true;
  InEffectNow().hurtNum = this;
}

void HideFighterHurtNumEvent::OnStop(bool) {
  if (!m_valid) return;
  if (ActEventHooks::InGame()) {
    if (const auto& hide = ActEventHooks::Get().battle.hideAllFightersHurtNum)
      hide(false, {}, pb::EPosType::Pos0, 0);
  }
  m_valid = false;
  if (InEffectNow().hurtNum == this) InEffectNow().hurtNum = nullptr;
}

}  // namespace game

// The battle module's part of skill uses, buffs, deaths and anger: the six messages, the hits the acts report
// and the hurts applied at once.
#include <memory>

#include "game/act/events/act_event_hooks.h"
#include "game/battle/battle_module.h"
#include "game/battle/fighter_entity.h"
#include "game/battle/hero_entity.h"
#include "game/battle/player_entity.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/core/msg_handler.h"
#include "protocol/fight/fight.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

// Buff hurts count as the last share of a skill 0 from the first enemy slot.
constexpr pb::EPosType kBuffAttackerPos = pb::EPosType::Pos1;

// Wraps a handler for one message class. A message that is not a T is dropped here, so the
// handlers take a reference and need no check of their own.
template <class T, class Handle>
MsgHandler::Callback BattleSkillMessagesOn(BattleModule* module, Handle handle) {
  return MsgHandler::Callback::Bind(module, [handle](const MsgHandler::Message& message) {
    if (const auto msg = MsgHandler::As<T>(message)) handle(*msg);
  });
}

// The slot number alone decides the side: Pos11 is friendly, while Pos1 is an enemy slot.
bool IsFriendlySlot(pb::EPosType pos) { return static_cast<int>(pos) > 10; }

}  // namespace

// Connects the module to the acts. The hooks are global and look the module up again at each call,
// so they must be cleared in DeInit, or an act would still reach a module that has ended.
void BattleModule::Init() {
  BaseModule::Init();
  ActHurtReport::Get().battle = [](pb::EPosType attackerPos, int skillIndex, const ActHurtRecord& record) {
    BattleModule::Instance().OnFighterSkillHurt(attackerPos, skillIndex, record);
  };
  // Only a player can be using an anger skill; for any other fighter the cast gives null and the
  // answer is false.
  isUsingAngerSkill = [](const FighterEntity& fighter) {
    const auto* player = dynamic_cast<const PlayerEntity*>(&fighter);
    return player && player->IsUsingAngerSkill();
  };
  FillActEventHooks();
}

// Takes back the two global hooks set in Init before the base class shuts down, so that later acts
// no longer report here.
void BattleModule::DeInit() {
  ActHurtReport::Get().battle = nullptr;
  ActEventHooks::Get().battle = {};
  BaseModule::DeInit();
}

// The flow messages are registered elsewhere in the class; the six registered here each lead to
// one OnSC method below.
void BattleModule::RegMsgAndEvents() {
  BaseModule::RegMsgAndEvents();
  RegFlowMsgsAndEvents();
  EventHandler& handler = EHandler();
  handler.RegMsg(pb::MsgDef::SCFightSkillHurt,
                 BattleSkillMessagesOn<pb::SCFightSkillHurt>(
                     this, [this](const auto& msg) { OnSCFightSkillHurt(msg); }));
  handler.RegMsg(pb::MsgDef::SCFightAngerChange,
                 BattleSkillMessagesOn<pb::SCFightAngerChange>(
                     this, [this](const auto& msg) { OnSCFightAngerChange(msg); }));
  handler.RegMsg(pb::MsgDef::SCFightDead, BattleSkillMessagesOn<pb::SCFightDead>(
                                              this, [this](const auto& msg) { OnSCFightDead(msg); }));
  handler.RegMsg(pb::MsgDef::SCFightBuffHurt, BattleSkillMessagesOn<pb::SCFightBuffHurt>(
                                                  this, [this](const auto& msg) { OnSCFightBuffHurt(msg); }));
  handler.RegMsg(pb::MsgDef::SCFightBuffAdd, BattleSkillMessagesOn<pb::SCFightBuffAdd>(
                                                 this, [this](const auto& msg) { OnSCFightBuffAdd(msg); }));
  handler.RegMsg(pb::MsgDef::SCFightBuffDel, BattleSkillMessagesOn<pb::SCFightBuffDel>(
                                                 this, [this](const auto& msg) { OnSCFightBuffDel(msg); }));
}

// While the module lives, the act events reach the fighters through it rather than the preview stage's.
void BattleModule::FillActEventHooks() {
  auto& acts = ActEventHooks::Get().battle;
  // A player stands for itself and a hero for its master. Any other entity, or a hero whose master
  // is not a player, gives null.
  acts.playerOf = [](BaseEntity& entity) -> BaseEntity* {
    if (auto* player = dynamic_cast<PlayerEntity*>(&entity)) return player;
    const auto* hero = dynamic_cast<HeroEntity*>(&entity);
    return hero ? dynamic_cast<PlayerEntity*>(hero->Master()) : nullptr;
  };
  acts.isHero = [](BaseEntity& entity) { return dynamic_cast<HeroEntity*>(&entity) != nullptr; };
  // Without a main player the answer is false for every entity.
  acts.isMainPlayer = [](const BaseEntity& entity) {
    const PlayerEntity* main = Instance().MainPlayer();
    return main && main == &entity;
  };
  acts.hideAllFightersName = [](bool hide) { Instance().HideAllFightersName(hide); };
  acts.hideAllFightersSkillShow = [](bool hide, const Fighters& except) {
    Instance().HideAllFightersSkillShow(hide, except);
  };
  acts.hideAllFightersInBattle = [](bool hide, const Fighters& except) {
    Instance().HideAllFightersInBattle(hide, except);
  };
  acts.hideAllFightersHurtNum = [](bool hide, const Fighters& except, pb::EPosType attacker, int skillSn) {
    Instance().HideAllFightersHurtNum(hide, except, attacker, skillSn);
  };
  // Applies to players only; a hero is left as it is, unlike with the weapon hook below.
  acts.setSkillSpecialMode = [](BaseEntity& entity, bool special) {
    if (auto* player = dynamic_cast<PlayerEntity*>(&entity)) player->setIsInSkillSpecialMode(special);
  };
  acts.setHideWeaponInAct = [](BaseEntity& entity, bool hide) {
    if (auto* player = dynamic_cast<PlayerEntity*>(&entity)) {
      player->setIsHideWeaponInAct(hide);
    } else if (auto* hero = dynamic_cast<HeroEntity*>(&entity)) {
      hero->setIsHideWeaponInAct(hide);
    }
  };
}

// The module does not own the player. The result is null once its last owner has let go, and a
// caller must not keep the pointer longer than some other owner keeps the player.
PlayerEntity* BattleModule::MainPlayer() const { return m_mainPlayer.lock().get(); }

// The player must already be held by a shared_ptr, since shared_from_this throws otherwise. Null
// clears the main player.
void BattleModule::setMainPlayer(PlayerEntity* player) {
  m_mainPlayer = player ? std::static_pointer_cast<PlayerEntity>(player->shared_from_this())
                        : std::weak_ptr<PlayerEntity>();
}

// Until the getBattleCenter callback is set, the centre is the world's zero point.
engine::Vector3 BattleModule::GetBattleCenter(pb::EPosType pos, bool friendly) const {
  return getBattleCenter ? getBattleCenter(pos, friendly) : engine::Vector3(0, 0, 0);
}

engine::Vector3 BattleModule::GetBattleForward(pb::EPosType pos) const {
  return getBattleForward ? getBattleForward(pos) : engine::Vector3(0, 0, 1);
}

// The way of a hit from an act: the act reports its record, and the caster in the attacker's slot
// works out the hurt. An empty slot or a null record is skipped, as the caster may have left the
// fight while its act still ran.
void BattleModule::OnFighterSkillHurt(pb::EPosType attackerPos, int skillIndex, const ActHurtRecord& dHurt) {
  if (!dHurt) return;
  if (FighterEntity* caster = GetFighterEntityByPos(attackerPos)) caster->CalcHurt(skillIndex, dHurt);
}

// Applies a finished hurt directly to its target, without an act; the buff messages come this way.
// The target and its side both come from the hurt's own slot, not from the attacker's.
void BattleModule::OnFighterHurt(const pb::DHurt& dHurt, bool showHurtNum, pb::EPosType attackerPos,
                                 std::int32_t attackSkillSn) {
  FighterEntity* target = GetFighterEntityByPos(dHurt.ePosType());
  if (!target) return;
  target->OnHurt(dHurt.hurtReal(), dHurt.hurt(), dHurt.isCrit(), IsFriendlySlot(dHurt.ePosType()),
                 SkillType::Large, showHurtNum, attackerPos, attackSkillSn, true);
}

// Starts a skill use. Messages that come before the fight is entered, or for an empty slot, are
// dropped.
void BattleModule::OnSCFightSkillHurt(const pb::SCFightSkillHurt& msg) {
  if (!m_hasEnterFight) return;
  FighterEntity* caster = GetFighterEntityByPos(msg.ePosType());
  if (!caster) return;
  // The message's own records: the act's hits find their shares by identity.
  const FighterEntity::HurtList hurtList(msg.dHurt().begin(), msg.dHurt().end());
  // Held through the use, which may hurt the caster itself.
  const std::shared_ptr<BaseEntity> holder = caster->shared_from_this();
  caster->UseSkill(msg.skillSN(), hurtList, msg.dBuffs());
  auto* player = dynamic_cast<PlayerEntity*>(caster);
  if (!player) return;
  // Only players carry card anger. It is set before the broadcast, so listeners already find the
  // new value.
  if (msg.dCardAnger()) player->SetCardAnger(*msg.dCardAnger());
  Messenger::Broadcast(GameEvent::Battle_PlayerCastSkill, player, msg.skillSN());
}

// The anger entries all go to the main player; without one the message is dropped.
void BattleModule::OnSCFightAngerChange(const pb::SCFightAngerChange& msg) {
  PlayerEntity* player = MainPlayer();
  if (!m_hasEnterFight || !player) return;
  for (const auto& anger : msg.dCardAnger()) {
    if (anger) player->SetCardAnger(*anger);
  }
}

// The dead info is stored in any case, but the fighter dies here only when its health is below 1
// and it is not dead yet. With HpCur at 1 it just keeps the info, and a repeated message does not
// kill it twice.
void BattleModule::OnSCFightDead(const pb::SCFightDead& msg) {
  if (!m_hasEnterFight) return;
  for (const auto& dead : msg.dDeadInfo()) {
    if (!dead) continue;
    FighterEntity* fighter = GetFighterEntityByPos(dead->ePosTypeDead());
    if (!fighter) continue;
    fighter->SetDeadInfo(dead);
    if (fighter->HpCur() < 1 && !fighter->IsDead()) fighter->Die(true);
  }
}

// The hurt names its own target; the attacker slot and skill 0 are the fixed values for buffs.
void BattleModule::OnSCFightBuffHurt(const pb::SCFightBuffHurt& msg) {
  if (!m_hasEnterFight || !msg.dHurt()) return;
  OnFighterHurt(*msg.dHurt(), true, kBuffAttackerPos, 0);
}

void BattleModule::OnSCFightBuffAdd(const pb::SCFightBuffAdd& msg) {
  if (!m_hasEnterFight) return;
  FighterEntity* fighter = GetFighterEntityByPos(msg.ePosType());
  if (!fighter) return;
  // Held through the list, whose hurts may take the holder out of the fight.
  const std::shared_ptr<BaseEntity> holder = fighter->shared_from_this();
  for (const auto& buff : msg.dBuff()) {
    if (!buff) continue;
    // The buff is added before its hurt is applied, so it is already on the fighter when the hurt
    // lands. The hurt goes to the slot it names, which need not be this fighter's.
    fighter->AddBuff(*buff);
    if (buff->dHurt()) OnFighterHurt(*buff->dHurt(), true, kBuffAttackerPos, 0);
  }
}

// Null entries are skipped and the rest of the list is still removed.
void BattleModule::OnSCFightBuffDel(const pb::SCFightBuffDel& msg) {
  if (!m_hasEnterFight) return;
  FighterEntity* fighter = GetFighterEntityByPos(msg.ePosType());
  if (!fighter) return;
  for (const auto& buff : msg.dBuff()) {
    if (buff) fighter->RemoveBuff(*buff);
  }
}

}  // namespace game

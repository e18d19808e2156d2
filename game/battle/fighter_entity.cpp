/*
 * Stages what the battle reports for a fighter: start and stop, hp changes, hurt numbers, death
 * and revival. Damage enters through OnHurt, which moves hp with setHpCur and so may lead on to
 * Die, while the shown amount runs down the AddHurtNumInfo overloads to a widget. Flags are stored
 * before the refresh methods run, because those work out visibility from the current state. The hp
 * bar and number widgets exist only while the model is loaded, so their users check for null, and
 * the loading callbacks apply again what came too early.
 */
#include "game/battle/fighter_entity.h"

#include <glm/glm.hpp>
#include <limits>

#include "engine/numeric.h"
#include "engine/random.h"
#include "framework/app/application_mgr.h"
#include "game/act/act_mgr.h"
#include "game/battle/battle_module.h"
#include "game/battle/fighter_widgets.h"
#include "game/battle/hp_bar.h"
#include "game/battle/hurt_num_tips.h"
#include "game/config/conf_battle_fly_text.h"
#include "game/config/conf_skill.h"
#include "game/config/conf_skill_buff.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/shell/core/game_const.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/text/common_utils.h"
#include "protocol/fight/fight.msg.h"

namespace game {

namespace {

// The scheduler's identity of the delayed hp-part refresh: one per fighter, so a second request while one
// is pending is refused.
Quillon::ScheduledCallback HpVisibleCallback(FighterEntity* fighter, std::weak_ptr<FighterEntity> self) {
  // The fighter's address alone identifies the request. The callback holds the fighter weakly, so
  // a pending refresh neither keeps it alive nor touches it once it is gone.
  return Quillon::ScheduledCallback::Bind(static_cast<const void*>(fighter),
                                          [self](const Quillon::UserData&) {
                                            if (auto alive = self.lock()) alive->RefreshHpVisible(true);
                                          });
}

}  // namespace

FighterEntity::FighterEntity() = default;

// A new fighter may get the same address, and its first delayed request would be refused if the
// old one were still pending.
FighterEntity::~FighterEntity() { CancelHpVisibleRequest(); }

void FighterEntity::Init() {
  RiderEntity::Init();
  m_cardFightDelayTime =
      static_cast<float>(ParamConfig::GetValue<std::int32_t>(ParamKey::cardFightDelayTime)) / 1000.0f;
}

void FighterEntity::DeInit() {
  CancelHpVisibleRequest();
  RiderEntity::DeInit();
}

void FighterEntity::Update(float deltaTime) {
  RiderEntity::Update(deltaTime);
  if (m_isStartFight && !m_isRealStartFight) {
    // With a delay of 0.5 s and frames of 0.2 s this fires on the third frame. An override of
    // OnRealStartFight must see that m_isRealStartFight gets set, or it runs again on the next
    // frame.
    m_delayStartTime += deltaTime;
    if (m_delayStartTime >= m_cardFightDelayTime) OnRealStartFight();
  }
}

void FighterEntity::OnPreUseSkill(const ConfSkill& cfgSkill, const HurtList&) {
  StopSkillByType(static_cast<ESkillType>(cfgSkill.type()));
}

void FighterEntity::StopSkillByType(ESkillType type) {
  for (auto it = m_usingSkillActDict.begin(); it != m_usingSkillActDict.end();) {
    // The map is ordered by kind, so the first higher one ends the loop: a new type 3 skill stops
    // kinds 1 to 3 and leaves 4 running.
    if (it->first > type) break;
    const std::string name = it->second;
    it = m_usingSkillActDict.erase(it);
    StopAct(name, true);
  }
}

void FighterEntity::OnPostUseSkill(const ConfSkill&, const HurtList&) {}

void FighterEntity::HideHpBar(bool hide) {
  m_hideHpBar = hide;
  RefreshHpBarVisible();
}

// The new value is stored before the bar and the listeners are told, and death comes last. The
// death record must be set before hp reaches 0, since a repeated 0 returns at the first line.
void FighterEntity::setHpCur(std::int64_t value) {
  if (value == m_hpCur) return;
  const std::int64_t before = m_hpCur;
  m_hpCur = value;
  if (HpBar* bar = hpBar()) bar->UpdateHp(true);
  Messenger::Broadcast(GameEvent::Battle_HpChange, this, before);
  if (m_hpCur <= 0 && m_dDeadInfo && !m_isDead) Die(true);
}

bool FighterEntity::RealVisible() const { return RiderEntity::RealVisible() && !m_hideInBattle; }

void FighterEntity::RefreshVisible() {
  RiderEntity::RefreshVisible();
  RefreshHpBarVisible();
  if (RealVisible() && m_isDead) PlayDieAnim(false, true);
}

// Running acts stop before the death act starts, or it would be stopped with them. m_isDead is set
// before the hp refresh is scheduled, since IsHpVisible reads it.
void FighterEntity::Die(bool playAct) {
  StopMove();
  StopAllAct();
  m_isDead = true;
  OnDie();
  PlayDieAnim(playAct, true);
  RefreshHpVisible(false);
  Messenger::Broadcast(GameEvent::Battle_FighterDie, this);
}

// One call shows death either by an act or by the animator's Dead flag; skipAnim counts only for
// the second. The chosen act name is kept so that Revive can stop it.
void FighterEntity::PlayDieAnim(bool playAct, bool skipAnim) {
  if (playAct) {
    if (!m_dieActNameArr.empty())
      m_dieActName = m_dieActNameArr[static_cast<std::size_t>(
          engine::Random::Shared().Range(0, static_cast<int>(m_dieActNameArr.size())))];
    PlayAct(m_dieActName, nullptr, 1);
    return;
  }
  SetAnimatorParam(AnimatorParam::Dead, true);
  if (skipAnim) SkipAnim();
}

// The record is dropped even for a living fighter, so an old one cannot kill it later. m_isDead is
// cleared before setVisible because RefreshVisible poses a fighter still marked dead. Hp is left
// alone and has to be set separately.
void FighterEntity::Revive() {
  m_dDeadInfo.reset();
  if (!m_isDead) return;
  m_isDead = false;
  setVisible(true);
  OnRevive();
  StopAct(m_dieActName, false);
  SetAnimatorParam(AnimatorParam::Dead, false);
}

void FighterEntity::OnHit() {
  if (IsInAnimatorState(AnimatorStateTag::Attack) || IsInAnimatorState(AnimatorStateTag::Hit)) return;
  SetAnimatorParam(AnimatorParam::Hit, 1);
}

void FighterEntity::AddBuff(const pb::DBuff& buff) {
  if (const auto row = ConfSkillBuff::Get(buff.buffSN())) PlayAct(row->actName(), nullptr, 1);
}

void FighterEntity::RemoveBuff(const pb::DBuff& buff) {
  if (const auto row = ConfSkillBuff::Get(buff.buffSN())) StopAct(row->actName(), false);
}

bool FighterEntity::IsHpBarVisible() const { return RealVisible() && m_hpBarVisible && !m_hideHpBar; }

void FighterEntity::setIsHpBarVisible(bool visible) {
  m_hpBarVisible = visible;
  RefreshHpBarVisible();
}

void FighterEntity::RefreshHpBarVisible() {
  if (HpBar* bar = hpBar()) bar->Show(IsHpBarVisible());
}

// The delayed form does not simply hide: the state is read when the callback runs. If StartFight
// follows StopFight within 0.3 s, the pending refresh finds the hp part due and leaves it showing.
// A shared_ptr must own the fighter, as shared_from_this throws otherwise.
void FighterEntity::RefreshHpVisible(bool immediately) {
  HpBar* bar = hpBar();
  if (!bar) return;
  if (immediately) {
    bar->ShowHp(IsHpVisible());
    return;
  }
  if (Quillon::ApplicationMgr* application = Quillon::ApplicationMgr::Get()) {
    const auto self = std::static_pointer_cast<FighterEntity>(shared_from_this());
    application->ScheduleCallback(kHideHpDelay, false, HpVisibleCallback(this, self));
  }
}

void FighterEntity::CancelHpVisibleRequest() {
  // Cancelling goes by the address, so an empty self will do, even in the destructor, where no
  // shared owner is left.
  if (Quillon::ApplicationMgr* application = Quillon::ApplicationMgr::Get())
    application->CancelScheduledCallback(HpVisibleCallback(this, {}));
}

void FighterEntity::setHideInBattle(bool hide) {
  m_hideInBattle = hide;
  RefreshVisible();
  if (hide) StopAllAct();
}

void FighterEntity::StartFight() {
  m_delayStartTime = 0;
  m_isStartFight = true;
  // Before loading ends there may be no bar; OnAllAssetLoaded calls StartFight again and makes up
  // for it.
  if (IsAllAssetLoaded()) RefreshHpVisible(true);
  BattleModule::Instance().MoveToBattlePosition(*this);
}

void FighterEntity::StopFight(bool) {
  m_isStartFight = false;
  m_isRealStartFight = false;
  RefreshHpVisible(false);
  ClearAllHurtInfo(pb::EPosType::Pos0, 0);
  StopMove();
}

void FighterEntity::ClearShow(const std::set<FighterEntity*>* exclude) {
  if (exclude && exclude->count(this)) return;
  StopAllAct();
  ResetAnimator();
  // The pose is set after the reset, which could otherwise undo it.
  if (m_isDead) PlayDieAnim(false, false);
}

void FighterEntity::ClearAllHurtInfo(pb::EPosType attackerPos, std::int32_t attackSkillSn) {
  for (HurtNumTips* tips : {normalHurtNumTips(), critHurtNumTips(), topHurtNumTips()}) {
    if (tips) tips->HideAllHurtInfo(attackerPos, attackSkillSn);
  }
}

void FighterEntity::OnHurt(std::int64_t hurtReal, std::int64_t hurt, bool isCrit, bool isFriendly,
                           SkillType skillType, bool showHurtNum, pb::EPosType attackerPos,
                           std::int32_t attackSkillSn, bool checkDead) {
  if (!m_isDead) {
    // hurtReal is a signed change: hp 100 with -30 becomes 70. Saturation holds the sum at the
    // int64 limits instead of overflowing. Die may already run inside setHpCur, hence the second
    // test of m_isDead.
    setHpCur(engine::SaturatingAdd(m_hpCur, hurtReal));
    // If hp is still above 0 although the record names this attacker and skill, a hit with
    // checkDead ends it: the 70 above drops to 0 and Die(true) runs.
    if (checkDead && !m_isDead && m_dDeadInfo && m_dDeadInfo->ePosTypeAtk() == attackerPos &&
        m_dDeadInfo->skillSn() == attackSkillSn)
      setHpCur(0);
    if (RealVisible()) {
      if (hurt != 0 && showHurtNum)
        AddHurtNumInfo(hurt, isCrit, isFriendly, skillType, attackerPos, attackSkillSn);
      if (hurtReal < 0) OnHit();
    }
  }
  if (hurtReal < 0 && !isFriendly) {
    BattleModule& battle = BattleModule::Instance();
    // Damage is negative, so subtracting it raises the total: 500 less -30 is 530.
    battle.setTotalHurtToMonster(engine::SaturatingSub(battle.TotalHurtToMonster(), hurtReal));
  }
}

// The show types are offsets from a base row chosen by recovery, friendly hurt or enemy hurt: an
// enemy hurt of -50 with Medium gives EnemyNormalHurt + 2.
std::int32_t FighterEntity::FlyTextSn(std::int64_t hurt, bool isFriendly, SkillType skillType) {
  const auto kind = static_cast<std::int32_t>(skillType);
  if (kind < 0 || kind > 3) return 0;
  if (hurt > 0) return BattleFlyTextConst::NormalRecovery + kind;
  return (isFriendly ? BattleFlyTextConst::FriendlyNormalHurt : BattleFlyTextConst::EnemyNormalHurt) + kind;
}

void FighterEntity::AddHurtNumInfo(std::int64_t hurt, bool isCrit, bool isFriendly, SkillType skillType,
                                   pb::EPosType attackerPos, std::int32_t attackSkillSn) {
  const std::int32_t sn = FlyTextSn(hurt, isFriendly, skillType);
  if (sn == 0) return;
  // The smallest value has no magnitude of its own: it passes on as the no-number marker.
  const std::int64_t magnitude =
      hurt == std::numeric_limits<std::int64_t>::min() ? hurt : (hurt < 0 ? -hurt : hurt);
  AddHurtNumInfo(sn, magnitude, isCrit, attackerPos, attackSkillSn);
}

void FighterEntity::AddHurtNumInfo(std::int32_t sn, std::int64_t value, bool isCrit, pb::EPosType attackerPos,
                                   std::int32_t attackSkillSn) {
  const auto row = ConfBattleFlyText::Get(sn);
  if (!row) return;
  std::string content;
  // The critical prefix goes only before a number, never before the row's own text.
  if (value == std::numeric_limits<std::int64_t>::min()) {
    content = row->text();
  } else {
    content = CommonUtils::FormatNumber(value, false);
    if (isCrit) content = CommonUtils::GetLocString("UI_Battle_1") + " " + content;
  }
  AddHurtNumInfo(row->type(), CommonUtils::ParseHtmlColor(row->color()).value_or(engine::Color::clear()),
                 row->fontSize(), content, attackerPos, attackSkillSn);
}

void FighterEntity::AddHurtNumInfo(std::int32_t sn, const std::string& content, pb::EPosType attackerPos,
                                   std::int32_t attackSkillSn) {
  const auto row = ConfBattleFlyText::Get(sn);
  if (!row) return;
  AddHurtNumInfo(row->type(), CommonUtils::ParseHtmlColor(row->color()).value_or(engine::Color::clear()),
                 row->fontSize(), content, attackerPos, attackSkillSn);
}

void FighterEntity::AddHurtNumInfo(std::int32_t type, engine::Color color, int fontSize,
                                   const std::string& content, pb::EPosType attackerPos,
                                   std::int32_t attackSkillSn) {
  using Type = HurtNumInfo::HurtNumType;
  const auto kind = static_cast<Type>(type);
  HurtNumTips* tips = kind == Type::Crit     ? critHurtNumTips()
                      : kind == Type::Normal ? normalHurtNumTips()
                                             : topHurtNumTips();
  if (!tips) return;
  HurtNumTips* normal = normalHurtNumTips();
  const bool anyShowing = (normal && normal->HasActiveItem()) ||
                          (critHurtNumTips() && critHurtNumTips()->HasActiveItem()) ||
                          (topHurtNumTips() && topHurtNumTips()->HasActiveItem());
  int index = 0;
  // The three widgets share one running index, wrapped at the normal widget's count: with a count
  // of 3 it runs 0, 1, 2, 0. Once nothing is showing, it starts again at 0.
  if (anyShowing) {
    index = m_hurtNumIndex + 1;
    const int count = normal ? normal->HurtNumCount() : 0;
    if (count > 0 && index >= count) index = 0;
  }
  m_hurtNumIndex = index;
  tips->AddHurtInfo(kind, color, fontSize, content, index, attackerPos, attackSkillSn);
}

void FighterEntity::PreloadSkill(std::int32_t skillSn) {
  const auto skill = ConfSkill::Get(skillSn);
  if (!skill) return;
  ActMgr& acts = ActMgr::Instance();
  for (const std::string& name : IsMale() ? skill->maleActName() : skill->femaleActName())
    acts.PreloadAct(name);
  if (!skill->petActName().empty()) acts.PreloadAct(skill->petActName());
}

void FighterEntity::UpdateAttackTarget() {
  BattleModule& battle = BattleModule::Instance();
  if (!m_isStartFight || battle.IsPlayerUsingAngerSkill()) return;
  FighterEntity* target = battle.GetAttackTarget(*this);
  // Held weakly, so a destroyed target reads as null; finding no target clears the old one too.
  m_attackTarget = target ? std::static_pointer_cast<FighterEntity>(target->shared_from_this())
                          : std::weak_ptr<FighterEntity>();
  if (!target) return;
  if (glm::distance(target->Position(), Position()) > m_attackRange)
    StartPathFinding(target, nullptr, m_attackRange, MoveLevel::FastRun);
}

void FighterEntity::InitHurtNumTips() {
  m_normalHurtNumTips = FighterWidgets::AddHurtNumTips(this, false, false);
  m_critHurtNumTips = FighterWidgets::AddHurtNumTips(this, false, true);
  m_topHurtNumTips = FighterWidgets::AddHurtNumTips(this, false, false);
}

void FighterEntity::DestroyHurtNumTips() {
  for (engine::WeakRef<HurtNumTips>* tips : {&m_normalHurtNumTips, &m_critHurtNumTips, &m_topHurtNumTips}) {
    FighterWidgets::DestroyHurtNumTips(tips->Get());
    *tips = nullptr;
  }
}

void FighterEntity::OnLoadedAsset() {
  RiderEntity::OnLoadedAsset();
  m_hpBar = FighterWidgets::AddHpBar(this, IsFriendly());
  // Visibility set before the bar existed had nothing to act on, so it is applied now.
  RefreshHpBarVisible();
  if (m_needHurtNumTips) InitHurtNumTips();
}

void FighterEntity::OnUnloadedAsset(bool isDeInit) {
  // The widgets go back before the base class unloads, the reverse of the loading order.
  FighterWidgets::DestroyHpBar(hpBar());
  m_hpBar = nullptr;
  DestroyHurtNumTips();
  RiderEntity::OnUnloadedAsset(isDeInit);
}

void FighterEntity::OnAllAssetLoaded() {
  RiderEntity::OnAllAssetLoaded();
  // StartFight comes first so that Die, which stops movement, has the last word. No death record
  // is needed here, and m_hpCur starts at 0, so a fighter whose hp is not set by the time loading
  // ends dies at once.
  if (m_isStartFight) StartFight();
  if (m_hpCur < 1 && !m_isDead) Die(false);
}

}  // namespace game

// An entity that fights (a rider, so that players can ride between the fights): its battle slot and side, hp,
// the hp bar and three hurt-number widgets it borrows from the overlay while its model is loaded, its death
// and revival, and the flags with which the battle hides its skills, numbers or the whole fighter during
// close-ups. The server decides every outcome; a fighter only stages what it reports. Never made on its own:
// the player, hero and monster kinds derive.
//
//   Init                  the rider's set-up (a fighter may ride its horse); the entry delay from
//                         "cardFightDelayTime" (ms)
//   model loaded          a bar of its side (the main player's own pool), the bar rule applied; with
//                         m_needHurtNumTips the normal, critical and top widgets, following "t_head"
//   all assets loaded     StartFight again when the fight has started (placed again, entry delay anew);
//                         then below 1 hp: Die(false), the death pose without an act
//   model unloaded        the bar and widgets given back
//   HpCur = v             same value: nothing; else bar (animated), Battle_HpChange(fighter, before), and
//                         at 0 or below with a death record: Die(true)
//   OnHurt(share)         alive: hp moves, the killing skill's last share kills, a visible fighter shows
//                         the number and the hit; dead or alive, damage to the enemy side counts in the
//                         battle's TotalHurtToMonster
//   Die(playAct)          stops moving and every act, dead, OnDie, the death act or pose, the hp part
//                         hidden 0.3 s later, Battle_FighterDie(fighter)
//   Revive                the death record dropped; a dead fighter stands up again
//   StartFight/StopFight  the hp part shown at once / hidden 0.3 s later, numbers cleared, moving stopped
//   Update                after the entry delay of scaled time, OnRealStartFight
//   UseSkill              a staged use (fighter_skill_use.cpp): the server's totals split over the skill's
//                         hits, one share a hit by the record's identity, the rest when its last act ends
//
// The whole bar shows while RealVisible, allowed (IsHpBarVisible) and not hidden (HideHpBar); its hp part
// while IsHpVisible. A delayed hp-part request while one is pending is absorbed by it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/value_types.h"
#include "game/act/events/act_hurt_report.h"
#include "game/battle/hp_bar.h"
#include "game/battle/hurt_num_tips.h"
#include "game/scene/rider_entity.h"
#include "protocol/core/card_records.msg.h"

namespace pb {
class DBuff;
class DBuffs;
class DDeadInfo;
class DHurt;
}  // namespace pb

namespace game {

class ActObject;
class ConfSkill;

// The show type of a skill's hurt numbers (a ConfSkill's showType); hurt from buffs shows as Large.
enum class SkillType : std::int32_t { Normal = 0, Small = 1, Medium = 2, Large = 3 };

// The skill kinds of ConfSkill.type; a new skill stops the running acts of its own and every lower kind.
enum class ESkillType : std::int32_t { SkillAuto = 1, SkillWeapon = 2, SkillCard = 3, SkillAnger = 4 };

// The animator state tags that fighters test.
struct AnimatorStateTag {
  static constexpr const char* Stand = "Stand";
  static constexpr const char* Attack = "Attack";
  static constexpr const char* Hit = "Hit";
};

class FighterEntity : public RiderEntity {
 public:
  // The records are the report's own, shared with the act: a hit finds its share by identity.
  using HurtList = ActHurtList;
  using BuffsList = std::vector<std::shared_ptr<pb::DBuffs>>;
  // How long a hidden hp part waits, in scaled seconds.
  static constexpr float kHideHpDelay = 0.3f;
  static constexpr const char* kHeadBindPoint = "t_head";

  FighterEntity();
  ~FighterEntity() override;

  void Init() override;
  void DeInit() override;
  void Update(float deltaTime) override;
  bool IsFighter() const override { return true; }
  bool CanMove() const override { return RiderEntity::CanMove() && !m_isDead; }

  // Sides: the player's side fights from the slots above 10.
  virtual bool IsFriendly() const { return static_cast<int>(PosType()) > 10; }
  virtual void OnPreUseSkill(const ConfSkill& cfgSkill, const HurtList& hurtList);
  virtual void StopSkillByType(ESkillType type);
  virtual void OnUseSkill(const ConfSkill& cfgSkill, const HurtList& hurtList, const BuffsList& hurtBuffList);
  virtual void OnPostUseSkill(const ConfSkill& cfgSkill, const HurtList& hurtList);
  virtual void HideHpBar(bool hide);
  bool IsHideHpBar() const { return m_hideHpBar; }
  virtual bool IsHpVisible() const { return IsStartFight() && !m_isDead; }
  virtual void OnDie() {}
  virtual void OnRevive() {}
  virtual void StartFight();
  virtual void StopFight(bool inFight);
  virtual void OnRealStartFight() { m_isRealStartFight = true; }
  virtual void ClearShow(const std::set<FighterEntity*>* exclude);

  // What the hp bar shows of the fighter kind: the main player's bar comes from its own pool; players and
  // heroes show their names, players in their honour colour.
  virtual bool IsMainPlayer() const { return false; }
  virtual bool ShowsNameOnHpBar() const { return false; }
  virtual std::optional<std::int32_t> HonourAdvLv() const { return std::nullopt; }

  std::int64_t HpCur() const { return m_hpCur; }
  void setHpCur(std::int64_t value);
  std::int64_t HpMax() const { return m_hpMax; }
  void setHpMax(std::int64_t value) { m_hpMax = value; }
  bool IsDead() const { return m_isDead; }
  bool RealVisible() const override;
  void RefreshVisible() override;

  void SetDeadInfo(std::shared_ptr<const pb::DDeadInfo> deadInfo) { m_dDeadInfo = std::move(deadInfo); }
  const std::shared_ptr<const pb::DDeadInfo>& DeadInfo() const { return m_dDeadInfo; }
  void Die(bool playAct);
  void PlayDieAnim(bool playAct, bool skipAnim);
  void Revive();
  void OnHit();
  void AddBuff(const pb::DBuff& buff);
  void RemoveBuff(const pb::DBuff& buff);

  bool IsHpBarVisible() const;
  void setIsHpBarVisible(bool visible);
  void RefreshHpBarVisible();
  void RefreshHpVisible(bool immediately);
  bool HideInBattle() const { return m_hideInBattle; }
  void setHideInBattle(bool hide);
  bool DontShowSkill() const { return m_dontShowSkill; }
  void setDontShowSkill(bool hide) { m_dontShowSkill = hide; }
  bool DontShowHurtNum() const { return m_dontShowHurtNum; }
  void setDontShowHurtNum(bool hide) { m_dontShowHurtNum = hide; }

  void ClearAllHurtInfo(pb::EPosType attackerPos, std::int32_t attackSkillSn);
  void OnHurt(std::int64_t hurtReal, std::int64_t hurt, bool isCrit, bool isFriendly, SkillType skillType,
              bool showHurtNum, pb::EPosType attackerPos, std::int32_t attackSkillSn, bool checkDead);

  // The four ways to a hurt number: a hurt value by show type and side; a fly-text row with a value (the
  // smallest int64 stands for no number: the row's own text shows); a row with a text; and the widget
  // kind, colour, size and text themselves.
  void AddHurtNumInfo(std::int64_t hurt, bool isCrit, bool isFriendly, SkillType skillType,
                      pb::EPosType attackerPos, std::int32_t attackSkillSn);
  void AddHurtNumInfo(std::int32_t sn, std::int64_t value, bool isCrit, pb::EPosType attackerPos,
                      std::int32_t attackSkillSn);
  void AddHurtNumInfo(std::int32_t sn, const std::string& content, pb::EPosType attackerPos,
                      std::int32_t attackSkillSn);
  void AddHurtNumInfo(std::int32_t type, engine::Color color, int fontSize, const std::string& content,
                      pb::EPosType attackerPos, std::int32_t attackSkillSn);
  // The fly-text sn of a hurt value (0: no number) and the value it shows.
  static std::int32_t FlyTextSn(std::int64_t hurt, bool isFriendly, SkillType skillType);

  // One target's shares of a staged use: the shown amount and the hp change per hit, the next to deliver.
  struct HurtInfo {
    std::shared_ptr<const ConfSkill> m_cfgSkill;
    ActHurtRecord m_dHurt;
    std::vector<std::int64_t> m_hurtArr;
    std::vector<std::int64_t> m_hurtRealArr;
    std::size_t m_index = 0;
  };
  struct BuffInfo {
    std::shared_ptr<const ConfSkill> cfgSkill;
    BuffsList buffList;
  };
  void UseSkill(std::int32_t skillSn, const HurtList& hurtList, const BuffsList& hurtBuffList);
  void AddSkillHurt(std::int32_t skillSn, const HurtList& hurtList, const BuffsList& hurtBuffList);
  void SetActFightParams(ActObject& act, const HurtList& hurtList, int skillIndex, const ConfSkill& cfgSkill);
  void CalcForwardBySkill(const ConfSkill& cfgSkill, const HurtList& hurtList);
  void CalcHurt(int skillIndex, const ActHurtRecord& dHurt);
  void CalcNextHitHurt(HurtInfo& info);
  void RemoveActSkillHurt(ActObject& act);
  void RemoveSkillHurt(int skillIndex);
  void ShowSkillBuffs(int skillIndex);
  // A total split by the percentages, truncated toward zero, the rest to the last share: the shares add up
  // to the total whatever the percentages add up to.
  static std::vector<std::int64_t> SplitHurt(const std::vector<std::int32_t>& percentages,
                                             std::int64_t total);
  int SkillIndex() const { return m_skillIndex; }
  const std::map<int, std::vector<HurtInfo>>& HurtDict() const { return m_hurtDict; }

  void PreloadSkill(std::int32_t skillSn);
  void UpdateAttackTarget();
  void InitHurtNumTips();
  void DestroyHurtNumTips();

  pb::EPosType PosType() const { return m_posType; }
  void setPosType(pb::EPosType posType) { m_posType = posType; }
  float AttackRange() const { return m_attackRange; }
  void setAttackRange(float range) { m_attackRange = range; }
  bool IsStartFight() const { return m_isStartFight; }
  void setIsStartFight(bool start) { m_isStartFight = start; }
  bool IsRealStartFight() const { return m_isRealStartFight; }
  float CardFightDelayTime() const { return m_cardFightDelayTime; }
  const std::vector<std::int32_t>& SkillList() const { return m_skillList; }
  FighterEntity* AttackTarget() const { return m_attackTarget.lock().get(); }
  int HurtNumIndex() const { return m_hurtNumIndex; }

  HpBar* hpBar() const { return m_hpBar.Get(); }
  HurtNumTips* normalHurtNumTips() const { return m_normalHurtNumTips.Get(); }
  HurtNumTips* critHurtNumTips() const { return m_critHurtNumTips.Get(); }
  HurtNumTips* topHurtNumTips() const { return m_topHurtNumTips.Get(); }

 protected:
  void OnLoadedAsset() override;
  void OnUnloadedAsset(bool isDeInit) override;
  void OnAllAssetLoaded() override;

  std::int64_t m_hpCur = 0;
  std::int64_t m_hpMax = 0;
  std::vector<std::int32_t> m_skillList;
  engine::WeakRef<HpBar> m_hpBar;
  bool m_needHurtNumTips = true;
  engine::WeakRef<HurtNumTips> m_normalHurtNumTips;
  engine::WeakRef<HurtNumTips> m_critHurtNumTips;
  engine::WeakRef<HurtNumTips> m_topHurtNumTips;
  int m_hurtNumIndex = 0;
  // The flags a fighter's frame reads, together.
  bool m_isDead = false;
  bool m_isRealStartFight = false;
  bool m_hideInBattle = false;

 private:
  bool m_isStartFight = false;
  bool m_dontShowSkill = false;

 protected:
  std::weak_ptr<FighterEntity> m_attackTarget;
  float m_delayStartTime = 0;
  float m_cardFightDelayTime = 0;
  bool m_hpBarVisible = true;
  bool m_hideHpBar = false;
  std::vector<std::string> m_dieActNameArr;
  std::string m_dieActName;
  std::shared_ptr<const pb::DDeadInfo> m_dDeadInfo;
  // The act playing for each skill kind.
  std::map<ESkillType, std::string> m_usingSkillActDict;
  std::map<int, std::vector<HurtInfo>> m_hurtDict;
  std::map<int, BuffInfo> m_hurtBuffDict;
  int m_skillIndex = 0;
  std::map<int, std::vector<std::string>> m_skillActNameDict;

  // Plays an act of the skill use `skillIndex` on the performer (the fighter or, for a player, its hero),
  // with the use's parameters; onFinished after the use's own end step. An act that never comes (no model,
  // no such act, a failed load) is noticed: a use left without any act delivers its totals at once.
  void PlaySkillAct(BaseEntity& performer, const std::string& name, int skillIndex, const ConfSkill& cfgSkill,
                    const HurtList& hurtList, std::function<void()> onFinished);

 private:
  void ApplyHpVisible(const std::weak_ptr<FighterEntity>& self);
  void OnSkillActLost(int skillIndex);
  void DeliverIfNoActPlays(int skillIndex);
  bool ShowsSkillNumbers() const;
  void CancelHpVisibleRequest();

  float m_attackRange = 0;
  pb::EPosType m_posType = pb::EPosType::Pos0;
  bool m_dontShowHurtNum = false;
  // Acts asked for per skill index and not handed over yet; while a use is being staged, a lost act waits
  // for the use's own check.
  std::map<int, int> m_pendingSkillActDict;
  bool m_isStagingSkill = false;
};

}  // namespace game

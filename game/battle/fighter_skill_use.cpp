// A fighter's skill use: the server reports the totals of each target, the fighter plays the skill's act and
// each hit of the act delivers the next share of a target's totals; what the hits leave is delivered when the
// use's last act ends, so every use delivers the server's totals exactly once.
#include <algorithm>
#include <limits>

#include "engine/random.h"
#include "game/act/act_object.h"
#include "game/act/act_param_key.h"
#include "game/battle/battle_module.h"
#include "game/battle/fighter_entity.h"
#include "game/config/conf_skill.h"
#include "game/config/conf_skill_buff.h"
#include "game/shell/core/game_log.h"
#include "protocol/fight/fight.msg.h"

namespace game {

namespace {

using Wide = __int128;

// Saturates instead of wrapping: 2^63, one past the largest value, becomes 2^63 - 1.
std::int64_t Clamped(Wide value) {
  constexpr Wide kMin = std::numeric_limits<std::int64_t>::min();
  constexpr Wide kMax = std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(std::clamp(value, kMin, kMax));
}

// Runs `lost` when the last copy of an act request's callback goes without the act having been handed over:
// the act manager drops the callback of a load that fails, the entity that of an act it cannot play.
class ActHandOver {
 public:
  explicit ActHandOver(std::function<void()> lost) : m_lost(std::move(lost)) {}
  // A copy would have its own flag and could run the callback a second time, so the object is
  // shared through a pointer instead.
  ActHandOver(const ActHandOver&) = delete;
  ActHandOver& operator=(const ActHandOver&) = delete;
  ~ActHandOver() {
    if (!m_handedOver && m_lost) m_lost();
  }
  void HandedOver() { m_handedOver = true; }

 private:
  std::function<void()> m_lost;
  bool m_handedOver = false;
};

}  // namespace

// Cuts a total into one share per percentage; the last share takes what rounding left, or the
// difference when the percentages do not add up to 100. {30, 30, 40} of 101 gives 30, 30 and 40,
// which makes 100, so the last becomes 41. For {50, 100} of 200 it is 100 and 200 + 200 - 300 =
// 100. A negative total works the same way.
std::vector<std::int64_t> FighterEntity::SplitHurt(const std::vector<std::int32_t>& percentages,
                                                   std::int64_t total) {
  std::vector<std::int64_t> shares;
  if (percentages.empty()) return shares;
  shares.reserve(percentages.size());
  // In 128 bits no product overflows; division truncates toward zero.
  Wide given = 0;
  for (const std::int32_t percentage : percentages) {
    // Multiplies before dividing, as the other order would lose the small percentages.
    shares.push_back(Clamped(Wide{percentage} * total / 100));
    given += shares.back();
  }
  shares.back() = Clamped(Wide{shares.back()} + Wide{total} - given);
  return shares;
}

// Takes one of two ways. A use nobody would see hands each target's total straight to the battle;
// a staged one books shares and plays an act whose hits deliver them. The pre and post hooks run
// around both.
void FighterEntity::UseSkill(std::int32_t skillSn, const HurtList& hurtList, const BuffsList& hurtBuffList) {
  const auto cfgSkill = ConfSkill::Get(skillSn);
  if (!cfgSkill) return;
  // The use may hurt the fighter itself and take it out of the world.
  const std::shared_ptr<BaseEntity> holder = shared_from_this();
  OnPreUseSkill(*cfgSkill, hurtList);
  BattleModule& battle = BattleModule::Instance();
  if (!IsAllAssetLoaded() || !RealVisible() || DontShowSkill() || battle.DontShowSkill()) {
    for (const ActHurtRecord& dHurt : hurtList) {
      if (dHurt) battle.OnFighterHurt(*dHurt, false, PosType(), skillSn);
    }
  } else {
    // Keeps the outer value, so a use started while another is being staged does not end the outer
    // one's staging early.
    const bool outer = m_isStagingSkill;
    m_isStagingSkill = true;
    OnUseSkill(*cfgSkill, hurtList, hurtBuffList);
    m_isStagingSkill = outer;
    // An act lost during staging delivered nothing by itself, because the flag was set. With
    // staging over, this check hands out the totals if no act is pending or playing.
    DeliverIfNoActPlays(m_skillIndex);
  }
  OnPostUseSkill(*cfgSkill, hurtList);
}

void FighterEntity::OnUseSkill(const ConfSkill& cfgSkill, const HurtList& hurtList,
                               const BuffsList& hurtBuffList) {
  // Booked first, since the acts find their shares through the index this call gives out.
  AddSkillHurt(cfgSkill.sn(), hurtList, hurtBuffList);
  // Copied because each later use raises m_skillIndex, while this act must stay tied to its own
  // use.
  const int skillIndex = m_skillIndex;
  const auto& names = IsMale() ? cfgSkill.maleActName() : cfgSkill.femaleActName();
  if (!names.empty()) {
    // The pick indexes names directly, so the upper bound of the range has to be exclusive: three
    // names give 0, 1 or 2. A single name needs no draw.
    const std::size_t pick =
        names.size() > 1
            ? static_cast<std::size_t>(engine::Random::Shared().Range(0, static_cast<int>(names.size())))
            : 0;
    const auto type = static_cast<ESkillType>(cfgSkill.type());
    m_usingSkillActDict[type] = names[pick];
    const std::weak_ptr<FighterEntity> self = std::static_pointer_cast<FighterEntity>(shared_from_this());
    // The last argument clears the entry for this type when the act ends, and does nothing if the
    // fighter is gone by then.
    PlaySkillAct(*this, names[pick], skillIndex, cfgSkill, hurtList, [self, type] {
      if (const auto fighter = self.lock()) fighter->m_usingSkillActDict.erase(type);
    });
  }
  CalcForwardBySkill(cfgSkill, hurtList);
}

// The performer may be another entity, but the count, the shares and the act's name are all booked
// on this fighter. The act is first pending, then listed in m_skillActNameDict once handed over,
// and leaves that list when it ends.
void FighterEntity::PlaySkillAct(BaseEntity& performer, const std::string& name, int skillIndex,
                                 const ConfSkill& cfgSkill, const HurtList& hurtList,
                                 std::function<void()> onFinished) {
  const std::weak_ptr<FighterEntity> self = std::static_pointer_cast<FighterEntity>(shared_from_this());
  // Counted before the request, so a request that is lost at once still finds a count to lower.
  ++m_pendingSkillActDict[skillIndex];
  // The request's callback shares this object. The local pointer holds it too, so a loss is
  // reported no earlier than the return from this function.
  auto handOver = std::make_shared<ActHandOver>([self, skillIndex] {
    if (const auto fighter = self.lock()) fighter->OnSkillActLost(skillIndex);
  });
  // The callback can run after cfgSkill's reference has gone, so it carries the number and looks
  // the row up again.
  const std::int32_t skillSn = cfgSkill.sn();
  performer.PlayAct(
      name,
      [self, handOver, hurtList, skillIndex, skillSn](const ActMgr::ActRef& act) {
        handOver->HandedOver();
        const auto fighter = self.lock();
        const auto skill = ConfSkill::Get(skillSn);
        if (!fighter || !skill) return;
        // The entry goes with its last request, because DeliverIfNoActPlays takes the mere
        // presence of an entry as an act still to come.
        if (auto pending = fighter->m_pendingSkillActDict.find(skillIndex);
            pending != fighter->m_pendingSkillActDict.end() && --pending->second <= 0)
          fighter->m_pendingSkillActDict.erase(pending);
        fighter->SetActFightParams(*act, hurtList, skillIndex, *skill);
      },
      1, nullptr,
      [self, onFinished = std::move(onFinished)](ActObject& act) {
        const auto fighter = self.lock();
        if (!fighter) return;
        // Delivers what is left before onFinished runs, so the act's name is still registered
        // while the last shares land.
        fighter->RemoveActSkillHurt(act);
        if (onFinished) onFinished();
      });
}

// With two requests pending, the first loss lowers the count to 1 and delivers nothing; the second
// removes the entry and lets the totals go.
void FighterEntity::OnSkillActLost(int skillIndex) {
  if (auto pending = m_pendingSkillActDict.find(skillIndex);
      pending != m_pendingSkillActDict.end() && --pending->second <= 0)
    m_pendingSkillActDict.erase(pending);
  // While the use is being staged another act may still come; the use checks when it is staged.
  if (!m_isStagingSkill) DeliverIfNoActPlays(skillIndex);
}

void FighterEntity::DeliverIfNoActPlays(int skillIndex) {
  if (m_pendingSkillActDict.count(skillIndex) || m_skillActNameDict.count(skillIndex)) return;
  // No act will ever deliver these shares: the totals go at once, as for a use that is not staged.
  auto hurts = m_hurtDict.extract(skillIndex);
  // The buffs' texts are dropped with the use; this way shows none.
  m_hurtBuffDict.erase(skillIndex);
  if (hurts.empty()) return;
  BattleModule& battle = BattleModule::Instance();
  for (const HurtInfo& info : hurts.mapped()) {
    if (info.m_dHurt && info.m_cfgSkill)
      battle.OnFighterHurt(*info.m_dHurt, false, PosType(), info.m_cfgSkill->sn());
  }
}

void FighterEntity::AddSkillHurt(std::int32_t skillSn, const HurtList& hurtList,
                                 const BuffsList& hurtBuffList) {
  // Raised before any check, so each use has an index of its own even when nothing gets booked
  // under it.
  ++m_skillIndex;
  std::vector<HurtInfo>& infos = m_hurtDict[m_skillIndex];
  const auto cfgSkill = ConfSkill::Get(skillSn);
  if (!cfgSkill) return;
  const std::vector<std::int32_t>& percentages = cfgSkill->hitHurtProb();
  if (percentages.empty()) {
    GameLog::Logic().Error("Skill表格hitHurtProb字段不能为空");
    return;
  }
  for (const ActHurtRecord& dHurt : hurtList) {
    if (!dHurt) continue;
    // Both totals are cut by the same percentages, so share n of the shown hurt and of the real
    // hurt belong to the same hit. The final 0 is the next share to deliver.
    infos.push_back(HurtInfo{cfgSkill, dHurt, SplitHurt(percentages, dHurt->hurt()),
                             SplitHurt(percentages, dHurt->hurtReal()), 0});
  }
  if (!hurtBuffList.empty()) m_hurtBuffDict[m_skillIndex] = BuffInfo{cfgSkill, hurtBuffList};
}

void FighterEntity::SetActFightParams(ActObject& act, const HurtList& hurtList, int skillIndex,
                                      const ConfSkill& cfgSkill) {
  act.AddParam(ActParamKey::AttackerPos, PosType());
  // The act gets the same records that were booked; CalcHurt later finds a target's shares by
  // comparing them.
  act.AddParam(ActParamKey::Hurt, hurtList);
  act.AddParam(ActParamKey::SkillIndex, skillIndex);
  act.AddParam(ActParamKey::Skill, ConfSkill::Get(cfgSkill.sn()));
  BattleModule& battle = BattleModule::Instance();
  engine::Vector3 sum(0, 0, 0);
  int found = 0;
  for (const ActHurtRecord& dHurt : hurtList) {
    FighterEntity* target = dHurt ? battle.GetFighterEntityByPos(dHurt->ePosType()) : nullptr;
    // Missing targets are left out of the average as well: with two found at x = 2 and x = 4 and a
    // third gone, the centre is 6 / 2 = 3.
    if (!target) continue;
    if (engine::GameObject* object = target->gameObject()) act.TargetList().emplace_back(object);
    sum += target->Position();
    ++found;
  }
  if (hurtList.empty()) {
    GameLog::Logic().Error("hurtList.count = 0");
  } else {
    act.setTargetPosition(found > 0 ? sum / static_cast<float>(found) : engine::Vector3(0, 0, 0));
  }
  act.setFriendCenter(battle.GetBattleCenter(PosType(), true));
  act.setEnemyCenter(battle.GetBattleCenter(PosType(), false));
  // From here on the act counts as playing, which keeps DeliverIfNoActPlays from handing out the
  // totals beside its hits.
  m_skillActNameDict[skillIndex].push_back(act.Name());
}

// Turns the fighter towards the middle of the targets still present. Without any hurt, or when the
// skill asks for it, the fighter faces its side's battle direction instead; if none of the targets
// is found, it keeps its facing.
void FighterEntity::CalcForwardBySkill(const ConfSkill& cfgSkill, const HurtList& hurtList) {
  BattleModule& battle = BattleModule::Instance();
  if (hurtList.empty() || cfgSkill.resetForward()) {
    setForward(battle.GetBattleForward(PosType()));
    return;
  }
  engine::Vector3 sum(0, 0, 0);
  int found = 0;
  for (const ActHurtRecord& dHurt : hurtList) {
    if (FighterEntity* target = dHurt ? battle.GetFighterEntityByPos(dHurt->ePosType()) : nullptr) {
      sum += target->Position();
      ++found;
    }
  }
  if (found == 0) return;
  engine::Vector3 forward = sum / static_cast<float>(found) - Position();
  // The height difference is dropped, so a higher or lower target does not tilt the fighter.
  forward.y = 0;
  // A zero forward is ignored: the fighter keeps facing its way.
  setForward(forward);
}

// Delivers one share to one target. The use's buffs show with the first hit, as ShowSkillBuffs
// removes them from the book.
void FighterEntity::CalcHurt(int skillIndex, const ActHurtRecord& dHurt) {
  ShowSkillBuffs(skillIndex);
  const auto infos = m_hurtDict.find(skillIndex);
  if (infos == m_hurtDict.end()) return;
  for (HurtInfo& info : infos->second) {
    if (info.m_dHurt == dHurt) {
      CalcNextHitHurt(info);
      // Leaves at once, because the share may have killed and removed the very list being walked.
      return;
    }
  }
}

// Decides only about numbers and buff texts; the share's hurt is passed on either way.
bool FighterEntity::ShowsSkillNumbers() const {
  return !DontShowSkill() && !BattleModule::Instance().DontShowSkill() && !DontShowHurtNum();
}

void FighterEntity::CalcNextHitHurt(HurtInfo& info) {
  const std::size_t count = info.m_hurtArr.size();
  // An act with more hits than percentages delivers nothing on the extra ones.
  if (info.m_index >= count) return;
  // Taken before the share lands: its death may end this use and drop the record.
  const std::size_t hit = info.m_index++;
  const ActHurtRecord dHurt = info.m_dHurt;
  const std::shared_ptr<const ConfSkill> cfgSkill = info.m_cfgSkill;
  const std::int64_t hurtReal = info.m_hurtRealArr[hit];
  const std::int64_t hurt = info.m_hurtArr[hit];
  FighterEntity* target = BattleModule::Instance().GetFighterEntityByPos(dHurt->ePosType());
  if (!target) return;
  // The real hurt goes first and the shown one second. Slots above 10 are the friendly side, so
  // Pos11 gives true and Pos6 false. The last argument marks the final share, hit 2 of 3 counted
  // from 0, on which the recorded skill may kill.
  target->OnHurt(hurtReal, hurt, dHurt->isCrit(), static_cast<int>(dHurt->ePosType()) > 10,
                 static_cast<SkillType>(cfgSkill->showType()), ShowsSkillNumbers(), PosType(), cfgSkill->sn(),
                 hit + 1 == count);
}

void FighterEntity::RemoveActSkillHurt(ActObject& act) {
  const int* index = act.GetParam<int>(ActParamKey::SkillIndex);
  if (!index) return;
  const int skillIndex = *index;
  if (auto names = m_skillActNameDict.find(skillIndex); names != m_skillActNameDict.end()) {
    if (names->second.size() > 1) {
      // Another act of the same use still plays; it ends the use.
      if (auto name = std::find(names->second.begin(), names->second.end(), act.Name());
          name != names->second.end())
        names->second.erase(name);
      return;
    }
    // The last act is done: its name goes first, then the remaining shares are delivered.
    m_skillActNameDict.erase(names);
  }
  RemoveSkillHurt(skillIndex);
}

void FighterEntity::RemoveSkillHurt(int skillIndex) {
  ShowSkillBuffs(skillIndex);
  // Out of the book first: a share that kills may end other uses meanwhile.
  auto infos = m_hurtDict.extract(skillIndex);
  if (infos.empty()) return;
  // Each target continues from its own m_index: with one of three shares delivered, the other two
  // land here, one after the other.
  for (HurtInfo& info : infos.mapped()) {
    while (info.m_index < info.m_hurtArr.size()) CalcNextHitHurt(info);
  }
}

void FighterEntity::ShowSkillBuffs(int skillIndex) {
  // Taken out even when nothing may be shown, so a use's buffs never appear late or twice.
  auto buffs = m_hurtBuffDict.extract(skillIndex);
  if (buffs.empty() || !ShowsSkillNumbers()) return;
  const BuffInfo& info = buffs.mapped();
  BattleModule& battle = BattleModule::Instance();
  const std::int32_t skillSn = info.cfgSkill ? info.cfgSkill->sn() : 0;
  for (const auto& dBuffs : info.buffList) {
    FighterEntity* fighter = dBuffs ? battle.GetFighterEntityByPos(dBuffs->ePosType()) : nullptr;
    if (!fighter) continue;
    for (const std::int32_t buffSn : dBuffs->buffSN()) {
      const auto row = ConfSkillBuff::Get(buffSn);
      // A buff without a row or a description has no text to fly and is passed over.
      if (row && !row->describe().empty())
        fighter->AddHurtNumInfo(row->battleFlySn(), row->describe(), PosType(), skillSn);
    }
  }
}

}  // namespace game

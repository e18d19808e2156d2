/*
 * Keeps the state that the battle's parts share: the fighter in each position, the pending skill
 * entries and the total damage to monsters. Positions hold weak references, so readers lock them
 * and pass over fighters that are gone; the raw pointers handed out own nothing. The group
 * switches go through AllFighters, and the skill list stays sorted by time on insertion, which
 * taking entries relies on.
 */
#include "game/battle/battle_module.h"

#include <algorithm>

#include "engine/singleton.h"
#include "game/battle/fighter_entity.h"
#include "game/config/conf_stage.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"

namespace game {

BattleModule& BattleModule::Instance() { return engine::Singleton<BattleModule>::Instance(); }

// A null fighter frees the slot, and a new one replaces the old. The fighter must already be owned
// by a shared_ptr, or shared_from_this throws.
void BattleModule::SetFighter(pb::EPosType pos, FighterEntity* fighter) {
  if (!fighter) {
    m_fighterDict.erase(pos);
    return;
  }
  m_fighterDict[pos] = std::static_pointer_cast<FighterEntity>(fighter->shared_from_this());
}

FighterEntity* BattleModule::GetFighterEntityByPos(pb::EPosType pos) const {
  auto found = m_fighterDict.find(pos);
  return found == m_fighterDict.end() ? nullptr : found->second.lock().get();
}

// Returns the living opponent in the lowest position: if the first opposing slot holds a dead
// fighter and the next a living one, the second is chosen. Null means no opponent is left.
FighterEntity* BattleModule::GetAttackTarget(const FighterEntity& caster) const {
  const bool friendly = caster.IsFriendly();
  // The map keeps its slots in rising order.
  for (const auto& [pos, ref] : m_fighterDict) {
    FighterEntity* fighter = ref.lock().get();
    if (fighter && !fighter->IsDead() && fighter->IsFriendly() != friendly) return fighter;
  }
  return nullptr;
}

bool BattleModule::IsPlayerUsingAngerSkill() const {
  if (!isUsingAngerSkill) return false;
  // Asks about fighters of both sides, so the hook alone decides which of them count.
  for (const auto& [pos, ref] : m_fighterDict) {
    if (FighterEntity* fighter = ref.lock().get(); fighter && isUsingAngerSkill(*fighter)) return true;
  }
  return false;
}

// The result is a copy, so a slot changed while a caller loops over it doesn't disturb that loop.
std::vector<FighterEntity*> BattleModule::AllFighters() const {
  std::vector<FighterEntity*> fighters;
  for (const auto& [pos, ref] : m_fighterDict) {
    if (FighterEntity* fighter = ref.lock().get()) fighters.push_back(fighter);
  }
  return fighters;
}

// Showing again only resets the flag. Hiding also clears what is already on screen, after the
// flags are set.
void BattleModule::HideAllFightersSkillShow(bool hide, const Fighters& exclude) {
  const std::vector<FighterEntity*> fighters = AllFighters();
  for (FighterEntity* fighter : fighters) {
    if (!exclude.contains(fighter)) fighter->setDontShowSkill(hide);
  }
  if (!hide) return;
  // ClearShow takes a set of fighters, so entries of exclude that are other entities drop out
  // here. It runs on the excluded fighters too, with this set passed along.
  std::set<FighterEntity*> kept;
  for (BaseEntity* entity : exclude) {
    if (auto* fighter = dynamic_cast<FighterEntity*>(entity)) kept.insert(fighter);
  }
  for (FighterEntity* fighter : fighters) fighter->ClearShow(&kept);
  for (FighterEntity* fighter : fighters) fighter->ClearAllHurtInfo(pb::EPosType::Pos1, 0);
}

void BattleModule::HideAllFightersHurtNum(bool hide, const Fighters& exclude, pb::EPosType attackerPos,
                                          std::int32_t attackSkillSn) {
  for (FighterEntity* fighter : AllFighters()) {
    if (!exclude.contains(fighter)) fighter->setDontShowHurtNum(hide);
    // The exclusion covers only the flag; numbers already showing are cleared on every fighter.
    if (hide) fighter->ClearAllHurtInfo(attackerPos, attackSkillSn);
  }
}

void BattleModule::HideAllFightersInBattle(bool hide, const Fighters& exclude) {
  for (FighterEntity* fighter : AllFighters()) {
    if (!exclude.contains(fighter)) fighter->setHideInBattle(hide);
  }
}

void BattleModule::HideAllFightersName(bool hide) {
  for (FighterEntity* fighter : AllFighters()) fighter->HideHpBar(hide);
}

void BattleModule::StopAllFightersMove() {
  for (FighterEntity* fighter : AllFighters()) fighter->StopMove();
}

void BattleModule::AddUpdateMod(UpdateModType type, std::int32_t value, bool isFinish) {
  // One entry per type: adding 5 and then 3 under the same type leaves 3, not 8.
  m_updateModDict[type] = UpdateMod{value, isFinish};
}

void BattleModule::MoveToBattlePosition(FighterEntity& fighter) {
  if (moveToBattlePosition) moveToBattlePosition(fighter);
}

void BattleModule::setTotalHurtToMonster(std::int64_t total) {
  // Stored before the broadcast, so a listener that reads the total gets the new one.
  m_totalHurtToMonster = total;
  Messenger::Broadcast(GameEvent::Battle_TotalHurtToMonsterChange);
}

// Counts up from the time left: a limit of 90 with 60 left gives 30. Without a stage record it
// gives 0.
float BattleModule::ElapseTime() const {
  const auto stage = ConfStage::Get(m_stageSn);
  return stage ? static_cast<float>(stage->limitSec()) - m_leftTime : 0.0f;
}

void BattleModule::AddSkillInfo(float time, std::int32_t cardSn, bool isCp, std::int32_t monsterSn,
                                pb::EPosType posType) {
  // Finds the first entry later than time, so equal times keep the order in which they were added.
  auto after = std::upper_bound(m_skillInfoList.begin(), m_skillInfoList.end(), time,
                                [](float value, const SkillInfo& info) { return value < info.time; });
  m_skillInfoList.insert(after, SkillInfo{time, cardSn, isCp, monsterSn, posType});
}

std::vector<BattleModule::SkillInfo> BattleModule::TakeSkillInfos(float time) {
  // The limit is inclusive: from times 1, 2 and 3, a call with 2 takes the first two and leaves 3.
  // The search stops at the first later entry, which is right only while the list is sorted.
  const auto end = std::find_if(m_skillInfoList.begin(), m_skillInfoList.end(),
                                [time](const SkillInfo& info) { return info.time > time; });
  std::vector<SkillInfo> taken(m_skillInfoList.begin(), end);
  m_skillInfoList.erase(m_skillInfoList.begin(), end);
  return taken;
}

void BattleModule::RemoveExpireSkillInfos(float time) {
  // Uses the same inclusive limit as TakeSkillInfos but discards the entries.
  std::erase_if(m_skillInfoList, [time](const SkillInfo& info) { return info.time <= time; });
}

}  // namespace game

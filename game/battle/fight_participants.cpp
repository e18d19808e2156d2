// The fight's participants: a player fighter per human of the fight, reused across entries and moved with its
// slot, and the monster waves, created ahead of the players by the stage's mode.
#include <algorithm>
#include <bitset>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "game/battle/battle_hooks.h"
#include "game/battle/battle_module.h"
#include "game/battle/battle_playback_module.h"
#include "game/battle/fighter_entity.h"
#include "game/battle/monster_entity.h"
#include "game/battle/player_entity.h"
#include "game/config/conf_body_part.h"
#include "game/config/conf_monster.h"
#include "game/config/conf_npc.h"
#include "game/config/conf_player.h"
#include "game/config/conf_stage.h"
#include "game/scene/scene_utils.h"
#include "game/scene/world_module.h"
#include "game/shell/core/game_log.h"
#include "game/shell/text/collection_utils.h"
#include "protocol/core/player.msg.h"
#include "protocol/fight/fight_human.h"
#include "protocol/fight/team_records.msg.h"

namespace game {
namespace {

// Slots above 10 belong to the players' side. There is no upper bound here; FitsTheSlots is what
// narrows players to Pos11 through Pos16.
bool FightParticipantsIsFriendlySlot(pb::EPosType pos) { return static_cast<int>(pos) > 10; }

// Null entries never match, so a list of nulls lists nobody.
bool Lists(const std::vector<std::shared_ptr<pb::DHumanPos>>& list, std::int64_t id) {
  return std::any_of(list.begin(), list.end(), [id](const auto& pos) { return pos && pos->id() == id; });
}

// An unset hook counts as online.
bool IsOffline() {
  const auto& offline = BattleHooks::Get().modes.offlineMode;
  return offline && offline();
}

}  // namespace

// The result is a snapshot of plain pointers, so a caller may change m_fighterDict while walking
// it, as RemovePlayers does. The pointers own nothing: the lock is released at once, and they last
// only as long as the entity itself does.
std::vector<FighterEntity*> BattleModule::PlayerFighters() const {
  std::vector<FighterEntity*> players;
  for (const auto& [pos, ref] : m_fighterDict) {
    if (FighterEntity* fighter = ref.lock().get(); fighter && FightParticipantsIsFriendlySlot(pos))
      players.push_back(fighter);
  }
  return players;
}

std::shared_ptr<pb::DFightHuman> BattleModule::GenFightHuman(
    const std::shared_ptr<pb::DHumanPos>& item) const {
  // Each hook may be unset; the source then falls back to null or 0, and pb::GenFightHuman makes
  // the final choice among what is given.
  const auto& player = BattleHooks::Get().player;
  pb::FightHumanSources sources;
  // Offline, every fighter is the one the played record file holds.
  if (IsOffline()) sources.replayHumans = &BattlePlaybackModule::Instance().HumanList();
  const auto stage = ConfStage::Get(m_stageSn);
  // A stage type of 0, meaning none has been set, is passed on as 101.
  sources.stageType = static_cast<pb::EStageType>(m_stageType != 0 ? m_stageType : 101);
  sources.stageLevel = stage ? stage->level() : 0;
  sources.own = player.humanInfo ? player.humanInfo() : nullptr;
  sources.ownHumanId = sources.own && sources.own->dHumanBase() ? sources.own->dHumanBase()->humanId() : 0;
  sources.promoteAdvLv = player.promoteAdvLv ? player.promoteAdvLv() : 0;
  sources.promoteLv = player.promoteLv ? player.promoteLv() : 0;
  sources.teamMember = player.teamMember;
  sources.partner = player.broInfo ? player.broInfo() : nullptr;
  sources.homeChallengePartner = player.activityBro ? player.activityBro() : nullptr;
  // These lookups report a missing row as nullopt, so the protocol code can tell an unknown sn
  // from a row with empty values without knowing the config classes.
  sources.playerModelSn = [](std::int32_t playerSn) -> std::optional<std::string> {
    const auto row = ConfPlayer::Get(playerSn);
    return row ? std::optional<std::string>(row->modelSn()) : std::nullopt;
  };
  sources.npc = [](std::int32_t npcSn) -> std::optional<pb::FightNpc> {
    const auto row = ConfNpc::Get(npcSn);
    if (!row) return std::nullopt;
    return pb::FightNpc{row->loc_name(), row->modelSn(), row->bodyParts()};
  };
  sources.bodyPartType = [](std::int32_t sn) -> std::optional<std::int32_t> {
    const auto row = ConfBodyPart::Get(sn);
    return row ? std::optional<std::int32_t>(row->type()) : std::nullopt;
  };
  return pb::GenFightHuman(item, sources);
}

// Builds or reuses one fighter per entry and gives it the slot of that entry. Reused fighters keep
// their fight data here; ResetPlayers is what refreshes it. GenFightHuman reads m_stageSn and
// m_stageType, so both have to be set before this call.
void BattleModule::CreatePlayers(const std::vector<std::shared_ptr<pb::DHumanPos>>& list,
                                 bool needInitTransform) {
  // Counts the entries of the list, null ones included, and is set even when no create hook
  // exists.
  m_playerAmount = static_cast<int>(list.size());
  const auto& kind = BattleHooks::Get().playerFighter;
  if (!kind.create) return;
  const auto& humanInfo = BattleHooks::Get().player.humanInfo;
  const auto own = humanInfo ? humanInfo() : nullptr;
  WorldModule& world = WorldModule::Instance();
  for (const auto& pos : list) {
    if (!pos) continue;
    const bool isMain = own && own->dHumanBase() && own->dHumanBase()->humanId() == pos->id();
    // A fighter kept from an earlier entry still takes this entry's slot: the slot map is the entry's.
    FighterEntity* fighter = world.GetEntity<FighterEntity>(pos->id());
    std::shared_ptr<FighterEntity> created;
    // Only a fighter the world does not know yet needs a record, so the offline check is skipped
    // for a reused one. A missing record or a failed creation drops this entry alone, and the loop
    // goes on.
    if (!fighter) {
      // A fighter without its record in the played file would have nothing to be built from.
      if (IsOffline() && !BattlePlaybackModule::Instance().GetHumanInfo(pos->id())) {
        GameLog::Logic().Error("BattlePlayback: the record file has no fighter {0}", pos->id());
        continue;
      }
      created = kind.create(GenFightHuman(pos), isMain);
      if (!created) continue;
      world.AddEntity(created);
      fighter = created.get();
    }
    // Whoever held the slot and is not in this entry goes with it.
    FighterEntity* holder = GetFighterEntityByPos(pos->ePosType());
    if (holder && holder != fighter && !Lists(list, holder->ID)) {
      // The main player is unset before the removal, so it does not go on naming an entity that
      // has left the world.
      if (MainPlayer() == holder) setMainPlayer(nullptr);
      world.RemoveEntityImmediate(holder);
    }
    // Has to come before setPosType, since PosType() still gives the old slot here. The second
    // test leaves the old slot alone when another fighter has taken it over.
    if (fighter->PosType() != pos->ePosType() && GetFighterEntityByPos(fighter->PosType()) == fighter)
      SetFighter(fighter->PosType(), nullptr);
    fighter->setPosType(pos->ePosType());
    SetFighter(pos->ePosType(), fighter);
    // If the own fighter is not a PlayerEntity, the cast gives null and the main player becomes
    // unset.
    if (isMain) setMainPlayer(dynamic_cast<PlayerEntity*>(fighter));
    // Only a fighter created in this turn is placed, and only when another fighter is the main
    // player by then; a reused one stays where it stands. MainPlayer() is read after the line
    // above so that the own entry counts at once.
    if (FighterEntity* main = MainPlayer(); created && needInitTransform && main && main != fighter) {
      fighter->setPosition(SceneUtils::GetRandomPosition(main->Position(), 3, 0));
      fighter->setForward(main->Forward());
    }
  }
}

// Refreshes the fighters the world already has and moves them to their new slots. Entries without
// a fighter are skipped and left to CreatePlayers.
void BattleModule::ResetPlayers(const std::vector<std::shared_ptr<pb::DHumanPos>>& list) {
  const auto& reset = BattleHooks::Get().playerFighter.resetFightHuman;
  // Moves are collected first and carried out after the loop, so all old slots are emptied before
  // a new one is filled. For a swap of 11 and 12, both slots are cleared in the first loop and
  // both are set in the last.
  std::vector<std::pair<pb::EPosType, FighterEntity*>> moved;
  for (const auto& pos : list) {
    if (!pos) continue;
    auto* player = WorldModule::Instance().GetEntity<FighterEntity>(pos->id());
    if (!player) continue;
    if (player->PosType() != pos->ePosType()) {
      if (GetFighterEntityByPos(player->PosType()) == player) SetFighter(player->PosType(), nullptr);
      moved.emplace_back(pos->ePosType(), player);
    }
    if (reset) reset(*player, GenFightHuman(pos));
    player->setPosType(pos->ePosType());
  }
  for (auto& [slot, player] : moved) SetFighter(slot, player);
}

// The list names the fighters to keep; an empty one removes them all.
void BattleModule::RemovePlayers(const std::vector<std::shared_ptr<pb::DHumanPos>>& excludeList) {
  for (FighterEntity* player : PlayerFighters()) {
    if (Lists(excludeList, player->ID)) continue;
    // The slot and the main player are released first, while the fighter can still be read; the
    // removal from the world comes last because it may end the entity's life.
    SetFighter(player->PosType(), nullptr);
    if (MainPlayer() == player) setMainPlayer(nullptr);
    WorldModule::Instance().RemoveEntityImmediate(player);
  }
}

// The order matters. Removing first frees the slots of those who left, resetting then updates and
// moves those who stay, and creating last adds the newcomers near the main player. Fighters that
// were just reset pass through CreatePlayers again, which finds them and keeps them.
void BattleModule::CheckPlayers(const std::vector<std::shared_ptr<pb::DHumanPos>>& list) {
  RemovePlayers(list);
  ResetPlayers(list);
  CreatePlayers(list, true);
  RandomPlayerPos(list);
}

void BattleModule::RandomPlayerPos(const std::vector<std::shared_ptr<pb::DHumanPos>>& list) {
  m_playerPosList.clear();
  // A null entry adds Pos0, so the shuffled list is as long as the given one.
  for (const auto& pos : list) m_playerPosList.push_back(pos ? pos->ePosType() : pb::EPosType::Pos0);
  ListExtension::Shuffle(m_playerPosList);
}

// Tests a whole entry before it is used and changes nothing but the log. The first violation ends
// the test with false. Null players, waves and monsters are skipped, though null players and
// monsters still count towards the size limits.
bool BattleModule::FitsTheSlots(std::string_view entry, std::int32_t stageSn,
                                const std::vector<std::shared_ptr<pb::DHumanPos>>& humans,
                                const std::vector<std::shared_ptr<pb::DMonsters>>& monsters) {
  constexpr int kFirstPlayerSlot = static_cast<int>(pb::EPosType::Pos11);
  constexpr int kLastPlayerSlot = static_cast<int>(pb::EPosType::Pos16);
  constexpr int kLastMonsterSlot = static_cast<int>(pb::EPosType::Pos6);
  const auto refuse = [entry, stageSn](std::string_view why) {
    GameLog::Logic().Error("{0} of stage {1} refused: {2}", entry, stageSn, why);
    return false;
  };
  if (humans.size() > static_cast<std::size_t>(kLastPlayerSlot - kFirstPlayerSlot + 1))
    return refuse(std::to_string(humans.size()) + " players");
  std::bitset<static_cast<std::size_t>(pb::EPosType::PosMax)> taken;
  for (const auto& pos : humans) {
    if (!pos) continue;
    const int slot = static_cast<int>(pos->ePosType());
    // The range test must stand before taken.test, because bitset::test throws for an index
    // outside the set. The last test refuses a second player on the same slot.
    if (slot < kFirstPlayerSlot || slot > kLastPlayerSlot || taken.test(static_cast<std::size_t>(slot)))
      return refuse("player " + std::to_string(pos->id()) + " on slot " + std::to_string(slot));
    taken.set(static_cast<std::size_t>(slot));
  }
  for (const auto& wave : monsters) {
    if (!wave) continue;
    if (wave->dMonsterPos().size() > static_cast<std::size_t>(kLastMonsterSlot + 1))
      return refuse(std::to_string(wave->dMonsterPos().size()) + " monsters in wave " +
                    std::to_string(wave->num()));
    // Each wave starts with free slots: two waves may both use slot 3, but two monsters of one
    // wave may not.
    taken.reset();
    for (const auto& pos : wave->dMonsterPos()) {
      if (!pos) continue;
      const int slot = static_cast<int>(pos->ePosType());
      // Slot 0 is accepted here, which is why the size limit above is the last monster slot plus
      // one.
      if (slot < 0 || slot > kLastMonsterSlot || taken.test(static_cast<std::size_t>(slot)))
        return refuse("a monster of wave " + std::to_string(wave->num()) + " on slot " +
                      std::to_string(slot));
      taken.set(static_cast<std::size_t>(slot));
    }
  }
  return true;
}

// Equal counts together with every listed id found on its own slot rule out extra fighters as well
// as missing ones. A null entry makes the lists differ; an empty list matches when no player
// fighter is left.
bool BattleModule::IsSamePlayers(const std::vector<std::shared_ptr<pb::DHumanPos>>& list) const {
  if (PlayerFighters().size() != list.size()) return false;
  return std::all_of(list.begin(), list.end(), [this](const auto& pos) {
    const FighterEntity* fighter = pos ? GetFighterEntityByPos(pos->ePosType()) : nullptr;
    return fighter && fighter->ID == pos->id();
  });
}

// Writes into the team's own records, so whoever reads them later sees 1 of 1. That is full
// health, and it is not below 1, the bound at which ResetMonsterProp lets a monster die.
void BattleModule::ResetTeamFightersHp() {
  const auto& teamData = BattleHooks::Get().team.teamData;
  const auto team = teamData ? teamData() : nullptr;
  if (!team) return;
  for (const auto& pos : team->dHumanPos()) {
    if (!pos) continue;
    pos->setHpCur(1);
    pos->setHpMax(1);
  }
  for (const auto& wave : team->dMonsters()) {
    if (!wave) continue;
    for (const auto& pos : wave->dMonsterPos()) {
      if (!pos) continue;
      pos->setHpCur(1);
      pos->setHpMax(1);
    }
  }
}

void BattleModule::InitBountyBattle(bool isStageChange) {
  const auto& hooks = BattleHooks::Get();
  const auto team = hooks.team.teamData ? hooks.team.teamData() : nullptr;
  const auto& info = team ? team->dTeamInfo() : nullptr;
  if (!info) return;
  // Stage sn and type are stored before anything is created, since GenFightHuman and
  // CreateMosnters both read them. An unknown stage is logged and leaves type 0, and the players
  // are still created.
  m_stageSn = info->dTeam() ? info->dTeam()->stageSn() : 0;
  m_stageMonsterType = pb::EStageMonsterType::SMChallenge;
  const auto stage = ConfStage::Get(m_stageSn);
  m_stageType = stage ? stage->type() : 0;
  if (stage) {
    LoadScene(*stage, isStageChange);
  } else {
    GameLog::Logic().Error("Stage表格找不到数据sn:{0}", m_stageSn);
  }
  CreatePlayers(team->dHumanPos(), false);
  const auto own = hooks.player.humanInfo ? hooks.player.humanInfo() : nullptr;
  const std::int64_t ownId = own && own->dHumanBase() ? own->dHumanBase()->humanId() : 0;
  const auto member = hooks.player.teamMember ? hooks.player.teamMember(ownId) : nullptr;
  // A player without a member record counts as ready.
  const bool ready = !member || member->eMemberStatus() == pb::EMemberStatus::EMS_Ready;
  // The team fights already without this player, who walks the path meanwhile.
  m_waitBountyFight = info->eTeamStatus() == pb::ETeamStatus::ETS_Start && ready;
  // While waiting, no monsters are made here. Otherwise the first wave created is the one after
  // m_curWaveNum, because isFighting is false.
  if (!m_waitBountyFight) CreateMosnters(team->dMonsters(), false);
  m_hasRecvBattlePos = false;
}

void BattleModule::CreateMosnters(const std::vector<std::shared_ptr<pb::DMonsters>>& list, bool isFighting) {
  if (list.empty()) return;
  m_totalWaveNum = static_cast<int>(list.size());
  // With m_curWaveNum at 2, a running fight starts from wave 2 and any other call from wave 3.
  // Mode 2 then creates that wave alone, mode 3 that wave and the next, and every other mode all
  // waves from there on.
  const int first = isFighting ? m_curWaveNum : m_curWaveNum + 1;
  const auto stage = ConfStage::Get(m_stageSn);
  const int mode = stage ? stage->mode() : 0;
  const int last = mode == 2 ? first : mode == 3 ? first + 1 : INT32_MAX;
  WorldModule& world = WorldModule::Instance();
  std::set<int> created;
  for (const auto& wave : list) {
    // A wave already in m_monsterDict is never built twice, so repeated calls only add what is
    // new. If the list names a wave number twice, the first one wins.
    if (!wave || wave->num() < first || wave->num() > last || m_monsterDict.contains(wave->num())) continue;
    auto& monsters = m_monsterDict[wave->num()];
    for (const auto& pos : wave->dMonsterPos()) {
      if (!pos) continue;
      auto monster = std::make_shared<MonsterEntity>();
      monster->Init(*pos);
      if (m_stageType == 502) monster->setIsHpBarVisible(false);
      // The world and m_monsterDict share ownership. The monster is added to the world before the
      // move, which leaves the local pointer empty. It gets no place in the slot map until
      // InitCurWaveMonster.
      world.AddEntity(monster);
      monsters.push_back(std::move(monster));
    }
    created.insert(wave->num());
  }
  // Only the new waves: the waves already fought keep their fallen where they fell.
  const auto& place = BattleHooks::Get().walk.resetMonsterTransform;
  // The hook receives a pointer to a local set, valid only during the call.
  if (!created.empty() && place) place(false, &created);
}

// Compares waves, monster counts and the sn at each index, but neither slots nor health. While
// only part of the listed waves has been created, the counts differ and the result is false.
bool BattleModule::IsSameMonsters(const std::vector<std::shared_ptr<pb::DMonsters>>& list) const {
  if (m_monsterDict.size() != list.size()) return false;
  for (const auto& wave : list) {
    if (!wave) return false;
    const auto found = m_monsterDict.find(wave->num());
    if (found == m_monsterDict.end() || found->second.size() != wave->dMonsterPos().size()) return false;
    for (std::size_t i = 0; i < found->second.size(); ++i) {
      const auto& cfg = found->second[i]->CfgMonster();
      const auto& pos = wave->dMonsterPos()[i];
      if (!cfg || !pos || cfg->sn() != pos->sn()) return false;
    }
  }
  return true;
}

void BattleModule::ResetMonsterProp(const std::vector<std::shared_ptr<pb::DMonsters>>& list) {
  for (const auto& wave : list) {
    if (!wave) continue;
    const auto found = m_monsterDict.find(wave->num());
    if (found == m_monsterDict.end()) continue;
    // Stops at the shorter of both lists, so a record with fewer or more monsters than were
    // created is not read past its end.
    for (std::size_t i = 0; i < found->second.size() && i < wave->dMonsterPos().size(); ++i) {
      MonsterEntity& monster = *found->second[i];
      const auto& pos = wave->dMonsterPos()[i];
      if (!pos) continue;
      monster.setHpMax(pos->hpMax());
      monster.setHpCur(pos->hpCur());
      if (monster.HpCur() < 1) monster.Die(true);
    }
  }
}

void BattleModule::CheckMonsters(const std::vector<std::shared_ptr<pb::DMonsters>>& list, bool isFighting) {
  if (IsSameMonsters(list)) {
    ResetMonsterProp(list);
    return;
  }
  // RemoveAllMonster also clears m_dMonstersList, so the new list can only be stored after it.
  RemoveAllMonster();
  m_dMonstersList = list;
  CreateMosnters(list, isFighting);
}

void BattleModule::RemoveAllMonster() {
  // The slots are emptied while the monsters still exist. m_monsterDict keeps them alive through
  // the removal from the world, which takes plain pointers, and lets go of them only at clear().
  for (int slot = 1; slot <= 6; ++slot) SetFighter(static_cast<pb::EPosType>(slot), nullptr);
  WorldModule& world = WorldModule::Instance();
  for (auto& [wave, monsters] : m_monsterDict) {
    for (auto& monster : monsters) world.RemoveEntityImmediate(monster.get());
  }
  m_monsterDict.clear();
  m_dMonstersList.clear();
}

// Puts the monsters of wave m_curWaveNum into the slot map. A wave that has not been created
// leaves the map as it is.
void BattleModule::InitCurWaveMonster() {
  const auto wave = m_monsterDict.find(m_curWaveNum);
  if (wave == m_monsterDict.end()) return;
  for (const auto& monster : wave->second) SetFighter(monster->PosType(), monster.get());
}

void BattleModule::ResetPlayerAndMonsters() {
  if (!m_needResetPlayerAndMonster) return;
  // The request is used up before the work starts, so a further call does nothing until the flag
  // is set again.
  m_needResetPlayerAndMonster = false;
  std::vector<FighterEntity*> fighters;
  for (auto& [wave, monsters] : m_monsterDict) {
    for (auto& monster : monsters) fighters.push_back(monster.get());
  }
  const std::vector<FighterEntity*> players = PlayerFighters();
  fighters.insert(fighters.end(), players.begin(), players.end());
  const auto& stopHeroActs = BattleHooks::Get().playerFighter.stopAllHeroAct;
  // Acts are stopped for everyone in a loop of their own before anyone is restored, so no fighter
  // is healed or revived while another's act is still running. Monsters of all created waves take
  // part, not just the current one.
  for (FighterEntity* fighter : fighters) {
    fighter->StopAllAct();
    if (fighter->IsFriendly() && stopHeroActs) stopHeroActs(*fighter);
  }
  for (FighterEntity* fighter : fighters) {
    fighter->setHpCur(fighter->HpMax());
    fighter->Revive();
    fighter->ResetAnimator();
    fighter->ClearAllHurtInfo(pb::EPosType::Pos1, 0);
    if (fighter->IsFriendly()) fighter->Mount();
  }
  const auto& place = BattleHooks::Get().walk.resetMonsterTransform;
  // No wave set is passed, unlike in CreateMosnters, where only the new waves are placed.
  if (place) place(false, nullptr);
}

}  // namespace game

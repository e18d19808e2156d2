/*
 * Builds a fighter from one fight record, then moves its card heroes from the pool to waiting, to
 * performing and back. Init and ResetFightHuman take the record first, because the helpers they
 * call afterwards read m_humanInfo. m_heroDict owns the heroes by skill sn, while m_prepareHero
 * and m_skillHeroDict point at the waiting and the performing ones among them. Update counts down
 * to the next hero's entry. OnUseSkill must note its performer before OnPostUseSkill moves the
 * rotation on, or a hero in mid-act would be sent back to the pool.
 */
#include "game/battle/player_entity.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/media/layer_mask.h"
#include "engine/random.h"
#include "framework/core/text_utils.h"
#include "game/battle/battle_hooks.h"
#include "game/battle/battle_module.h"
#include "game/battle/hero_entity.h"
#include "game/config/conf_card.h"
#include "game/config/conf_card_add_star.h"
#include "game/config/conf_npc.h"
#include "game/config/conf_player.h"
#include "game/config/conf_skill.h"
#include "game/config/conf_stage.h"
#include "game/config/conf_weapon_base.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/scene/pet_entity.h"
#include "game/scene/walker_rows.h"
#include "game/scene/world_module.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/text/scene_object_utils.h"
#include "game/ui/loaders/texture_loader.h"
#include "game/ui/panels/asset_loader_ex.h"
#include "protocol/core/card_records.msg.h"
#include "protocol/core/role_records.msg.h"
#include "protocol/fight/fight.msg.h"
#include "protocol/fight/fight_summary.msg.h"

namespace game {

namespace {

constexpr std::int32_t kBountyStageType = 301;
constexpr float kChangeMoveSpeedPeriod = 3;

// The result is a raw pointer into the record, good only while the record is held. Null stands for
// a missing record, position or card info alike.
const pb::DCardFightInfo* CardFightInfo(const pb::DFightHuman* human) {
  const auto* pos = human ? human->dHumanPos().get() : nullptr;
  return pos ? pos->dCardFightInfo().get() : nullptr;
}

// Gives 0 when there is no position; callers take values below 1 as a player and look up
// ConfPlayer instead of ConfNpc.
std::int32_t NpcSn(const pb::DFightHuman* human) {
  const auto* pos = human ? human->dHumanPos().get() : nullptr;
  return pos ? pos->npcSN() : 0;
}

std::shared_ptr<const ConfPlayer> PlayerRow(const pb::DFightHuman& human) {
  return ConfPlayer::Get(human.dHumanBase() ? human.dHumanBase()->playerSn() : 0);
}

bool IsCardSkill(const ConfSkill& skill) {
  return static_cast<ESkillType>(skill.type()) == ESkillType::SkillCard;
}

}  // namespace

PlayerEntity::~PlayerEntity() = default;

std::optional<std::int32_t> PlayerEntity::HonourAdvLv() const {
  if (!m_humanInfo || !m_humanInfo->dHumanBase()) return std::nullopt;
  return m_humanInfo->dHumanBase()->honourAdvLv();
}

// The parameters are in milliseconds: 1500 gives 1.5 s. Without a stage row the ordinary parameter
// applies.
float PlayerEntity::CardSkillCastCD() {
  const auto stage = ConfStage::Get(BattleModule::Instance().StageSn());
  const bool bounty = stage && stage->type() == kBountyStageType;
  return static_cast<float>(ParamConfig::GetValue<std::int32_t>(bounty ? ParamKey::cardSkillCastCDNoStop
                                                                       : ParamKey::cardSkillCastCD)) /
         1000.0f;
}

// setIsMainPlayer has to come first, since InitCardAnger and InitSkillInfos read that flag. A null
// record ends the set-up after the base part, with no cards, model or heroes.
void PlayerEntity::Init(std::shared_ptr<pb::DFightHuman> human) {
  FighterEntity::Init();
  setLayer("Player");
  m_changeMoveSpeedTime = engine::Random::Shared().Value() * kChangeMoveSpeedPeriod;
  TakeRecord(std::move(human));
  if (!m_humanInfo) return;
  m_hpCur = m_humanInfo->dHumanPos() ? m_humanInfo->dHumanPos()->hpCur() : 0;
  if (const pb::DCardFightInfo* cards = CardFightInfo(m_humanInfo.get())) {
    m_autoSkillAngerList = cards->isAutoSkillAnger();
    InitCardAnger();
    SetWeapon(cards->weaponSn());
  }
  if (const std::int32_t npcSn = NpcSn(m_humanInfo.get()); npcSn < 1) {
    if (const auto row = PlayerRow(*m_humanInfo)) {
      m_winActName = row->winAct();
      m_dieActNameArr = row->dieAct();
    }
  } else if (const auto npc = ConfNpc::Get(npcSn)) {
    m_winActName = npc->winAct();
    m_dieActNameArr = npc->dieAct();
  }
  // The weapon row is already set here, so LoadWeapon finds it whenever the model arrives.
  if (m_humanInfo->dModel())
    LoadAssetBySn(m_humanInfo->dModel()->modelSn(), BundleType::Character, PrefabCategory::Player);
  // Reads the card info again by itself and fills m_normalSkillList; without cards it leaves no
  // heroes and no prepared skill.
  CreatePetAndHeros();
  InitSkillInfos();
  if (auto horse = WalkerRows::HorseModelSn(IsMale())) m_horseModelSn = std::move(*horse);
}

// A null record replaces the old one too, so callers test m_humanInfo afterwards. The slot set
// here is what InitSkillInfos later passes on with its entries.
void PlayerEntity::TakeRecord(std::shared_ptr<pb::DFightHuman> human) {
  m_humanInfo = std::move(human);
  if (!m_humanInfo) return;
  if (const auto& base = m_humanInfo->dHumanBase()) {
    ID = base->humanId();
    setName(base->name());
  }
  if (const auto& pos = m_humanInfo->dHumanPos()) {
    setPosType(pos->ePosType());
    setHpMax(pos->hpMax());
  }
}

void PlayerEntity::InitCardAnger() {
  m_cardAngerList.clear();
  const pb::DCardFightInfo* cards = CardFightInfo(m_humanInfo.get());
  if (!cards) return;
  const auto& myCardInfo = BattleHooks::Get().cards.myCardInfo;
  // A null card still gets an entry, with sn 0 and anger 0, so that an index into m_cardAngerList
  // stays the card's position in the record.
  for (const auto& card : cards->cardInfo()) {
    auto anger = std::make_shared<pb::DCardAnger>();
    const std::int32_t cardSn = card ? card->cardSn() : 0;
    anger->setCardSN(cardSn);
    std::int32_t start = 0;
    if (m_isMainPlayer && cardSn > 0 && myCardInfo) {
      // A card that the collection does not know starts at 0, like the cards of other players.
      if (const auto owned = myCardInfo(cardSn)) start = owned->cardAngerInit();
    }
    anger->setAngerCur(start);
    m_cardAngerList.push_back(std::move(anger));
  }
}

void PlayerEntity::ResetFightHuman(std::shared_ptr<pb::DFightHuman> human) {
  TakeRecord(std::move(human));
  if (!m_humanInfo) return;
  setHpCur(m_humanInfo->dHumanPos() ? m_humanInfo->dHumanPos()->hpCur() : 0);
  const pb::DCardFightInfo* cards = CardFightInfo(m_humanInfo.get());
  // Without card info the anger, weapon, heroes and schedule stay as the previous fight left them.
  if (!cards) return;
  m_autoSkillAngerList = cards->isAutoSkillAnger();
  InitCardAnger();
  if (!m_cfgWeapon || m_cfgWeapon->sn() != cards->weaponSn()) {
    // The old weapon must go before LoadWeapon runs, because loading appends to m_weaponList and
    // overwrites m_weaponAC.
    UnloadWeapon();
    SetWeapon(cards->weaponSn());
    // Without its model the weapon comes with it.
    if (gameObject()) LoadWeapon();
  }
  ResetPetAndHeros();
  InitSkillInfos();
}

// The pet and the heroes were given this player as their master, so they leave the world before
// the base tears the player down.
void PlayerEntity::DeInit() {
  RemovePet();
  for (auto& [skillSn, heroes] : m_heroDict) RemoveHeroes(heroes);
  m_heroDict.clear();
  m_prepareHero.reset();
  m_skillHeroDict.clear();
  FighterEntity::DeInit();
}

// Empties the list but leaves its key in m_heroDict; callers erase or clear the map themselves.
void PlayerEntity::RemoveHeroes(std::vector<std::shared_ptr<HeroEntity>>& heroes) {
  WorldModule& world = WorldModule::Instance();
  for (const auto& hero : heroes) world.RemoveEntityImmediate(hero.get());
  heroes.clear();
}

void PlayerEntity::Update(float deltaTime) {
  FighterEntity::Update(deltaTime);
  m_changeMoveSpeedTime += deltaTime;
  // The remainder is dropped: 2.9 s plus a frame of 0.2 s restarts at 0, not at 0.1.
  if (m_changeMoveSpeedTime >= kChangeMoveSpeedPeriod) m_changeMoveSpeedTime = 0;
  UpdatePrepareHero(deltaTime);
  UpdateAngerSkillTime(deltaTime);
}

// The pet.

void PlayerEntity::CreatePet(const std::string& modelSn) {
  // Any earlier pet leaves the world first, so the player has one pet at most.
  RemovePet();
  m_petEntity = std::make_shared<PetEntity>();
  m_petEntity->Init(modelSn);
  m_petEntity->SetMaster(this);
  WorldModule::Instance().AddEntity(m_petEntity);
}

void PlayerEntity::RemovePet() {
  if (!m_petEntity) return;
  WorldModule::Instance().RemoveEntityImmediate(m_petEntity.get());
  m_petEntity.reset();
}

void PlayerEntity::ShowPet(bool show) {
  if (m_petEntity) m_petEntity->setVisible(show);
}

void PlayerEntity::ResetPetPositionAndForward() {
  if (m_petEntity) m_petEntity->ResetPositionAndForward();
}

bool PlayerEntity::IsAllAssetLoaded() const {
  if (!FighterEntity::IsAllAssetLoaded()) return false;
  // Idle heroes of the pool count as well, so a hero taken out later has its assets ready.
  for (const auto& [skillSn, heroes] : m_heroDict) {
    for (const auto& hero : heroes) {
      if (!hero->IsAllAssetLoaded()) return false;
    }
  }
  return true;
}

// Heroes.

void PlayerEntity::CreatePetAndHeros() {
  // Makes heroes only, no pet. Two cards with the same skill put two heroes into one pool.
  if (const pb::DCardFightInfo* cards = CardFightInfo(m_humanInfo.get())) {
    for (const auto& card : cards->cardInfo()) {
      if (!card) continue;
      const auto row = ConfCardAddStar::Get(card->cardSn(), card->cardStarLv());
      if (!row || row->skillSn() == 0) continue;
      CreateHero(row, row->skillSn());
      m_normalSkillList.push_back(row->skillSn());
    }
  }
  // Zero selects the first skill of the list with no waiting time.
  SetNextPrepareSkillSn(0);
}

// Reuses the pools across fights. With skills 11 and 12 before and 12 and 13 now, the heroes of 12
// stay, 13 gets a new one and those of 11 are removed.
void PlayerEntity::ResetPetAndHeros() {
  m_normalSkillList.clear();
  // Cleared by hand because SetNextPrepareSkillSn returns early on an empty list; a stale sn would
  // let OnPrepareHeroEnter ask for a skill of the last fight.
  m_prepareSkillSn = 0;
  // Done before the pools are thinned out, so m_prepareHero cannot keep a hero that has left the
  // world.
  RemovePrepareHero();
  if (const pb::DCardFightInfo* cards = CardFightInfo(m_humanInfo.get())) {
    for (const auto& card : cards->cardInfo()) {
      if (!card || !ConfCard::Get(card->cardSn())) continue;
      const auto row = ConfCardAddStar::Get(card->cardSn(), card->cardStarLv());
      if (!row || row->skillSn() == 0) continue;
      if (!m_heroDict.count(row->skillSn())) CreateHero(row, row->skillSn());
      m_normalSkillList.push_back(row->skillSn());
    }
  }
  for (auto heroes = m_heroDict.begin(); heroes != m_heroDict.end();) {
    if (std::find(m_normalSkillList.begin(), m_normalSkillList.end(), heroes->first) !=
        m_normalSkillList.end()) {
      ++heroes;
      continue;
    }
    RemoveHeroes(heroes->second);
    // Erasing invalidates the current iterator, so the loop goes on from the one that erase
    // returns.
    heroes = m_heroDict.erase(heroes);
  }
  SetNextPrepareSkillSn(0);
}

// With a pause of 2 s, cooldowns of 3 s and 5 s and a limit of 20 s, the steps are 5 and 7:
// entries fall at 5, 12 and 17, and 24 ends the schedule. Without a stage row there is no limit to
// stop at, so nothing is added.
void PlayerEntity::InitSkillInfos() {
  const pb::DCardFightInfo* cards = CardFightInfo(m_humanInfo.get());
  if (!cards) return;
  BattleModule& battle = BattleModule::Instance();
  const auto stage = ConfStage::Get(battle.StageSn());
  if (!stage) return;
  const auto limit = static_cast<float>(stage->limitSec());
  const float castCD = CardSkillCastCD();
  float time = 0;
  for (;;) {
    bool added = false;
    for (const auto& card : cards->cardInfo()) {
      const auto row = card ? ConfCardAddStar::Get(card->cardSn(), card->cardStarLv()) : nullptr;
      const auto skill = row ? ConfSkill::Get(row->skillSn()) : nullptr;
      // A card without rows is passed over and takes no time in the schedule.
      if (!skill) continue;
      const float step = castCD + static_cast<float>(skill->CD()) / 1000.0f;
      // A step that does not move on would fill the schedule without end.
      if (step <= 0) return;
      time += step;
      if (time >= limit) return;
      battle.AddSkillInfo(time, card->cardSn(), !m_isMainPlayer, 0, PosType());
      added = true;
    }
    // If no card has a skill row, time would stand still and the outer loop would not end.
    if (!added) return;
  }
}

std::shared_ptr<HeroEntity> PlayerEntity::CreateHero(std::shared_ptr<const ConfCardAddStar> cfgCard,
                                                     std::int32_t skillSn) {
  auto hero = std::make_shared<HeroEntity>();
  hero->setMaster(this);
  const auto skill = ConfSkill::Get(skillSn);
  hero->Init(std::move(cfgCard), skill && IsCardSkill(*skill));
  hero->setPosition(Position());
  WorldModule::Instance().AddEntity(hero);
  // The index operator makes the pool on first use. Growing it can invalidate iterators into the
  // vector, so loops that may lead here walk a copy.
  m_heroDict[skillSn].push_back(hero);
  return hero;
}

// The active flag is what marks a hero as taken. Whoever gets one must set it inactive when done,
// or the next request makes another hero.
std::shared_ptr<HeroEntity> PlayerEntity::GetHeroBySkillSn(std::int32_t skillSn) {
  const auto heroes = m_heroDict.find(skillSn);
  if (heroes == m_heroDict.end() || heroes->second.empty()) return nullptr;
  std::shared_ptr<HeroEntity> hero;
  for (const auto& candidate : heroes->second) {
    if (!candidate->IsActive()) {
      hero = candidate;
      break;
    }
  }
  // Every hero of the skill still performs: the pool grows.
  if (!hero) hero = CreateHero(heroes->second.front()->CfgCard(), skillSn);
  // Set before returning, so that a second request in the same frame does not receive the same
  // hero.
  hero->setIsActive(true);
  hero->setPosition(Position());
  hero->setForward(Forward());
  return hero;
}

// Picks the skill after the given one and wraps around: in 11, 12, 13, skill 11 leads to 12 and 13
// leads to 11. An sn that is not in the list, or one below 1, gives the first. An empty list
// changes nothing.
void PlayerEntity::SetNextPrepareSkillSn(std::int32_t skillSn) {
  if (m_normalSkillList.empty()) return;
  auto next = m_normalSkillList.begin();
  if (skillSn >= 1) {
    const auto at = std::find(m_normalSkillList.begin(), m_normalSkillList.end(), skillSn);
    if (at != m_normalSkillList.end() && at + 1 != m_normalSkillList.end()) next = at + 1;
  }
  m_prepareSkillSn = *next;
  // A prepared hero that no skill took would stand there for good: it goes back to the pool.
  const bool performing = std::any_of(m_skillHeroDict.begin(), m_skillHeroDict.end(),
                                      [this](const auto& entry) { return entry.second == m_prepareHero; });
  if (performing) {
    // Only the pointer is let go: the hero is in the middle of its act, and the act's end callback
    // returns it to the pool.
    m_prepareHero.reset();
  } else {
    RemovePrepareHero();
  }
  // The wait starts anew after a card skill; at the start of a fight the first hero need not wait.
  m_prepareHeroTime = skillSn < 1 ? 0 : CardSkillCastCD();
}

void PlayerEntity::UpdatePrepareHero(float deltaTime) {
  BattleModule& battle = BattleModule::Instance();
  if (!IsRealStartFight() || battle.IsPause()) return;
  // The time also runs down while the player is hidden or in a close-up, and may fall below 0. The
  // hero then enters on the first frame that meets the other conditions.
  m_prepareHeroTime -= deltaTime;
  if (!m_prepareHero && !IsDead() && RealVisible() && !m_isInSkillSpecialMode && !DontShowSkill() &&
      !battle.DontShowSkill() && m_prepareHeroTime <= 0)
    OnPrepareHeroEnter();
}

void PlayerEntity::OnPrepareHeroEnter() {
  if (m_prepareSkillSn == 0) return;
  m_prepareHero = GetHeroBySkillSn(m_prepareSkillSn);
  // With no hero found m_prepareHero stays null, so the next update tries again.
  if (!m_prepareHero) return;
  const auto card = m_prepareHero->CfgCard() ? ConfCard::Get(m_prepareHero->CfgCard()->sn()) : nullptr;
  if (!card) return;
  // The callback holds the hero weakly, so an act kept by the hero does not keep the hero itself
  // alive.
  const std::weak_ptr<HeroEntity> hero = m_prepareHero;
  m_prepareHero->PlayAct(card->enterActName(), [hero](const ActMgr::ActRef& act) {
    if (const auto entering = hero.lock()) act->setTargetPosition(entering->Position());
  });
}

void PlayerEntity::RemovePrepareHero() {
  if (!m_prepareHero) return;
  // Moving the pointer out leaves m_prepareHero null before any act stops, so code called from
  // there already sees no prepared hero.
  const std::shared_ptr<HeroEntity> hero = std::move(m_prepareHero);
  hero->StopAllAct();
  hero->setIsActive(false);
}

void PlayerEntity::StopAllHeroAct() {
  for (const auto& [skillSn, heroes] : m_heroDict) {
    // The copy keeps the loop valid and its heroes alive even if stopping an act changes the pool.
    for (const auto& hero : std::vector<std::shared_ptr<HeroEntity>>(heroes)) hero->StopAllAct();
  }
}

// The pointers are borrowed from the pools and hold only until the heroes are removed. The set is
// added to, not cleared.
void PlayerEntity::FindActiveHeros(std::set<BaseEntity*>& heroes) const {
  for (const auto& [skillSn, list] : m_heroDict) {
    for (const auto& hero : list) {
      if (hero->IsActive()) heroes.insert(hero.get());
    }
  }
}

// The entry lasts from OnUseSkill to the end of the pet act, so a card skill without a pet act
// does not count.
bool PlayerEntity::IsUsingAngerSkill() const { return m_skillHeroDict.count(ESkillType::SkillCard) > 0; }

void PlayerEntity::PreloadSkills() {
  if (m_cfgWeapon) {
    PreloadSkill(m_cfgWeapon->normal());
    PreloadSkill(m_cfgWeapon->thump());
  }
  // Despite its name this list holds the skills of the cards; the weapon's normal attack is loaded
  // above.
  for (const std::int32_t skillSn : m_normalSkillList) PreloadSkill(skillSn);
}

// Skill uses.

void PlayerEntity::OnPreUseSkill(const ConfSkill& cfgSkill, const HurtList& hurtList) {
  FighterEntity::OnPreUseSkill(cfgSkill, hurtList);
  if (!IsCardSkill(cfgSkill)) return;
  // Milliseconds to seconds: 1200 gives 1.2 s. A skill without pause time sends no start event.
  m_angerSkillTime = static_cast<float>(cfgSkill.pauseTime()) / 1000.0f;
  if (m_angerSkillTime > 0) Messenger::Broadcast(GameEvent::Battle_UsingAngerSkill, this, true);
}

void PlayerEntity::UpdateAngerSkillTime(float deltaTime) {
  // Once the time has run out this guard holds, which keeps the end event to a single one.
  if (m_angerSkillTime <= 0) return;
  m_angerSkillTime -= deltaTime;
  if (m_angerSkillTime <= 0) Messenger::Broadcast(GameEvent::Battle_UsingAngerSkill, this, false);
}

void PlayerEntity::StopSkillByType(ESkillType type) {
  FighterEntity::StopSkillByType(type);
  if (const auto hero = m_skillHeroDict.find(type); hero != m_skillHeroDict.end()) {
    // The act's end callback may erase this map entry, so a pointer of its own keeps the hero
    // alive and the iterator is not used again.
    const std::shared_ptr<HeroEntity> performer = hero->second;
    performer->StopAllAct();
  }
}

void PlayerEntity::OnUseSkill(const ConfSkill& cfgSkill, const HurtList& hurtList,
                              const BuffsList& hurtBuffList) {
  FighterEntity::OnUseSkill(cfgSkill, hurtList, hurtBuffList);
  // Skills without a pet act need no hero, and a prepared one stays where it is.
  if (cfgSkill.petActName().empty()) return;
  std::shared_ptr<HeroEntity> hero;
  if (IsCardSkill(cfgSkill)) {
    // The waiting hero performs if this is the skill it was prepared for; its entrance is cut
    // short to make room for the pet act.
    if (cfgSkill.sn() == m_prepareSkillSn && m_prepareHero) {
      hero = m_prepareHero;
      if (const auto card = hero->CfgCard() ? ConfCard::Get(hero->CfgCard()->sn()) : nullptr)
        hero->StopAct(card->enterActName(), false);
    } else {
      // Another card skill came first, so the waiting hero goes back to the pool, where the
      // request below may find it.
      RemovePrepareHero();
    }
  }
  if (!hero) hero = GetHeroBySkillSn(cfgSkill.sn());
  if (!hero) return;
  hero->setPosition(Position());
  hero->setForward(Forward());
  const auto type = static_cast<ESkillType>(cfgSkill.type());
  // One performer is noted per skill type, and a later use replaces it. This precedes
  // PlaySkillAct, so a callback that runs at once still finds its entry.
  m_skillHeroDict[type] = hero;
  // shared_from_this needs a player owned by a shared_ptr. Both references are weak because the
  // act may outlast the player or the hero.
  const std::weak_ptr<PlayerEntity> self = std::static_pointer_cast<PlayerEntity>(shared_from_this());
  const std::weak_ptr<HeroEntity> performer = hero;
  PlaySkillAct(*hero, cfgSkill.petActName(), m_skillIndex, cfgSkill, hurtList, [self, performer, type] {
    const auto done = performer.lock();
    if (done) done->setIsActive(false);
    const auto player = self.lock();
    if (!player) return;
    // Erases the entry only if it still names this hero; the end of an older act must not remove
    // the performer of a newer use.
    if (auto entry = player->m_skillHeroDict.find(type);
        entry != player->m_skillHeroDict.end() && entry->second == done)
      player->m_skillHeroDict.erase(entry);
  });
}

void PlayerEntity::OnPostUseSkill(const ConfSkill& cfgSkill, const HurtList& hurtList) {
  FighterEntity::OnPostUseSkill(cfgSkill, hurtList);
  // Runs after OnUseSkill, which has noted the performer, so the hero now acting is told apart
  // from one that still waits.
  if (IsCardSkill(cfgSkill)) SetNextPrepareSkillSn(cfgSkill.sn());
}

// Anger.

void PlayerEntity::SetCardAnger(const pb::DCardAnger& anger) {
  for (const auto& card : m_cardAngerList) {
    // The first entry with that sn takes the value; an unknown sn changes nothing and sends no
    // event.
    if (card->cardSN() != anger.cardSN()) continue;
    card->setAngerCur(anger.angerCur());
    Messenger::Broadcast(GameEvent::Battle_AngerChange, this, card->cardSN(), card->angerCur());
    return;
  }
}

void PlayerEntity::SetAutoSkillAnger(int index, bool isAuto) {
  if (index < 0 || index >= static_cast<int>(m_autoSkillAngerList.size())) return;
  m_autoSkillAngerList[static_cast<std::size_t>(index)] = isAuto;
  // Sent after the flag is stored, and also when it had that value already.
  Messenger::Broadcast(GameEvent::Battle_AutoCastAngerSkillChange, this, index, isAuto);
}

bool PlayerEntity::IsAutoSkillAnger(int index) const {
  if (index < 0 || index >= static_cast<int>(m_autoSkillAngerList.size())) return false;
  return m_autoSkillAngerList[static_cast<std::size_t>(index)];
}

std::int32_t PlayerEntity::GetCardAnger(int index) const {
  if (index < 0 || index >= static_cast<int>(m_cardAngerList.size())) return 0;
  return m_cardAngerList[static_cast<std::size_t>(index)]->angerCur();
}

// Weapon.

void PlayerEntity::SetWeapon(std::int32_t weaponSn) {
  m_cfgWeapon = ConfWeaponBase::Get(weaponSn);
  // The row counts in hundredths: 250 gives a range of 2.5. An unknown weapon leaves the previous
  // range in place.
  if (m_cfgWeapon) setAttackRange(static_cast<float>(m_cfgWeapon->weaponAtkDistance()) / 100.0f);
}

void PlayerEntity::OnLoadedAsset() {
  FighterEntity::OnLoadedAsset();
  // Kept at load, before ShowWeapon can put the weapon's controller in its place; this is what the
  // model returns to without a weapon.
  if (engine::Animator* model = animator()) m_noweaponAC = model->runtimeAnimatorController();
  LoadWeapon();
}

void PlayerEntity::OnUnloadedAsset(bool isDeInit) {
  // Comes before the base call, as taking the weapon off still needs the model's animator and
  // skin.
  UnloadWeapon();
  FighterEntity::OnUnloadedAsset(isDeInit);
}

void PlayerEntity::LoadWeapon() {
  if (!m_cfgWeapon) return;
  // The callback looks the player up again, so it does nothing for one that is gone.
  const std::weak_ptr<BaseEntity> self = weak_from_this();
  for (const std::string& entry : m_cfgWeapon->model1()) {
    const std::vector<std::string_view> parts = Quillon::TextUtils::Split(entry, ';');
    // An entry without exactly one semicolon is skipped; the other entries still load.
    if (parts.size() != 2) continue;
    // Loaded at once: the player's weapons keep no load pending.
    m_skinMgr.AddAdorning(
        std::string(parts[0]), std::string(parts[1]), false, [self](engine::GameObject* node) {
          const auto player = std::static_pointer_cast<PlayerEntity>(self.lock());
          if (!player || !node) return;
          // A new weapon starts hidden; ShowWeapon turns it on once the fight calls for it.
          node->SetActive(false);
          player->m_weaponList.emplace_back(node);
          player->m_transformMgr.AddRootGameObject(node);
          SceneObjectUtils::SetLayerInChildrens(node, engine::LayerMask::NameToLayer(player->m_layer));
        });
  }
  const std::string controller = GetFileNameBySex(m_cfgWeapon->weaponACAsset1());
  m_weaponAC =
      AnimationLoader::Load(AssetLoaderEx::GetBundleName(controller, BundleType::Character), controller);
  m_footstepActName = IsMale() ? m_cfgWeapon->maleFootstepAct() : m_cfgWeapon->femaleFootstepAct();
}

void PlayerEntity::UnloadWeapon() {
  for (const auto& weapon : m_weaponList) {
    // The references are weak, so a node destroyed elsewhere is skipped here.
    if (engine::GameObject* node = weapon.Get()) {
      m_transformMgr.RemoveRootGameObject(node);
      m_skinMgr.RemoveAdorning(node);
    }
  }
  m_weaponList.clear();
  // The model goes back to its own controller before the weapon's is destroyed, so that it is not
  // left running on a destroyed one.
  if (engine::Animator* model = animator(); model && m_noweaponAC)
    model->setRuntimeAnimatorController(m_noweaponAC);
  if (m_weaponAC) AnimationLoader::Destroy(m_weaponAC.get());
  m_weaponAC.reset();
}

// Worked out afresh from its four conditions. Code that changes one of them has to call ShowWeapon
// with the result, as nothing else updates the nodes.
bool PlayerEntity::IsShowWeapon() const {
  return m_isShowWeaponInFight && RealVisible() && !IsDead() && !m_isHideWeaponInAct;
}

void PlayerEntity::ShowWeapon(bool show, bool ignoreDieAnim) {
  for (const auto& weapon : m_weaponList) {
    if (engine::GameObject* node = weapon.Get()) node->SetActive(show);
  }
  engine::Animator* model = animator();
  if (!model) return;
  // Without a weapon controller the model keeps its own, even while the weapon is shown.
  const auto& controller = show && m_weaponAC ? m_weaponAC : m_noweaponAC;
  // The same controller is not assigned again, since a newly set one loses its animation
  // parameters.
  if (controller && model->runtimeAnimatorController() != controller)
    model->setRuntimeAnimatorController(controller);
  // A new controller starts without the run flag of the move under way.
  if (IsMoving()) SetMoveAnimParam(true, moveLevel());
  // A change of controller may lose the death pose, so a dead player is put back into it. OnDie
  // passes true and skips this.
  if (IsDead() && !ignoreDieAnim) PlayDieAnim(false, false);
}

void PlayerEntity::setIsHideWeaponInAct(bool hide) {
  if (hide == m_isHideWeaponInAct) return;
  m_isHideWeaponInAct = hide;
  ShowWeapon(IsShowWeapon(), false);
}

// Fight, death, win, show.

void PlayerEntity::StartFight() {
  Dismount();
  FighterEntity::StartFight();
  // Set before IsShowWeapon reads it, or the weapon would stay hidden at the start.
  m_isShowWeaponInFight = true;
  ShowWeapon(IsShowWeapon(), false);
}

void PlayerEntity::StopFight(bool inFight) {
  FighterEntity::StopFight(inFight);
  m_isShowWeaponInFight = inFight;
  ShowWeapon(IsShowWeapon(), false);
  // The prepared skill sn and its time are kept, so the same skill's hero can enter again when
  // fighting resumes.
  RemovePrepareHero();
}

void PlayerEntity::OnDie() {
  FighterEntity::OnDie();
  ShowWeapon(IsShowWeapon(), true);
  RemovePrepareHero();
  // Performing heroes stop as well, not just the waiting one removed above.
  StopAllHeroAct();
}

void PlayerEntity::OnWin() {
  // A dead player is revived and its animator reset first, so the win act does not start from the
  // death pose.
  if (IsDead()) {
    Revive();
    ResetAnimator();
  }
  PlayAct(m_winActName, nullptr, 1);
}

void PlayerEntity::RefreshVisible() {
  // The base call comes first, because the weapon and the prepared hero both follow RealVisible.
  FighterEntity::RefreshVisible();
  ShowWeapon(IsShowWeapon(), false);
  RefreshPrepareHeroHidden();
}

// The waiting hero is hidden, not returned to the pool; while the flag is set, UpdatePrepareHero
// lets no new one enter.
void PlayerEntity::setIsInSkillSpecialMode(bool special) {
  m_isInSkillSpecialMode = special;
  if (m_prepareHero) m_prepareHero->setHideInBattle(special);
}

void PlayerEntity::RefreshPrepareHeroHidden() {
  if (m_prepareHero) m_prepareHero->setHideInBattle(!RealVisible());
}

void PlayerEntity::HideHpBar(bool hide) {
  FighterEntity::HideHpBar(hide);
  for (const auto& [skillSn, heroes] : m_heroDict) {
    // Idle heroes are told too, so one taken from the pool later already has the right setting.
    for (const auto& hero : heroes) hero->HideHpBar(hide);
  }
}

void PlayerEntity::ClearShow(const std::set<FighterEntity*>* exclude) {
  FighterEntity::ClearShow(exclude);
  for (const auto& [skillSn, heroes] : m_heroDict) {
    for (const auto& hero : std::vector<std::shared_ptr<HeroEntity>>(heroes)) {
      // Excluded heroes go on with their show, and the set is handed on to the others.
      if (hero->IsActive() && !(exclude && exclude->count(hero.get()))) hero->ClearShow(exclude);
    }
  }
  RemovePrepareHero();
}

void PlayerEntity::InitSkinMgr() {
  FighterEntity::InitSkinMgr();
  if (!m_humanInfo || !m_humanInfo->dModel() || !m_humanInfo->dModel()->hasBodyParts()) return;
  // The row is held in a local variable because the call below gets a pointer into it. An NPC has
  // no such row and passes null.
  const auto row = NpcSn(m_humanInfo.get()) < 1 ? PlayerRow(*m_humanInfo) : nullptr;
  ChangeSkinByDModel(*m_humanInfo->dModel(), row ? &row->nakedBodyParts() : nullptr);
}

}  // namespace game

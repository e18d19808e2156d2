/*
 * Runs acts on twelve fighter slots and keeps one clock for them all. A call names a side and an
 * index, GetFighter turns these into a fighter or null, and the fighter does the work, so a bad
 * index or a stage that has not woken does nothing. Calls that begin an act restart the clock
 * first; Update then advances the acts until a pass finds none left. Hits and pauses come back
 * from the acts to the stage, which passes them on to the slots. The current stage and the
 * development loader are set in Awake and cleared together.
 */
#include "game/battle/preview/act_debugger.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "framework/app/application_mgr.h"
#include "framework/assets/asset_loader.h"
#include "framework/audio/sound_manager.h"
#include "game/config/conf_battle_fly_text.h"
#include "game/config/conf_body_part.h"
#include "game/config/conf_card.h"
#include "game/config/conf_card_add_star.h"
#include "game/config/conf_languages.h"
#include "game/config/conf_model.h"
#include "game/config/conf_monster.h"
#include "game/config/conf_player.h"
#include "game/config/conf_skill.h"
#include "game/config/conf_weapon_base.h"
#include "game/scene/entity_skin_mgr.h"
#include "game/scene/scene_path.h"
#include "protocol/fight/fight.msg.h"

namespace game::ActDebugger {
namespace {

// Returns a reference, so the same function reads and sets the pointer. The pointer does not own
// the stage.
ActDebugger*& Current() {
  static ActDebugger* current = nullptr;
  return current;
}

}  // namespace

ActDebugger* ActDebugger::Instance() { return Current(); }

ActDebugger::ActDebugger() = default;

// The fighters and the single act are held by unique_ptr and are left out, as are the clock and
// the pause, which start afresh.
ActDebugger::ActDebugger(const ActDebugger& other)
    : Cloneable(other),
      m_battleZone(other.m_battleZone),
      ShowHurtNum(other.ShowHurtNum),
      HurtValue(other.HurtValue) {}

// A stage that a later one has replaced must not clear the newer one's pointer and loader. After
// OnDestroy has run, the same test makes this a no-op.
ActDebugger::~ActDebugger() {
  if (Current() != this) return;
  Current() = nullptr;
  EntitySkinMgr::SetDevelopmentLoader(nullptr);
}

void ActDebugger::Awake() {
  Current() = this;
  engine::GameObject* object = gameObject();
  if (!object->GetComponent<Quillon::ApplicationMgr>()) object->AddComponent<Quillon::ApplicationMgr>();
  if (!object->GetComponent<Quillon::AssetLoader>()) object->AddComponent<Quillon::AssetLoader>();
  if (!object->GetComponent<Quillon::SoundManager>()) object->AddComponent<Quillon::SoundManager>();
  ConfLanguages::LoadAsset();
  ConfCard::LoadAsset();
  ConfCardAddStar::LoadAsset();
  ConfModel::LoadAsset();
  ConfMonster::LoadAsset();
  ConfPlayer::LoadAsset();
  ConfSkill::LoadAsset();
  ConfBattleFlyText::LoadAsset();
  ConfBodyPart::LoadAsset();
  ConfWeaponBase::LoadAsset();

  engine::GameObject* fighters = engine::GameObject::Create("Fighters");
  engine::GameObject* players = engine::GameObject::Create("Players", fighters->transform());
  engine::GameObject* monsters = engine::GameObject::Create("Mosnters", fighters->transform());
  BattleZoneBase* zone = m_battleZone.Get();
  // The zone is optional, and its Init runs before the loop below asks it for positions.
  if (zone) zone->Init();
  for (int i = 0; i < TEAM_MEMBER_COUNT; ++i) {
    const std::string slot = std::to_string(i + 1);
    engine::Transform* playerSlot = engine::GameObject::Create(slot, players->transform())->transform();
    engine::Transform* monsterSlot = engine::GameObject::Create(slot, monsters->transform())->transform();
    m_playerArr[i] = std::make_unique<Player>();
    m_monsterArr[i] = std::make_unique<Monster>();
    if (zone) {
      m_playerArr[i]->InitTransform(playerSlot, zone->GetPosition(true, TEAM_MEMBER_COUNT, i, false, false),
                                    zone->GetForward(true, TEAM_MEMBER_COUNT, i, false));
      m_monsterArr[i]->InitTransform(monsterSlot,
                                     zone->GetPosition(false, TEAM_MEMBER_COUNT, i, false, false),
                                     zone->GetForward(false, TEAM_MEMBER_COUNT, i, false));
    } else {
      // Without a zone the slots share the origin, and the two sides face opposite ways.
      m_playerArr[i]->InitTransform(playerSlot, {0, 0, 0}, {0, 0, 1});
      m_monsterArr[i]->InitTransform(monsterSlot, {0, 0, 0}, {0, 0, -1});
    }
  }
  if (engine::GameObject* canvas = engine::GameObject::Find("CanvasStage"))
    m_stageCanvas = canvas->GetComponent<engine::ui::Canvas>();
  EntitySkinMgr::SetDevelopmentLoader(&ActDebuggerUtils::LoadGameObject);
}

void ActDebugger::OnDestroy() {
  if (Current() != this) return;
  Current() = nullptr;
  EntitySkinMgr::SetDevelopmentLoader(nullptr);
}

template <class Each>
void ActDebugger::ForEachFighter(Each each) {
  for (const auto& player : m_playerArr) {
    if (player) each(*player);
  }
  for (const auto& monster : m_monsterArr) {
    if (monster) each(*monster);
  }
}

// A time of 0 or less means that no countdown runs, so a pause set with 0 lasts until another call
// ends it. The resume excludes nobody and sets the time back to 0.
void ActDebugger::UpdatePauseTime(float deltaTime) {
  if (m_fighterPauseTime <= 0) return;
  m_fighterPauseTime -= deltaTime;
  if (m_fighterPauseTime <= 0) PauseAllFighter(false, 0, {});
}

// The countdown comes first and runs even when no act plays, so a fighter that resumes in this
// frame already gets its full delta.
void ActDebugger::Update() {
  const float delta = engine::Time::deltaTime();
  UpdatePauseTime(delta);
  if (!m_isActPlaying) return;
  m_actPlayTime += delta;
  if (!UpdateActs(delta)) m_isActPlaying = false;
}

// A paused fighter is still asked, with a delta of 0, so its unfinished act keeps the play going.
// The single act ignores pauses and counts as active in the frame it ends, so the play stops one
// frame later.
bool ActDebugger::UpdateActs(float deltaTime) {
  bool active = false;
  ForEachFighter([&](Fighter& fighter) {
    if (fighter.UpdateAct(fighter.IsPause() ? 0 : deltaTime)) active = true;
  });
  if (m_singleAct) {
    active = true;
    m_singleAct->Update(deltaTime);
    if (!m_singleAct->Enable()) StopSingleAct();
  }
  return active;
}

// Rounds down to whole frames: 1 s / 0.033 s = 30.3 gives frame 30.
int ActDebugger::ActPlayFrame() const { return static_cast<int>(std::floor(m_actPlayTime / kFrameSeconds)); }

// The clock is shared, so starting one act also sets the frame count back for acts already
// playing.
void ActDebugger::StartPlay() {
  m_actPlayTime = 0;
  m_isActPlaying = true;
}

Fighter* ActDebugger::GetFighter(bool isPlayer, int index) const {
  if (index < 0 || index >= TEAM_MEMBER_COUNT) return nullptr;
  return isPlayer ? static_cast<Fighter*>(m_playerArr[index].get()) : m_monsterArr[index].get();
}

// The cast holds because the player side of GetFighter reads an array of Player; the other player
// calls below rely on the same.
void ActDebugger::LoadPlayer(int index, std::int32_t playerSn) {
  if (auto* player = static_cast<Player*>(GetFighter(true, index))) player->LoadAsset(playerSn);
}

void ActDebugger::UnloadPlayer(int index) {
  if (Fighter* player = GetFighter(true, index)) player->UnloadAsset();
}

void ActDebugger::LoadMonster(int index, std::int32_t monsterSn) {
  if (auto* monster = static_cast<Monster*>(GetFighter(false, index))) monster->LoadAsset(monsterSn);
}

void ActDebugger::UnloadMonster(int index) {
  if (Fighter* monster = GetFighter(false, index)) monster->UnloadAsset();
}

void ActDebugger::SetPlayerAttackTargetPos(int index, int pos) {
  if (Fighter* player = GetFighter(true, index)) player->setAttackTargetPos(pos);
}

void ActDebugger::SetMosnterAttackTargetPos(int index, int pos) {
  if (Fighter* monster = GetFighter(false, index)) monster->setAttackTargetPos(pos);
}

void ActDebugger::SetSkill(bool isPlayer, int index, std::int32_t sn, int actIndex) {
  if (Fighter* fighter = GetFighter(isPlayer, index)) fighter->SetSkill(sn, actIndex);
}

void ActDebugger::PlaySkill(bool isPlayer, int index) { PlaySkill(GetFighter(isPlayer, index)); }

// The clock starts even for a null fighter; if nothing else is active, the next Update stops it
// again.
void ActDebugger::PlaySkill(Fighter* fighter) {
  StartPlay();
  if (fighter) fighter->PlaySkill();
}

void ActDebugger::StartRun(bool isPlayer, int index) {
  StartPlay();
  if (Fighter* fighter = GetFighter(isPlayer, index)) fighter->StartRun();
}

void ActDebugger::StopRun(bool isPlayer, int index) {
  if (Fighter* fighter = GetFighter(isPlayer, index)) fighter->StopRun();
}

void ActDebugger::LoadWeapon(int index, std::int32_t weaponSn) {
  if (auto* player = static_cast<Player*>(GetFighter(true, index))) player->LoadWeapon(weaponSn);
}

void ActDebugger::UnloadWeapon(int index) {
  if (auto* player = static_cast<Player*>(GetFighter(true, index))) player->UnloadWeapon();
}

void ActDebugger::LoadHero(int index, std::int32_t cardSn, std::int32_t starLv) {
  if (auto* player = static_cast<Player*>(GetFighter(true, index))) player->LoadHero(cardSn, starLv);
}

void ActDebugger::UnloadHero(int index) {
  if (auto* player = static_cast<Player*>(GetFighter(true, index))) player->UnloadHero();
}

void ActDebugger::PlayHeroEnterAct(int index) {
  StartPlay();
  if (auto* player = static_cast<Player*>(GetFighter(true, index))) player->PlayHeroEnterAct();
}

void ActDebugger::PlayPlayerWinAct(int index) {
  StartPlay();
  if (auto* player = static_cast<Player*>(GetFighter(true, index))) player->PlayWinAct();
}

void ActDebugger::PlayDieAct(bool isPlayer, int index) {
  StartPlay();
  if (Fighter* fighter = GetFighter(isPlayer, index)) fighter->PlayDieAct();
}

void ActDebugger::PlaySingleAct(const std::string& name, engine::GameObject* go) {
  StartPlay();
  StopSingleAct();
  m_singleAct = ActDebuggerUtils::PlayAct(name, go);
  m_singleActName = name;
  m_singleActObject = go;
}

void ActDebugger::StopSingleAct() {
  if (m_singleAct) m_singleAct->Destroy();
  m_singleAct.reset();
}

// The zone wants to know whether the players' side is meant: (true, true) and (false, false) give
// the players' centre, mixed values the monsters'.
engine::Vector3 ActDebugger::GetBattleCenter(bool isPlayer, bool friendly) const {
  const BattleZoneBase* zone = m_battleZone.Get();
  return zone ? zone->GetBattleCenter(isPlayer == friendly, TEAM_MEMBER_COUNT) : engine::Vector3(0, 0, 0);
}

// The new time replaces what was left of an earlier pause. An excluded fighter is not resumed
// either; it stays as it was.
void ActDebugger::PauseAllFighter(bool isPause, float pauseTime,
                                  const std::set<const Fighter*>& excludeFighters) {
  m_fighterPauseTime = pauseTime;
  ForEachFighter([&](Fighter& fighter) {
    if (!excludeFighters.count(&fighter)) fighter.setIsPause(isPause);
  });
}

void ActDebugger::OnFighterHurt(const pb::DHurt& dHurt, const ConfSkill* cfgSkill) {
  const int pos = static_cast<int>(dHurt.ePosType());
  // Position 13 is player index 2 and position 3 monster index 2. Position 0 gives index -1 and 7
  // to 10 give 6 to 9, for which GetFighter returns null.
  Fighter* fighter = pos > 10 ? GetFighter(true, pos - 11) : GetFighter(false, pos - 1);
  if (!fighter || (pos > 16) || (pos < 1)) return;
  if (dHurt.hurt() < 0) fighter->OnHit();
  // Affects the number alone; the hit above has already fired. A hurt without a skill row uses the
  // Normal style.
  if (ShowHurtNum)
    fighter->AddHurtNumInfo(dHurt.hurt(), pos > 10,
                            cfgSkill ? static_cast<SkillType>(cfgSkill->showType()) : SkillType::Normal);
}

}  // namespace game::ActDebugger

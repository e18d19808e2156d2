// The fight flow of the battle module: entering and leaving, the waves, the clock and the speed gear, the
// server's pause, joinable fights and the re-entry after a reconnection.
#include <algorithm>
#include <memory>

#include "engine/hook_call.h"
#include "engine/time.h"
#include "framework/app/application_mgr.h"
#include "game/battle/battle_hooks.h"
#include "game/battle/battle_module.h"
#include "game/battle/fighter_entity.h"
#include "game/battle/monster_entity.h"
#include "game/battle/player_entity.h"
#include "game/battle/stage_walk.h"
#include "game/config/conf_map.h"
#include "game/config/conf_stage.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/player/player_module.h"
#include "game/scene/scene_module.h"
#include "game/scene/world_module.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/messenger.h"
#include "game/shell/core/msg_handler.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/text/sys_msg_manager.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/player.msg.h"
#include "protocol/fight/bounty.msg.h"
#include "protocol/fight/instance.msg.h"
#include "protocol/fight/team.msg.h"
#include "protocol/fight/team_records.msg.h"
#include "protocol/msg_def.h"
#include "protocol/social/union_boss.msg.h"

namespace game {

using engine::AskHook;
using engine::RunHook;
namespace {

// Takes one argument, the name of the player who changed the gear.
constexpr std::int32_t kSpeedChangedByMsg = 32005;
// Takes the partner's name, then the stage's name.
constexpr std::int32_t kJoinPartnersBattleMsg = 32000;

// Turns a handler of a typed message into the callback MsgHandler expects, bound to the module.
// The cast result is passed on unchecked, so a handler that reads the message tests it for null
// itself.
template <class T, class Handle>
MsgHandler::Callback On(BattleModule* module, Handle handle) {
  return MsgHandler::Callback::Bind(
      module, [handle](const MsgHandler::Message& message) { handle(MsgHandler::As<T>(message)); });
}

bool IsMainLine(std::int32_t stageType) { return stageType >= 101 && stageType <= 104; }

}  // namespace

void BattleModule::RegFlowMsgsAndEvents() {
  EventHandler& handler = EHandler();
  handler.RegMsg(pb::MsgDef::SCFightEnter, On<pb::SCFightEnter>(this, [this](const auto& msg) {
                   if (msg) OnSCFightEnter(msg);
                 }));
  handler.RegMsg(pb::MsgDef::SCFightStart, On<pb::SCFightStart>(this, [this](const auto& msg) {
                   if (msg) OnSCFightStart(msg->resultCode(), msg->tmStart());
                 }));
  handler.RegMsg(pb::MsgDef::SCFightEnd, On<pb::SCFightEnd>(this, [this](const auto& msg) {
                   if (msg) OnSCFightEnd(msg);
                 }));
  // Only kept for later reading; ClearBattleInfo drops it together with the other result messages.
  handler.RegMsg(
      pb::MsgDef::SCUnionBossFightResult,
      On<pb::SCUnionBossFightResult>(this, [this](const auto& msg) { m_msgUnionBossFightResult = msg; }));
  handler.RegMsg(pb::MsgDef::SCFightAuto, On<pb::SCFightAuto>(this, [this](const auto& msg) {
                   FighterEntity* player = MainPlayer() ? static_cast<FighterEntity*>(MainPlayer()) : nullptr;
                   const auto& setAuto = BattleHooks::Get().playerFighter.setAutoSkillAnger;
                   if (msg && m_hasEnterFight && player && setAuto) {
                     setAuto(*player, msg->index(), msg->isAutoSkillAnger());
                   }
                 }));
  // A following wave starts the same way as the first, so either message raises m_curWaveNum by
  // one.
  handler.RegMsg(pb::MsgDef::SCFightStartNext, On<pb::SCFightStartNext>(this, [this](const auto& msg) {
                   if (msg) OnSCFightStart(msg->resultCode(), msg->tmStart());
                 }));
  // A point of 0 means no teleport, but the position still counts as received. OnSCFightEnter
  // clears the flag when it stages a new fight.
  handler.RegMsg(pb::MsgDef::SCBattlePos, On<pb::SCBattlePos>(this, [this](const auto& msg) {
                   if (!msg) return;
                   const auto& pos = msg->dBattlePos();
                   const auto& teleport = BattleHooks::Get().walk.teleportToWaypoint;
                   if (pos && pos->point() != 0 && teleport) teleport(pos->point(), pos->posPct());
                   m_hasRecvBattlePos = true;
                 }));
  handler.RegMsg(pb::MsgDef::SCBattlePause, On<pb::SCBattlePause>(this, [this](const auto& msg) {
                   if (msg) OnSCBattlePause(*msg);
                 }));
  handler.RegMsg(pb::MsgDef::SCFightSpeed, On<pb::SCFightSpeed>(this, [this](const auto& msg) {
                   if (msg) OnSCFightSpeed(*msg);
                 }));
  handler.RegMsg(pb::MsgDef::SCInstEnterEnd,
                 On<pb::SCInstEnterEnd>(this, [this](const auto& msg) { m_msgSCInstEnterEnd = msg; }));
  handler.RegMsg(pb::MsgDef::SCTeamBountyFightEnd,
                 On<pb::SCTeamBountyFightEnd>(this, [this](const auto& msg) { m_msgSCTeamFightEnd = msg; }));
  // The award is kept even when it has no drops; the hook is called only when there are some.
  handler.RegMsg(pb::MsgDef::SCTeamBountyAward, On<pb::SCTeamBountyAward>(this, [this](const auto& msg) {
                   m_msgSCBountyAward = msg;
                   const auto& addAward = BattleHooks::Get().modes.bountyAddAward;
                   if (msg && !msg->drops().empty() && addAward) addAward(msg->drops());
                 }));
  handler.RegMsg(pb::MsgDef::SCFightInfo, On<pb::SCFightInfo>(this, [this](const auto& msg) {
                   if (msg) OnSCFightInfo(msg);
                 }));
  handler.RegMsg(pb::MsgDef::SCFightJoin, On<pb::SCFightJoin>(this, [this](const auto& msg) {
                   if (msg) OnSCFightJoin(*msg);
                 }));

  handler.RegEvent(GameEvent::GameCenter_IsReconnected,
                   MessengerCallback<>::Bind(this, [this] { OnReconnected(); }));
  // Only the end of a pause matters here: it marks the link as being re-established until
  // OnReconnected clears the mark.
  handler.RegEvent(GameEvent::GameCenter_Pause, MessengerCallback<bool>::Bind(this, [this](bool isPause) {
                     if (!isPause) m_isConnectingNet = true;
                   }));
  handler.RegEvent(GameEvent::Team_TeamInfoChange,
                   MessengerCallback<>::Bind(this, [this] { OnTeamInfoChange(); }));
  handler.RegEvent(GameEvent::Battle_FighterDie, MessengerCallback<FighterEntity*>::Bind(
                                                     this, [this](FighterEntity* e) { OnFighterDie(e); }));
  handler.RegEvent(GameEvent::Scene_WillHideLoading,
                   MessengerCallback<>::Bind(this, [this] { OnWillHideLoading(); }));
}

void BattleModule::Update() {
  BaseModule::Update();
  UpdateFightClock();
  // The pause ends by server time, not by a message: the first frame at or past m_pauseTimeEnd
  // lifts it.
  if (m_isPause && TimeManager::Instance().ServerTime() >= m_pauseTimeEnd) UnpauseAll();
  if (const auto& walk = BattleHooks::Get().walk.update) walk(engine::Time::deltaTime());
}

// Entering and leaving.

void BattleModule::RequestEnterFight(std::int32_t stageSn, pb::EStageMonsterType type, bool needRetCurFight) {
  // One request at a time: a second is dropped silently until the answer arrives or Stop or Reset
  // clears the flag.
  if (m_requestEnterFight) return;
  if (!ConfStage::Get(stageSn)) {
    GameLog::Logic().Error("Stage表格找不到数据sn:{0}", stageSn);
    return;
  }
  auto request = std::make_shared<pb::CSFightEnter>();
  request->setReturnSelf(needRetCurFight);
  request->setStageSn(stageSn);
  request->setType(type);
  SendEnterFight(std::move(request));
}

void BattleModule::SendEnterFight(std::shared_ptr<pb::CSFightEnter> request) {
  // Only a request on its way is outstanding: a dropped one would block every later entry.
  m_requestEnterFight = ConnectAPI::QueuePacket(request);
  // A request that could not be queued is kept for OnReconnected to send again; a queued one
  // discards any kept earlier.
  m_droppedEnterFight = m_requestEnterFight ? nullptr : std::move(request);
}

// False means nothing was asked, because a screen keeps fights away or this place fight is already
// staged. True means the request went to RequestEnterFight, which can still drop it while another
// is outstanding or when the table lacks the stage.
bool BattleModule::EnterPlaceFight(bool needRetCurFight) {
  if (IsInNonFightUI()) return false;
  const auto& curRepSn = BattleHooks::Get().player.curRepSn;
  const std::int32_t stageSn = curRepSn ? curRepSn() : 0;
  if (stageSn == m_stageSn && m_stageMonsterType == pb::EStageMonsterType::SMPlace) return false;
  RequestEnterFight(stageSn, pb::EStageMonsterType::SMPlace, needRetCurFight);
  return true;
}

bool BattleModule::EnterChallenge(std::int32_t stageSn) {
  RequestEnterFight(stageSn, pb::EStageMonsterType::SMChallenge, false);
  return true;
}

// A battle key in the player's info stands for a fight to re-enter, so that one is asked for by
// key. Without a key the player goes to the place fight of the current stage.
void BattleModule::EnterFightOnLogin() {
  const auto& humanInfo = BattleHooks::Get().player.humanInfo;
  const auto human = humanInfo ? humanInfo() : nullptr;
  if (!human || human->battleKey().empty()) {
    EnterPlaceFight(true);
    return;
  }
  auto reenter = std::make_shared<pb::CSFightReenter>();
  reenter->setBattleKey(human->battleKey());
  ConnectAPI::QueuePacket(reenter);
}

bool BattleModule::IsInCantFightScene() const { return AskHook(BattleHooks::Get().modes.cantFightScene); }

// While this holds, EnterPlaceFight asks for nothing, OnSCFightInfo joins no place fight, and
// OnReconnected neither resends nor re-enters.
bool BattleModule::IsInNonFightUI() const {
  const auto& modes = BattleHooks::Get().modes;
  return AskHook(modes.nonFightPanelOpen) || AskHook(modes.deployActive) || IsInCantFightScene();
}

// Works by number, so the two enums have to keep equal values for matching kinds.
pb::ECardDeploy BattleModule::ConvertType(pb::EStageMonsterType type) {
  return static_cast<pb::ECardDeploy>(static_cast<int>(type));
}

// m_stageSn doubles as the guard: once it is 0 a further call does nothing and no second
// separation is sent. ClearBattleInfo has to run before Stop, because it stops the fighters
// through m_fighterDict, which Stop empties.
void BattleModule::StopFight() {
  if (m_stageSn == 0) return;
  m_stageSn = 0;
  m_stageMonsterType = static_cast<pb::EStageMonsterType>(0);
  m_stageType = 0;
  ClearBattleInfo();
  Stop();
  auto separate = std::make_shared<pb::CSFightSeparate>();
  separate->setIsSeparate(true);
  ConnectAPI::QueuePacket(separate);
}

// Takes the fighters out of the world and forgets any pending entry. It sends nothing and leaves
// m_stageSn as it is; StopFight handles both.
void BattleModule::Stop() {
  m_active = false;
  m_requestEnterFight = false;
  m_droppedEnterFight.reset();
  m_waitBountyFight = false;
  m_dontShowSkill = true;
  m_sceneName.clear();
  WorldModule& world = WorldModule::Instance();
  for (FighterEntity* player : PlayerFighters()) world.RemoveEntityImmediate(player);
  // The dictionary is what lists the monsters, so they leave the world before it is cleared.
  for (auto& [wave, monsters] : m_monsterDict) {
    for (auto& monster : monsters) world.RemoveEntityImmediate(monster.get());
  }
  m_fighterDict.clear();
  m_monsterDict.clear();
  m_dMonstersList.clear();
  m_mainPlayer.reset();
  m_updateModDict.clear();
}

// ClearBattleInfo resets m_hasEnterFight, so calling this twice sends one quit. The stage and its
// fighters stay, unlike after StopFight.
void BattleModule::QuitFight() {
  if (!m_hasEnterFight) return;
  RunHook(BattleHooks::Get().walk.skipWaypoint);
  ClearBattleInfo();
  ConnectAPI::QueuePacket(std::make_shared<pb::CSFightQuit>());
}

void BattleModule::SkipFight() {
  const auto& walk = BattleHooks::Get().walk;
  if (!AskHook(walk.hasScenePath)) return;
  QuitFight();
  // Runs even if QuitFight found no fight to quit, so the player walks on in either case.
  RunHook(walk.playerStartMove);
}

// A bounty is staged from the current team data rather than through RequestEnterFight.
bool BattleModule::EnterBounty() {
  OnTeamInfoChange();
  return true;
}

void BattleModule::OnTeamInfoChange() {
  const auto& teamData = BattleHooks::Get().team.teamData;
  const auto team = teamData ? teamData() : nullptr;
  const auto& info = team ? team->dTeamInfo() : nullptr;
  if (!info || !info->dTeam() || info->dTeam()->eTeamPlay() != pb::ETeamPlay::ETP_Bounty) return;
  // The team's seats stage fighters as a fight entry does, under the same bound.
  if (!FitsTheSlots("SCTeamInfo", info->dTeam()->stageSn(), team->dHumanPos(), team->dMonsters())) return;
  // Saved because StopFight sets m_stageType to 0, while the choice below needs the type from
  // before. Coming from a stage of type 101, InitBountyBattle gets true; resetting a staged bounty
  // after a reconnection, it gets false.
  const std::int32_t stageType = m_stageType;
  if ((stageType != 301 && stageType != 0) || m_needResetFight) {
    StopFight();
  } else if (m_hasEnterFight) {
    // In a running bounty that needs no reset, a team change leaves the fighters alone.
    return;
  }
  // Nothing is staged over a fight whose end is still being played, nor over an open deploy
  // screen.
  if (IsProcessingFightEnd() || AskHook(BattleHooks::Get().modes.deployActive)) return;
  ResetTeamFightersHp();
  if (m_stageType != 301 || m_waitBountyFight) {
    InitBountyBattle(stageType != 301);
  } else {
    // The bounty is already staged, so only its seats are brought up to date.
    CheckPlayers(team->dHumanPos());
    CheckMonsters(team->dMonsters(), false);
  }
  for (FighterEntity* player : PlayerFighters()) player->Mount();
  const auto& walk = BattleHooks::Get().walk;
  if (AskHook(walk.hasScenePath)) RunHook(walk.playerStartMove);
}

void BattleModule::Reset() {
  StopFight();
  m_stageSn = 0;
  m_leftTime = 0;
  m_dontShowSkill = true;
  m_isConnectingNet = false;
  m_fightInfoDict.clear();
  // StopFight returns early when no stage is set, yet a request can be outstanding even then. Left
  // standing, the flag would make RequestEnterFight refuse every later entry.
  m_requestEnterFight = false;
  m_droppedEnterFight.reset();
  m_needResetFight = false;
  UnpauseAll();
  setSpeedGear(pb::ESpeedGear::ESG_G0);
  StageWalk::Instance().Reset();
}

// Sends nothing to the server, unlike Reset, whose StopFight reports a separation. Stop comes
// first, so ClearBattleInfo finds no fighters left to stop.
void BattleModule::ResetSingleton() {
  BaseModule::ResetSingleton();
  Stop();
  ClearBattleInfo();
  m_stageMonsterType = static_cast<pb::EStageMonsterType>(0);
  m_stageType = 0;
  m_totalTime = 0;
  m_startTime = 0;
  m_battleKey.clear();
  m_msgFightEnter.reset();
  m_msgFightEnd.reset();
  m_playerPosList.clear();
  m_playerAmount = 0;
  m_totalWaveNum = 0;
  m_hasRecvBattlePos = false;
  m_willOpenMapUI = false;
  m_broHasRewards = false;
  m_needResetPlayerAndMonster = false;
  moveToBattlePosition = nullptr;
  isUsingAngerSkill = nullptr;
}

// The enter message.

bool BattleModule::MayEnter(const pb::SCFightEnter& msg, std::int32_t stageType) const {
  // The order of the rules matters: offline mode accepts before the scene is asked, and the scene
  // refuses before the stage type counts. A bounty is refused only while deploying.
  if (AskHook(BattleHooks::Get().modes.offlineMode)) return true;
  if (IsInCantFightScene()) return false;
  if (stageType == 110 || stageType == 401) return true;
  if (stageType == 301) return !AskHook(BattleHooks::Get().modes.deployActive);
  const auto& broInfo = BattleHooks::Get().player.broInfo;
  const auto partner = broInfo ? broInfo() : nullptr;
  // A fight with several seats has to include the partner. With partner 7, seats 3 and 7 pass and
  // seats 3 and 9 are refused; a single seat or no partner passes.
  if (msg.dHumanPos().size() <= 1 || !partner) return true;
  const std::int64_t partnerId = partner->dHumanBase() ? partner->dHumanBase()->humanId() : 0;
  return std::any_of(msg.dHumanPos().begin(), msg.dHumanPos().end(),
                     [partnerId](const auto& pos) { return pos && pos->id() == partnerId; });
}

// Where a refused entry leads: main line stages fall back to the place fight, five other types
// open their own screen. Other types, including the 0 passed for a stage without a row, do
// nothing.
void BattleModule::FailureRoute(std::int32_t stageType) {
  const auto& modes = BattleHooks::Get().modes;
  if (IsMainLine(stageType)) {
    EnterPlaceFight(true);
  } else if (stageType == 110) {
    RunHook(modes.showArenaHall);
  } else if (stageType == 111) {
    RunHook(modes.showHomeCommerce);
  } else if (stageType == 401) {
    RunHook(modes.showHomeActivity);
  } else if (stageType == 501) {
    RunHook(modes.showUnionBoss);
  } else if (stageType == 502) {
    RunHook(modes.showUnionContest);
  }
}

void BattleModule::OnSCFightEnter(const std::shared_ptr<pb::SCFightEnter>& msg) {
  // The answer is here, so the flag goes first. FailureRoute may ask for the place fight, which
  // RequestEnterFight would drop if the flag still stood.
  m_requestEnterFight = false;
  m_droppedEnterFight.reset();
  // Every fighter's label and bar works each frame: an entry beyond the slots is refused, not staged.
  if (!FitsTheSlots("SCFightEnter", msg->stageSn(), msg->dHumanPos(), msg->dMonsters())) return;
  m_msgFightEnter = msg;
  const auto cfgStage = ConfStage::Get(msg->stageSn());
  if (msg->resultCode() != 0) {
    PopupManager::ShowTips(msg->resultCode());
    FailureRoute(cfgStage ? cfgStage->type() : 0);
    return;
  }
  // A fight of a stage the tables lack cannot be staged.
  if (!cfgStage) {
    GameLog::Logic().Error("Stage表格找不到数据sn:{0}", msg->stageSn());
    return;
  }
  const std::int32_t stageType = cfgStage->type();
  if (!MayEnter(*msg, stageType)) return;
  // Set by OnReconnected. Clearing m_stageSn makes the comparison for sameFight fail, so the fight
  // is staged anew instead of being continued with old fighters.
  if (m_needResetFight) {
    m_stageSn = 0;
    m_needResetFight = false;
  }
  // Worked out before the fields it reads are overwritten. It holds when a challenge gives way to
  // the place fight, and makes OnWillHideLoading open the chapter map.
  const bool openMap =
      m_active && m_stageType <= 104 && IsChallenge() && msg->type() == pb::EStageMonsterType::SMPlace;
  // Has to come before the new values: it zeroes the wave number, clears m_hasEnterFight and
  // returns the gear to normal.
  ClearBattleInfo();
  m_curWaveNum = msg->numCur();
  m_hasEnterFight = true;
  m_battleKey = msg->battleKey();
  setSpeedGear(msg->eSpeedGear());
  m_stageType = stageType;

  // Loads no scene: the fighters are checked against the message in the scene as it stands.
  if (stageType == 301) {
    m_stageSn = msg->stageSn();
    CheckPlayers(msg->dHumanPos());
    CheckMonsters(msg->dMonsters(), msg->isStart());
    BattleHooks::Get().OpenPanel("FightPanel", {});
  } else {
    m_broHasRewards = false;
    const auto& broInfo = BattleHooks::Get().player.broInfo;
    const auto partner = broInfo ? broInfo() : nullptr;
    if (IsMainLine(stageType) && partner && partner->dHumanBase() && partner->dHumanBase()->humanId() >= 1) {
      // With the partner at challenge stage 11, stage 12 sets this and stage 11 does not.
      m_broHasRewards = msg->stageSn() > partner->stageSnChallenge();
    }
    // A repeat of the same stage and type keeps the loaded scene and only resets the players. Type
    // 110 is staged anew each time.
    const bool sameFight =
        msg->type() == m_stageMonsterType && msg->stageSn() == m_stageSn && stageType != 110;
    if (sameFight) {
      ResetPlayers(msg->dHumanPos());
      RandomPlayerPos(msg->dHumanPos());
      if (IsChallenge()) {
        PanelManager& panels = PanelManager::Instance();
        // Result screens of the previous attempt would otherwise stay over the new one. A name
        // that the registry does not know is skipped.
        for (const char* name : {"FightResultPanel", "FightFailPanel", "ActivityFightResultPanel"}) {
          if (const PanelType type = PanelRegistry::Find(name)) panels.Close(type, false);
        }
        if (!AskHook(BattleHooks::Get().modes.offlineMode)) BattleHooks::Get().OpenPanel("FightPanel", {});
      }
    } else {
      m_stageSn = msg->stageSn();
      const auto previousType = m_stageMonsterType;
      // Set before LoadScene, which chooses between the two maps of a main line stage by it. Its
      // old value is needed for the next call: going from one place stage to the next keeps the
      // open panels.
      m_stageMonsterType = msg->type();
      LoadScene(*cfgStage, IsChallenge() || m_stageMonsterType != previousType);
      CreatePlayers(msg->dHumanPos(), false);
      RandomPlayerPos(msg->dHumanPos());
      m_dMonstersList = msg->dMonsters();
      CreateMosnters(m_dMonstersList, msg->isStart());
      // A position received for the previous fight does not count for this one.
      m_hasRecvBattlePos = false;
      if (openMap) m_willOpenMapUI = true;
    }
  }
  // tmRemain is in milliseconds: 90000 gives 90 s, counted from the server time in tmNow. The
  // clock has to be ready before PostEnterFight, which may start a wave at once.
  m_totalTime = static_cast<float>(msg->tmRemain()) / 1000.0f;
  m_startTime = msg->tmNow();
  m_leftTime = m_totalTime;
  PostEnterFight(*msg);
}

// The map is the row's mapSN except in two cases: a main line place fight uses placeMapSN, and
// type 501 takes the map of the chosen door.
void BattleModule::LoadScene(const ConfStage& cfgStage, bool clearPanels) {
  std::int32_t mapSn = cfgStage.mapSN();
  CacheMapType kind = CacheMapType::Other;
  switch (cfgStage.type()) {
    case 101:
    case 102:
    case 103:
    case 104:
      if (m_stageMonsterType == pb::EStageMonsterType::SMPlace) {
        mapSn = cfgStage.placeMapSN();
        kind = CacheMapType::MainPlace;
      } else {
        kind = CacheMapType::MainChallenge;
      }
      break;
    case 110:
      kind = CacheMapType::Arena;
      break;
    case 201:
      kind = CacheMapType::TownThief;
      break;
    case 301:
      kind = CacheMapType::Bounty;
      break;
    case 401:
      kind = CacheMapType::ActiveChallenge;
      break;
    case 501: {
      const auto& door = BattleHooks::Get().modes.unionBossDoorMapSn;
      const auto doorMap = door ? door() : std::nullopt;
      // Without a door map nothing is loaded and m_sceneName keeps its value.
      if (!doorMap) {
        GameLog::Logic().Error("UnionBoss door has no map: stage {0}", cfgStage.sn());
        return;
      }
      mapSn = *doorMap;
      kind = CacheMapType::UnionBoss;
      break;
    }
    case 502:
      kind = CacheMapType::UnionContest;
      break;
    default:
      break;
  }
  SceneModule::Instance().LoadScene(mapSn, kind, clearPanels);
  const auto cfgMap = ConfMap::Get(mapSn);
  m_sceneName = cfgMap ? cfgMap->asset() : std::string();
}

void BattleModule::PostEnterFight(const pb::SCFightEnter& msg) {
  m_needResetPlayerAndMonster = true;
  RemoveExpireSkillInfos(ElapseTime());
  // Entering a wave already under way calls OnFightStart directly, since numCur is then the
  // running wave. Going through OnSCFightStart would turn wave 2 into wave 3.
  if (msg.isStart()) {
    OnFightStart();
  } else if (m_curWaveNum == 0) {
    for (FighterEntity* player : PlayerFighters()) player->Mount();
  }
  const auto& walk = BattleHooks::Get().walk;
  if (AskHook(walk.hasScenePath)) {
    // A player already standing at the next battle zone asks for the start; otherwise the walk
    // goes on, unless a wave is running.
    if (AskHook(walk.nextWaypointIsBattleZone) && AskHook(walk.playerArrived)) {
      RunHook(walk.sendStartFight);
    } else if (!msg.isStart()) {
      RunHook(walk.playerStartMove);
    }
    const int next = walk.nextWaypointIndex ? walk.nextWaypointIndex() : 0;
    // Where the server names another waypoint than the local one, the server's is taken.
    if (msg.pointSpecified() && msg.point() != next && walk.teleportToWaypoint) {
      walk.teleportToWaypoint(msg.point(), 100);
    }
  }
  Messenger::Broadcast(GameEvent::Battle_FightEnter);
}

// Waves.

void BattleModule::OnSCFightStart(std::int32_t resultCode, std::int64_t tmStart) {
  if (!m_hasEnterFight) return;
  // A refused start names its reason; no wave runs.
  if (resultCode != 0) {
    PopupManager::ShowTips(resultCode);
    return;
  }
  m_startTime = tmStart;
  // Raised before OnFightStart, which reads it for the wave it starts.
  ++m_curWaveNum;
  OnFightStart();
}

void BattleModule::OnFightStart() {
  // Ends the previous wave first. It clears m_isStartFight and sets m_hasFightStop, so both flags
  // can be set for the new wave only after it.
  ClearWaveInfo();
  InitCurWaveMonster();
  m_isStartFight = true;
  m_hasFightStop = false;
  const auto& walk = BattleHooks::Get().walk;
  // False for the first wave, true for the later ones.
  if (walk.playBattleZoneCameraParam) walk.playBattleZoneCameraParam(m_curWaveNum > 1);
  if (walk.setCameraRearView) walk.setCameraRearView(false);
  // Iterates over a copy, so a StartFight that changes m_fighterDict does not break the loop.
  // Entries whose fighter is gone are skipped.
  for (const auto& [pos, ref] : std::map(m_fighterDict)) {
    if (auto fighter = ref.lock()) fighter->StartFight();
  }
  Messenger::Broadcast(GameEvent::Battle_FightStart);
}

// Serves two cases told apart by m_hasEnterFight. Between waves it is still true and the fighters
// and camera settings stay; when the fight is being left, ClearBattleInfo has cleared it and they
// are restored.
void BattleModule::ClearWaveInfo() {
  m_isStartFight = false;
  OnFightStop();
  const auto& walk = BattleHooks::Get().walk;
  if (!m_hasEnterFight) {
    ResetPlayerAndMonsters();
    if (walk.restoreBattleZoneCameraParam) walk.restoreBattleZoneCameraParam(true);
  }
  if (walk.setCameraRearView) walk.setCameraRearView(true);
  if (m_processFightEnd) {
    // Leaving while the end is still being played announces the finish here, since the routine is
    // stopped before it gets there. A routine that has already run out triggers no broadcast.
    if (!m_hasEnterFight && IsProcessingFightEnd()) Messenger::Broadcast(GameEvent::Battle_FightFinish);
    if (auto* app = Quillon::ApplicationMgr::Get()) app->StopRoutine(m_processFightEnd);
    m_processFightEnd = {};
  }
}

// The handle can outlast its routine, so the scheduler is asked whether it still runs. Without a
// scheduler the answer is false.
bool BattleModule::IsProcessingFightEnd() const {
  const engine::RoutineScheduler* routines = engine::RoutineScheduler::Current();
  return m_processFightEnd && routines && routines->IsRunning(m_processFightEnd);
}

void BattleModule::OnFightStop() {
  // Stops the fighters once per started wave; OnFightStart arms it again.
  if (m_hasFightStop) return;
  m_hasFightStop = true;
  for (const auto& [pos, ref] : std::map(m_fighterDict)) {
    if (auto fighter = ref.lock()) fighter->StopFight(m_hasEnterFight);
  }
}

void BattleModule::ClearBattleInfo() {
  // First, because ClearWaveInfo below takes this flag as the sign that the fight is being left,
  // not moving to its next wave.
  m_hasEnterFight = false;
  m_msgSCInstEnterEnd.reset();
  m_msgSCTeamFightEnd.reset();
  m_msgSCBountyAward.reset();
  m_msgUnionBossFightResult.reset();
  m_skillInfoList.clear();
  m_curWaveNum = 0;
  setSpeedGear(pb::ESpeedGear::ESG_G0);
  m_totalHurtToMonster = 0;
  ClearWaveInfo();
  Messenger::Broadcast(GameEvent::Battle_ClearBattleInfo);
}

void BattleModule::OnSCFightEnd(const std::shared_ptr<pb::SCFightEnd>& msg) {
  if (!m_hasEnterFight) return;
  m_msgFightEnd = msg;
  // The clock is settled before the hook and the broadcast, so both see the time spent up to the
  // end.
  ChargeClock(msg->tmEnd());
  if (const auto& process = BattleHooks::Get().processFightEnd) process(msg);
  Messenger::Broadcast(GameEvent::Battle_FightEnd);
}

void BattleModule::OnFighterDie(FighterEntity* fighter) {
  if (!fighter) return;
  const pb::EPosType pos = fighter->PosType();
  // A dead fighter's pending skills are dropped whichever side it was on. What follows is for the
  // last wave of a challenge.
  std::erase_if(m_skillInfoList, [pos](const SkillInfo& info) { return info.posType == pos; });
  if (fighter->IsFriendly() || !IsChallenge() || m_curWaveNum < m_totalWaveNum) return;
  const auto wave = m_monsterDict.find(m_curWaveNum);
  // Goes on once the whole wave is dead; a wave with no entry counts as dead.
  if (wave != m_monsterDict.end() &&
      !std::all_of(wave->second.begin(), wave->second.end(), [](const auto& m) { return m->IsDead(); })) {
    return;
  }
  fighter->PlayAct("fightfinish");
  if (m_isPause) UnpauseAll();
  for (FighterEntity* player : PlayerFighters()) player->ClearAllHurtInfo(pb::EPosType::Pos1, 0);
}

void BattleModule::OnWillHideLoading() {
  if (m_active) m_dontShowSkill = false;
  if (!m_willOpenMapUI) return;
  // Cleared before the check below, so a new unlock cancels the opening of the map rather than
  // postponing it.
  m_willOpenMapUI = false;
  // A newly unlocked function is shown first, by the player module's list or the tutorial's.
  const bool newUnlock =
      !PlayerModule::Instance().newUnlockMod().empty() || AskHook(BattleHooks::Get().modes.hasNewUnlockMod);
  if (!newUnlock) BattleHooks::Get().OpenPanel("ChapterMapPanel", {});
}

// The clock and the speed gear.

void BattleModule::ChargeClock(std::int64_t until) {
  // An end before m_startTime counts as zero, which happens while a pause has moved the start into
  // the future.
  const auto spent = static_cast<float>(std::max<std::int64_t>(0, until - m_startTime));
  // 10000 ms at 1.5 times speed take 15 s off. m_startTime does not move here, so a caller whose
  // clock goes on has to move it or the same span is charged twice.
  m_totalTime -= spent * m_speedUpTimes / 1000.0f;
}

void BattleModule::UpdateFightClock() {
  if (!m_isStartFight) return;
  const auto elapsed =
      static_cast<float>(std::max<std::int64_t>(0, TimeManager::Instance().ServerTime() - m_startTime));
  // Derived afresh each frame from the total, so rounding does not add up: 90 s total and 20 s
  // elapsed at double speed leave 50 s. It stops at 0.
  m_leftTime = std::max(0.0f, m_totalTime - elapsed * m_speedUpTimes / 1000.0f);
}

void BattleModule::setSpeedGear(pb::ESpeedGear gear) {
  const auto gears = ParamConfig::GetValue<std::vector<std::int32_t>>(ParamKey::fightSpeedGear);
  const auto index = static_cast<std::size_t>(gear);
  if (!gears || static_cast<int>(gear) < 0 || index >= gears->size()) {
    // Normal speed needs no row; any other gear without one is a data error that keeps the gear.
    if (gear != pb::ESpeedGear::ESG_G0) {
      GameLog::Logic().Error("fightSpeedGear has no gear {0}", static_cast<int>(gear));
      return;
    }
    m_speedGear = gear;
    m_speedUpTimes = 1;
  } else {
    m_speedGear = gear;
    // The rows hold percentages: 150 becomes 1.5.
    m_speedUpTimes = static_cast<float>((*gears)[index]) / 100.0f;
  }
  // The game's time scale and the fight clock run on the same factor, so both change together.
  TimeManager::Instance().SetScale(ScaleType::SpeedUp, m_speedUpTimes);
  Messenger::Broadcast(GameEvent::Battle_SpeedUpTimesChange);
}

void BattleModule::OnSCFightSpeed(const pb::SCFightSpeed& msg) {
  if (!m_hasEnterFight) return;
  if (msg.resultCode() != 0) {
    PopupManager::ShowTips(msg.resultCode());
    return;
  }
  if (m_isStartFight) {
    // The time so far is charged at the old gear, so this has to come before setSpeedGear.
    ChargeClock(msg.tmChange());
    // During a pause the start already lies at its end. A change at 4000 in a pause until 6000
    // charges nothing and keeps 6000.
    m_startTime = std::max(m_startTime, msg.tmChange());
  }
  setSpeedGear(msg.eSpeedGear());
  const auto& humanInfo = BattleHooks::Get().player.humanInfo;
  const auto own = humanInfo ? humanInfo() : nullptr;
  const std::int64_t ownId = own && own->dHumanBase() ? own->dHumanBase()->humanId() : 0;
  // The player's own change needs no notice; another's is announced by name if that player is
  // among the fighters.
  if (msg.humanId() == ownId) return;
  for (FighterEntity* player : PlayerFighters()) {
    if (player->ID == msg.humanId()) {
      PopupManager::ShowTips(kSpeedChangedByMsg, {player->Name()});
      return;
    }
  }
}

// The server's pause.

void BattleModule::UnpauseAll() {
  m_isPause = false;
  WorldModule::Instance().PauseAllEntity(false, nullptr, true);
}

void BattleModule::OnSCBattlePause(const pb::SCBattlePause& msg) {
  if (!m_hasEnterFight) return;
  ChargeClock(msg.tmStart());
  // Putting the start at the end of the pause holds the clock still until then. Started at 1000
  // and paused from 4000 to 6000, 3 s are charged at normal speed and counting resumes at 6000.
  m_startTime = msg.tmEnd();
  // Lifts a pause still running, so the entities it kept moving are not left out of the new one by
  // accident of the old.
  if (m_isPause) UnpauseAll();
  // Only the freezing is skipped while skills are not shown; the clock has been adjusted already.
  if (m_dontShowSkill) return;
  m_isPause = true;
  m_pauseTimeEnd = msg.tmEnd();
  std::set<BaseEntity*> kept;
  // The caster of the skill keeps moving while the rest stands still. For a friendly caster the
  // hook can add to the kept set.
  if (FighterEntity* caster = GetFighterEntityByPos(msg.ePosType())) {
    kept.insert(caster);
    const auto& heroes = BattleHooks::Get().playerFighter.findActiveHeros;
    if (caster->IsFriendly() && heroes) heroes(*caster, kept);
  }
  WorldModule::Instance().PauseAllEntity(true, &kept, true);
}

// Joinable fights.

void BattleModule::OnSCFightInfo(const std::shared_ptr<pb::SCFightInfo>& msg) {
  const auto& broInfo = BattleHooks::Get().player.broInfo;
  if (msg->isEnd()) {
    m_fightInfoDict.erase(msg->type());
  } else if (msg->type() != pb::EStageMonsterType::SMPlace) {
    // One fight per type is listed, the newest replacing the one before.
    m_fightInfoDict[msg->type()] = msg;
  } else if (!IsInNonFightUI() && !m_hasEnterFight && !IsChallenge() && broInfo && broInfo()) {
    // A place fight is not listed but joined at once, provided a partner is known and neither a
    // fight nor a screen stands in the way.
    auto join = std::make_shared<pb::CSFightJoin>();
    join->setBattleKey(msg->battleKey());
    ConnectAPI::QueuePacket(join);
  }
  Messenger::Broadcast(GameEvent::Battle_FightInfoChange);
}

void BattleModule::OnSCFightJoin(const pb::SCFightJoin& msg) {
  if (msg.resultCode() == 0) return;
  PopupManager::ShowTips(msg.resultCode());
  for (auto it = m_fightInfoDict.begin(); it != m_fightInfoDict.end(); ++it) {
    if (it->second && it->second->battleKey() == msg.battleKey()) {
      // The erase invalidates the iterator, so the loop has to end here.
      m_fightInfoDict.erase(it);
      break;
    }
  }
}

void BattleModule::ShowFightInfo(const std::shared_ptr<pb::SCFightInfo>& fightInfo,
                                 std::function<void()> okFunc) {
  if (!fightInfo) return;
  const auto& broInfo = BattleHooks::Get().player.broInfo;
  const auto partner = broInfo ? broInfo() : nullptr;
  const std::string partnerName = partner && partner->dHumanBase() ? partner->dHumanBase()->name() : "";
  const auto stage = ConfStage::Get(fightInfo->stageSn());
  const std::string stageName = stage ? stage->name() : "";
  PopupManager::ShowDialog(kJoinPartnersBattleMsg,
                           [fightInfo, okFunc = std::move(okFunc)] {
                             auto join = std::make_shared<pb::CSFightJoin>();
                             join->setBattleKey(fightInfo->battleKey());
                             ConnectAPI::QueuePacket(join);
                             if (okFunc) okFunc();
                           },
                           nullptr, {partnerName, stageName});
}

// Reconnection.

void BattleModule::OnReconnected() {
  if (!m_fightInfoDict.empty()) {
    // Fights listed before the break may be over by now. The change is announced only if there was
    // something to drop.
    m_fightInfoDict.clear();
    Messenger::Broadcast(GameEvent::Battle_FightInfoChange);
  }
  // Moving leaves the member empty, so the request is tried once per reconnection; SendEnterFight
  // keeps it again if the link fails once more.
  if (auto dropped = std::move(m_droppedEnterFight)) {
    // Between fights: the entry asked for while the link was down is the one to ask for now; a screen
    // that keeps fights away asks again when it closes.
    if (!IsInNonFightUI() && !m_requestEnterFight) SendEnterFight(std::move(dropped));
    m_isConnectingNet = false;
    return;
  }
  // With no screen in the way, only an active module in a fight or a staged bounty has something
  // to re-enter.
  if (IsInNonFightUI() || !m_active || !(m_hasEnterFight || m_stageType == 301)) {
    m_isConnectingNet = false;
    return;
  }
  // Game time stands still from here until the mask's callback removes this scale.
  TimeManager::Instance().SetScale(ScaleType::Reconnect, 0);
  PopupManager::ShowMask(true, [this] {
    m_isConnectingNet = false;
    TimeManager::Instance().RemoveScale(ScaleType::Reconnect);
    // Set before the request goes out, so that the answer restages the fight: OnSCFightEnter does
    // so for a re-entry, OnTeamInfoChange for a bounty.
    m_needResetFight = true;
    if (m_stageType == 301) {
      ConnectAPI::QueuePacket(std::make_shared<pb::CSTeamInfo>());
    } else {
      auto reenter = std::make_shared<pb::CSFightReenter>();
      reenter->setBattleKey(m_battleKey);
      ConnectAPI::QueuePacket(reenter);
    }
  });
}

}  // namespace game

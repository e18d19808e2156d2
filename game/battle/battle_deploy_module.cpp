/*
 * Stages the scene a player deploys against and takes it down again. Start records the request and
 * runs ProcessStart, which loads the scene, finds its path, places the monsters, plays the camera
 * move and opens the deploy screen; Stop runs ProcessStop to undo this. Both routines can wait
 * across frames, so what they share is held in members: scene name, path, monster list and state
 * flags. The path has to be found before the monsters are made, since their places come from it.
 * ForceStop does the rest of a waiting stop within one call.
 */
#include "game/battle/battle_deploy_module.h"

#include <any>
#include <utility>

#include "engine/hook_call.h"
#include "engine/singleton.h"
#include "framework/app/application_mgr.h"
#include "game/battle/battle_deploy_camera_param.h"
#include "game/battle/battle_hooks.h"
#include "game/battle/battle_module.h"
#include "game/battle/deploy_hooks.h"
#include "game/battle/monster_entity.h"
#include "game/config/conf_map.h"
#include "game/config/conf_stage.h"
#include "game/config/conf_stage_monster.h"
#include "game/scene/game_camera.h"
#include "game/scene/scene_hooks.h"
#include "game/scene/scene_module.h"
#include "game/scene/scene_path.h"
#include "game/scene/world_module.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/link/connect_api.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/cards/home_records.msg.h"
#include "protocol/fight/fight.msg.h"
#include "protocol/social/union_boss.msg.h"

namespace game {

using engine::AskHook;
using engine::RunHook;

namespace {

constexpr const char* kDeployScreen = "FightSetupPanel";

void ClosePanel(PanelManager& panels, const char* className) {
  // A name the registry does not know is passed over.
  if (const PanelType type = PanelRegistry::Find(className)) panels.Close(type, false);
}

void CloseModeScreens() {
  PanelManager& panels = PanelManager::Instance();
  for (const char* name : {"MainUIPanel", "RightFunPanel", "BountyMainPanel", "FightPanel"})
    ClosePanel(panels, name);
  panels.ClosePanelsByLayer(PanelLayer::Window);
  panels.ClosePanelsByLayer(PanelLayer::DesktopSec);
}

void SendSeparate(bool isSeparate) {
  auto separate = std::make_shared<pb::CSFightSeparate>();
  separate->setIsSeparate(isSeparate);
  ConnectAPI::QueuePacket(separate);
}

}  // namespace

BattleDeployModule& BattleDeployModule::Instance() {
  return engine::Singleton<BattleDeployModule>::Instance();
}

void BattleDeployModule::Init() {
  BaseModule::Init();
  // The hook looks up the instance when asked and captures nothing, so it reports the state of
  // that moment.
  BattleHooks::Get().modes.deployActive = [] { return Instance().IsActive(); };
}

// Drops the module's own references and leaves the staging flags as they are; taking monsters out
// of the world is the work of RemoveMonsters.
void BattleDeployModule::Reset() { m_monsterList.clear(); }

void BattleDeployModule::ResetSingleton() {
  BaseModule::ResetSingleton();
  m_monsterList.clear();
  m_sceneName.clear();
  m_isActive = m_isStart = m_stopCancel = false;
  m_processStart = m_processStop = {};
  m_stageSn = m_mapSn = 0;
  m_deployType = pb::ECardDeploy::ECD_EMPTY;
  m_scenePath = nullptr;
}

void BattleDeployModule::Start(std::int32_t stageSn, pb::ECardDeploy type, std::int32_t mapSn) {
  if (m_isActive) return;
  m_mapSn = mapSn;
  m_deployType = type;
  // m_isActive lasts until the clean-up of a stop is over, m_isStart only until Stop is called.
  // Between the two a new Start is refused, so it cannot mix with the scene being taken down.
  m_isActive = true;
  m_isStart = true;
  m_stageSn = stageSn;
  // With an unknown stage the map stays -1; ProcessStart looks the stage up first and reports that
  // error.
  if (m_mapSn == -1) {
    if (const auto stage = ConfStage::Get(stageSn))
      m_mapSn = type == pb::ECardDeploy::mainPlace ? stage->placeMapSN() : stage->mapSN();
  }
  if (auto* app = Quillon::ApplicationMgr::Get()) m_processStart = app->StartRoutine(ProcessStart());
}

engine::Routine BattleDeployModule::ProcessStart() {
  const auto stage = ConfStage::Get(m_stageSn);
  if (!stage) {
    GameLog::Logic().Error("Stage表格找不到数据sn:{0}", m_stageSn);
    co_return;
  }
  const auto map = ConfMap::Get(m_mapSn);
  if (!map) {
    GameLog::Logic().Error("找不到地图Sn:{0}", m_mapSn);
    co_return;
  }
  SceneModule& scenes = SceneModule::Instance();
  m_sceneName = map->asset();
  if (!scenes.IsSceneLoaded(m_sceneName)) co_await scenes.LoadScene(m_sceneName);
  // The scene's record arrives on a later frame than the load's request.
  co_await engine::WaitUntil([&scenes, this] { return scenes.GetSceneRoot(m_sceneName) != nullptr; });
  // Needs m_sceneName set and the scene loaded, both done above.
  ShowDeployScene(true);

  const ScenePathType pathType =
      m_deployType == pb::ECardDeploy::mainPlace ? ScenePathType::LayAside : ScenePathType::Challenge;
  // Cleared first, so a failed search cannot leave the path of an earlier staging in use. The
  // first path of the wanted type wins.
  m_scenePath = nullptr;
  for (ScenePath* path : scenes.GetSceneComponents<ScenePath>(m_sceneName)) {
    if (path->m_pathType == pathType) {
      m_scenePath = path;
      break;
    }
  }
  if (!m_scenePath) {
    GameLog::Logic().Error("地图没有配置挑战路径m_sceneName:{0}", m_sceneName);
    co_return;
  }
  BattleModule::Instance().StopFight();
  CreateMonsters();
  CloseModeScreens();
  if (auto* camera = scenes.GetSceneComponent<GameCamera>(m_sceneName)) camera->ResetRedirectForward();
  if (BattleDeployCameraParam* param = CameraParam()) {
    // The flag lives in the routine's frame and the camera's callback refers to it, so the
    // callback is valid only as long as this routine exists. Waiting on a flag also covers a move
    // that ends inside Play.
    bool finished = false;
    param->Play([&finished] { finished = true; });
    co_await engine::WaitUntil([&finished] { return finished; });
  }
  // The receiver has to ask std::any for exactly this pair type, or the cast fails.
  BattleHooks::Get().OpenPanel(kDeployScreen,
                               std::any(std::pair<std::int32_t, pb::ECardDeploy>(m_stageSn, m_deployType)));
  if (AskHook(SceneHooks::Get().guide.isInGuide)) RunHook(SceneHooks::Get().guide.showGuide);
  // The routine is at its end, so a later Stop finds no handle to stop.
  m_processStart = {};
}

// Gives null while no scene name is set or when the scene has no such component; callers then
// leave out the camera part.
BattleDeployCameraParam* BattleDeployModule::CameraParam() const {
  return m_sceneName.empty()
             ? nullptr
             : SceneModule::Instance().GetSceneComponent<BattleDeployCameraParam>(m_sceneName);
}

void BattleDeployModule::ShowDeployScene(bool visible) {
  SceneModule& scenes = SceneModule::Instance();
  const std::string& main = scenes.MainSceneName();
  // Staged on the map the player stands in (the place fight's): that scene stays shown.
  if (m_sceneName.empty() || main == m_sceneName) return;
  // The two scenes swap: true hides the main scene and shows the deploy scene, false does the
  // reverse. Without a main scene just the deploy scene changes.
  if (!main.empty()) scenes.ShowScene(main, !visible);
  scenes.ShowScene(m_sceneName, visible);
}

void BattleDeployModule::CreateMonsters() {
  if (m_deployType == pb::ECardDeploy::homeBusiness) {
    const auto& orderMonsters = DeployHooks::Get().commerceOrderMonsters;
    const auto monsters = orderMonsters ? orderMonsters() : std::nullopt;
    if (!monsters) return;
    // Counts the whole order, including entries skipped below. With five monsters of which two
    // have no health left, three are made but spaced as a group of five.
    const int amount = static_cast<int>(monsters->size());
    for (const auto& monster : *monsters) {
      if (!monster || monster->hpCurPer() == 0) continue;
      pb::DMonsterPos record;
      record.setSn(monster->sn());
      record.setEPosType(monster->ePosType());
      // Fixed maximum against which hpCurPer is read: 250000 gives a monster at a quarter of its
      // health.
      record.setHpMax(1000000);
      record.setHpCur(monster->hpCurPer());
      CreateMonster(record, amount, 1);
    }
    return;
  }
  if (m_deployType == pb::ECardDeploy::unionBoss) {
    const DeployHooks& hooks = DeployHooks::Get();
    const auto doors =
        hooks.unionBoss.doors ? hooks.unionBoss.doors() : std::vector<std::shared_ptr<pb::DUnionBossDoor>>{};
    const int doorIdx = hooks.unionBoss.doorIdx ? hooks.unionBoss.doorIdx() : 0;
    // Unset hooks give an empty list and index 0, which also ends here: 0 >= 0, logged with a
    // count of 0.
    if (doorIdx < 0 || doorIdx >= static_cast<int>(doors.size())) {
      GameLog::Logic().Error("狩猎门超出范围doorIdx:{0};Count:{1}", doorIdx, doors.size());
      return;
    }
    if (!doors[doorIdx]) return;
    for (const auto& group : doors[doorIdx]->dUnionMonsters()) {
      if (!group) continue;
      const int amount = static_cast<int>(group->dUnionMonsterPos().size());
      for (const auto& entry : group->dUnionMonsterPos()) {
        const auto& record = entry ? entry->dMonsterPos() : nullptr;
        // The group's num serves as the wave, so groups of one door can stand in different zones,
        // each laid out by its own size.
        if (record && record->hpCur() >= 1) CreateMonster(*record, amount, group->num());
      }
    }
    return;
  }
  CreateStageMonsters(m_stageSn);
}

void BattleDeployModule::CreateStageMonsters(std::int32_t stageSn) {
  const auto type = m_deployType == pb::ECardDeploy::mainPlace ? pb::EStageMonsterType::SMPlace
                                                               : pb::EStageMonsterType::SMChallenge;
  const int typeValue = static_cast<int>(type);
  // The row of wave 1 is read first because its numAll tells which wave is the last. With numAll 3
  // the row of wave 3 replaces it; with 1 the first row is used as it is. If either look-up fails,
  // the error below names the wave that was missing.
  auto row = ConfStageMonster::Get(stageSn, typeValue, 1);
  int wave = 1;
  if (row && row->numAll() != 1) {
    wave = row->numAll();
    row = ConfStageMonster::Get(stageSn, typeValue, wave);
  }
  if (!row) {
    GameLog::Logic().Error("StageMonster表格找不到数据sn:{0}, type:{1}, num:{2}", stageSn, typeValue, wave);
    return;
  }
  const int amount = static_cast<int>(row->confStageMonstersub().size());
  for (const auto& entry : row->confStageMonstersub()) {
    pb::DMonsterPos record;
    record.setSn(entry.monsterSn());
    record.setEPosType(static_cast<pb::EPosType>(entry.pos()));
    record.setHpMax(100);
    record.setHpCur(100);
    CreateMonster(record, amount, wave);
  }
}

void BattleDeployModule::CreateMonster(const pb::DMonsterPos& record, int amount, int wave) {
  auto monster = std::make_shared<MonsterEntity>();
  monster->Init(record);
  WorldModule::Instance().AddEntity(monster);
  m_monsterList.push_back(monster);
  if (m_scenePath) {
    // Position types count from 1 and the path's indices from 0, so position 3 takes index 2.
    const int index = static_cast<int>(record.ePosType()) - 1;
    const engine::Vector3 spot =
        m_scenePath->GetNextBattleZonePositionByIndex(0, false, amount, index, true, false, wave);
    monster->setPosition(spot);
    monster->setPositionCenter(spot);
    monster->setForward(m_scenePath->GetNextBattleZoneForwardByIndex(0, false, amount, index, true, wave));
  }
  // Keeps the monster at its place while the player deploys.
  monster->setDisableRandomMove(true);
}

void BattleDeployModule::RemoveMonsters() {
  WorldModule& world = WorldModule::Instance();
  // The list still holds its references during the loop, so the pointers passed stay valid until
  // it is cleared.
  for (const auto& monster : m_monsterList) world.RemoveEntityImmediate(monster.get());
  m_monsterList.clear();
}

// Swaps the monsters within the running staging: the kind and path of Start still apply, and the
// given stage is not stored, so StageSn and ReturnToMode keep to the stage of Start.
void BattleDeployModule::RecreateMonstersInArena(std::int32_t stageSn) {
  RemoveMonsters();
  CreateStageMonsters(stageSn);
}

void BattleDeployModule::Stop(bool isCancel) {
  if (!m_isStart) return;
  // Cleared at once, so a second Stop does nothing while the first is still at work.
  m_isStart = false;
  auto* app = Quillon::ApplicationMgr::Get();
  // A start still loading or moving the camera is ended before the stop begins, so it cannot open
  // the deploy screen afterwards.
  if (app && m_processStart) app->StopRoutine(m_processStart);
  m_processStart = {};
  m_stopCancel = isCancel;
  if (app) m_processStop = app->StartRoutine(ProcessStop(isCancel));
}

void BattleDeployModule::ForceStop() {
  // Has no effect when a cancel is already under way, and m_stopCancel then keeps that cancel's
  // true for the last step below.
  Stop(false);
  auto* app = Quillon::ApplicationMgr::Get();
  engine::RoutineScheduler* scheduler = engine::RoutineScheduler::Current();
  if (!app || !scheduler || !scheduler->IsRunning(m_processStop)) return;
  // A cancel waiting for its camera move back: the camera jumps back and the clean-up runs now.
  app->StopRoutine(m_processStop);
  m_processStop = {};
  if (BattleDeployCameraParam* param = CameraParam()) {
    param->m_trigger = false;
    // The callback refers to a local of the routine just stopped, so it must not run any more.
    param->m_callback = nullptr;
    param->RevertToOldValue();
  }
  RemoveMonsters();
  ShowDeployScene(false);
  m_isActive = false;
  if (m_stopCancel) ReturnToMode();
}

engine::Routine BattleDeployModule::ProcessStop(bool isCancel) {
  if (BattleDeployCameraParam* param = CameraParam()) {
    if (isCancel) {
      bool finished = false;
      param->Restore([&finished] { finished = true; });
      PopupManager::ShowMask(true, nullptr);
      // Monsters and scene stay in place until the camera is back; without a cancel nothing here
      // waits.
      co_await engine::WaitUntil([&finished] { return finished; });
    } else {
      param->RevertToOldValue();
    }
  }
  RemoveMonsters();
  ShowDeployScene(false);
  // Set before the next screen is opened, so whatever asks deployActive from there on is told that
  // staging is over.
  m_isActive = false;
  if (isCancel) {
    ReturnToMode();
  } else if (const auto& show = ShellSeams::Get().sceneLoading.show) {
    show(true, 0);
  }
  m_processStop = {};
}

// Picks the screen by the stage's type: 101 to 104 enter the place fight, the others listed go to
// their own screen, and a type not listed opens none. Without a stage row nothing happens.
void BattleDeployModule::ReturnToMode() {
  const auto stage = ConfStage::Get(m_stageSn);
  if (!stage) return;
  BattleHooks& hooks = BattleHooks::Get();
  BattleModule& battle = BattleModule::Instance();
  const int type = stage->type();
  if (type >= 101 && type <= 104) {
    battle.EnterPlaceFight(true);
  } else if (type == 110) {
    RunHook(hooks.modes.showArenaHall);
  } else if (type == 111) {
    RunHook(hooks.modes.showHomeCommerce);
  } else if (type == 201) {
    RunHook(hooks.fightEnd.showTown);
  } else if (type == 301) {
    if (AskHook(hooks.fightEnd.bountyWillLeave)) {
      RunHook(hooks.fightEnd.bountyLeave);
    } else {
      battle.EnterBounty();
    }
    // Sent on both bounty branches, whether the player leaves or enters again.
    SendSeparate(false);
  } else if (type == 401) {
    RunHook(hooks.modes.showHomeActivity);
  } else if (type == 501) {
    RunHook(hooks.modes.showUnionBoss);
  } else if (type == 502) {
    RunHook(hooks.modes.showUnionContest);
  }
  // Depends on the kind and not on the type, so it adds to the branch taken: a mainChallenge on a
  // stage of type 102 enters the place fight and then has the map screen marked for opening.
  if (m_deployType == pb::ECardDeploy::mainChallenge) battle.setWillOpenMapUI(true);
}

}  // namespace game

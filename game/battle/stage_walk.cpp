/*
 * Drives the players along the battle map's path: the next waypoint index lives in the ScenePath,
 * while this singleton adds an arrival flag, a report timer and weak handles to the camera pieces.
 * PlayerStartMove sends the players off and their arrival calls OnPlayerArriveTargetPosition,
 * which starts the next leg, so the two keep each other going until a battle zone is reached.
 * There a fight or wave is requested and the walk pauses. The jumps place everyone first and then
 * enter the same loop, either walking or by reporting an arrival at once. Code that starts a leg
 * or fakes an arrival has to clear the arrival flag first.
 */
#include "game/battle/stage_walk.h"

#include <limits>
#include <memory>
#include <string>

#include "engine/hook_call.h"
#include "engine/singleton.h"
#include "game/battle/battle_hooks.h"
#include "game/battle/battle_module.h"
#include "game/battle/battle_zone_camera_param.h"
#include "game/battle/fighter_entity.h"
#include "game/battle/monster_entity.h"
#include "game/battle/player_entity.h"
#include "game/config/conf_stage.h"
#include "game/scene/camera_target_entity.h"
#include "game/scene/game_camera.h"
#include "game/scene/scene_module.h"
#include "game/scene/scene_path.h"
#include "game/scene/world_module.h"
#include "game/shell/core/game_log.h"
#include "game/shell/link/connect_api.h"
#include "protocol/fight/fight.msg.h"
#include "protocol/fight/team_records.msg.h"

namespace game {

using engine::RunHook;
namespace {

const engine::Vector3 kStageWalkWorldForward{0, 0, 1};

BattleModule& StageWalkBattle() { return BattleModule::Instance(); }

// Players hold slots from 11 up and monsters from 1 up, so callers subtract 11 or 1 to get a
// zero-based spot index: slot 12 is the second player spot.
int Slot(const FighterEntity& fighter) { return static_cast<int>(fighter.PosType()); }

// An unset hook counts as online.
bool OfflineMode() {
  const auto& offline = BattleHooks::Get().modes.offlineMode;
  return offline && offline();
}

// A wave number without an entry gives 0, which the zone lookups accept: they then use their first
// layout.
int CurrentWaveSize() {
  const auto& waves = StageWalkBattle().MonsterDict();
  const auto wave = waves.find(StageWalkBattle().CurWaveNum());
  return wave == waves.end() ? 0 : static_cast<int>(wave->second.size());
}

}  // namespace

StageWalk& StageWalk::Instance() { return engine::Singleton<StageWalk>::Instance(); }

void StageWalk::Reset() {
  // A relogin starts without the last walk's camera target.
  if (auto target = m_cameraTargetEntity.lock()) WorldModule::Instance().RemoveEntityImmediate(target.get());
  // Comes last because it drops the weak handle that the removal above needs to find the entity.
  ResetSingleton();
}

void StageWalk::ResetSingleton() {
  m_cameraTargetEntity.reset();
  m_gameCamera = {};
  m_battleZoneCP = {};
  m_playerArrived = false;
  m_uploadPlayerPosTime = 0;
}

// Entering the battle map.

void StageWalk::CreateCameraTargetEntity() {
  // A target that is still alive is only handed to the scene again, so entering a map twice does
  // not add a second one to the world.
  if (auto target = m_cameraTargetEntity.lock()) {
    SceneModule::Instance().SetSceneTargetTransform(StageWalkBattle().SceneName(), target->transform());
    return;
  }
  auto target = std::make_shared<CameraTargetEntity>();
  target->Init();
  // The world has to keep the entity alive, as this class holds it only weakly; once the world
  // lets go, CameraTarget() returns null.
  WorldModule::Instance().AddEntity(target);
  m_cameraTargetEntity = target;
}

CameraTargetEntity* StageWalk::CameraTarget() const { return m_cameraTargetEntity.lock().get(); }

void StageWalk::Start() {
  StageWalkBattle().setActive(true);
  // Fetched before the restart below, which ends by telling this camera to skip its smoothing.
  m_gameCamera = SceneModule::Instance().GetSceneComponent<GameCamera>(StageWalkBattle().SceneName());
  RestartMoveFromStartPoint();
  ConnectAPI::QueuePacket(std::make_shared<pb::CSBattlePos>());
}

ScenePath* StageWalk::GetScenePath() const {
  return SceneModule::Instance().GetScenePath(StageWalkBattle().IsChallenge() ? ScenePathType::Challenge
                                                                              : ScenePathType::LayAside);
}

// Walking.

void StageWalk::RestartMoveFromStartPoint() {
  ScenePath* path = GetScenePath();
  if (!path) return;
  // Index 0 must stand while players and monsters are placed: with a single wave the monsters'
  // zone is searched from the next waypoint. Only then does the index move on to 1, the first
  // walking target.
  path->setNextWaypointIndex(0);
  TeleportToNextWaypoint();
  ResetMonsterTransform(false);
  if (path->waypointCount() < 2) {
    GameLog::Logic().Error("ScenePath {0} has {1} waypoints: too few to walk", path->gameObject()->name(),
                           path->waypointCount());
  } else {
    SetToNextWaypoint();
    PlayerStartMove();
  }
  if (GameCamera* camera = m_gameCamera.Get()) camera->SkipSmoothProcess();
}

// Puts the players down at once, either on the next zone's fighting spots or at random around
// nearPoint, which is unused in the first case. The path is not checked here, so callers must have
// found one.
void StageWalk::PlacePlayers(bool onBattleSpots, engine::Vector3 nearPoint, engine::Vector3 forward) {
  ScenePath* path = GetScenePath();
  const int amount = StageWalkBattle().PlayerAmount();
  for (FighterEntity* player : StageWalkBattle().PlayerFighters()) {
    player->StopMove();
    player->setPosition(
        onBattleSpots ? path->GetNextBattleZonePositionByIndex(true, amount, Slot(*player) - 11, false, false)
                      : path->GetRandomPosition(nearPoint));
    player->setForward(forward);
    if (auto* withPet = dynamic_cast<PlayerEntity*>(player)) withPet->ResetPetPositionAndForward();
  }
  // Follows the loop because the camera target is set to the mean of the new player positions.
  MoveCameraTarget(forward);
}

void StageWalk::MoveCameraTarget(engine::Vector3 forward) {
  UpdateCameraTargetPosition();
  if (CameraTargetEntity* target = CameraTarget()) target->setForward(forward);
}

void StageWalk::TeleportToNextWaypoint() {
  ScenePath* path = GetScenePath();
  if (!path) return;
  const bool zone = path->NextWaypointIsBattleZone();
  const engine::Vector3 waypoint = path->GetWaypointPosition(path->NextWaypointIndex(), true);
  PlacePlayers(zone, waypoint, path->GetNextWaypointForward());
}

// Moves the index without checking for the path's end; PlayerStartMove makes that check
// afterwards.
void StageWalk::SetToNextWaypoint() {
  ScenePath* path = GetScenePath();
  if (!path) return;
  path->setNextWaypointIndex(path->NextWaypointIndex() + 1);
  UploadPlayerPosition();
}

void StageWalk::SkipWaypoint() {
  if (ScenePath* path = GetScenePath()) path->setNextWaypointIndex(path->NextWaypointIndex() + 1);
}

void StageWalk::PlayerStartMove() {
  ScenePath* path = GetScenePath();
  if (!path) return;
  // The lap ends here. The restart rewinds to waypoint 0 and calls this method again with waypoint
  // 1 as the target, so nothing more is to be done in this call.
  if (path->IsLastWaypoint()) {
    RestartMoveFromStartPoint();
    return;
  }
  // Cleared before either kind of arrival below; if it stayed set from the last waypoint,
  // OnPlayerArriveTargetPosition would return at once and the walk would stall.
  m_playerArrived = false;
  BattleModule& battle = StageWalkBattle();
  const auto stage = ConfStage::Get(battle.StageSn());
  if (battle.IsChallenge() && stage && stage->mode() == 2 && battle.CurWaveNum() > 0) {
    // Counts as an arrival without moving. On a plain waypoint that advances the index and comes
    // back here, so the path is stepped through until a zone is next and the wave can be
    // requested.
    OnPlayerArriveTargetPosition();
    return;
  }
  if (CameraTargetEntity* target = CameraTarget()) target->setForward(path->GetNextWaypointForward());
  const bool zone = path->NextWaypointIsBattleZone();
  const MoveLevel level = battle.IsChallenge() ? MoveLevel::FastRun : MoveLevel::Run;
  const int amount = battle.PlayerAmount();
  for (FighterEntity* player : battle.PlayerFighters()) {
    const engine::Vector3 target =
        zone ? path->GetNextBattleZonePositionByIndex(true, amount, Slot(*player) - 11, true, true)
             : path->GetNextWaypointPosition(false);
    // The players share one callback and the arrival flag lets only the first through. At a plain
    // waypoint that first arrival gives everyone a new target; at a zone the others go on to their
    // own waiting spots.
    player->StartPathFinding(
        target, [this] { OnPlayerArriveTargetPosition(); }, kArriveDistance, level);
  }
}

void StageWalk::StartMoveToNextWaypoint() {
  SetToNextWaypoint();
  PlayerStartMove();
}

void StageWalk::OnPlayerArriveTargetPosition() {
  if (m_playerArrived) return;
  ScenePath* path = GetScenePath();
  if (!path) return;
  m_playerArrived = true;
  BattleModule& battle = StageWalkBattle();
  // While a bounty fight is awaited, zones are passed like plain waypoints and no fight is
  // requested.
  if (!path->NextWaypointIsBattleZone() || battle.IsWaitBountyFight()) {
    SetToNextWaypoint();
    PlayerStartMove();
    return;
  }
  // Sent after the arrival flag is set, so that the zone is reported at 100, and before the fight
  // request, since reports stop once a wave runs.
  UploadPlayerPosition();
  if (battle.HasEnterFight()) {
    SendStartFight();
  } else {
    PrepareNextFight();
  }
}

// At a zone only the players' arrival counts, so the camera's is ignored there. Without a path the
// calls below return by themselves.
void StageWalk::OnCameraArriveTargetPosition() {
  ScenePath* path = GetScenePath();
  if (path && path->NextWaypointIsBattleZone()) return;
  StartMoveToNextWaypoint();
}

void StageWalk::PlayerStopMove() {
  for (FighterEntity* player : StageWalkBattle().PlayerFighters()) player->StopMove();
}

void StageWalk::SendStartFight() {
  BattleModule& battle = StageWalkBattle();
  // A wave already running must not be requested again.
  if (battle.IsStartFight()) return;
  if (OfflineMode()) {
    RunHook(BattleHooks::Get().playback.startFight);
  } else if (battle.CurWaveNum() != 0) {
    ConnectAPI::QueuePacket(std::make_shared<pb::CSFightStartNext>());
  } else {
    ConnectAPI::QueuePacket(std::make_shared<pb::CSFightStart>());
  }
}

void StageWalk::PrepareNextFight() {
  if (OfflineMode()) {
    RunHook(BattleHooks::Get().playback.startPlayback);
    return;
  }
  BattleModule& battle = StageWalkBattle();
  battle.RequestEnterFight(battle.StageSn(), battle.StageMonsterType(), false);
}

// Jumping.

void StageWalk::TeleportToWaypoint(int waypointIndex, int posPct) {
  ScenePath* path = GetScenePath();
  if (!path) return;
  engine::Vector3 point{0, 0, 0};
  engine::Vector3 forward = kStageWalkWorldForward;
  // Has to run before the zone test below, which depends on the waypoint this call selects. If it
  // refuses, nobody is moved.
  if (!path->TeleportToWaypoint(waypointIndex, posPct, point, forward)) return;
  // A saved point 1 at 100 percent, with a zone there, puts the players on their fighting spots
  // and requests the wave at once; point 1 at 50 puts them near the middle of the leg and they
  // walk on.
  const bool standing = path->NextWaypointIsBattleZone() && posPct == 100;
  PlacePlayers(standing, point, forward);
  ResetMonsterTransform(standing);
  BattleModule& battle = StageWalkBattle();
  if (battle.IsStartFight()) {
    SetCameraRearView(false);
  } else if (!battle.IsChallenge() || battle.StageType() == 301 || battle.HasEnterFight()) {
    // A challenge that has not been entered does not get here unless its stage type is 301; it is
    // placed but neither walks nor requests a fight.
    battle.ClearWaveInfo();
    if (!standing) {
      PlayerStartMove();
    } else {
      // The players already stand at the zone, so the arrival is called directly; the flag is
      // cleared first or the call would be ignored.
      m_playerArrived = false;
      OnPlayerArriveTargetPosition();
    }
  }
  if (battle.HasEnterFight() && battle.CurWaveNum() > 0) PlayBattleZoneCameraParam(true);
  if (GameCamera* camera = m_gameCamera.Get()) camera->SkipSmoothProcess();
}

void StageWalk::TeleportToNextBattleZone() {
  ScenePath* path = GetScenePath();
  if (!path) return;
  // Quitting comes first: it leaves the current zone behind, so the search finds the following one
  // (from waypoint 1 to 3 on the sample map), and the arrival below then requests entry instead of
  // a wave.
  StageWalkBattle().QuitFight();
  path->TeleportToNextBattleZone();
  TeleportToNextWaypoint();
  ResetMonsterTransform(false);
  m_playerArrived = false;
  OnPlayerArriveTargetPosition();
  if (GameCamera* camera = m_gameCamera.Get()) camera->SkipSmoothProcess();
}

// The path position report.

bool StageWalk::MayReport(const ScenePath* path) const {
  // Also covers the null checks for the path and the own player, both of which
  // UploadPlayerPosition uses without testing again.
  const BattleModule& battle = StageWalkBattle();
  return battle.HasRecvBattlePos() && battle.Active() && !battle.IsConnectingNet() && battle.MainPlayer() &&
         !battle.IsStartFight() && !battle.IsWaitBountyFight() && path;
}

void StageWalk::UploadPlayerPosition() {
  const ScenePath* path = GetScenePath();
  if (!MayReport(path)) return;
  const BattleModule& battle = StageWalkBattle();
  auto position = std::make_shared<pb::DBattlePos>();
  position->setPoint(path->NextWaypointIndex());
  position->setPosPct(path->NextWaypointIsBattleZone() && m_playerArrived
                          ? 100
                          : path->GetCurPositionPct(battle.MainPlayer()->Position()));
  auto report = std::make_shared<pb::CSBattlePosUpdate>();
  report->setDBattlePos(std::move(position));
  const auto& teamData = BattleHooks::Get().team.teamData;
  const auto team = teamData ? teamData() : nullptr;
  const auto& info = team ? team->dTeamInfo() : nullptr;
  // In a team the report goes under the team's id; the battle's own key serves when the hook, the
  // team or its info is absent.
  report->setBattleKey(info && info->dTeam() ? info->dTeam()->teamID() : battle.BattleKey());
  ConnectAPI::QueuePacket(report);
  // Reset only when a report was really queued. A refused one leaves the time growing, and a
  // report sent on passing a waypoint starts a new full second.
  m_uploadPlayerPosTime = 0;
}

void StageWalk::UpdateUploadPlayerPosition(float deltaTime) {
  m_uploadPlayerPosTime += deltaTime;
  if (m_uploadPlayerPosTime >= kReportInterval) UploadPlayerPosition();
}

// Placing.

void StageWalk::ResetMonsterTransform(bool isInBattlePos, const std::set<int>* onlyWaves) {
  const ScenePath* path = GetScenePath();
  if (!path) return;
  const BattleModule& battle = StageWalkBattle();
  // With several waves the count starts at waypoint 0, so wave 2 stays on the second zone however
  // far the players have walked. A single wave waits at the zone ahead of them.
  const int start = battle.TotalWaveNum() < 2 ? path->NextWaypointIndex() : 0;
  for (const auto& [wave, monsters] : battle.MonsterDict()) {
    // A null set places every wave, an empty one places none.
    if (onlyWaves && !onlyWaves->contains(wave)) continue;
    const int amount = static_cast<int>(monsters.size());
    // Only the current wave can take fighting spots, and only when asked for; the others stay on
    // their waiting spots.
    const bool prepare = !(isInBattlePos && wave == battle.CurWaveNum());
    for (const auto& monster : monsters) {
      const int index = Slot(*monster) - 1;
      const engine::Vector3 spot =
          path->GetNextBattleZonePositionByIndex(start, false, amount, index, prepare, false, wave);
      monster->setPosition(spot);
      // Monsters wander around this centre, so it has to move together with the position.
      monster->setPositionCenter(spot);
      monster->setForward(path->GetNextBattleZoneForwardByIndex(start, false, amount, index, prepare, wave));
    }
  }
}

void StageWalk::MoveToBattlePosition(FighterEntity& fighter) {
  const ScenePath* path = GetScenePath();
  if (!path) return;
  const BattleModule& battle = StageWalkBattle();
  const int slot = Slot(fighter);
  engine::Vector3 spot;
  if (fighter.IsFriendly()) {
    // A slot outside the shuffled list takes the last spot.
    const auto& shuffled = battle.PlayerPosList();
    // Slot 12 gives entry 1; if the shuffled list holds 13 there, the player takes spot index 2.
    // The largest int relies on the zone using its last spot for an index that is too high.
    const int entry = slot - 11;
    const int index = entry >= 0 && entry < static_cast<int>(shuffled.size())
                          ? static_cast<int>(shuffled[static_cast<std::size_t>(entry)]) - 11
                          : std::numeric_limits<int>::max();
    spot = path->GetNextBattleZonePositionByIndex(true, battle.PlayerAmount(), index, false, false);
  } else {
    spot = path->GetNextBattleZonePositionByIndex(false, CurrentWaveSize(), slot - 1, false, false);
  }
  // A fighter still loading is set on its spot directly. A loaded one runs there without an
  // arrival callback, so this move never advances the walk.
  if (fighter.IsAllAssetLoaded()) {
    fighter.StartPathFinding(spot, nullptr, kBattleSpotDistance, MoveLevel::FastRun);
  } else {
    fighter.setPosition(spot);
  }
}

engine::Vector3 StageWalk::GetBattleCenter(pb::EPosType posType, bool friendly) const {
  const ScenePath* path = GetScenePath();
  if (!path) return {0, 0, 0};
  // The side is relative to the caster: slot 11 with friendly false gives the monsters' centre,
  // and slot 1 with friendly false gives the players'.
  const bool casterFriendly = static_cast<int>(posType) > 10;
  const int amount = casterFriendly ? StageWalkBattle().PlayerAmount() : CurrentWaveSize();
  return path->GetNextBattleZoneCenter(friendly == casterFriendly, amount);
}

engine::Vector3 StageWalk::GetBattleForward(pb::EPosType posType) const {
  const ScenePath* path = GetScenePath();
  if (!path) return kStageWalkWorldForward;
  const int slot = static_cast<int>(posType);
  if (slot > 10)
    return path->GetNextBattleZoneForwardByIndex(true, StageWalkBattle().PlayerAmount(), slot - 11, false);
  return path->GetNextBattleZoneForwardByIndex(false, CurrentWaveSize(), slot - 1, false);
}

// The camera.

void StageWalk::UpdateCameraTargetPosition() {
  CameraTargetEntity* target = CameraTarget();
  if (!target || !target->IsAllAssetLoaded()) return;
  const std::vector<FighterEntity*> players = StageWalkBattle().PlayerFighters();
  // Avoids dividing by zero and leaves the target where it was.
  if (players.empty()) return;
  engine::Vector3 sum{0, 0, 0};
  for (const FighterEntity* player : players) sum += player->Position();
  target->setPosition(sum / static_cast<float>(players.size()));
}

// Rear view resets the camera's own yaw, while turning it off aims the camera along the yaw of the
// next waypoint. Without a path, turning it off changes only the flag.
void StageWalk::SetCameraRearView(bool isRearView) {
  GameCamera* camera = m_gameCamera.Get();
  if (!camera) return;
  camera->m_isRearView = isRearView;
  if (isRearView) {
    camera->ResetEulerY();
  } else if (const ScenePath* path = GetScenePath()) {
    camera->SetTargetEulerAngleY(path->GetNextWaypointEulerAngleY());
  }
}

void StageWalk::PlayBattleZoneCameraParam(bool skipAnim) {
  const ScenePath* path = GetScenePath();
  if (!path) return;
  // The zone's setting is the map's own component; the path hands it out read-only.
  auto* setting = const_cast<BattleZoneCameraParam*>(path->GetNextBattleZoneCameraParam());
  // Remembered so that the restore acts on the setting that was played, even after the next
  // waypoint has changed. A zone without a setting stores null and the restore then does nothing.
  m_battleZoneCP = setting;
  if (setting) setting->Play(skipAnim);
}

void StageWalk::RestoreBattleZoneCameraParam(bool skipAnim) {
  BattleZoneCameraParam* setting = m_battleZoneCP.Get();
  if (!setting) return;
  setting->Restore(skipAnim);
  // Forgotten once restored, so a second call has no effect.
  m_battleZoneCP = {};
}

void StageWalk::Update(float deltaTime) {
  UpdateUploadPlayerPosition(deltaTime);
  UpdateCameraTargetPosition();
}

}  // namespace game

// The players' walk along the battle map's stage path (the map's path of kind Challenge for a challenge,
// LayAside for a place fight), the spots of the fighters on its battle zones, the camera target that follows
// the players, the zone camera and the path position the server keeps. The battle module reaches it through
// BattleHooks::walk and its placing functions; the scene module's battle-map routine through SceneHooks.
//
//   entering the map   CreateCameraTargetEntity; Start: Active, the map's GameCamera, back to the start,
//                      CSBattlePos; SCBattlePos (the flow's handler) jumps with TeleportToWaypoint
//   the walk           to the next waypoint: the waiting spots (random within 1.5) of a battle zone, else a
//                      point within 2 of it; stop 1.0, FastRun in a challenge, Run in a place fight; mode 2
//                      challenges stand still from wave 1; the first arrival alone counts: a plain waypoint
//                      walks on, a zone reports and asks to start the wave (entered) or to enter the same
//                      stage again (not entered); past the last waypoint back to the start
//   monsters           wave k on the k-th zone (from the next waypoint for one wave, else from waypoint 0)
//   the report         CSBattlePosUpdate at once on each waypoint passed and on arrival at a zone, and after
//   a
//                      full second of game time, only while the position has been received, the module is
//                      active and not reconnecting, the own fighter exists, no wave runs, no bounty fight is
//                      awaited and there is a path; a report held back goes out on the first frame allowed
//   each frame         the report timer; the camera target (once loaded) to the players' mean position
//
// A path of fewer than two waypoints cannot be walked: the players stand at its start (logged), where a
// restart and a walk would otherwise call each other without end.
#pragma once

#include <memory>
#include <set>

#include "engine/object.h"
#include "engine/value_types.h"
#include "protocol/core/card_records.msg.h"

namespace game {

struct BattleZoneCameraParam;
class CameraTargetEntity;
class FighterEntity;
class GameCamera;
class ScenePath;

class StageWalk {
 public:
  static constexpr float kReportInterval = 1.0f;  // seconds of game time
  static constexpr float kArriveDistance = 1.0f;
  static constexpr float kBattleSpotDistance = 0.5f;

  static StageWalk& Instance();

  // Entering the battle map.
  void CreateCameraTargetEntity();
  void Start();
  // The fight's stage path; none.
  ScenePath* GetScenePath() const;

  // Walking.
  void RestartMoveFromStartPoint();
  void TeleportToNextWaypoint();
  void SetToNextWaypoint();
  void PlayerStartMove();
  void StartMoveToNextWaypoint();
  void OnPlayerArriveTargetPosition();
  void OnCameraArriveTargetPosition();
  void PlayerStopMove();
  void SendStartFight();
  void PrepareNextFight();
  bool PlayerArrived() const { return m_playerArrived; }
  // The next waypoint index + 1 without a report (a fight given up).
  void SkipWaypoint();

  // Jumping.
  void TeleportToWaypoint(int waypointIndex, int posPct);
  void TeleportToNextBattleZone();

  // The path position report.
  void UploadPlayerPosition();
  void UpdateUploadPlayerPosition(float deltaTime);

  // Placing: monsters on their zones (every wave when onlyWaves is none), a fighter on its fighting spot.
  void ResetMonsterTransform(bool isInBattlePos, const std::set<int>* onlyWaves = nullptr);
  void MoveToBattlePosition(FighterEntity& fighter);
  engine::Vector3 GetBattleCenter(pb::EPosType posType, bool friendly) const;
  engine::Vector3 GetBattleForward(pb::EPosType posType) const;

  // The camera.
  void UpdateCameraTargetPosition();
  void SetCameraRearView(bool isRearView);
  void PlayBattleZoneCameraParam(bool skipAnim);
  void RestoreBattleZoneCameraParam(bool skipAnim);
  CameraTargetEntity* CameraTarget() const;

  // The battle module's frame: the report timer, then the camera target.
  void Update(float deltaTime);
  // Relogin (through BattleModule::Reset): nothing walked, no camera setting held, the camera target gone
  // from the world and forgotten.
  void Reset();
  // The reset of every singleton: the same, the camera target only forgotten (the world is reset with it).
  void ResetSingleton();

 private:
  void PlacePlayers(bool onBattleSpots, engine::Vector3 nearPoint, engine::Vector3 forward);
  void MoveCameraTarget(engine::Vector3 forward);
  bool MayReport(const ScenePath* path) const;

  std::weak_ptr<CameraTargetEntity> m_cameraTargetEntity;
  engine::WeakRef<GameCamera> m_gameCamera;
  engine::WeakRef<BattleZoneCameraParam> m_battleZoneCP;
  bool m_playerArrived = false;
  float m_uploadPlayerPosTime = 0;
};

}  // namespace game

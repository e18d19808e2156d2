// The walk and the end routine behind the battle module's and the scene module's hooks.
#include "game/battle/battle_hooks.h"
#include "game/battle/battle_install.h"
#include "game/battle/battle_module.h"
#include "game/battle/fight_end_routine.h"
#include "game/battle/stage_walk.h"
#include "game/scene/scene_hooks.h"
#include "game/scene/scene_path.h"

namespace game {

// Fills the callable slots of the battle hooks, the battle module and the scene hooks, so that a
// call through a slot reaches the stage walk, the fight end routine or the battle module.
// Installing does not run the walk: each lambda looks its singleton up when the slot is called,
// and passes the arguments and the result straight through.
void InstallStageWalk() {
  // The explicit return type keeps this a reference; a deduced one would be a copy of the walk. It
  // captures nothing, so the slots hold no pointer to an instance.
  auto walk = []() -> StageWalk& { return StageWalk::Instance(); };
  auto& hooks = BattleHooks::Get().walk;
  hooks.hasScenePath = [walk] { return walk().GetScenePath() != nullptr; };
  hooks.nextWaypointIsBattleZone = [walk] {
    const ScenePath* path = walk().GetScenePath();
    return path && path->NextWaypointIsBattleZone();
  };
  // Without a path this gives 0, the same answer as a path whose next waypoint is index 0;
  // hasScenePath tells the two apart.
  hooks.nextWaypointIndex = [walk] {
    const ScenePath* path = walk().GetScenePath();
    return path ? path->NextWaypointIndex() : 0;
  };
  hooks.playerArrived = [walk] { return walk().PlayerArrived(); };
  hooks.sendStartFight = [walk] { walk().SendStartFight(); };
  hooks.playerStartMove = [walk] { walk().PlayerStartMove(); };
  hooks.teleportToWaypoint = [walk](int waypointIndex, int posPct) {
    walk().TeleportToWaypoint(waypointIndex, posPct);
  };
  hooks.playBattleZoneCameraParam = [walk](bool skipAnim) { walk().PlayBattleZoneCameraParam(skipAnim); };
  hooks.restoreBattleZoneCameraParam = [walk](bool skipAnim) {
    walk().RestoreBattleZoneCameraParam(skipAnim);
  };
  hooks.setCameraRearView = [walk](bool isRearView) { walk().SetCameraRearView(isRearView); };
  hooks.resetMonsterTransform = [walk](bool isInBattlePos, const std::set<int>* onlyWaves) {
    walk().ResetMonsterTransform(isInBattlePos, onlyWaves);
  };
  hooks.update = [walk](float deltaTime) { walk().Update(deltaTime); };
  hooks.skipWaypoint = [walk] { walk().SkipWaypoint(); };
  // The message is taken by value, so its shared ownership can be moved on to the routine.
  BattleHooks::Get().processFightEnd = [](std::shared_ptr<pb::SCFightEnd> msg) {
    FightEndRoutine::Start(std::move(msg));
  };

  BattleModule& battle = BattleModule::Instance();
  battle.moveToBattlePosition = [walk](FighterEntity& fighter) { walk().MoveToBattlePosition(fighter); };
  battle.getBattleCenter = [walk](pb::EPosType pos, bool friendly) {
    return walk().GetBattleCenter(pos, friendly);
  };
  battle.getBattleForward = [walk](pb::EPosType pos) { return walk().GetBattleForward(pos); };

  auto& scene = SceneHooks::Get().battle;
  scene.createCameraTargetEntity = [walk] { walk().CreateCameraTargetEntity(); };
  scene.start = [walk] { walk().Start(); };
  scene.hasRecvBattlePos = [] { return BattleModule::Instance().HasRecvBattlePos(); };
}

}  // namespace game

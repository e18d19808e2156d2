// The deploy staging before a fight: the stage's scene with its monsters in place of the town or home scene,
// the camera move, then the deploy screen ("FightSetupPanel" with the pair stage sn, kind); leaving the
// screen moves the camera back, removes the monsters, shows the earlier scene and returns to the mode's
// screen.
//
//   Start(stage, kind, map)  ignored while active; map -1: the stage's placeMapSN (mainPlace) or mapSN; the
//                            start routine: the rows ("Stage表格找不到数据sn:{0}", "找不到地图Sn:{0}"), the
//                            scene loaded and shown, its path (LayAside for mainPlace, else Challenge; none:
//                            "地图没有配置挑战路径m_sceneName:"), StopFight, the monsters, the mode's screens
//                            closed, the camera move waited for, the deploy screen. A configuration error
//                            leaves the staging active until ForceStop
//   monsters                 homeBusiness: the current order's (hp percentage, hpMax 1000000); unionBoss:
//                            the selected door's living ones, the dead counted in the layout; else the last
//                            wave of the stage's monster table (hp 100); each at its prepare point of the
//                            wave-th zone of the path
//   Stop(isCancel)           a cancel moves the camera back under the mask, then returns to the mode by stage
//                            type (a bounty re-attaches with CSFightSeparate false); otherwise the loading
//                            screen shows. ForceStop (the scene is left) ends a stop still waiting at once
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"
#include "game/shell/core/base_module.h"
#include "protocol/core/card_records.msg.h"

namespace pb {
class DMonsterPos;
}

namespace game {

class MonsterEntity;
class ScenePath;
struct BattleDeployCameraParam;

class BattleDeployModule final : public BaseModule {
 public:
  static constexpr std::string_view kName = "BattleDeployModule";
  static BattleDeployModule& Instance();
  std::string_view Name() const override { return kName; }

  void Init() override;
  void Reset() override;
  void ResetSingleton();

  void Start(std::int32_t stageSn, pb::ECardDeploy type, std::int32_t mapSn);
  void Stop(bool isCancel);
  void ForceStop();
  void RecreateMonstersInArena(std::int32_t stageSn);

  bool IsActive() const { return m_isActive; }
  std::int32_t StageSn() const { return m_stageSn; }
  std::int32_t MapSn() const { return m_mapSn; }
  pb::ECardDeploy DeployType() const { return m_deployType; }
  const std::vector<std::shared_ptr<MonsterEntity>>& MonsterList() const { return m_monsterList; }

 private:
  engine::Routine ProcessStart();
  engine::Routine ProcessStop(bool isCancel);
  void CreateMonsters();
  void CreateStageMonsters(std::int32_t stageSn);
  void CreateMonster(const pb::DMonsterPos& record, int amount, int wave);
  void RemoveMonsters();
  void ShowDeployScene(bool visible);
  void ReturnToMode();
  BattleDeployCameraParam* CameraParam() const;

  std::vector<std::shared_ptr<MonsterEntity>> m_monsterList;
  std::string m_sceneName;
  bool m_isActive = false;
  bool m_isStart = false;
  engine::RoutineHandle m_processStart;
  engine::RoutineHandle m_processStop;
  std::int32_t m_stageSn = 0;
  std::int32_t m_mapSn = 0;
  pb::ECardDeploy m_deployType = pb::ECardDeploy::ECD_EMPTY;
  ScenePath* m_scenePath = nullptr;
  // A stop routine still running when ForceStop cuts it short ends with this cancel's clean-up.
  bool m_stopCancel = false;
};

}  // namespace game

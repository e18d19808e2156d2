/*
 * Connects the battle to the code that reaches it through callback tables: module list slots,
 * scene hooks, battle hooks and a shell seam. The lambdas capture nothing and look up the module
 * they need when called, so installing them runs none of that module work. Player fighters take
 * the same route: one entry creates them, and the others take a general fighter and act only if it
 * is a player.
 */
#include "game/battle/battle_install.h"

#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "game/battle/battle_deploy_module.h"
#include "game/battle/battle_hooks.h"
#include "game/battle/battle_kinds.h"
#include "game/battle/battle_module.h"
#include "game/battle/battle_playback_module.h"
#include "game/battle/battle_recorder_module.h"
#include "game/battle/match_camera_param.h"
#include "game/battle/player_entity.h"
#include "game/player/player_module.h"
#include "game/scene/scene_hooks.h"
#include "game/shell/core/game_manager.h"
#include "game/shell/core/module_list.h"
#include "game/shell/core/shell_seams.h"

namespace game {

void InstallBattle() {
  ModuleList::Register<BattleModule>();
  ModuleList::Register<BattlePlaybackModule>();
  ModuleList::Register<BattleRecorderModule>();
  ModuleList::Register<BattleDeployModule>();
  SceneHooks& scene = SceneHooks::Get();
  scene.battle.forceStopDeploy = [] { BattleDeployModule::Instance().ForceStop(); };
  // The kind crosses the hook as a plain int and is cast without a range check, so callers must
  // pass a value of ECardDeploy.
  scene.battle.startDeploy = [](int stageSn, int kind, int mapSn) {
    BattleDeployModule::Instance().Start(stageSn, static_cast<pb::ECardDeploy>(kind), mapSn);
  };
  auto& fightEnd = BattleHooks::Get().fightEnd;
  fightEnd.isStageRankUnlock = [] { return PlayerModule::Instance().IsStageRankUnlock(); };
  fightEnd.requestRankStageProgressRate = [] { PlayerModule::Instance().RequestRankStageProgressRate(); };
  BattleHooks::Get().modes.offlineMode = [] { return GameManager::Instance().OfflineMode(); };
  ShellSeams::Get().battlePlaybackModule.playRecord = [] {
    BattlePlaybackModule::Instance().PlayRecord(BattlePlaybackModule::RecordFilePath());
  };
  auto& playback = BattleHooks::Get().playback;
  playback.startFight = [] { BattlePlaybackModule::Instance().StartFight(); };
  playback.startPlayback = [] { BattlePlaybackModule::Instance().StartPlayback(); };
  RegisterBattleTemplateKinds();
  SceneHooks::Get().battle.addMatchCameraParam = [](engine::GameObject& overlayCamera,
                                                    engine::Camera& target) {
    // An existing component is reused, so a second call for the same overlay camera changes its
    // target instead of adding another match.
    auto* match = overlayCamera.GetComponent<MatchCameraParam>();
    if (!match) match = overlayCamera.AddComponent<MatchCameraParam>();
    match->setTargetCamera(&target);
  };
  InstallStageWalk();
  auto& kind = BattleHooks::Get().playerFighter;
  kind.create = [](std::shared_ptr<pb::DFightHuman> human, bool isMain) -> std::shared_ptr<FighterEntity> {
    // The caller must keep the returned pointer: BattleModule's position slots hold only weak
    // references and don't keep a fighter alive.
    auto player = std::make_shared<PlayerEntity>();
    player->setIsMainPlayer(isMain);
    player->Init(std::move(human));
    return player;
  };
  kind.resetFightHuman = [](FighterEntity& fighter, std::shared_ptr<pb::DFightHuman> human) {
    // The cast gives null for a fighter of another class, and the call then does nothing; the
    // three entries below work the same way.
    if (auto* player = dynamic_cast<PlayerEntity*>(&fighter)) player->ResetFightHuman(std::move(human));
  };
  kind.findActiveHeros = [](FighterEntity& fighter, std::set<BaseEntity*>& heroes) {
    if (auto* player = dynamic_cast<PlayerEntity*>(&fighter)) player->FindActiveHeros(heroes);
  };
  kind.stopAllHeroAct = [](FighterEntity& fighter) {
    if (auto* player = dynamic_cast<PlayerEntity*>(&fighter)) player->StopAllHeroAct();
  };
  kind.setAutoSkillAnger = [](FighterEntity& fighter, int index, bool isAuto) {
    if (auto* player = dynamic_cast<PlayerEntity*>(&fighter)) player->SetAutoSkillAnger(index, isAuto);
  };
}

}  // namespace game

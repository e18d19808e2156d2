/*
 * Wires the battle to its neighbours in both directions: the battle's hooks get answers from the
 * player module and the panel manager, while the player, main screen, deploy and scene hooks get
 * calls into the battle, deploy and town modules. The lambdas capture nothing and look up a
 * module's instance when called, so the install itself only assigns. The battle's hook struct is
 * shared with other installers; this one fills the player entries and one of the modes.
 */
#include "apps/client/battle_flow_hooks.h"

#include "game/battle/battle_deploy_module.h"
#include "game/battle/battle_hooks.h"
#include "game/battle/battle_module.h"
#include "game/battle/deploy_hooks.h"
#include "game/player/player_hooks.h"
#include "game/player/player_module.h"
#include "game/scene/interactive/town_module.h"
#include "game/scene/scene_hooks.h"
#include "game/screens/main_screen_hooks.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"

namespace client {

void InstallBattleFlowHooks() {
  using game::BattleModule;
  using game::PlayerModule;
  auto& player = game::BattleHooks::Get().player;
  player.humanInfo = [] { return PlayerModule::Instance().humanInfo(); };
  player.curRepSn = [] { return PlayerModule::Instance().CurRepSn(); };
  player.broInfo = [] { return PlayerModule::Instance().BroInfo(); };
  player.promoteAdvLv = [] { return PlayerModule::Instance().PromoteAdvLv(); };
  player.promoteLv = [] { return PlayerModule::Instance().PromoteLv(); };

  // The screens outside the fights, whichever of them this build has.
  game::BattleHooks::Get().modes.nonFightPanelOpen = [] {
    for (const char* name :
         {"Home.HomePanel", "SmallTownPanel", "OutdoorPanel", "RewardHallPanel", "FactionMainPanel"}) {
      // A name without a registered type is skipped before the panel manager is asked, and the
      // first open panel settles the answer.
      const game::PanelType type = game::PanelRegistry::Find(name);
      if (type && game::PanelManager::Instance().IsPanelOpen(type)) return true;
    }
    return false;
  };

  auto& battle = game::PlayerHooks::Get().battle;
  battle.isChallenge = [] { return BattleModule::Instance().IsChallenge(); };
  battle.active = [] { return BattleModule::Instance().Active(); };
  battle.isInMainLineStage = [] { return BattleModule::Instance().IsInMainLineStage(); };
  battle.stopFight = [] { BattleModule::Instance().StopFight(); };
  battle.enterPlaceFight = [](bool needRetCurFight) {
    return BattleModule::Instance().EnterPlaceFight(needRetCurFight);
  };
  battle.stageMonsterType = [] { return static_cast<int>(BattleModule::Instance().StageMonsterType()); };

  // The cast does not check the kind, so callers must pass a value of pb::ECardDeploy.
  game::MainScreenHooks::Get().startDeploy = [](std::int32_t stageSn, std::int32_t kind, std::int32_t mapSn) {
    game::BattleDeployModule::Instance().Start(stageSn, static_cast<pb::ECardDeploy>(kind), mapSn);
  };
  // The setup screen's challenge of a town thief.
  game::DeployHooks::Get().startChallengeNpc = [] { game::TownModule::Instance().StartChallengeNpc(); };

  auto& scene = game::SceneHooks::Get().battle;
  // The scene gets Stop as well as StopFight, two separate battle calls; the player's hooks get
  // only StopFight.
  scene.stop = [] { BattleModule::Instance().Stop(); };
  scene.isChallenge = [] { return BattleModule::Instance().IsChallenge(); };
  scene.stageType = [] { return BattleModule::Instance().StageType(); };
  scene.stopFight = [] { BattleModule::Instance().StopFight(); };
}

}  // namespace client

/*
 * Registers the arena's module and pairs its panels with their controllers, then fills the entries
 * through which the hall, player, fight setup and battle code call into the arena. The lambdas
 * capture nothing and look up the module when they are called, so installing them reads no arena
 * state.
 */
#include "game/activities/arena/arena_install.h"

#include "game/activities/arena/arena_fight_screens.h"
#include "game/activities/arena/arena_list_screens.h"
#include "game/activities/arena/arena_module.h"
#include "game/activities/hall/hall_hooks.h"
#include "game/activities/hall/reward_hall_module.h"
#include "game/battle/battle_hooks.h"
#include "game/battle/deploy_hooks.h"
#include "game/player/player_hooks.h"
#include "game/shell/core/module_list.h"
#include "game/ui/panels/panel_registry.h"
#include "protocol/fight/arena.msg.h"

namespace game {

void InstallArena() {
  ModuleList::Register<ArenaModule>();
  PanelRegistry::Register<ArenaMainPanel, ArenaMainCtrl>();
  PanelRegistry::Register<ArenaFightStartPanel, ArenaFightStartCtrl>();
  PanelRegistry::Register<ArenaFightResultPanel, ArenaFightResultCtrl>();
  PanelRegistry::Register<ArenaFightFinalWinPanel, ArenaFightFinalWinCtrl>();
  // Panels and controllers cast to each other with static_cast and no check, so a panel must stay
  // paired with the controller written for it; the four list panels from here on need one derived
  // from ArenaPagedCtrl.
  PanelRegistry::Register<ChallengerListPanel, ChallengerListCtrl>();
  PanelRegistry::Register<ArenaRankPanel, ArenaRankCtrl>();
  PanelRegistry::Register<ArenaRankCopyPanel, ArenaRankCopyCtrl>();
  PanelRegistry::Register<FirstPassPanel, FirstPassCtrl>();
  PanelRegistry::Register<IntroducePanel, IntroduceCtrl>();
  PanelRegistry::Register<PreviewRewardPanel, PreviewRewardCtrl>();

  HallHooks& hall = HallHooks::Get();
  hall.arena.requestArenaRankNow = [] { ArenaModule::Instance().RequestArenaRankNow(); };
  // Tells two cases apart: no arena info held gives nullopt, while info without an own rank gives
  // 0; an entry with rank 12 gives 12. The return type is spelled out because the returns differ
  // in type.
  hall.arena.selfRank = []() -> std::optional<std::int32_t> {
    const auto& info = ArenaModule::Instance().ArenaInfo();
    if (!info) return std::nullopt;
    return info->selfRank() ? info->selfRank()->rank() : 0;
  };
  PlayerHooks::Get().arena.requestArenaInfo = [] { ArenaModule::Instance().RequestArenaInfo(); };
  DeployHooks& deploy = DeployHooks::Get();
  deploy.arena.currArenaSn = [] { return ArenaModule::Instance().CurrArenaSn(); };
  deploy.arena.getNpc = [](int page) { return ArenaModule::Instance().GetNpc(page); };
  deploy.arena.startFight = [](bool nextArena, bool nextFight) {
    ArenaModule::Instance().StartFight(nextArena, nextFight);
  };
  BattleHooks& battle = BattleHooks::Get();
  battle.cards.arenaNpcCardInfo = [](std::int32_t cardSn) {
    return ArenaModule::Instance().GetCurrFightNpcCardInfo(cardSn);
  };
  battle.modes.showArenaHall = [] {
    RewardHallModule::Instance().ShowHall(RewardHallModule::OpenPanelType::Arena);
  };
}

}  // namespace game

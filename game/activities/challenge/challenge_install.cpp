/*
 * Connects the activity fight to its surroundings by filling hook tables with small lambdas. None
 * of them captures anything: each looks up the module or the hook at the moment it is called, so
 * nothing here holds a pointer that could go stale. Values are pulled on demand, and what a caller
 * reads is the module's state at that moment, not at install time.
 */
#include "game/activities/challenge/challenge_install.h"

#include <optional>
#include <utility>

#include "game/activities/challenge/activity_fight_result_panel.h"
#include "game/activities/challenge/activity_list_panel.h"
#include "game/activities/challenge/activity_module.h"
#include "game/activities/challenge/challenge_hooks.h"
#include "game/activities/challenge/home_challenge_panel.h"
#include "game/activities/challenge/home_challenge_rank_panel.h"
#include "game/activities/challenge/home_challenge_rewards_panel.h"
#include "game/battle/battle_hooks.h"
#include "game/battle/deploy_hooks.h"
#include "game/battle/screens/fight_screen_hooks.h"
#include "game/shell/core/module_list.h"
#include "game/ui/panels/panel_registry.h"
#include "protocol/cards/activity.msg.h"

namespace game {

namespace {

ActivityModule& Activities() { return ActivityModule::Instance(); }

void AnswerDeploy() {
  auto& activity = DeployHooks::Get().activity;
  activity.curActivity = [] { return Activities().curActivity(); };
  activity.clearActivityDeploy = [] { Activities().ClearActivityDeploy(); };
  activity.hasActivityDeploy = [] { return Activities().HasActivityDeploy(); };
  activity.homeChallengeFightIdx = [] { return Activities().HomeChallengeFightIdx(); };
  activity.bakActivityData = [](std::int32_t idx) { Activities().BakActivityData(idx); };
  activity.startFight = [](std::int32_t stageSn) { Activities().StartFight(stageSn); };
}

void AnswerBattle() {
  BattleHooks& battle = BattleHooks::Get();
  battle.player.activityBro = [] { return Activities().ActivityDeploy()->dBro(); };
  battle.cards.activityBroCardInfo = [](std::int32_t cardSn) { return Activities().GetBroCardInfo(cardSn); };
  // The entry is read when the battle asks, not when this is installed, so its owner may fill it
  // before or after this runs.
  battle.modes.showHomeActivity = [] {
    if (const auto& show = ChallengeHooks::Get().showHomeActivity) show();
  };
  // No value is returned both when no progress is held and when the progress lacks its inner
  // record. Both halves of the pair are plain integers, so swapping sn and seq would still
  // compile.
  FightScreenHooks::Get().activityStageBuff = []() -> std::optional<std::pair<std::int32_t, std::int32_t>> {
    const auto progress = Activities().curProgress();
    if (!progress || !progress->dActivProgress()) return std::nullopt;
    return std::pair{progress->dActivProgress()->buffExtractSn(),
                     progress->dActivProgress()->buffExtractSeq()};
  };
}

}  // namespace

void InstallChallenge() {
  ModuleList::Register<ActivityModule>();
  PanelRegistry::Register<ActivityListPanel, ActivityListCtrl>();
  PanelRegistry::Register<HomeChallengePanel, HomeChallengeCtrl>();
  PanelRegistry::Register<HomeChallengeRankPanel, HomeChallengeRankCtrl>();
  PanelRegistry::Register<HomeChallengeRankRewardPanel, HomeChallengeRankRewardCtrl>();
  PanelRegistry::Register<HomeChallengeRewardsPanel, HomeChallengeRewardsCtrl>();
  PanelRegistry::Register<ActivityFightResultPanel, ActivityFightResultCtrl>();
  AnswerDeploy();
  AnswerBattle();
}

}  // namespace game

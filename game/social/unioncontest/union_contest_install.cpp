/*
 * Connects the contest module to the screens and battle code around it. Installing registers the
 * module and its screens, then fills callback slots in hook objects that other parts of the game
 * call, so those parts need no include of the contest's headers. The callbacks capture nothing and
 * fetch the module singleton when they run.
 */
#include "game/social/unioncontest/union_contest_install.h"

#include "game/battle/battle_hooks.h"
#include "game/battle/deploy_hooks.h"
#include "game/battle/screens/fight_screen_hooks.h"
#include "game/player/player_hooks.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/module_list.h"
#include "game/social/union/contest_hooks.h"
#include "game/social/union/faction_module.h"
#include "game/social/unioncontest/union_contest_module.h"
#include "game/social/unioncontest/union_contest_screens.h"

namespace game {

namespace {

UnionContestModule& Contest() { return UnionContestModule::Instance(); }

void FillHallHooks() {
  ContestHooks& hall = ContestHooks::Get();
  hall.finalInfo = [] { return Contest().FinalInfo(); };
  hall.isFinalContestStarted = [](int leg) { return Contest().IsFinalContestStarted(leg); };
  // Picks the overload for one leg; the one without an argument asks whether there is a leg at all
  // that can be entered.
  hall.isFinalCanChallenge = [](int leg) { return Contest().IsFinalCanChallenge(leg); };
  hall.getFinalContestingStageIndex = [] { return Contest().GetFinalContestingStageIndex(); };
  hall.startContestDeploy = [](bool isRegular, int index) { Contest().StartContestDeploy(isRegular, index); };
}

}  // namespace

void InstallUnionContest() {
  ModuleList::Register<UnionContestModule>();
  RegisterUnionContestScreens();
  FillHallHooks();
  PlayerHooks::Get().faction.openContestPanel = [] { Contest().OpenContestPanel(); };
  DeployHooks::Get().startContestFight = [] { Contest().StartContestFight(); };
  // Regular means different from the final's sn, which reads 0 until the final schedule arrives;
  // until then each nonzero sn counts as regular.
  FightScreenHooks::Get().isRegularContest = [](std::int32_t contestSn) {
    return Contest().IsRegularContest(contestSn);
  };
  auto& battle = BattleHooks::Get();
  battle.fightEnd.unionContestHasReceiveFightEndMsg = [] { return Contest().HasReceiveFightEndMsg(); };
  battle.fightEnd.showUnionContestFightResult = [] { widgets::OpenScreen("UnionContest.FightResultPanel"); };
  battle.modes.showUnionContest = [] {
    FactionModule::Instance().ShowFaction(FactionModule::OpenPanelType::Contest);
  };
}

}  // namespace game

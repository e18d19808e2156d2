/*
 * Registers the contest's five panel classes, each paired with its controller, in the panel
 * registry; call it before one of these screens is opened by name, as the screen tests do when
 * they set up.
 */
#include "game/social/unioncontest/union_contest_screens.h"

#include "game/social/unioncontest/contest_rank_panels.h"
#include "game/social/unioncontest/contest_result_panels.h"
#include "game/social/unioncontest/union_contest_panel.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

void RegisterUnionContestScreens() {
  using namespace UnionContest;
  PanelRegistry::Register<UnionContestPanel, UnionContestCtrl>();
  PanelRegistry::Register<RegularMemerInfoPanel, RegularMemerInfoCtrl>();
  PanelRegistry::Register<FinalHurtRankPanel, FinalHurtRankCtrl>();
  PanelRegistry::Register<FightResultPanel, FightResultCtrl>();
  PanelRegistry::Register<IntroducePanel, IntroduceCtrl>();
}

}  // namespace game

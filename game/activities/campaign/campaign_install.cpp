/*
 * Pairs the campaign's panel classes with their controllers in the panel registry, then adds the
 * stage item's template kinds.
 */
#include "game/activities/campaign/campaign_install.h"

#include "game/activities/campaign/chapter_board_panels.h"
#include "game/activities/campaign/chapter_map_panel.h"
#include "game/activities/campaign/idle_result_panels.h"
#include "game/activities/campaign/stage_item.h"
#include "game/activities/campaign/stage_ranking_panels.h"
#include "game/activities/campaign/stage_reward_panel.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

void InstallCampaign() {
  PanelRegistry::Register<ChapterMapPanel, ChapterMapCtrl>();
  PanelRegistry::Register<StageRewardPanel, StageRewardCtrl>();
  PanelRegistry::Register<IdleResultPanel, IdleResultCtrl>();
  PanelRegistry::Register<AddIdleResultPanel, AddIdleResultCtrl>();
  PanelRegistry::Register<IdleResult_buyPanel, IdleResult_buyCtrl>();
  PanelRegistry::Register<MapRankingPanel, MapRankingCtrl>();
  PanelRegistry::Register<PointListPanel, PointListCtrl>();
  // The pairing has to match the casts in the panels: BlacklistPanel::OnInit turns its controller
  // into a BlacklistCtrl with an unchecked static_cast, so another controller type here would
  // compile and then misbehave.
  PanelRegistry::Register<BlacklistPanel, BlacklistCtrl>();
  PanelRegistry::Register<NewCluePanel, NewClueCtrl>();
  PanelRegistry::Register<NewRegionPanel, NewRegionCtrl>();
  StageItem::RegisterTemplateKinds();
}

}  // namespace game

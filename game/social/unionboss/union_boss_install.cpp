#include "game/social/unionboss/union_boss_install.h"

#include "game/social/unionboss/faction_distribution_panels.h"
#include "game/social/unionboss/rescue_town_fight_panels.h"
#include "game/social/unionboss/rescue_town_list_panels.h"
#include "game/social/unionboss/rescue_town_main_panel.h"
#include "game/social/unionboss/rescue_town_shop_panel.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

void InstallUnionBoss() {
  RescueTownMapItem::RegisterTemplateKind();
  PanelRegistry::Register<RescueTownMainPanel, RescueTownMainCtrl>();
  PanelRegistry::Register<RescueTownInfoPanel, RescueTownInfoCtrl>();
  PanelRegistry::Register<RescueTownTipsPanel, RescueTownTipsCtrl>();
  PanelRegistry::Register<RescueTownTodayListPanel, RescueTownTodayListCtrl>();
  PanelRegistry::Register<RescueTownYesdayListPanel, RescueTownYesdayListCtrl>();
  PanelRegistry::Register<RescueTownTodaySmallListPanel, RescueTownTodaySmallListCtrl>();
  PanelRegistry::Register<RescueTownBuyFightTimesPanel, RescueTownBuyFightTimesCtrl>();
  PanelRegistry::Register<RescueTownExchangeRewardsPanel, RescueTownExchangeRewardsCtrl>();
  PanelRegistry::Register<RescueTownFightOverPanel, RescueTownFightOverCtrl>();
  PanelRegistry::Register<RescueTownShopPanel, RescueTownShopCtrl>();
  PanelRegistry::Register<FactionDistributionPanel, FactionDistributionCtrl>();
  PanelRegistry::Register<DistributionConfirmPanel, DistributionConfirmCtrl>();
  PanelRegistry::Register<DistributionResultPanel, DistributionResultCtrl>();
}

}  // namespace game

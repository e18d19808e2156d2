/*
 * Ties each union boss panel class to its controller in the panel registry, after registering the
 * template kind of the map's door items. Some registrations add a list of widgets, each with its
 * name, kind and initial text; the others pass nothing beyond the two types. No state is kept
 * here: the registry holds the result, and screens are later opened and found there by name, so
 * this has to run before one of them is opened.
 */
#include "game/social/unionboss/union_boss_install.h"

#include "game/social/unionboss/faction_distribution_panels.h"
#include "game/social/unionboss/rescue_town_fight_panels.h"
#include "game/social/unionboss/rescue_town_list_panels.h"
#include "game/social/unionboss/rescue_town_main_panel.h"
#include "game/social/unionboss/rescue_town_shop_panel.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

// Takes nothing and reports nothing. The screens test calls it after PrefabLoader::Init and before
// it delivers a message.
void InstallUnionBoss() {
  RescueTownMapItem::RegisterTemplateKind();
  // The widgets a stand-in template holds when a build ships no templates of these screens.
  PanelRegistry::Register<RescueTownMainPanel, RescueTownMainCtrl>({{"txtName", "text", ""},
                                                                    {"txtPro", "text", ""},
                                                                    {"txtMyTimes", "text", ""},
                                                                    {"transMap", "image", ""},
                                                                    {"btnTodayList", "button", "Today"},
                                                                    {"btnBuyTimes", "button", "Buy"},
                                                                    {"btnExchange", "button", "Exchange"}});
  PanelRegistry::Register<RescueTownInfoPanel, RescueTownInfoCtrl>();
  PanelRegistry::Register<RescueTownTipsPanel, RescueTownTipsCtrl>();
  PanelRegistry::Register<RescueTownTodayListPanel, RescueTownTodayListCtrl>();
  PanelRegistry::Register<RescueTownYesdayListPanel, RescueTownYesdayListCtrl>();
  PanelRegistry::Register<RescueTownTodaySmallListPanel, RescueTownTodaySmallListCtrl>();
  // The widget names match the ones the screen is read and pressed by, so renaming a widget means
  // renaming it here as well.
  PanelRegistry::Register<RescueTownBuyFightTimesPanel, RescueTownBuyFightTimesCtrl>(
      {{"txtCost", "text", ""}, {"txtLeft", "text", ""}, {"btnBuy", "button", "Buy"}});
  PanelRegistry::Register<RescueTownExchangeRewardsPanel, RescueTownExchangeRewardsCtrl>(
      {{"txtTimes", "text", ""}, {"btnExchange", "button", "Exchange"}, {"btnBuy", "button", "Buy"}});
  // The first three entries are outcome marks with fixed texts; the screen shows the one that fits
  // and hides the others.
  PanelRegistry::Register<RescueTownFightOverPanel, RescueTownFightOverCtrl>(
      {{"goWin", "text", "Victory"},
       {"goFail", "text", "Defeat"},
       {"goExchange", "text", "Exchanged"},
       {"txtPro", "text", ""},
       {"txtAddPro", "text", ""},
       {"btnClose", "button", "Close"}});
  PanelRegistry::Register<RescueTownShopPanel, RescueTownShopCtrl>();
  PanelRegistry::Register<FactionDistributionPanel, FactionDistributionCtrl>();
  PanelRegistry::Register<DistributionConfirmPanel, DistributionConfirmCtrl>();
  PanelRegistry::Register<DistributionResultPanel, DistributionResultCtrl>();
}

}  // namespace game

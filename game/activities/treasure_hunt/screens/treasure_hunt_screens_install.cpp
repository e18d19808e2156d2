/*
 * Registers the hunt's panels, each with the controller that drives it, so that the panel registry
 * knows them.
 */
#include "game/activities/treasure_hunt/screens/treasure_hunt_screens_install.h"

#include "game/activities/treasure_hunt/screens/treasure_hunt_invitation_panel.h"
#include "game/activities/treasure_hunt/screens/treasure_hunt_main_panel.h"
#include "game/activities/treasure_hunt/screens/treasure_hunt_reward_times_panel.h"
#include "game/activities/treasure_hunt/screens/treasure_hunt_select_map_panel.h"
#include "game/activities/treasure_hunt/screens/treasure_hunt_team_detail_panel.h"
#include "game/activities/treasure_hunt/screens/treasure_hunt_team_list_panel.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

// Each pair must match: a controller such as TreasureHuntRewardTimesSettingCtrl casts its Panel to
// its own panel type with static_cast, which checks nothing at run time. A header may supply more
// than one pair; TreasureHuntAcceptTaskPanel, for instance, comes from the select map header. A
// new screen of the hunt needs its line here as well as its include.
void InstallTreasureHuntScreens() {
  PanelRegistry::Register<TreasureHuntMainPanel, TreasureHuntMainCtrl>();
  PanelRegistry::Register<TreasureHuntSelectMapPanel, TreasureHuntSelectMapCtrl>();
  PanelRegistry::Register<TreasureHuntAcceptTaskPanel, TreasureHuntAcceptTaskCtrl>();
  PanelRegistry::Register<TreasureHuntTeamListPanel, TreasureHuntTeamListCtrl>();
  PanelRegistry::Register<TreasureHuntSearchTeamPanel, TreasureHuntSearchTeamCtrl>();
  PanelRegistry::Register<TreasureHuntTeamCreatePanel, TreasureHuntTeamCreateCtrl>();
  PanelRegistry::Register<TreasureHuntInvitationPanel, TreasureHuntInvitationCtrl>();
  PanelRegistry::Register<TreasureHuntInviteFriendPanel, TreasureHuntInviteFriendCtrl>();
  PanelRegistry::Register<TreasureHuntRewardTimesSettingPanel, TreasureHuntRewardTimesSettingCtrl>();
  PanelRegistry::Register<TreasureHuntTeamDetailPanel, TreasureHuntTeamDetailCtrl>();
}

}  // namespace game

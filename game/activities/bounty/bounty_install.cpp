/*
 * Connects the bounty activity to the rest of the game in one call. Screens are registered as
 * pairs of panel and controller types, which the panels' own casts of ctrl() rely on. Battle, hall
 * and widget code reach the module through hooks, whose lambdas capture nothing and look the
 * module up when called, so setting them touches no bounty state.
 */
#include "game/activities/bounty/bounty_install.h"

#include "game/activities/bounty/bounty_award_panel.h"
#include "game/activities/bounty/bounty_fight_result_panel.h"
#include "game/activities/bounty/bounty_invitation_panel.h"
#include "game/activities/bounty/bounty_main_panel.h"
#include "game/activities/bounty/bounty_map_detail_panel.h"
#include "game/activities/bounty/bounty_map_panel.h"
#include "game/activities/bounty/bounty_module.h"
#include "game/activities/bounty/bounty_setting_panel.h"
#include "game/activities/hall/reward_hall_module.h"
#include "game/battle/battle_hooks.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/module_list.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

void InstallBounty() {
  ModuleList::Register<BountyModule>();
  // The leave opens the hall with no particular panel chosen.
  BountyHooks::Get().showHall = [] {
    RewardHallModule::Instance().ShowHall(RewardHallModule::OpenPanelType::None);
  };
  PanelRegistry::Register<BountyMainPanel, BountyMainCtrl>();
  PanelRegistry::Register<BountySettingPanel, BountySettingCtrl>();
  PanelRegistry::Register<BountyFightResultPanel, BountyFightResultCtrl>();
  PanelRegistry::Register<BountyMapPanel, BountyMapCtrl>();
  PanelRegistry::Register<BountyMapDetailPanel, BountyMapDetailCtrl>();
  PanelRegistry::Register<BountyAwardPanel, BountyAwardCtrl>();
  PanelRegistry::Register<BountyInvitationPanel, BountyInvitationCtrl>();
  // The friend picker shares a header with the invitation screen.
  PanelRegistry::Register<BountyInviteFriendPanel, BountyInviteFriendCtrl>();
  BattleHooks& battle = BattleHooks::Get();
  battle.fightEnd.bountyWillLeave = [] { return BountyModule::Instance().WillLeave(); };
  battle.fightEnd.bountyLeave = [] { BountyModule::Instance().Leave(); };
  // Drops won in battle are handed on to the module as they come.
  battle.modes.bountyAddAward = [](const std::vector<std::shared_ptr<pb::DProduce>>& drops) {
    BountyModule::Instance().AddAward(drops);
  };
  WidgetHooks::Get().actFreeTimes = [] { return BountyModule::ActFreeTimes(); };
}

}  // namespace game

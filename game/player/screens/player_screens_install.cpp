/*
 * Enters the player's screens in the panel registry, each panel class together with its
 * controller, and registers the deploy group's template kind. It has to run before one of these
 * screens is opened; the test fixtures call it in their constructors. Two registrations also list
 * the panel's fields with their widget kinds, and the others pass no list.
 */
#include "game/player/screens/player_screens_install.h"

#include "game/player/screens/card_detail_panels.h"
#include "game/player/screens/card_group.h"
#include "game/player/screens/card_info_panel.h"
#include "game/player/screens/card_lottery_panel.h"
#include "game/player/screens/card_lottery_result_panel.h"
#include "game/player/screens/card_main_panel.h"
#include "game/player/screens/card_relation_view.h"
#include "game/player/screens/card_select_panel.h"
#include "game/player/screens/card_shows.h"
#include "game/player/screens/card_wish_list.h"
#include "game/player/screens/fight_val_up_panel.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

void InstallPlayerScreens() {
  using Kind = WidgetField;
  // The names must match those that FightValUpPanel::OnInit looks up. The field goShow is of the
  // kind "tween" because the controller searches it for its two animations.
  PanelRegistry::Register<FightValUpPanel, FightValUpCtrl>(
      {Kind{"goShow", "tween", ""}, Kind{"txtFightVal", "text", ""}});
  // The card screens ship their templates: their lists need row templates.
  PanelRegistry::Register<CardMainPanel, CardMainCtrl>();
  PanelRegistry::Register<CardInfoPanel, CardInfoCtrl>();
  PanelRegistry::Register<CardDetailPanel, CardDetailCtrl>();
  // Unlike the other card screens this one passes a field list; it has texts and a close button
  // but no list that would need a row template.
  PanelRegistry::Register<CardPassiveItemPanel, CardPassiveItemCtrl>(
      {Kind{"txtName", "text", ""}, Kind{"txtDesc", "text", ""}, Kind{"txtScore", "text", ""},
       Kind{"m_closeBtn", "button", "X"}});
  PanelRegistry::Register<PartnerrLVupShowPanel, PartnerrLVupShowCtrl>();
  PanelRegistry::Register<CardRelationUpgradePanel, CardRelationUpgradeCtrl>();
  PanelRegistry::Register<CardSelectPanel, CardSelectCtrl>();
  // The deploy group editor that fight screens of other rooms embed in their templates.
  CardGroup::RegisterTemplateKinds();
  PanelRegistry::Register<CardLotteryPanel, CardLotteryCtrl>();
  PanelRegistry::Register<CardLotteryResultPanel, CardLotteryResultCtrl>();
  PanelRegistry::Register<RecruitConfirmPanel, RecruitConfirmCtrl>();
  PanelRegistry::Register<RecruitmentProbabilityPanel, RecruitmentProbabilityCtrl>();
  // Registers the selector alone: the rows of its lists are list items, not panels, and have no
  // controller.
  PanelRegistry::Register<CardWishListSelectPanel, CardWishListSelectCtrl>();
  PanelRegistry::Register<CardMergeResultPanel, CardMergeResultCtrl>();
  PanelRegistry::Register<SynthesizedSuccessPanel, SynthesizedSuccessCtrl>();
}

}  // namespace game

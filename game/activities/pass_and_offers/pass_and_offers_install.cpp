/*
 * Registers this feature's module, panels and template kinds in the shared lists and gives the
 * player and fight-end code callbacks into PassportModule. It has to run before one of these
 * screens is opened, as the test fixture does.
 */
#include "game/activities/pass_and_offers/pass_and_offers_install.h"

#include "game/activities/pass_and_offers/bank_panels.h"
#include "game/activities/pass_and_offers/cp_daily_panel.h"
#include "game/activities/pass_and_offers/passport_contract_panel.h"
#include "game/activities/pass_and_offers/passport_module.h"
#include "game/activities/pass_and_offers/passport_view.h"
#include "game/activities/pass_and_offers/top_up_panels.h"
#include "game/battle/screens/fight_end_screen_hooks.h"
#include "game/player/player_hooks.h"
#include "game/shell/core/module_list.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

void InstallPassAndOffers() {
  ModuleList::Register<PassportModule>();
  PanelRegistry::Register<PassportContractPanel, PassportContractCtrl>();
  PanelRegistry::Register<BankPanel, BankCtrl>();
  PanelRegistry::Register<PayActivityPanel, PayActivityCtrl>();
  // The casts between CpDailyPanel and CpDailyCtrl rely on the two being registered as a pair.
  PanelRegistry::Register<CpDailyPanel, CpDailyCtrl>();
  PanelRegistry::Register<AddCoinPanel, AddCoinCtrl>();
  PanelRegistry::Register<AddActPanel, AddActCtrl>();
  // The pass tab and its level strip on the reward screen's template.
  PassportView::RegisterTemplateKinds();
  // The module instance is looked up when the hook runs, not while it is being installed.
  PlayerHooks::Get().passport.refreshNewStatus = [] { PassportModule::Instance().RefreshNewStatus(); };
  FightEndScreenHooks::Get().links.passportInfo = [] { return PassportModule::Instance().PassportInfo(); };
}

}  // namespace game

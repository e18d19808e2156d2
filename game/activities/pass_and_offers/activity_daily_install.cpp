/*
 * Registers the module and the event wall with its controller, and gives the main screen a
 * callback that looks into the module's map on each call, so it follows later server messages.
 */
#include "game/activities/pass_and_offers/activity_daily_install.h"

#include "game/activities/pass_and_offers/activity_daily_module.h"
#include "game/activities/pass_and_offers/activity_entry_panel.h"
#include "game/screens/main_screen_hooks.h"
#include "game/shell/core/module_list.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

void InstallActivityDaily() {
  ModuleList::Register<ActivityDailyModule>();
  PanelRegistry::Register<ActivityEntryPanel, ActivityEntryCtrl>();
  MainScreenHooks::Get().hasDailyActivity = [] {
    return !ActivityDailyModule::Instance().ActivityDailyDict().empty();
  };
}

}  // namespace game

/*
 * Wires the daily and achievement features into the shared registries, so that modules, panels and
 * template parts can be found by the code that uses them. It also gives the fight result two
 * lookups into the modules.
 */
#include "game/activities/daily/daily_install.h"

#include "game/activities/daily/achievement_module.h"
#include "game/activities/daily/achievement_panel.h"
#include "game/activities/daily/achievement_view.h"
#include "game/activities/daily/daily_module.h"
#include "game/activities/daily/daily_views.h"
#include "game/battle/screens/fight_end_screen_hooks.h"
#include "game/shell/core/module_list.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

void InstallDaily() {
  ModuleList::Register<AchievementModule>();
  ModuleList::Register<DailyModule>();
  PanelRegistry::Register<AchievementPanel, AchievementCtrl>();
  PanelRegistry::Register<DailyTreasureBoxPreviewPanel, DailyTreasureBoxPreviewCtrl>();
  // The tabs on the reward screen's template, and the entry button on the main screen's.
  AchievementView::RegisterTemplateKind();
  DailyView::RegisterTemplateKind();
  AchievementEntry::RegisterTemplateTag();
  auto& progress = FightEndScreenHooks::Get().progress;
  // Both lookups fetch the module when called, not at install, so they read the records held at
  // that moment.
  progress.achievement = [](std::int32_t needType) { return AchievementModule::Instance().Find(needType); };
  progress.daily = [](std::int32_t sn) { return DailyModule::Instance().Find(sn); };
}

}  // namespace game

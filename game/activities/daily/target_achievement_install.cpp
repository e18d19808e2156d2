/*
 * Connects the target achievements to the rest of the game in one function: the module, five panel
 * and controller pairs, the entry's template tag, and two hooks that forward to the module.
 */
#include "game/activities/daily/target_achievement_install.h"

#include "game/activities/daily/target_achievement_entry.h"
#include "game/activities/daily/target_achievement_module.h"
#include "game/activities/daily/target_achievement_panels.h"
#include "game/activities/daily/target_achievement_reward_panels.h"
#include "game/battle/screens/fight_end_screen_hooks.h"
#include "game/scene/scene_hooks.h"
#include "game/shell/core/module_list.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

void InstallTargetAchievements() {
  ModuleList::Register<TargetAchievementModule>();
  // The module opens the phase screens by name through PanelRegistry::Find, so its name table and
  // these registrations have to agree.
  PanelRegistry::Register<TargetAchievementPanel, TargetAchievementCtrl>();
  PanelRegistry::Register<TargetAchievement2Panel, TargetAchievement2Ctrl>();
  PanelRegistry::Register<TargetAchievement3Panel, TargetAchievement3Ctrl>();
  PanelRegistry::Register<TargetAchievementRewardPanel, TargetAchievementRewardCtrl>();
  PanelRegistry::Register<TargetAchievementRewardDetailPanel, TargetAchievementRewardDetailCtrl>();
  TargetAchievementEntry::RegisterTemplateTag();
  SceneHooks::Get().openTargetAchievement = [](bool playAnim) {
    TargetAchievementModule::Instance().OpenPanel(playAnim);
  };
  // The module is looked up when the hook is called, not captured here; an sn that is not held
  // yields null.
  FightEndScreenHooks::Get().progress.targetAchievement = [](std::int32_t sn) {
    return TargetAchievementModule::Instance().GetAchievementBySn(sn);
  };
}

}  // namespace game

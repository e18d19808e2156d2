/*
 * Registers the battle's panels, each with its controller, and links the end screens' resource
 * navigation to ResourceModule.
 */
#include "game/battle/screens/battle_screens_install.h"

#include "game/battle/screens/fight_end_screen_hooks.h"
#include "game/battle/screens/fight_fail_panel.h"
#include "game/battle/screens/fight_panel.h"
#include "game/battle/screens/fight_result_panel.h"
#include "game/battle/screens/fight_setup_panel.h"
#include "game/battle/screens/skill_tips_panel.h"
#include "game/player/resource_module.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

void InstallBattleScreens() {
  PanelRegistry::Register<FightPanel, FightCtrl>();
  PanelRegistry::Register<SkillTipsPanel, SkillTipsCtrl>();
  PanelRegistry::Register<FightFailPanel, FightFailCtrl>();
  PanelRegistry::Register<FightResultPanel, FightResultCtrl>();
  // ResourceModule is looked up when a link is followed, not here. FightEndScreenHooks::Reset
  // empties this entry too.
  FightEndScreenHooks::Get().resourceGoto = [](std::int32_t sn, std::int32_t index) {
    ResourceModule::Instance().Goto(sn, index);
  };
  // FightConditionItem looks this panel up by name to choose which cards it counts.
  PanelRegistry::Register<FightSetupPanel, FightSetupCtrl>();
}

}  // namespace game

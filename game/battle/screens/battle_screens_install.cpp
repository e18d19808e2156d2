#include "game/battle/screens/battle_screens_install.h"

#include "game/battle/screens/skill_tips_panel.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

void InstallBattleScreens() { PanelRegistry::Register<SkillTipsPanel, SkillTipsCtrl>(); }

}  // namespace game

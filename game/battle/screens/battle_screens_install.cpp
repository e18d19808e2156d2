#include "game/battle/screens/battle_screens_install.h"

#include "game/battle/screens/fight_condition_item.h"
#include "game/battle/screens/fight_end_screen_hooks.h"
#include "game/battle/screens/fight_fail_panel.h"
#include "game/battle/screens/fight_panel.h"
#include "game/battle/screens/fight_result_panel.h"
#include "game/battle/screens/fight_setup_panel.h"
#include "game/battle/screens/skill_tips_panel.h"
#include "game/battle/screens/stage_buff_block.h"
#include "game/player/resource_module.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

void InstallBattleScreens() {
  PanelRegistry::Register<FightPanel, FightCtrl>();
  PanelRegistry::Register<SkillTipsPanel, SkillTipsCtrl>();
  PanelRegistry::Register<FightFailPanel, FightFailCtrl>();
  PanelRegistry::Register<FightResultPanel, FightResultCtrl>();
  FightEndScreenHooks::Get().resourceGoto = [](std::int32_t sn, std::int32_t index) {
    ResourceModule::Instance().Goto(sn, index);
  };
  PanelRegistry::Register<FightSetupPanel, FightSetupCtrl>();
  // The setup screen shows the fight screen's condition rows and stage buff.
  FightSetupHooks& setup = FightSetupHooks::Get();
  setup.initConditionRows = [](UIList& list) { list.InitTemplete<FightConditionItem>(); };
  setup.fillConditions = [](UIList& list, const ConfStage& stage) {
    ShowRows(&list, FightConditionItem::Rows(&stage));
  };
  setup.showStageBuff = [](const StageBuffWidgets& widgets, const ConfStage& stage) {
    StageBuffBlock::Show(widgets, stage.type(), &stage);
  };
}

}  // namespace game

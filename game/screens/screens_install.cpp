#include "game/screens/screens_install.h"

#include "game/screens/game_setting_panel.h"
#include "game/screens/item_screens.h"
#include "game/screens/main_ui_panel.h"
#include "game/screens/right_fun_panel.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

void InstallCommonScreens() {
  PanelRegistry::Register<BagPanel, BagCtrl>();
  PanelRegistry::Register<ItemTipsPanel, ItemTipsCtrl>();
  PanelRegistry::Register<UseItemPanel, UseItemCtrl>();
  PanelRegistry::Register<TreasureBoxPreviewPanel, TreasureBoxPreviewCtrl>();
  PanelRegistry::Register<GameSettingPanel, GameSettingCtrl>();
  PanelRegistry::Register<MainUIPanel, MainUICtrl>();
  PanelRegistry::Register<RightFunPanel, RightFunCtrl>();
}

}  // namespace game

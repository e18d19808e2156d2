#include "game/player/screens/player_screens_install.h"

#include "game/player/screens/fight_val_up_panel.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

void InstallPlayerScreens() {
  using Kind = WidgetField;
  PanelRegistry::Register<FightValUpPanel, FightValUpCtrl>(
      {Kind{"goShow", "tween", ""}, Kind{"txtFightVal", "text", ""}});
}

}  // namespace game

/*
 * Closes the controller's panel by its type through the panel manager; without a panel nothing
 * happens.
 */
#include "game/ui/base_ctrl.h"

#include "game/ui/base_panel.h"
#include "game/ui/panel_manager.h"

namespace game {

void BaseCtrl::ClosePanel() {
  if (Panel) PanelManager::Instance().Close(Panel->type(), true);
}

}  // namespace game

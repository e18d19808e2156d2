/*
 * Asks the panel manager to close the view's class with its animation, if there is a view.
 */
#include "game/ui/panels/base_ctrl.h"

#include "game/ui/panels/base_panel.h"
#include "game/ui/panels/panel_manager.h"

namespace game {

void BaseCtrl::ClosePanel() {
  if (Panel) PanelManager::Instance().Close(Panel->type(), true);
}

}  // namespace game

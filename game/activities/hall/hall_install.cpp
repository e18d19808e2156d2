/*
 * Registers the hall's module and overlay, then fills the main screen's tab entry and the scene
 * entry for its map type. The entries hold no object: each looks the module up when called, so
 * installing does not need an initialised hall.
 */
#include "game/activities/hall/hall_install.h"

#include "game/activities/hall/reward_hall_module.h"
#include "game/activities/hall/reward_hall_panel.h"
#include "game/scene/map_types.h"
#include "game/scene/scene_hooks.h"
#include "game/screens/main_screen_hooks.h"
#include "game/shell/core/module_list.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

void InstallHall() {
  ModuleList::Register<RewardHallModule>();
  PanelRegistry::Register<RewardHallPanel, RewardHallCtrl>({WidgetField{"m_closeBtn", "button", "Close"}});
  auto& tab = MainScreenHooks::Get().tabs[RewardHallModule::kMainUITab];
  tab.show = [] { RewardHallModule::Instance().ShowHall(RewardHallModule::OpenPanelType::None); };
  tab.hide = [] { RewardHallModule::Instance().Hide(true); };
  SceneHooks::Get().enterScene[MapType::RewardHall] = [] {
    return RewardHallModule::Instance().EnterScene();
  };
}

}  // namespace game

#include "game/home/screens/home_screens_install.h"

#include "game/home/core/home_module.h"
#include "game/home/screens/design_panel.h"
#include "game/home/screens/furniture_screens_install.h"
#include "game/home/screens/home_desktop_panels.h"
#include "game/home/screens/order_screens_install.h"
#include "game/home/screens/small_map_panel.h"
#include "game/screens/main_screen_hooks.h"
#include "game/screens/main_ui_panel.h"

namespace game {

void InstallHomeScreens() {
  Home::RegisterDesktopScreens();
  Home::RegisterDesignScreens();
  Home::RegisterSmallMapScreen();
  // Furniture, upgrades, the property sheet and suites.
  Home::RegisterFurnitureScreens();
  // The order screens the board objects and the fights open.
  Home::RegisterOrderScreens();
  MainScreenHooks::TabScene& tab = MainScreenHooks::Get().tabs[main_ui::kHomeTab];
  tab.show = [] { HomeModule::Instance().ShowHome(HomeModule::OpenPanelType::None); };
  tab.hide = [] { HomeModule::Instance().Hide(true); };
}

}  // namespace game

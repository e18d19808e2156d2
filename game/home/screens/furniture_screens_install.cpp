#include "game/home/screens/furniture_screens_install.h"

#include "game/home/screens/furniture_panels.h"
#include "game/home/screens/house_upgrade_panels.h"
#include "game/home/screens/suite_panels.h"
#include "game/ui/panels/panel_registry.h"

namespace game::Home {

// The panel type comes first and its controller second in every call. A panel has to be registered
// here before the registry can know its controller and widgets.
void RegisterFurnitureScreens() {
  // Each field gives a widget's name, its kind and a text, so a renamed widget has to be renamed
  // here too.
  PanelRegistry::Register<FurnitureTipsPanel, FurnitureTipsCtrl>(
      {WidgetField{"txtName", "text", ""}, WidgetField{"btnOk", "button", "OK"}});
  PanelRegistry::Register<UnuseFurnitureListPanel, UnuseFurnitureListCtrl>(
      {WidgetField{"btnScrap", "button", "Scrap"}});
  PanelRegistry::Register<UpgradeFurniturePanel, UpgradeFurnitureCtrl>(
      {WidgetField{"btnConfirm", "button", "Upgrade"}});
  PanelRegistry::Register<PropertyPanel, PropertyCtrl>(
      {WidgetField{"txtName", "text", ""}, WidgetField{"btnUpgrade", "button", "Upgrade"}});
  PanelRegistry::Register<UpgradeHouseComparisonPanel, UpgradeHouseComparisonCtrl>(
      {WidgetField{"btnConfirm", "button", "Upgrade"}});
  PanelRegistry::Register<UpgradeHouseResultPanel, UpgradeHouseResultCtrl>(
      {WidgetField{"txtLevel", "text", ""}});
  PanelRegistry::Register<FurnitureSutiePanel, FurnitureSutieCtrl>(
      {WidgetField{"txtTotal", "text", ""}, WidgetField{"btnUnuse", "button", "Storage"}});
  PanelRegistry::Register<UpgradeSuitePanel, UpgradeSuiteCtrl>({WidgetField{"txtName", "text", ""}});
}

}  // namespace game::Home

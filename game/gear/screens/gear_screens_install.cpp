#include "game/gear/screens/gear_screens_install.h"

#include "game/gear/equip_module.h"
#include "game/gear/screens/equip_detail_panel.h"
#include "game/gear/screens/equip_main_panel.h"
#include "game/gear/screens/equip_operation_panels.h"
#include "game/gear/screens/weapon_intensify_panels.h"
#include "game/screens/main_screen_hooks.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

void InstallGearScreens() {
  PanelRegistry::Register<EquipMainPanel, EquipMainCtrl>();
  PanelRegistry::Register<SuitTipsPanel, SuitTipsCtrl>();
  PanelRegistry::Register<EquipDetailPanel, EquipDetailCtrl>();
  PanelRegistry::Register<ChangePropResultPanel, ChangePropResultCtrl>();
  PanelRegistry::Register<EquipSplitResultPanel, EquipSplitResultCtrl>();
  PanelRegistry::Register<EquipStrengthenPanel, EquipStrengthenCtrl>();
  PanelRegistry::Register<EquipChangePropPanel, EquipChangePropCtrl>();
  PanelRegistry::Register<EquipTransPropPanel, EquipTransPropCtrl>();
  PanelRegistry::Register<WeaponIntensifyPanel, WeaponIntensifyCtrl>();
  PanelRegistry::Register<GunUpgerDetailPanel, GunUpgerDetailCtrl>();
  // The function bar's equipment dot.
  MainScreenHooks::Get().equipIsRed = [] { return EquipModule::Instance().IsRed(); };
}

}  // namespace game

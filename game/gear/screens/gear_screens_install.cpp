/*
 * Ties the gear screens into the rest of the game at startup. One function fills shared
 * registries: panels with their controllers, template kinds for clothing and weapon cells, and
 * callbacks in the hook singletons. Nothing is opened or shown here; the registries are read
 * later, when a panel is opened or a template or hook is used. The hooks let other screens ask
 * about a weapon cell or the equipment dot without including the gear classes.
 */
#include "game/gear/screens/gear_screens_install.h"

#include <any>

#include "engine/ui/ui_template.h"
#include "game/gear/equip_module.h"
#include "game/gear/screens/clothes_panels.h"
#include "game/gear/screens/clothing_item.h"
#include "game/gear/screens/clothing_wardrobe.h"
#include "game/gear/screens/equip_detail_panel.h"
#include "game/gear/screens/equip_main_panel.h"
#include "game/gear/screens/equip_operation_panels.h"
#include "game/gear/screens/fashion_upgerad_panel.h"
#include "game/gear/screens/role_attrs_panel.h"
#include "game/gear/screens/role_info_panel.h"
#include "game/gear/screens/weapon_ammo_panels.h"
#include "game/gear/screens/weapon_detail_panel.h"
#include "game/gear/screens/weapon_intensify_panels.h"
#include "game/gear/screens/weapon_main_panel.h"
#include "game/gear/screens/weapon_select_panels.h"
#include "game/gear/screens/weapon_widgets.h"
#include "game/screens/main_screen_hooks.h"
#include "game/screens/widgets/weapon_cell_hooks.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

void InstallGearScreens() {
  // Each pair must match: a controller such as RoleAttrsCtrl casts its panel to the paired type
  // with an unchecked static_cast, so a wrong pairing would compile and then misread memory.
  PanelRegistry::Register<EquipMainPanel, EquipMainCtrl>();
  PanelRegistry::Register<SuitTipsPanel, SuitTipsCtrl>();
  PanelRegistry::Register<EquipDetailPanel, EquipDetailCtrl>();
  PanelRegistry::Register<ChangePropResultPanel, ChangePropResultCtrl>();
  PanelRegistry::Register<EquipSplitResultPanel, EquipSplitResultCtrl>();
  PanelRegistry::Register<EquipStrengthenPanel, EquipStrengthenCtrl>();
  PanelRegistry::Register<EquipChangePropPanel, EquipChangePropCtrl>();
  PanelRegistry::Register<EquipTransPropPanel, EquipTransPropCtrl>();
  PanelRegistry::Register<RoleAttrsPanel, RoleAttrsCtrl>();
  RegisterRoleInfoScreens();
  PanelRegistry::Register<WeaponIntensifyPanel, WeaponIntensifyCtrl>();
  PanelRegistry::Register<GunUpgerDetailPanel, GunUpgerDetailCtrl>();
  PanelRegistry::Register<WeaponAmmoPanel, WeaponAmmoCtrl>();
  PanelRegistry::Register<GunMagazineDetailPanel, GunMagazineDetailCtrl>();
  PanelRegistry::Register<GunMagazineLvupshowPanel, GunMagazineLvupshowCtrl>();
  PanelRegistry::Register<WeaponMainPanel, WeaponMainCtrl>();
  PanelRegistry::Register<WeaponDetailPanel, WeaponDetailCtrl>();
  PanelRegistry::Register<WeaponSelectPanel, WeaponSelectCtrl>();
  PanelRegistry::Register<WeaponSkillInfoPanel, WeaponSkillInfoCtrl>();
  PanelRegistry::Register<ClothesTipsPanel, ClothesTipsCtrl>();
  PanelRegistry::Register<NewClothesPanel, NewClothesCtrl>();
  PanelRegistry::Register<ClothesStarUpShowPanel, ClothesStarUpShowCtrl>();
  PanelRegistry::Register<FashionUpgeradPanel, FashionUpgeradCtrl>();
  // The clothing rows and the wardrobe on any room's templates (the role panel, the union's loot).
  ClothingItem::RegisterTemplateKinds();
  ClothingWardrobe::RegisterTemplateKind();
  // The weapon cell on other rooms' templates (kind weaponitem), and what those rooms ask of it.
  engine::ui::UiTemplate::RegisterKind(
      "weaponitem",
      [](engine::GameObject& object, const engine::ui::TemplateNode&) { object.AddComponent<WeaponItem>(); });
  WeaponCellHooks& cells = WeaponCellHooks::Get();
  // Gives the cell's Info if it has one, otherwise its DeployInfo. The std::any holds exactly the
  // type that getter returns, so a caller must cast to that type. A null cell, a cell of another
  // class or a weapon cell with neither record gives an empty any.
  cells.shownRecord = [](const UIListItem* cell) -> std::any {
    const auto* weapon = dynamic_cast<const WeaponItem*>(cell);
    if (!weapon) return {};
    if (weapon->Info()) return weapon->Info();
    if (weapon->DeployInfo()) return weapon->DeployInfo();
    return {};
  };
  // A cell that is not a WeaponItem is ignored, so a caller may pass the cells of a mixed list.
  cells.setShowDetail = [](UIListItem* cell, bool show) {
    if (auto* weapon = dynamic_cast<WeaponItem*>(cell)) weapon->SetShowDetail(show);
  };
  // The function bar's equipment dot.
  MainScreenHooks::Get().equipIsRed = [] { return EquipModule::Instance().IsRed(); };
}

}  // namespace game

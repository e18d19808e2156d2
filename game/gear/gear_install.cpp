/*
 * Registers the three stores in a fixed order and fills the equipment store's seams right after
 * registering that store.
 */
#include "game/gear/gear_install.h"

#include "game/gear/equip_module.h"
#include "game/gear/fashion_module.h"
#include "game/gear/weapon_module.h"
#include "game/shell/core/module_list.h"

namespace game {

void InstallGear() {
  ModuleList::Register<EquipModule>();
  EquipModule::FillSeams();
  ModuleList::Register<FashionModule>();
  ModuleList::Register<WeaponModule>();
}

}  // namespace game

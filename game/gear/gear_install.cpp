#include "game/gear/gear_install.h"

#include "game/gear/equip_module.h"
#include "game/shell/core/module_list.h"

namespace game {

void InstallGear() {
  ModuleList::Register<EquipModule>();
  EquipModule::FillSeams();
}

}  // namespace game

#include "game/battle/battle_install.h"

#include "game/battle/battle_kinds.h"
#include "game/battle/battle_module.h"
#include "game/shell/core/module_list.h"

namespace game {

void InstallBattle() {
  ModuleList::Register<BattleModule>();
  RegisterBattleTemplateKinds();
}

}  // namespace game

/*
 * Gives out the one shared hook table and opens screens through its openPanel entry when that is
 * set, otherwise through the panel registry and manager.
 */
#include "game/battle/battle_hooks.h"

#include "engine/singleton.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

BattleHooks& BattleHooks::Get() { return engine::Singleton<BattleHooks>::Instance(); }

void BattleHooks::OpenPanel(std::string_view className, std::any data) const {
  if (openPanel) {
    openPanel(className, std::move(data));
  } else {
    PanelManager::Instance().Open(PanelRegistry::Find(className), std::move(data));
  }
}

}  // namespace game

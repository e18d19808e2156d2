/*
 * Registers the three modules, player first, and fills the player's and the card module's seams
 * right after registering each.
 */
#include "game/player/player_install.h"

#include "game/player/card_module.h"
#include "game/player/player_module.h"
#include "game/player/resource_module.h"
#include "game/shell/core/module_list.h"

namespace game {

void InstallPlayer() {
  ModuleList::Register<PlayerModule>();
  PlayerModule::FillSeams();
  ModuleList::Register<CardModule>();
  CardModule::FillSeams();
  ModuleList::Register<ResourceModule>();
}

}  // namespace game

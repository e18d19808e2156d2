#include "game/battle/screens/fight_end_screen_hooks.h"

namespace game {

FightEndScreenHooks& FightEndScreenHooks::Get() {
  static FightEndScreenHooks hooks;
  return hooks;
}

}  // namespace game

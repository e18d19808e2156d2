#include "game/battle/screens/fight_screen_hooks.h"

namespace game {

FightScreenHooks& FightScreenHooks::Get() {
  static FightScreenHooks hooks;
  return hooks;
}

}  // namespace game

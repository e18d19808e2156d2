/*
 * Hands every caller the same hook table through the engine's singleton.
 */
#include "game/battle/screens/fight_end_screen_hooks.h"

#include "engine/singleton.h"

namespace game {

FightEndScreenHooks& FightEndScreenHooks::Get() { return engine::Singleton<FightEndScreenHooks>::Instance(); }

}  // namespace game

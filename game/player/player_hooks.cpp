/*
 * Keeps one shared PlayerHooks, so entries filled by one module serve every caller.
 */
#include "game/player/player_hooks.h"

#include "engine/singleton.h"

namespace game {

PlayerHooks& PlayerHooks::Get() { return engine::Singleton<PlayerHooks>::Instance(); }

}  // namespace game

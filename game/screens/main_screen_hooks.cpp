/*
 * Hands out the one shared MainScreenHooks, kept by engine::Singleton.
 */
#include "game/screens/main_screen_hooks.h"

#include "engine/singleton.h"

namespace game {

MainScreenHooks& MainScreenHooks::Get() { return engine::Singleton<MainScreenHooks>::Instance(); }

}  // namespace game

#include "game/battle/screens/fight_screen_hooks.h"

#include "engine/singleton.h"

namespace game {

FightScreenHooks& FightScreenHooks::Get() { return engine::Singleton<FightScreenHooks>::Instance(); }

}  // namespace game

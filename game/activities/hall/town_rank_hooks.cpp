/*
 * Hands out the one hook table that its callers share.
 */
#include "game/activities/hall/town_rank_hooks.h"

#include "engine/singleton.h"

namespace game {

TownRankHooks& TownRankHooks::Get() { return engine::Singleton<TownRankHooks>::Instance(); }

}  // namespace game

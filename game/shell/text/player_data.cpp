/*
 * Hands out the one PlayerData, shared through the engine's singleton holder.
 */
#include "game/shell/text/player_data.h"

#include "engine/singleton.h"

namespace game {

PlayerData& PlayerData::Get() { return engine::Singleton<PlayerData>::Instance(); }

}  // namespace game

/*
 * Keeps one shared set of hooks for filler and caller alike.
 */
#include "game/activities/challenge/challenge_hooks.h"

#include "engine/singleton.h"

namespace game {

ChallengeHooks& ChallengeHooks::Get() { return engine::Singleton<ChallengeHooks>::Instance(); }

}  // namespace game

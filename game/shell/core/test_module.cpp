/*
 * Reaches the one shared TestModule through the engine's singleton holder.
 */
#include "game/shell/core/test_module.h"

#include "engine/singleton.h"

namespace game {

TestModule& TestModule::Instance() { return engine::Singleton<TestModule>::Instance(); }

}  // namespace game

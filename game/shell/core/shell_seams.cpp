/*
 * Hands out one shared ShellSeams, so entries filled once reach later callers.
 */
#include "game/shell/core/shell_seams.h"

#include "engine/singleton.h"

namespace game {

ShellSeams& ShellSeams::Get() { return engine::Singleton<ShellSeams>::Instance(); }

}  // namespace game

// The union module that every boss screen reads, named once for the room.
#pragma once

#include "game/social/union/faction_module.h"

namespace game::unionboss {

inline FactionModule& Union() { return FactionModule::Instance(); }

}  // namespace game::unionboss

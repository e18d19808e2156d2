// The game's shared static helpers. The localised-text lookups (GetLocString, GetLocStringArray) come from
// the config tables, which resolve their own localised columns through them while reading.
#pragma once

#include "game/config/loc_text.h"

namespace game {

class CommonUtils : public LocText {};

}  // namespace game

// What the event kinds share: the names of their enumerations in the state JSON, and the firing emitter's
// object and state names for their error lines.
#pragma once

#include <span>
#include <string>

#include "game/act/tagged_json.h"

namespace Quillon {

std::span<const game::EnumName> EaseNames();
std::span<const game::EnumName> MountSpaceNames();
// Empty without a firing emitter.
std::string FiringEmitterName();
std::string FiringStateName();

}  // namespace Quillon

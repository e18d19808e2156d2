// The end of the hunt's loot as the result screen lists it: each drop of 5412 one line, a weapon's from
// ConfWeaponBase, anything else from ConfItem (a row missing: quality 0), sorted weapons first.
#pragma once

#include <vector>

#include "game/activities/treasure_hunt/dig_rules.h"

namespace pb {
class SCTeamDigEnd;
}  // namespace pb

namespace game {

std::vector<ResultLine> DigResultLines(const pb::SCTeamDigEnd& end);

}  // namespace game

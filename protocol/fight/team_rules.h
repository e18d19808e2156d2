// Rules of the team records that every team screen shares: the team number a player types, and the
// team password, which is a secret: it is never written to a log, and only the team's leader is shown it.
// Of any other team the client uses the password only to tell whether the team is locked.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/fight/team_records.msg.h"

namespace pb {

// A typed team number: decimal digits, with spaces around them allowed. Nothing for an empty text, any
// other character, or a number beyond int32, so that such a search is not sent.
std::optional<std::int32_t> ParseTeamSn(std::string_view typed);

// A team with a password: locked in lists, kept out of quick join, asking for the password on joining.
bool IsTeamLocked(const DTeamInfo& team);

// The own team's password as the viewer may see it: the password when the viewer leads the team, else
// empty text.
const std::string& TeamPasswordShownTo(const DTeamData& team, std::int64_t viewerHumanId);

}  // namespace pb

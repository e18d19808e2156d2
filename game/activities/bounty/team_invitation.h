// Accepting a team invitation, once the activity's own checks have passed (the bounty's and the treasure
// hunt's invitation screens alike): in a team, tip 36007 when the inviter is a teammate, else dialog 36006,
// whose OK hands the invitation to `hold` (the join then waits for the team's end) and leaves the team;
// without a team the join goes at once. The invitation leaves the list whatever the answer to 36006.
#pragma once

#include <functional>
#include <memory>

namespace pb {
class SCTeamInvite;
}

namespace game {

using TeamInvitation = std::shared_ptr<pb::SCTeamInvite>;

void AcceptTeamInvitation(const TeamInvitation& msg, std::function<void(const TeamInvitation&)> hold);
// CSTeamJoin {the invitation's team, isInvite}.
void JoinInvitedTeam(const pb::SCTeamInvite& msg);

}  // namespace game

/*
 * Answers an accepted invitation by one of three routes, a tip, a question or a join packet, and
 * then drops it from TeamModule's list.
 */
#include "game/activities/bounty/team_invitation.h"

#include <utility>

#include "game/shell/link/connect_api.h"
#include "game/social/team/team_module.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/fight/team.msg.h"

namespace game {

namespace {

constexpr int kLeaveToAccept = 36006;
constexpr int kInviterInTeam = 36007;

}  // namespace

void AcceptTeamInvitation(const TeamInvitation& msg, std::function<void(const TeamInvitation&)> hold) {
  if (!msg) return;
  TeamModule& teams = TeamModule::Instance();
  if (teams.HasTeam()) {
    if (teams.IsTeammate(msg->humanId())) {
      PopupManager::ShowTips(kInviterInTeam);
    } else {
      PopupManager::ShowDialog(kLeaveToAccept,
                               [msg, hold = std::move(hold)] {
                                 // The invitation is handed over before the leave packet is
                                 // queued, so it is already held when the team's end comes.
                                 if (hold) hold(msg);
                                 ConnectAPI::QueuePacket(std::make_shared<pb::CSTeamLeave>());
                               },
                               nullptr, {});
    }
  } else {
    JoinInvitedTeam(*msg);
  }
  // The dialog's callback keeps its own shared pointer, so the invitation outlives its removal
  // from the list.
  teams.RemoveInvitation(msg);
}

void JoinInvitedTeam(const pb::SCTeamInvite& msg) {
  auto join = std::make_shared<pb::CSTeamJoin>();
  join->setDTeam(msg.dTeam());
  join->setIsInvite(true);
  ConnectAPI::QueuePacket(join);
}

}  // namespace game

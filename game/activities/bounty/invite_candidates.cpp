/*
 * Builds the list of people who can be invited and shows the invite state of one of them.
 * InviteCandidates merges online friends and mates into entries that hold a friend, a mate or
 * both, and an entry's methods look at the friend first. ShowInviteState asks TeamModule whether a
 * role is a teammate, already invited or still free to invite.
 */
#include "game/activities/bounty/invite_candidates.h"

#include <cmath>
#include <set>
#include <string>

#include "engine/ui/widgets.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/social/team/team_module.h"
#include "protocol/core/bootcamp_records.msg.h"

namespace game {

std::int64_t InviteCandidate::RoleId() const {
  if (friendInfo) return friendInfo->friend_role_id;
  return mate && mate->dHumanBase() ? mate->dHumanBase()->humanId() : 0;
}

bool InviteCandidate::IsLockedBelow(std::int32_t unlockStageSn) const {
  if (friendInfo) return friendInfo->max_stage < unlockStageSn;
  if (mate) return mate->passStageSn() < unlockStageSn;
  // An entry with neither record counts as locked.
  return true;
}

void InviteCandidate::Invite() const {
  if (friendInfo) {
    TeamModule::Instance().InviteFriend(*friendInfo);
  } else if (mate) {
    TeamModule::Instance().InviteFriend(mate);
  }
}

void ShowInviteState(std::int64_t roleId, engine::GameObject* teammateGo, engine::GameObject* inviteGo,
                     engine::ui::Text* inviteTimeLb, engine::ui::Button* inviteBtn) {
  const TeamModule& team = TeamModule::Instance();
  const bool teammate = team.IsTeammate(roleId);
  // A teammate is not asked about a pending invitation, so only one of the three states is shown.
  const std::optional<float> waiting = teammate ? std::nullopt : team.IsInvited(roleId);
  SetShown(teammateGo, teammate);
  SetShown(inviteGo, waiting.has_value());
  // Rounded up, so a remaining 0.2 still reads 1 and not 0.
  if (waiting) SetText(inviteTimeLb, std::to_string(static_cast<int>(std::ceil(*waiting))));
  SetShown(inviteBtn, !teammate && !waiting);
}

std::vector<InviteCandidate> InviteCandidates(const std::vector<retFriend>& friends,
                                              const std::vector<std::shared_ptr<pb::DNewbieOnline>>& mates,
                                              std::int64_t ownId) {
  const auto mateOf = [&mates](std::int64_t id) -> std::shared_ptr<pb::DNewbieOnline> {
    for (const auto& mate : mates) {
      if (mate && mate->dHumanBase() && mate->dHumanBase()->humanId() == id) return mate;
    }
    return nullptr;
  };
  std::vector<InviteCandidate> candidates;
  std::set<std::int64_t> friendIds;
  for (const retFriend& known : friends) {
    // Offline friends are remembered too, though not listed: the mates loop must skip them, or
    // they would come back as plain mates.
    friendIds.insert(known.friend_role_id);
    if (known.is_online == 1) candidates.push_back({known, mateOf(known.friend_role_id)});
  }
  for (const auto& mate : mates) {
    if (!mate || !mate->dHumanBase()) continue;
    const std::int64_t id = mate->dHumanBase()->humanId();
    if (id == ownId || friendIds.contains(id)) continue;
    candidates.push_back({std::nullopt, mate});
  }
  return candidates;
}

}  // namespace game

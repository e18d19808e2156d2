#include "game/activities/bounty/invite_candidates.h"

#include <set>

#include "protocol/core/bootcamp_records.msg.h"

namespace game {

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

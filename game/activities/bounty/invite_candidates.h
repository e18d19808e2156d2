// Who a team screen offers to invite: the online friends in the friend list's order (with their boot camp
// record when they are also online mates), then the other online boot camp mates but the player. The
// bounty's and the treasure hunt's invite screens list them alike.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/shell/core/http_records.h"

namespace pb {
class DNewbieOnline;
}

namespace game {

struct InviteCandidate {
  std::optional<retFriend> friendInfo;      // none for a mate who is no friend
  std::shared_ptr<pb::DNewbieOnline> mate;  // none for a friend who is no online mate
};

std::vector<InviteCandidate> InviteCandidates(const std::vector<retFriend>& friends,
                                              const std::vector<std::shared_ptr<pb::DNewbieOnline>>& mates,
                                              std::int64_t ownId);

}  // namespace game

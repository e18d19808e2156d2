// Who a team screen offers to invite: the online friends in the friend list's order (with their boot camp
// record when they are also online mates), then the other online boot camp mates but the player; and each
// row's lock, invitation and invite state. The bounty's and the treasure hunt's invite screens share them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/shell/core/http_records.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace pb {
class DNewbieOnline;
}

namespace game {

struct InviteCandidate {
  std::optional<retFriend> friendInfo;      // none for a mate who is no friend
  std::shared_ptr<pb::DNewbieOnline> mate;  // none for a friend who is no online mate

  std::int64_t RoleId() const;
  // Below the play's unlock stage: a friend's furthest stage, else a mate's passed one; nobody is locked.
  bool IsLockedBelow(std::int32_t unlockStageSn) const;
  // TeamModule's invitation, to the friend or else the mate.
  void Invite() const;
};

// A row's invite state, redrawn each frame: the teammate mark for a teammate, else the invitation's seconds
// left rounded up while it waits, else the invite button.
void ShowInviteState(std::int64_t roleId, engine::GameObject* teammateGo, engine::GameObject* inviteGo,
                     engine::ui::Text* inviteTimeLb, engine::ui::Button* inviteBtn);

std::vector<InviteCandidate> InviteCandidates(const std::vector<retFriend>& friends,
                                              const std::vector<std::shared_ptr<pb::DNewbieOnline>>& mates,
                                              std::int64_t ownId);

}  // namespace game

// Deploy groups (DCardDeploy: a kind, a weapon and one card sn per slot) as the deploy screen and the
// recommended deploy compare and send them.
//
//   IsDeployChange(old, now)   true without an old group or with another weapon; else the card sns
//                              position by position over the longer list, a missing one counting as 0
//   SendCardDeploy(id, group)  CSCardDeploy for the group's owner (the own, the partner's or the activity
//                              partner's human id); the player module hears the server's confirmation
//   SendActivityFightDeploy    CSActivityFightDeploy: asks for the partner of an activity fight
//   GetBroDeploy(kind, index)  the home challenge: the activity partner's group; arena: the page's
//                              opponent's; otherwise the partner's, none without a partner
#pragma once

#include <cstdint>
#include <memory>

#include "protocol/core/card_records.msg.h"

namespace pb {
enum class EActivity : std::int32_t;
class DBro;
}  // namespace pb

namespace game {

class FightDeployUtils {
 public:
  static bool IsDeployChange(const pb::DCardDeploy* old, const pb::DCardDeploy& now);
  static void SendCardDeploy(std::int64_t id, std::shared_ptr<pb::DCardDeploy> group);
  static void SendActivityFightDeploy(pb::EActivity activity);
  static std::shared_ptr<pb::DCardDeploy> GetBroDeploy(pb::ECardDeploy kind, int index);
  static std::shared_ptr<pb::DCardDeploy> GetBroDeploy(const pb::DBro* dBro, pb::ECardDeploy kind);
  static bool IsArena(pb::ECardDeploy kind);
};

}  // namespace game

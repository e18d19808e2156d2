// The player's own deploy groups as the peer keeps them ("/deploys" of the player's state, one a kind, stored
// by CSCardDeploy: deploy_answers.cpp), for the login's snapshot.
#pragma once

#include <memory>
#include <vector>

#include "protocol/core/card_records.msg.h"

namespace devpeer {

class PlayerState;

// The stored groups as records; entries that are no object are skipped.
std::vector<std::shared_ptr<pb::DCardDeploy>> StoredDeploys(const PlayerState& state);

}  // namespace devpeer

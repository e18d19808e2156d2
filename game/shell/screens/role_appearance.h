// The appearance record of an account-centre role: its character class's model (ConfPlayer of player_sn;
// none without the row) wearing the role's head, hair, cap, body, hand, leg and foot pieces and skin.
#pragma once

#include <memory>

namespace pb {
class DModel;
}

namespace game {

struct retRoleInfo;

std::shared_ptr<pb::DModel> RoleAppearance(const retRoleInfo& role);

}  // namespace game

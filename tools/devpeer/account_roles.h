// The account's roles in the player's state: "/roles", the list that the sign-in answers with, and
// "/nextRoleId", the id of the next role made. The account starts with the script's roles ("role", then
// "moreRoles"), or with none for a new account; roles made while the peer runs join the list.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "tools/devpeer/devpeer_script.h"

namespace devpeer {

class PlayerState;

struct RoleOptions {
  bool newAccount = false;  // the account starts without roles
};

// The state's part for the account's roles.
nlohmann::json StartingRoles(const DevPeerScript& script, RoleOptions options);
// The role of that id (its decimal text), or none.
std::optional<nlohmann::json> FindRole(const PlayerState& state, const std::string& roleId);

}  // namespace devpeer

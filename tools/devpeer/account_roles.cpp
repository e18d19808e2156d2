/*
 * Builds the role list that a player's state begins with, and looks a role up in that list as it
 * stands now.
 */
#include "tools/devpeer/account_roles.h"

#include "tools/devpeer/player_state.h"

namespace devpeer {

using Json = nlohmann::json;

Json StartingRoles(const DevPeerScript& script, RoleOptions options) {
  Json roles = Json::array();
  if (!options.newAccount) {
    roles.push_back(script.role);
    for (const Json& role : script.moreRoles) roles.push_back(role);
  }
  return Json{{"roles", roles}, {"nextRoleId", 2001}};
}

std::optional<Json> FindRole(const PlayerState& state, const std::string& roleId) {
  const Json roles = state.Get("/roles");
  if (!roles.is_array()) return std::nullopt;
  for (const Json& role : roles) {
    const auto id = role.find("gm_account_role_id");
    // Ids are compared as text, so "02001" does not find 2001; a role whose id is missing or not
    // an integer is skipped.
    if (id != role.end() && id->is_number_integer() && std::to_string(id->get<std::int64_t>()) == roleId)
      return role;
  }
  return std::nullopt;
}

}  // namespace devpeer

// The local peer's roles of the account: the script's ("role", then "moreRoles") unless the account starts
// without roles, then the roles made through "role/create" while the peer runs, each on the script's
// server and in the area it was asked for.
//
//   POST /role/create                the new role as "role" (ids from 2001 on, the posted name, sex, body,
//                                    look, icon and area); 5203 for a name the account has already;
//                                    5201 without a name or area
//   POST /server/getAllLocalServer   the script's server as the one local server
#pragma once

#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "tools/devpeer/devpeer_script.h"

namespace httplib {
class Server;
}

namespace devpeer {

struct RoleOptions {
  bool newAccount = false;  // the account starts without roles
};

class CreatedRoles {
 public:
  CreatedRoles(const DevPeerScript& script, RoleOptions options);
  CreatedRoles(const CreatedRoles&) = delete;
  CreatedRoles& operator=(const CreatedRoles&) = delete;

  void AddRoutes(httplib::Server& http);
  // The account's roles, in order.
  nlohmann::json RoleList() const;
  // The role of that id (its decimal text), or none.
  std::optional<nlohmann::json> Find(const std::string& roleId) const;

 private:
  nlohmann::json Create(const std::string& name, const std::function<std::int64_t(const char*)>& number);

  const DevPeerScript& m_script;
  const RoleOptions m_options;
  mutable std::mutex m_mutex;
  nlohmann::json m_created = nlohmann::json::array();
  std::int64_t m_nextId = 2001;
};

}  // namespace devpeer

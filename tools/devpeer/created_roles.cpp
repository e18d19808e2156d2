/*
 * Keeps the account's role list and answers two HTTP posts on it. AddRoutes puts the handlers on
 * the server; a creation post is checked there and handed to Create, which tests the name against
 * RoleList and appends the new role to m_created. RoleList and Find read that same array, so a
 * role shows up in them as soon as it is made. The mutex guards m_created and m_nextId, while the
 * script and the options are only read.
 */
#include "tools/devpeer/created_roles.h"

#include <httplib.h>

#include <charconv>
#include <functional>

namespace devpeer {

namespace {

using Json = nlohmann::json;

void Reply(httplib::Response& response, const Json& body) {
  response.set_content(body.dump(), "application/json");
}

// A posted whole number; 0 when it is missing or not one.
std::int64_t FormNumber(const httplib::Request& request, const char* key) {
  const std::string text = request.get_param_value(key);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text: "12" gives 12, while "12x", " 12", "+12" and a value
  // beyond 64 bits give 0.
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// The ids are compared as text, so 2001 matches "2001" but not "02001"; a role without a
// whole-number id matches nothing.
bool HasId(const Json& role, const std::string& roleId) {
  const auto id = role.find("gm_account_role_id");
  return id != role.end() && id->is_number_integer() && std::to_string(id->get<std::int64_t>()) == roleId;
}

}  // namespace

CreatedRoles::CreatedRoles(const DevPeerScript& script, RoleOptions options)
    : m_script(script), m_options(options) {}

Json CreatedRoles::RoleList() const {
  Json roles = Json::array();
  if (!m_options.newAccount) {
    roles.push_back(m_script.role);
    for (const Json& role : m_script.moreRoles) roles.push_back(role);
  }
  std::lock_guard lock(m_mutex);
  for (const Json& role : m_created) roles.push_back(role);
  return roles;
}

std::optional<Json> CreatedRoles::Find(const std::string& roleId) const {
  for (const Json& role : RoleList())
    if (HasId(role, roleId)) return role;
  return std::nullopt;
}

Json CreatedRoles::Create(const std::string& name, const std::function<std::int64_t(const char*)>& number) {
  for (const Json& role : RoleList()) {
    if (role.value("name", std::string()) == name) return {{"retcode", 5203}, {"desc", "the name is taken"}};
  }
  const std::int64_t areaId = number("areaId");
  std::string areaName;
  for (const Json& area : m_script.areas) {
    // An area without an id counts as -1. If no area has the posted id, the name stays empty and
    // the role is still made.
    if (area.is_object() && area.value("areaId", std::int64_t{-1}) == areaId)
      areaName = area.value("name", "");
  }
  Json role = {{"gm_account_id", number("aid")},
               {"name", name},
               {"level", 1},
               {"sex", number("sex")},
               {"player_sn", number("playerSn")},
               {"skinSn", number("skinSn")},
               {"hairSn", number("hairSn")},
               {"capSn", number("capSn")},
               {"bodySn", number("bodySn")},
               {"legSn", number("legSn")},
               {"footSn", number("footSn")},
               {"icon", number("icon")},
               {"area", areaId},
               {"areaName", areaName}};
  // The new role lives where the script's role does.
  for (const char* key : {"server_id", "server_name", "db_id"}) {
    if (m_script.role.contains(key)) role[key] = m_script.role[key];
  }
  // RoleList takes this mutex too and std::mutex is not recursive, so the lock starts only after
  // the name check.
  std::lock_guard lock(m_mutex);
  role["gm_account_role_id"] = m_nextId++;
  m_created.push_back(role);
  return {{"retcode", 0}, {"role", role}};
}

void CreatedRoles::AddRoutes(httplib::Server& http) {
  // Both handlers keep this object's address, so it must outlive the server's use of them.
  http.Post("/role/create", [this](const httplib::Request& request, httplib::Response& response) {
    const std::string name = request.get_param_value("name");
    if (name.empty() || !request.has_param("areaId")) {
      Reply(response, {{"retcode", 5201}, {"desc", "a name and an area are needed"}});
      return;
    }
    Reply(response, Create(name, [&](const char* key) { return FormNumber(request, key); }));
  });
  http.Post("/server/getAllLocalServer", [this](const httplib::Request&, httplib::Response& response) {
    Reply(response, {{"retcode", 0}, {"servers", Json::array({m_script.server})}});
  });
}

}  // namespace devpeer

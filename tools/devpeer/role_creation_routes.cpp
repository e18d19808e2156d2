// Role creation at the account centre.
//
//   POST /role/create                the new role as "role" (ids from 2001 on, the posted name, sex, body,
//                                    look, icon and area, on the script's server); it joins the account's
//                                    roles; 5203 for a name the account has already; 5201 without a name
//                                    or area
//   POST /server/getAllLocalServer   the script's server as the one local server

#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/devpeer_script.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace role_creation_routes {
namespace {

using Json = nlohmann::json;

Json Create(const RouteRequest& request, PeerContext& peer) {
  const std::string name = request.Param("name");
  if (name.empty() || !request.Has("areaId"))
    return {{"retcode", 5201}, {"desc", "a name and an area are needed"}};
  const std::int64_t areaId = request.Number("areaId");
  std::string areaName;
  for (const Json& area : peer.script.areas) {
    if (area.is_object() && area.value("areaId", std::int64_t{-1}) == areaId)
      areaName = area.value("name", "");
  }
  Json role = {{"gm_account_id", request.Number("aid")},
               {"name", name},
               {"level", 1},
               {"sex", request.Number("sex")},
               {"player_sn", request.Number("playerSn")},
               {"icon", request.Number("icon")},
               {"area", areaId},
               {"areaName", areaName}};
  for (const char* look : {"skinSn", "hairSn", "capSn", "bodySn", "legSn", "footSn"})
    role[look] = request.Number(look);
  // The new role lives where the script's role does.
  for (const char* key : {"server_id", "server_name", "db_id"}) {
    if (peer.script.role.contains(key)) role[key] = peer.script.role[key];
  }
  Json reply;
  peer.state.Update([&](Json& state) {
    Json& roles = state["roles"];
    if (!roles.is_array()) roles = Json::array();
    for (const Json& other : roles) {
      if (other.value("name", std::string()) == name) {
        reply = {{"retcode", 5203}, {"desc", "the name is taken"}};
        return;
      }
    }
    Json& nextId = state["nextRoleId"];
    role["gm_account_role_id"] = nextId.is_number_integer() ? nextId.get<std::int64_t>() : 2001;
    nextId = role["gm_account_role_id"].get<std::int64_t>() + 1;
    roles.push_back(role);
    reply = {{"retcode", 0}, {"role", role}};
  });
  return reply;
}

}  // namespace
}  // namespace role_creation_routes

void InstallRoleCreationRoutes(AnswerRegistry& answers, PeerContext&) {
  using namespace role_creation_routes;
  answers.OnRoute("/role/create", Create);
  answers.OnRoute("/server/getAllLocalServer", [](const RouteRequest&, PeerContext& peer) {
    return Json{{"servers", Json::array({peer.script.server})}};
  });
}

}  // namespace devpeer

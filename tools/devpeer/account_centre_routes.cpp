// The account centre's sign-in, from the script and the account's roles in the player's state.
//
//   POST /server                     the script's account (its notice text too) with the account's roles
//                                    as roleList (a password sign-in is answered the same)
//   POST /Area/getAllArea            the script's areas
//   POST /role                       the script's server (connIP, connPort: the peer's game port), the role
//                                    of the posted rid among the account's roles, else the script's role
//
// The account centre's routes that answer retcode 0 and nothing more are data: answers/account_centre.json.
#include "tools/devpeer/account_roles.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace {

using Json = nlohmann::json;

Json SignIn(const RouteRequest&, PeerContext& peer) {
  Json reply = peer.script.account;
  const Json roles = peer.state.Get("/roles");
  reply["roleList"] = roles.is_array() ? roles : Json::array();
  reply.erase("retcode");
  return reply;
}

Json Role(const RouteRequest& request, PeerContext& peer) {
  Json server = peer.script.server;
  server["connIP"] = peer.host;
  server["connPort"] = peer.gamePort();
  return Json{{"server", server},
              {"role", FindRole(peer.state, request.Param("rid")).value_or(peer.script.role)}};
}

}  // namespace

void InstallAccountCentreRoutes(AnswerRegistry& answers, PeerContext&) {
  answers.OnRoute("/server", SignIn);
  answers.OnRoute("/Area/getAllArea", [](const RouteRequest&, PeerContext& peer) {
    return Json{{"areas", peer.script.areas}};
  });
  answers.OnRoute("/role", Role);
}

}  // namespace devpeer

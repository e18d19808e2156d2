// The account centre's sign-in, from the script and the account's roles in the player's state.
//
//   POST /server                     the script's account (its notice text too) with the account's roles
//                                    as roleList, for a code the peer knows: the script's "code", the first
//                                    code it is asked about (the device's sign-in), a code bound to the
//                                    account, and any password sign-in (isLogin 1). Another code is an
//                                    outside account of the peer's own: no roles, an aid of its own
//   POST /server/bindAccount         binds the outside account of newAid to the script's: its code is
//                                    known from then on
//   POST /Area/getAllArea            the script's areas
//   POST /role                       the script's server (connIP, connPort: the peer's game port), the role
//                                    of the posted rid among the account's roles, else the script's role
//
// The account centre's routes that answer retcode 0 and nothing more are data: answers/account_centre.json.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "tools/devpeer/account_roles.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace account_centre_routes {
namespace {

using Json = nlohmann::json;

constexpr std::int64_t kOutsideAidBase = 999;

// The aid of the outside account of that code, made on its first ask; none for a code the peer knows.
std::optional<std::int64_t> OutsideAccount(const RouteRequest& request, PeerContext& peer) {
  const std::string code = request.Param("code");
  const std::string scriptCode = peer.script.account.value("code", std::string());
  std::optional<std::int64_t> aid;
  peer.state.Update([&](Json& all) {
    Json& known = all["account"]["knownCodes"];
    if (!known.is_array()) known = Json::array();
    if (request.Param("isLogin") == "1" || code == scriptCode || known.empty()) {
      if (std::find(known.begin(), known.end(), code) == known.end()) known.push_back(code);
      return;
    }
    if (std::find(known.begin(), known.end(), code) != known.end()) return;
    Json& outside = all["account"]["outside"];
    if (!outside.is_object()) outside = Json::object();
    if (!outside.contains(code)) {
      // Counted apart from the list, which a binding shortens: no aid is given twice.
      Json& made = all["account"]["outsideMade"];
      made = made.is_number_integer() ? made.get<std::int64_t>() + 1 : std::int64_t{1};
      outside[code] =
          peer.script.account.value("aid", std::int64_t{0}) + kOutsideAidBase + made.get<std::int64_t>();
    }
    aid = outside[code].get<std::int64_t>();
  });
  return aid;
}

Json SignIn(const RouteRequest& request, PeerContext& peer) {
  if (const std::optional<std::int64_t> outsideAid = OutsideAccount(request, peer))
    return Json{{"aid", *outsideAid}, {"channel", 0}, {"account_type", 0}, {"roleList", Json::array()}};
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

Json BindAccount(const RouteRequest& request, PeerContext& peer) {
  const std::string newAid = request.Param("newAid");
  peer.state.Update([&](Json& all) {
    Json& outside = all["account"]["outside"];
    if (!outside.is_object()) return;
    for (auto entry = outside.begin(); entry != outside.end(); ++entry) {
      if (std::to_string(entry.value().get<std::int64_t>()) != newAid) continue;
      all["account"]["knownCodes"].push_back(entry.key());
      outside.erase(entry);
      return;
    }
  });
  return Json::object();
}

}  // namespace
}  // namespace account_centre_routes

void InstallAccountCentreRoutes(AnswerRegistry& answers, PeerContext&) {
  using namespace account_centre_routes;
  answers.OnRoute("/server", SignIn);
  answers.OnRoute("/server/bindAccount", BindAccount);
  answers.OnRoute("/Area/getAllArea", [](const RouteRequest&, PeerContext& peer) {
    return Json{{"areas", peer.script.areas}};
  });
  answers.OnRoute("/role", Role);
}

}  // namespace devpeer

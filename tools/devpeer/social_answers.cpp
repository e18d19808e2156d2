// Friends, friend lines, teams and mail, from "/social" of the player's state (answers/social.json).
//
//   POST /Friend               "friends": "/social/friends" as they stand
//   POST /Friend/getChats      "chats": the waiting lines of "/social/chats"; /Friend/clearChats empties them
//   POST /Friend/addFriend     {friendRid}: an open request of the player's to that role joins the friends;
//                              5201 for the player's own id or no number
//   POST /Friend/agreeRequest, /Friend/cancelRequest, /Friend/processBro
//                              {friendRid, type}: the request becomes a friend (agree, partner agree 11) or
//                              goes (cancel, refuse, partner cancel 10 or refuse 12)
//   POST /Team/InviteFriend    "/social/inviteRetcode" (0 when unset); a team's creation is the team answers'
//   POST /Match, /Match/cancel "matchInfo" of the player's role; retcode 0
//
// The mail box's game messages are not answered here: the peer's own feature test
// (tests/peer_feature_test.cpp) answers them with a mailbox of its own beside the shipped answers.
#include <string>

#include "protocol/msg_def.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/devpeer_script.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace {

using Json = nlohmann::json;

constexpr int kBadParam = 5201;

Json Array(const PeerContext& peer, const char* pointer) {
  Json value = peer.state.Get(pointer);
  return value.is_array() ? value : Json::array();
}

std::int64_t OwnRoleId(const PeerContext& peer) {
  return peer.script.role.value("gm_account_role_id", std::int64_t{0});
}

// The friends' record of that role, changed by `change` (which answers false to remove it).
template <class Change>
void ChangeFriend(PeerContext& peer, std::int64_t roleId, Change change) {
  Json friends = Array(peer, "/social/friends");
  Json kept = Json::array();
  for (Json& record : friends) {
    if (record.value("friend_role_id", std::int64_t{-1}) == roleId && !change(record)) continue;
    kept.push_back(record);
  }
  peer.state.Set("/social/friends", kept);
}

Json Decide(const RouteRequest& request, PeerContext& peer, bool agree) {
  ChangeFriend(peer, request.Number("friendRid"), [agree](Json& record) {
    record["request_type"] = 0;
    return agree;
  });
  return Json::object();
}

}  // namespace

void InstallSocialAnswers(AnswerRegistry& answers, PeerContext&) {
  answers.OnRoute("/Friend", [](const RouteRequest&, PeerContext& peer) {
    return Json{{"friends", Array(peer, "/social/friends")}};
  });
  answers.OnRoute("/Friend/getChats", [](const RouteRequest&, PeerContext& peer) {
    return Json{{"chats", Array(peer, "/social/chats")}};
  });
  answers.OnRoute("/Friend/clearChats", [](const RouteRequest&, PeerContext& peer) {
    peer.state.Set("/social/chats", Json::array());
    return Json::object();
  });
  answers.OnRoute("/Friend/addFriend", [](const RouteRequest& request, PeerContext& peer) {
    const std::int64_t roleId = request.Number("friendRid");
    if (roleId <= 0 || roleId == OwnRoleId(peer)) return Json{{"retcode", kBadParam}};
    Json friends = Array(peer, "/social/friends");
    friends.push_back({{"friend_role_id", roleId},
                       {"friend_name", "Player " + std::to_string(roleId)},
                       {"request_type", request.Number("isBro") == 1 ? 2 : 1},
                       {"request_id", OwnRoleId(peer)},
                       {"request_content", request.Param("remark")}});
    peer.state.Set("/social/friends", friends);
    return Json::object();
  });
  answers.OnRoute("/Friend/agreeRequest",
                  [](const RouteRequest& request, PeerContext& peer) { return Decide(request, peer, true); });
  answers.OnRoute("/Friend/cancelRequest", [](const RouteRequest& request, PeerContext& peer) {
    return Decide(request, peer, false);
  });
  answers.OnRoute("/Friend/processBro", [](const RouteRequest& request, PeerContext& peer) {
    return Decide(request, peer, request.Number("type") == 11);
  });
  answers.OnRoute("/Team/InviteFriend", [](const RouteRequest&, PeerContext& peer) {
    const Json code = peer.state.Get("/social/inviteRetcode");
    return Json{{"retcode", code.is_number_integer() ? code.get<int>() : 0}};
  });
  answers.OnRoute("/Match", [](const RouteRequest&, PeerContext& peer) {
    return Json{{"matchInfo", {{"role_id", OwnRoleId(peer)}, {"is_matching", 1}}}};
  });
  answers.OnRoute("/Match/cancel", [](const RouteRequest&, PeerContext&) { return Json::object(); });
}

}  // namespace devpeer

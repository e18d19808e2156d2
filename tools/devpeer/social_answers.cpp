// Friends, friend lines and teams, from "/social" of the player's state (answers/social.json).
//
//   POST /Friend               "friends": "/social/friends" as they stand
//   POST /Friend/getChats      "chats": the waiting lines of "/social/chats"; /Friend/clearChats empties them
//   POST /Friend/addFriend     {friendRid}: an open request of the player's to that role joins the friends;
//                              5201 for the player's own id or no number
//   POST /Friend/agreeRequest, /Friend/cancelRequest, /Friend/processBro
//                              {friendRid, type}: the request becomes a friend (agree, partner agree 11) or
//                              goes (cancel, refuse, partner cancel 10 or refuse 12)
//   POST /Team/InviteFriend    "/social/inviteRetcode" (0 when unset); a team's creation is the team answers'
//   CSChat (1501)              SCChat (1502) with the line as the player's, at the peer's clock, a fresh uuid
//   POST /Friend/addChat       {friendAid, friendRid, content}: the player's line joins "/social/chats",
//                              so the next /Friend/getChats hands it back; 5201 for a role not a friend
//   CSLogin                    each of "/social/lines" ({afterSeconds, line}) as SCChat after its wait, timed
//                              when it is pushed; each of "/social/pushes" ({afterSeconds, message, members})
//                              after its wait
//
// The mail box is answered by mail_answers.cpp, from the same file's state; the partner search by
// partner_answers.cpp.
#include <algorithm>
#include <chrono>
#include <string>

#include "protocol/msg_def.h"
#include "protocol/social/chat.msg.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/devpeer_script.h"
#include "tools/devpeer/peer_clock.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace social_answers {
namespace {

using Json = nlohmann::json;

constexpr int kBadParam = 5201;
constexpr const char* kFeature = "social";
// The longest a scripted line may wait, so that a bad number cannot hold a push for ever.
constexpr std::int64_t kMaxLineSeconds = 3600;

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

std::int32_t NextUuid(PeerContext& peer) {
  std::int32_t uuid = 0;
  peer.state.Update([&uuid](Json& all) {
    Json& next = all["social"]["nextUuid"];
    uuid = next.is_number_integer() ? next.get<std::int32_t>() : 1;
    next = uuid + 1;
  });
  return uuid;
}

void Chat(const GameRequest& request, PeerContext& peer) {
  const auto line = request.As<pb::CSChat>();
  if (!line) return;
  const Json sender = {{"humanId", OwnRoleId(peer)}, {"name", peer.script.role.value("name", std::string())}};
  SendNamed(peer, kFeature, "SCChat",
            {{"chat", Json::array({{{"type", static_cast<int>(line->type())},
                                    {"content", line->content()},
                                    {"dHumanBase", sender},
                                    {"time", peer.clock.NowMs()},
                                    {"uuid", NextUuid(peer)}}})}});
}

// The scripted pushes of "/social/pushes" ({afterSeconds, message, members}): a friend's status (3402), a
// team member leaving (5208) or the player kicked (5260), each once the peer's clock reaches it.
void PushScripted(PeerContext& peer) {
  for (const Json& entry : Array(peer, "/social/pushes")) {
    if (!entry.is_object() || !entry.value("message", Json()).is_string()) continue;
    const std::int64_t after =
        std::clamp<std::int64_t>(entry.value("afterSeconds", std::int64_t{0}), 0, kMaxLineSeconds);
    PushNamed(peer, kFeature, entry["message"].get<std::string>(), entry.value("members", Json::object()),
              std::chrono::seconds(after));
  }
}

void PushLines(const GameRequest&, PeerContext& peer) {
  PushScripted(peer);
  for (const Json& entry : Array(peer, "/social/lines")) {
    if (!entry.is_object() || !entry.contains("line") || !entry["line"].is_object()) continue;
    const std::int64_t after =
        std::clamp<std::int64_t>(entry.value("afterSeconds", std::int64_t{0}), 0, kMaxLineSeconds);
    Json line = entry["line"];
    line["time"] = peer.clock.NowMs() + after * 1000;
    line["uuid"] = NextUuid(peer);
    PushNamed(peer, kFeature, "SCChat", {{"chat", Json::array({line})}}, std::chrono::seconds(after));
  }
}

Json AddChat(const RouteRequest& request, PeerContext& peer) {
  const std::int64_t friendRid = request.Number("friendRid");
  bool isFriend = false;
  for (const Json& record : Array(peer, "/social/friends")) {
    if (record.value("friend_role_id", std::int64_t{-1}) == friendRid && record.value("request_type", 0) == 0)
      isFriend = true;
  }
  if (!isFriend) return Json{{"retcode", kBadParam}};
  Json chats = Array(peer, "/social/chats");
  chats.push_back({{"gm_account_role_friends_chat_id", NextUuid(peer)},
                   {"gm_account_role_id", OwnRoleId(peer)},
                   {"gm_account_id", request.Number("aid")},
                   {"friend_account_id", request.Number("friendAid")},
                   {"friend_role_id", friendRid},
                   {"sender_id", OwnRoleId(peer)},
                   {"send_time", peer.clock.NowMs() / 1000},
                   {"content", request.Param("content")}});
  peer.state.Set("/social/chats", chats);
  return Json::object();
}

}  // namespace
}  // namespace social_answers

void InstallSocialAnswers(AnswerRegistry& answers, PeerContext&) {
  using namespace social_answers;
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
  answers.OnRoute("/Friend/addChat", AddChat);
  answers.OnMessage(pb::MsgDef::CSChat, Chat);
  answers.OnMessage(pb::MsgDef::CSLogin, PushLines);
}

}  // namespace devpeer

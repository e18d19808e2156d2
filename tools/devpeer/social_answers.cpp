// Friends, friend lines, teams and mail, from "/social" of the player's state (answers/social.json).
//
//   POST /Friend               "friends": "/social/friends" as they stand
//   POST /Friend/getChats      "chats": the waiting lines of "/social/chats"; /Friend/clearChats empties them
//   POST /Friend/addFriend     {friendRid}: an open request of the player's to that role joins the friends;
//                              5201 for the player's own id or no number
//   POST /Friend/agreeRequest, /Friend/cancelRequest, /Friend/processBro
//                              {friendRid, type}: the request becomes a friend (agree, partner agree 11) or
//                              goes (cancel, refuse, partner cancel 10 or refuse 12)
//   POST /Team/createTeam      {bountySn}: the player leads a bounty team of one ("/social/team"), pushed as
//                              SCTeamInfo; /Team/InviteFriend answers "/social/inviteRetcode" (0 when unset)
//   POST /Match, /Match/cancel "matchInfo" of the player's role; retcode 0
//   CSLogin (1001)             SCMailList of "/social/mail", then the timed pushes of "/social/pushes" (each
//                              {"afterSeconds", "name", "members"}, at most an hour away)
//   CSReadMail (3103)          the mail read, SCReadMail success (false for an unknown id)
//   CSPickupMailItem (3105)    its attachments taken, SCPickupItemMailResult with its id (none for unknown)
//   CSDeleteMail (3109)        that mail gone (the empty id: every mail), SCMailList
#include <algorithm>
#include <chrono>
#include <string>

#include "protocol/msg_def.h"
#include "protocol/social/mail.msg.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/devpeer_script.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace {

using Json = nlohmann::json;

constexpr int kBadParam = 5201;
constexpr double kMaxPushSeconds = 3600;
constexpr const char* kFeature = "social";

Json Array(const PeerContext& peer, const char* pointer) {
  Json value = peer.state.Get(pointer);
  return value.is_array() ? value : Json::array();
}

std::int64_t OwnRoleId(const PeerContext& peer) {
  return peer.script.role.value("gm_account_role_id", std::int64_t{0});
}

void SendMailList(PeerContext& peer) {
  SendNamed(peer, kFeature, "SCMailList", {{"mails", Array(peer, "/social/mail")}});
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

// Mails by id: `change` edits the mail found; false when there is none.
template <class Change>
bool ChangeMail(PeerContext& peer, const std::string& id, Change change) {
  Json mail = Array(peer, "/social/mail");
  bool found = false;
  for (Json& entry : mail) {
    if (entry.value("id", std::string()) != id) continue;
    change(entry);
    found = true;
  }
  peer.state.Set("/social/mail", mail);
  return found;
}

void PushScripted(PeerContext& peer) {
  for (const Json& push : Array(peer, "/social/pushes")) {
    if (!push.is_object() || !push.contains("name")) continue;
    const double seconds = std::clamp(push.value("afterSeconds", 0.0), 0.0, kMaxPushSeconds);
    PushNamed(peer, kFeature, push.value("name", std::string()), push.value("members", Json::object()),
              std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1000)));
  }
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
  answers.OnRoute("/Team/createTeam", [](const RouteRequest& request, PeerContext& peer) {
    const Json player = {{"humanId", OwnRoleId(peer)},
                         {"name", peer.script.role.value("name", std::string())}};
    const Json team = {{"dTeamInfo",
                        {{"dTeam",
                          {{"teamID", "bounty-1"},
                           {"teamSN", 1},
                           {"eTeamPlay", 1},
                           {"teamPlaySN", request.Number("bountySn")}}},
                         {"teamName", "Bounty"}}},
                       {"dMemberInfo", Json::array({{{"dHumanBase", player}, {"isLeader", true}}})}};
    peer.state.Set("/social/team", team);
    SendNamed(peer, kFeature, "SCTeamInfo", {{"resultCode", 0}, {"dTeamData", team}});
    return Json::object();
  });
  answers.OnRoute("/Team/InviteFriend", [](const RouteRequest&, PeerContext& peer) {
    const Json code = peer.state.Get("/social/inviteRetcode");
    return Json{{"retcode", code.is_number_integer() ? code.get<int>() : 0}};
  });
  answers.OnRoute("/Match", [](const RouteRequest&, PeerContext& peer) {
    return Json{{"matchInfo", {{"role_id", OwnRoleId(peer)}, {"is_matching", 1}}}};
  });
  answers.OnRoute("/Match/cancel", [](const RouteRequest&, PeerContext&) { return Json::object(); });

  answers.OnMessage(pb::MsgDef::CSLogin, [](const GameRequest&, PeerContext& peer) {
    SendMailList(peer);
    PushScripted(peer);
  });
  answers.OnMessage(pb::MsgDef::CSReadMail, [](const GameRequest& request, PeerContext& peer) {
    const auto asked = request.As<pb::CSReadMail>();
    if (!asked) return;
    const bool found = ChangeMail(peer, asked->id(), [](Json& mail) { mail["read"] = true; });
    SendNamed(peer, kFeature, "SCReadMail", {{"id", asked->id()}, {"success", found}});
  });
  answers.OnMessage(pb::MsgDef::CSPickupMailItem, [](const GameRequest& request, PeerContext& peer) {
    const auto asked = request.As<pb::CSPickupMailItem>();
    if (!asked) return;
    const bool found = ChangeMail(peer, asked->id(), [](Json& mail) { mail["pickup"] = true; });
    SendNamed(peer, kFeature, "SCPickupItemMailResult",
              {{"id", found ? Json::array({asked->id()}) : Json::array()}});
  });
  answers.OnMessage(pb::MsgDef::CSDeleteMail, [](const GameRequest& request, PeerContext& peer) {
    const auto asked = request.As<pb::CSDeleteMail>();
    if (!asked) return;
    Json kept = Json::array();
    if (!asked->id().empty()) {
      for (const Json& mail : Array(peer, "/social/mail")) {
        if (mail.value("id", std::string()) != asked->id()) kept.push_back(mail);
      }
    }
    peer.state.Set("/social/mail", kept);
    SendMailList(peer);
  });
}

}  // namespace devpeer

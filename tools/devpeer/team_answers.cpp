// The player's bounty team, kept as "/team/current" of the player's state; each bounty's fight stage and the
// slot flags a new team starts with are data (answers/team.json: "/team/bountyStages", "/team/enableJoin").
//
//   POST /Team/createTeam   {bountySn}: the player leads a new bounty team of one on that bounty's stage;
//                           5201 for a bounty without a stage. The team follows as SCTeamInfo (5202)
//   CSTeamLeave (5207)      with a team: it is dropped, SCTeamLeave {the player, EMS_Null}; without one the
//                           refusal 5201
// The team's bounty counts and slot flags are the bounty answers'.
#include <string>

#include "protocol/msg_def.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/devpeer_script.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace {

using Json = nlohmann::json;

constexpr int kBadParam = 5201;
constexpr const char* kFeature = "team";

std::int64_t OwnRoleId(const PeerContext& peer) {
  return peer.script.role.value("gm_account_role_id", std::int64_t{0});
}

Json CreateTeam(const RouteRequest& request, PeerContext& peer) {
  const std::int64_t bountySn = request.Number("bountySn");
  const Json stage = peer.state.Get("/team/bountyStages/" + std::to_string(bountySn));
  if (!stage.is_number_integer()) return Json{{"retcode", kBadParam}};
  Json flags = peer.state.Get("/team/enableJoin");
  if (!flags.is_array()) flags = Json::array({true, true, true, true});
  const Json player = {{"humanId", OwnRoleId(peer)},
                       {"name", peer.script.role.value("name", std::string())},
                       {"isOnline", true}};
  const Json team = {{"dTeamInfo",
                      {{"dTeam",
                        {{"teamID", "bounty-1"},
                         {"teamSN", 1},
                         {"eTeamPlay", 1},
                         {"teamPlaySN", bountySn},
                         {"stageSn", stage}}},
                       {"teamName", "Bounty"}}},
                     {"dMemberInfo", Json::array({{{"dHumanBase", player}, {"isLeader", true}}})},
                     {"dHumanPos", Json::array({{{"id", OwnRoleId(peer)}}})},
                     {"isEnableJoin", flags}};
  peer.state.Set("/team/current", team);
  SendNamed(peer, kFeature, "SCTeamInfo", {{"resultCode", 0}, {"dTeamData", team}});
  return Json::object();
}

void LeaveTeam(const GameRequest&, PeerContext& peer) {
  if (!peer.state.Get("/team/current").is_object()) {
    SendNamed(peer, kFeature, "SCTeamLeave", {{"resultCode", kBadParam}});
    return;
  }
  peer.state.Set("/team/current", nullptr);
  SendNamed(peer, kFeature, "SCTeamLeave",
            {{"resultCode", 0}, {"humanId", OwnRoleId(peer)}, {"eMemberStatus", 0}});
}

}  // namespace

void InstallTeamAnswers(AnswerRegistry& answers, PeerContext&) {
  answers.OnRoute("/Team/createTeam", CreateTeam);
  answers.OnMessage(pb::MsgDef::CSTeamLeave, LeaveTeam);
}

}  // namespace devpeer

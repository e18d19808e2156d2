// The player's teams. A bounty team is kept as "/team/current"; each bounty's fight stage and the slot flags
// a new team starts with are data (answers/team.json: "/team/bountyStages", "/team/enableJoin"). A dig team
// is kept as "/social/team", which CSTeamInfo answers; the teams open to join are "/team/digTeams", each with
// its password as the server holds it, and the refusals are system messages of "/team/refusals".
//
//   POST /Team/createTeam   {bountySn}: the player leads a new bounty team of one on that bounty's stage,
//                           seated on the first players' slot; 5201 for a bounty without a stage. The
//                           team follows as SCTeamInfo (5202)
//   CSTeamLeave (5207)      a dig team: it is dropped, SCTeamLeave {the player, EMS_Null}; else a bounty team
//                           the same; without one the refusal 5201
//   CSTeamList (5251)       SCTeamList 0 with "/team/digTeams" (passwords and all, as the server may send)
//   CSTeamSeek (5255)       the listed team of that number: SCTeamSeek 0 with it; none: "noTeam"
//   CSTeamCreate (5203)     no team held: the player leads a new dig team of one (number "/team/nextTeamSn",
//                           ready, no times), SCTeamCreate 0 with it; else "inTeam"
//   CSTeamJoin (5205)       a listed team by its id: the wrong password "password", four members "full",
//                           a team held "inTeam"; else the player joins it as a member, SCTeamJoin 0 and then
//                           the team as SCTeamInfo (5202). Anything else: "noTeam"
//   CSTeamName (5261)       SCTeamName 0 with the new name and password; without a dig team 5201
//   CSTeamMemberTimes (5263) the player's reward times and the team's by the same step: SCTeamMemberTimes 0;
//                           below 0 or without a dig team 5201
//   CSTeamMemberReady (5265) the player's status: SCTeamMemberReady 0; without a dig team 5201
//   CSTeamDigStart (5403)   (after the dig answers) the dig team's record started: ETS_Start, every member
//                           EMS_Start
// Each change is kept in "/social/team", so the next SCTeamInfo carries it. The team's bounty counts and
// slot flags are the bounty answers'. The password is a secret: nothing here logs it.
#include <string>

#include "protocol/fight/team.msg.h"
#include "protocol/msg_def.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/devpeer_script.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace team_answers {
namespace {

using Json = nlohmann::json;

constexpr int kBadParam = 5201;
constexpr const char* kFeature = "team";
// The team's fighters stand on the players' side, the leader first.
constexpr int kLeaderSlot = static_cast<int>(pb::EPosType::Pos11);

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
                     {"dHumanPos", Json::array({{{"id", OwnRoleId(peer)}, {"ePosType", kLeaderSlot}}})},
                     {"isEnableJoin", flags}};
  peer.state.Set("/team/current", team);
  SendNamed(peer, kFeature, "SCTeamInfo", {{"resultCode", 0}, {"dTeamData", team}});
  return Json::object();
}

constexpr const char* kDigTeam = "/social/team";
constexpr std::size_t kTeamSize = 4;

Json Player(const PeerContext& peer) {
  return {{"humanId", OwnRoleId(peer)},
          {"accountId", peer.script.role.value("gm_account_id", std::int64_t{0})},
          {"name", peer.script.role.value("name", std::string())},
          {"isOnline", true}};
}

int Refusal(const PeerContext& peer, const std::string& why) {
  const Json code = peer.state.Get("/team/refusals/" + why);
  return code.is_number_integer() ? code.get<int>() : kBadParam;
}

Json DigTeams(const PeerContext& peer) {
  Json teams = peer.state.Get("/team/digTeams");
  return teams.is_array() ? teams : Json::array();
}

void LeaveTeam(const GameRequest&, PeerContext& peer) {
  const char* held = peer.state.Get(kDigTeam).is_object()          ? kDigTeam
                     : peer.state.Get("/team/current").is_object() ? "/team/current"
                                                                   : nullptr;
  if (!held) {
    SendNamed(peer, kFeature, "SCTeamLeave", {{"resultCode", kBadParam}});
    return;
  }
  peer.state.Set(held, nullptr);
  SendNamed(peer, kFeature, "SCTeamLeave",
            {{"resultCode", 0}, {"humanId", OwnRoleId(peer)}, {"eMemberStatus", 0}});
}

void ListTeams(const GameRequest&, PeerContext& peer) {
  SendNamed(peer, kFeature, "SCTeamList", {{"resultCode", 0}, {"dTeamInfo", DigTeams(peer)}});
}

void SeekTeam(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSTeamSeek>();
  for (const Json& team : DigTeams(peer)) {
    if (asked && team.value("/dTeam/teamSN"_json_pointer, 0) == asked->teamSN()) {
      SendNamed(peer, kFeature, "SCTeamSeek", {{"resultCode", 0}, {"dTeamInfo", team}});
      return;
    }
  }
  SendNamed(peer, kFeature, "SCTeamSeek", {{"resultCode", Refusal(peer, "noTeam")}});
}

void CreateDigTeam(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSTeamCreate>();
  if (!asked) return;
  if (peer.state.Get(kDigTeam).is_object() || peer.state.Get("/team/current").is_object()) {
    SendNamed(peer, kFeature, "SCTeamCreate", {{"resultCode", Refusal(peer, "inTeam")}});
    return;
  }
  const std::int64_t teamSn = peer.state.Integer("/team/nextTeamSn");
  peer.state.Set("/team/nextTeamSn", teamSn + 1);
  const Json team = {{"dTeamInfo",
                      {{"dTeam",
                        {{"teamID", "dig-" + std::to_string(teamSn)},
                         {"teamSN", teamSn},
                         {"eTeamPlay", static_cast<int>(pb::ETeamPlay::ETP_Dig)},
                         {"teamPlaySN", asked->teamPlaySN()}}},
                       {"teamName", asked->teamName()},
                       {"teamPWD", asked->teamPWD()},
                       {"eTeamStatus", static_cast<int>(pb::ETeamStatus::ETS_Ready)},
                       {"teamTimes", 0}}},
                     {"dMemberInfo", Json::array({{{"dHumanBase", Player(peer)}, {"isLeader", true}}})}};
  peer.state.Set(kDigTeam, team);
  SendNamed(peer, kFeature, "SCTeamCreate", {{"resultCode", 0}, {"dTeamData", team}});
}

void JoinTeam(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSTeamJoin>();
  const std::string wanted = asked && asked->dTeam() ? asked->dTeam()->teamID() : std::string();
  const auto refuse = [&peer](const std::string& why) {
    SendNamed(peer, kFeature, "SCTeamJoin", {{"resultCode", Refusal(peer, why)}});
  };
  if (!asked) return refuse("noTeam");
  if (peer.state.Get(kDigTeam).is_object() || peer.state.Get("/team/current").is_object())
    return refuse("inTeam");
  for (const Json& listed : DigTeams(peer)) {
    if (listed.value("/dTeam/teamID"_json_pointer, std::string()) != wanted) continue;
    if (listed.value("teamPWD", std::string()) != asked->teamPWD()) return refuse("password");
    Json members = Json::array();
    for (const Json& member : listed.value("dMember", Json::array())) {
      members.push_back({{"dHumanBase", member.value("dHumanBase", Json::object())},
                         {"isLeader", member.value("isLeader", false)},
                         {"eMemberStatus", static_cast<int>(pb::EMemberStatus::EMS_Ready)}});
    }
    if (members.size() >= kTeamSize) return refuse("full");
    members.push_back({{"dHumanBase", Player(peer)}, {"isLeader", false}});
    Json info = listed;
    info.erase("dMember");
    const Json team = {{"dTeamInfo", info}, {"dMemberInfo", members}};
    peer.state.Set(kDigTeam, team);
    SendNamed(peer, kFeature, "SCTeamJoin", {{"resultCode", 0}});
    SendNamed(peer, kFeature, "SCTeamInfo", {{"resultCode", 0}, {"dTeamData", team}});
    return;
  }
  refuse("noTeam");
}

// The player's own member record in the dig team; null without one.
Json* OwnMember(Json& team, std::int64_t own) {
  if (!team.is_object() || !team.contains("dMemberInfo")) return nullptr;
  for (Json& member : team["dMemberInfo"]) {
    if (member.value("/dHumanBase/humanId"_json_pointer, std::int64_t{0}) == own) return &member;
  }
  return nullptr;
}

void RenameTeam(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSTeamName>();
  Json team = peer.state.Get(kDigTeam);
  if (!asked || !team.is_object()) {
    SendNamed(peer, kFeature, "SCTeamName", {{"resultCode", kBadParam}});
    return;
  }
  team["dTeamInfo"]["teamName"] = asked->teamName();
  team["dTeamInfo"]["teamPWD"] = asked->teamPWD();
  peer.state.Set(kDigTeam, team);
  SendNamed(peer, kFeature, "SCTeamName",
            {{"resultCode", 0}, {"teamName", asked->teamName()}, {"teamPWD", asked->teamPWD()}});
}

void SetRewardTimes(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSTeamMemberTimes>();
  Json team = peer.state.Get(kDigTeam);
  Json* own = OwnMember(team, OwnRoleId(peer));
  if (!asked || !own || asked->rewardTimes() < 0) {
    SendNamed(peer, kFeature, "SCTeamMemberTimes", {{"resultCode", kBadParam}});
    return;
  }
  const std::int64_t before = own->value("rewardTimes", std::int64_t{0});
  const std::int64_t teamTimes =
      team["dTeamInfo"].value("teamTimes", std::int64_t{0}) + asked->rewardTimes() - before;
  (*own)["rewardTimes"] = asked->rewardTimes();
  team["dTeamInfo"]["teamTimes"] = teamTimes;
  peer.state.Set(kDigTeam, team);
  SendNamed(peer, kFeature, "SCTeamMemberTimes",
            {{"resultCode", 0},
             {"humanId", OwnRoleId(peer)},
             {"rewardTimes", asked->rewardTimes()},
             {"teamTimes", teamTimes}});
}

void SetReady(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSTeamMemberReady>();
  Json team = peer.state.Get(kDigTeam);
  Json* own = OwnMember(team, OwnRoleId(peer));
  if (!asked || !own) {
    SendNamed(peer, kFeature, "SCTeamMemberReady", {{"resultCode", kBadParam}});
    return;
  }
  const int status = static_cast<int>(asked->eMemberStatus());
  (*own)["eMemberStatus"] = status;
  peer.state.Set(kDigTeam, team);
  SendNamed(peer, kFeature, "SCTeamMemberReady",
            {{"resultCode", 0}, {"humanId", OwnRoleId(peer)}, {"eMemberStatus", status}});
}

void MarkStarted(const GameRequest&, PeerContext& peer) {
  Json team = peer.state.Get(kDigTeam);
  if (!team.is_object() || !team.contains("dTeamInfo")) return;
  team["dTeamInfo"]["eTeamStatus"] = static_cast<int>(pb::ETeamStatus::ETS_Start);
  for (Json& member : team["dMemberInfo"])
    member["eMemberStatus"] = static_cast<int>(pb::EMemberStatus::EMS_Start);
  peer.state.Set(kDigTeam, team);
}

}  // namespace
}  // namespace team_answers

void InstallTeamAnswers(AnswerRegistry& answers, PeerContext&) {
  using namespace team_answers;
  answers.OnRoute("/Team/createTeam", CreateTeam);
  answers.OnMessage(pb::MsgDef::CSTeamLeave, LeaveTeam);
  answers.OnMessage(pb::MsgDef::CSTeamList, ListTeams);
  answers.OnMessage(pb::MsgDef::CSTeamSeek, SeekTeam);
  answers.OnMessage(pb::MsgDef::CSTeamCreate, CreateDigTeam);
  answers.OnMessage(pb::MsgDef::CSTeamJoin, JoinTeam);
  answers.OnMessage(pb::MsgDef::CSTeamName, RenameTeam);
  answers.OnMessage(pb::MsgDef::CSTeamMemberTimes, SetRewardTimes);
  answers.OnMessage(pb::MsgDef::CSTeamMemberReady, SetReady);
  answers.OnMessage(pb::MsgDef::CSTeamDigStart, MarkStarted, AnswerRegistry::Order::Last);
}

}  // namespace devpeer

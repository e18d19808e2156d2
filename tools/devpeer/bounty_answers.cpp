// The bounty counts and slot flags of the player's team ("/team/current", kept by the team answers).
//
//   CSTeamBountyTimes (5301)       the player's member takes the counts: SCTeamBountyTimes with them, then
//                                  the team as SCTeamInfo (5202), as every member hears of it (with a fight
//                                  chosen, the client walks to the camp and asks for the team's fight with
//                                  CSFightEnter, fight_answers.cpp). Without a team, or a multiple below 1
//                                  or fights below 0, the refusal 5201
//   CSTeamBountyEnableJoin (5303)  the team takes the whole list: SCTeamBountyEnableJoin with it; without a
//                                  team, or a list of another length, the refusal 5201
#include <string>

#include "protocol/fight/bounty.msg.h"
#include "protocol/msg_def.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/devpeer_script.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace bounty_answers {
namespace {

using Json = nlohmann::json;

constexpr int kBadParam = 5201;
constexpr const char* kFeature = "bounty";

void SetTimes(const GameRequest& request, PeerContext& peer) {
  const auto ask = request.As<pb::CSTeamBountyTimes>();
  if (!ask) return;
  const std::int64_t own = peer.script.role.value("gm_account_role_id", std::int64_t{0});
  bool stored = false;
  Json changed;
  if (ask->rewardTimes() >= 1 && ask->fightTimes() >= 0) {
    peer.state.Update([&](Json& all) {
      Json& team = all["team"]["current"];
      if (!team.is_object() || !team["dMemberInfo"].is_array()) return;
      for (Json& member : team["dMemberInfo"]) {
        if (member["dHumanBase"].value("humanId", std::int64_t{0}) != own) continue;
        member["fightTimes"] = ask->fightTimes();
        member["rewardTimes"] = ask->rewardTimes();
        stored = true;
      }
      if (stored) changed = team;
    });
  }
  if (!stored) {
    SendNamed(peer, kFeature, "SCTeamBountyTimes", {{"resultCode", kBadParam}});
    return;
  }
  SendNamed(peer, kFeature, "SCTeamBountyTimes",
            {{"resultCode", 0}, {"rewardTimes", ask->rewardTimes()}, {"fightTimes", ask->fightTimes()}});
  SendNamed(peer, kFeature, "SCTeamInfo", {{"resultCode", 0}, {"dTeamData", changed}});
}

void SetEnableJoin(const GameRequest& request, PeerContext& peer) {
  const auto ask = request.As<pb::CSTeamBountyEnableJoin>();
  if (!ask) return;
  const Json flags(ask->isEnableJoin());
  bool stored = false;
  peer.state.Update([&](Json& all) {
    Json& team = all["team"]["current"];
    if (!team.is_object() || !team["isEnableJoin"].is_array() || team["isEnableJoin"].size() != flags.size())
      return;
    team["isEnableJoin"] = flags;
    stored = true;
  });
  if (!stored) {
    SendNamed(peer, kFeature, "SCTeamBountyEnableJoin", {{"resultCode", kBadParam}});
    return;
  }
  SendNamed(peer, kFeature, "SCTeamBountyEnableJoin", {{"resultCode", 0}, {"isEnableJoin", flags}});
}

}  // namespace
}  // namespace bounty_answers

void InstallBountyAnswers(AnswerRegistry& answers, PeerContext&) {
  using namespace bounty_answers;
  answers.OnMessage(pb::MsgDef::CSTeamBountyTimes, SetTimes);
  answers.OnMessage(pb::MsgDef::CSTeamBountyEnableJoin, SetEnableJoin);
}

}  // namespace devpeer

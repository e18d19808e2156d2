// The treasure hunt's team digs on the game connection, from the player's state ("/dig": the task's
// "sites", each site's hole that holds the box in "boxHoles" (by site number as text), the own loot of a
// box in "loot", the hunt's loot in "end", the dig state's "digSites" and "sitePos", a refused site's
// system message in "refusal", "script": pushes after the task starts, and "timeLimitSeconds": the task's
// time, none when unset). Replies and rules are data (answers/dig.json).
//
//   CSTeamDigStart (5403)      SCTeamDigStart 0 with "sites", started now; then every "script" step
//                              ({"afterSeconds", "message", "members"}: SCTeamDigSync, SCTeamDigEnd,
//                              SCTeamDigTimeout, SCChangeDigStatus, SCTeamDigCostReturn) pushed that much
//                              later; the time-out, "timeLimitSeconds" after the start when that is set
//   CSTeamDigSync (5401)       SCTeamDigSync 0 with "digSites" and "sitePos", started when the task did;
//                              the time-out set again from that start while the kept team's task runs
//   the time-out               SCTeamDigTimeout, then the dig team's record ("/social/team") with the task
//                              over (ETS_Ready, every member EMS_Null) as SCTeamInfo; the kept record takes
//                              the same change once the time has come, before the next team request is
//                              answered. The hunt's end (below) drops a time-out still to come
//   CSTeamDigEnter (5405)      a site of the task: SCTeamDigEnter 0 with it, or with the first site still
//                              to dig when it is done (kept as "/dig/entered"); anything else:
//                              SCTeamDigEnter "refusal"
//   CSTeamDigBox (5407)        SCTeamDigBox 0 for that hole by the player; the entered site's box hole
//                              finds the box, with "loot"
//   CSTeamDigPickup (5409)     the entered site is done; once every site is: SCTeamDigEnd with "end"
//   CSTeamDigCostReturn (5415) counted in "/dig/refundsAcknowledged"
//   CSStageNow (1207)          on the hunt's maps: SCStageNow with the stage the player switched to and
//                              "/dig/posNow"
//   CSStageSwitch (1201)       to stage 3 or 4: its sn kept as "/dig/stageSn" (the stage answers reply)
//   CSTeamStageSwitch (5211)   the dig team to stage 3 or 4: SCTeamStageSwitch with that stage, the whole
//                              team moved
//   CSFollowDigStatus (5451)   the listed roles kept in "/dig/followed"; SCFollowDigStatus with each one's
//                              status in "/dig/statuses" (by role id as text), the others left out
//   CSUnfollowDigStatus (5453) the listed roles taken out of "/dig/followed"
#include <algorithm>
#include <chrono>
#include <string>

#include "protocol/fight/dig.msg.h"
#include "protocol/fight/stage.msg.h"
#include "protocol/fight/team.msg.h"
#include "protocol/fight/team_records.msg.h"
#include "protocol/msg_def.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/devpeer_script.h"
#include "tools/devpeer/outbox.h"
#include "tools/devpeer/peer_clock.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace dig_answers {
namespace {

using Json = nlohmann::json;

constexpr const char* kFeature = "dig";
// The furthest a scripted push may lie, so that a bad number cannot hold a push for ever.
constexpr double kMaxStepSeconds = 3600;
// The script's pushes, by the message names they may carry.
constexpr const char* kScriptedMessages[] = {"SCTeamDigSync", "SCTeamDigEnd", "SCTeamDigTimeout",
                                             "SCChangeDigStatus", "SCTeamDigCostReturn"};

// The time-out's pushes, dropped together when the hunt ends first.
constexpr const char* kTimeoutTag = "dig-timeout";

// The team's record once its task has timed out.
void EndTask(Json& team) {
  if (!team.is_object() || !team.contains("dTeamInfo")) return;
  team["dTeamInfo"]["eTeamStatus"] = static_cast<int>(pb::ETeamStatus::ETS_Ready);
  if (!team.contains("dMemberInfo") || !team["dMemberInfo"].is_array()) return;
  for (Json& member : team["dMemberInfo"]) {
    if (member.is_object()) member["eMemberStatus"] = static_cast<int>(pb::EMemberStatus::EMS_Null);
  }
}

// The task times out that much later: the time-out, then the team's record with the task over (as it is
// now, as the server would send it).
void ScheduleTimeout(PeerContext& peer, std::chrono::milliseconds delay) {
  peer.outbox.Drop(kTimeoutTag);
  peer.state.Set("/dig/timeoutAtMs", peer.clock.NowMs() + delay.count());
  PushNamed(peer, kFeature, "SCTeamDigTimeout", Json::object(), delay, kTimeoutTag);
  Json team = peer.state.Get("/social/team");
  if (!team.is_object()) return;
  EndTask(team);
  PushNamed(peer, kFeature, "SCTeamInfo", {{"resultCode", 0}, {"dTeamData", team}}, delay, kTimeoutTag);
}

// The time-out "timeLimitSeconds" after the task's start, none when that is not set.
void ScheduleTimeLimit(PeerContext& peer) {
  const Json limit = peer.state.Get("/dig/timeLimitSeconds");
  if (!limit.is_number() || !(limit.get<double>() > 0 && limit.get<double>() <= kMaxStepSeconds)) return;
  const std::int64_t due =
      peer.state.Integer("/dig/tmStart") + static_cast<std::int64_t>(limit.get<double>() * 1000);
  ScheduleTimeout(peer, std::chrono::milliseconds(std::max<std::int64_t>(0, due - peer.clock.NowMs())));
}

void DropTimeout(PeerContext& peer) {
  peer.outbox.Drop(kTimeoutTag);
  peer.state.Set("/dig/timeoutAtMs", nullptr);
}

// A time-out whose time has come ends the kept team's task before a team request is answered.
void ApplyDueTimeout(const GameRequest&, PeerContext& peer) {
  const Json due = peer.state.Get("/dig/timeoutAtMs");
  if (!due.is_number_integer() || peer.clock.NowMs() < due.get<std::int64_t>()) return;
  peer.state.Set("/dig/timeoutAtMs", nullptr);
  Json team = peer.state.Get("/social/team");
  if (!team.is_object()) return;
  EndTask(team);
  peer.state.Set("/social/team", team);
}

Json Sites(const PeerContext& peer) {
  Json sites = peer.state.Get("/dig/sites");
  return sites.is_array() ? sites : Json::array();
}

bool IsTaskSite(const PeerContext& peer, std::int32_t site) {
  for (const Json& s : Sites(peer)) {
    if (s.is_number_integer() && s.get<std::int32_t>() == site) return true;
  }
  return false;
}

void Start(const GameRequest&, PeerContext& peer) {
  const std::int64_t now = peer.clock.NowMs();
  peer.state.Set("/dig/tmStart", now);
  peer.state.Set("/dig/done", Json::array());
  SendNamed(peer, kFeature, "SCTeamDigStart",
            {{"resultCode", 0}, {"sites", Sites(peer)}, {"tmStart", now}, {"humanId", peer.script.humanId}});
  DropTimeout(peer);
  ScheduleTimeLimit(peer);
  const Json script = peer.state.Get("/dig/script");
  if (!script.is_array()) return;
  for (const Json& step : script) {
    if (!step.is_object() || !step.contains("message") || !step["message"].is_string()) continue;
    const std::string name = step["message"].get<std::string>();
    if (std::none_of(std::begin(kScriptedMessages), std::end(kScriptedMessages),
                     [&name](const char* allowed) { return name == allowed; }))
      continue;
    const double seconds = step.value("afterSeconds", 0.0);
    if (!(seconds >= 0 && seconds <= kMaxStepSeconds)) continue;
    const auto delay = std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1000));
    if (name == "SCTeamDigTimeout") {
      ScheduleTimeout(peer, delay);
      continue;
    }
    PushNamed(peer, kFeature, name, step.value("members", Json::object()), delay);
  }
}

void Sync(const GameRequest&, PeerContext& peer) {
  Json answer = {{"resultCode", 0}, {"tmStart", peer.state.Integer("/dig/tmStart")}};
  if (const Json sites = peer.state.Get("/dig/digSites"); sites.is_array()) answer["dDigSite"] = sites;
  if (const Json holes = peer.state.Get("/dig/sitePos"); holes.is_array()) answer["sitePos"] = holes;
  SendNamed(peer, kFeature, "SCTeamDigSync", answer);
  // A task that has already timed out is not timed out again.
  ApplyDueTimeout(GameRequest{}, peer);
  if (peer.state.Integer("/social/team/dTeamInfo/eTeamStatus") ==
      static_cast<int>(pb::ETeamStatus::ETS_Start))
    ScheduleTimeLimit(peer);
}

bool IsDone(const PeerContext& peer, const Json& site) {
  const Json done = peer.state.Get("/dig/done");
  return done.is_array() && std::find(done.begin(), done.end(), site) != done.end();
}

void EnterSite(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSTeamDigEnter>();
  if (!asked || !IsTaskSite(peer, asked->site())) {
    SendNamed(peer, kFeature, "SCTeamDigEnter", {{"resultCode", peer.state.Integer("/dig/refusal")}});
    return;
  }
  // A site already dug enters the task's first one still to dig.
  Json site = asked->site();
  if (IsDone(peer, site)) {
    for (const Json& s : Sites(peer)) {
      if (!IsDone(peer, s)) {
        site = s;
        break;
      }
    }
  }
  peer.state.Set("/dig/entered", site);
  SendNamed(peer, kFeature, "SCTeamDigEnter", {{"resultCode", 0}, {"site", site}});
}

void DigHole(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSTeamDigBox>();
  if (!asked) return;
  const Json entered = peer.state.Get("/dig/entered");
  const std::string site = entered.is_number_integer() ? std::to_string(entered.get<int>()) : "";
  const Json boxHole = peer.state.Get("/dig/boxHoles/" + site);
  const bool isBox = !site.empty() && boxHole.is_number_integer() && boxHole.get<int>() == asked->sitePos();
  Json answer = {{"resultCode", 0},
                 {"isDigBox", isBox},
                 {"sitePos", asked->sitePos()},
                 {"humanId", peer.script.humanId}};
  if (const Json loot = peer.state.Get("/dig/loot"); isBox && loot.is_object()) answer["dSelfDigBox"] = loot;
  SendNamed(peer, kFeature, "SCTeamDigBox", answer);
}

void Pickup(const GameRequest&, PeerContext& peer) {
  const Json entered = peer.state.Get("/dig/entered");
  Json done = peer.state.Get("/dig/done");
  if (!done.is_array()) done = Json::array();
  if (entered.is_number_integer() && std::find(done.begin(), done.end(), entered) == done.end())
    done.push_back(entered);
  peer.state.Set("/dig/done", done);
  const Json sites = Sites(peer);
  const bool all = std::all_of(sites.begin(), sites.end(), [&done](const Json& s) {
    return std::find(done.begin(), done.end(), s) != done.end();
  });
  if (!all) return;
  DropTimeout(peer);
  const Json end = peer.state.Get("/dig/end");
  SendNamed(peer, kFeature, "SCTeamDigEnd", {{"dDigDrop", end.is_array() ? end : Json::array()}});
}

void AcknowledgeRefund(const GameRequest&, PeerContext& peer) {
  peer.state.Set("/dig/refundsAcknowledged", peer.state.Integer("/dig/refundsAcknowledged") + 1);
}

bool OnHuntMap(const PeerContext& peer) {
  const Json current = peer.state.Get("/stage/current");
  if (!current.is_number_integer()) return false;
  const int stage = current.get<int>();
  return stage == static_cast<int>(pb::EStage::StageDig) ||
         stage == static_cast<int>(pb::EStage::StageDigMap);
}

void KeepStage(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSStageSwitch>();
  if (!asked || !asked->dStageTo()) return;
  const pb::EStage stage = asked->dStageTo()->eStage();
  if (stage == pb::EStage::StageDig || stage == pb::EStage::StageDigMap)
    peer.state.Set("/dig/stageSn", asked->dStageTo()->stageSn());
}

void StageNow(const GameRequest&, PeerContext& peer) {
  if (!OnHuntMap(peer)) return;
  Json answer = {
      {"dStage",
       {{"eStage", peer.state.Integer("/stage/current")}, {"stageSn", peer.state.Integer("/dig/stageSn")}}}};
  if (const Json pos = peer.state.Get("/dig/posNow"); pos.is_object()) answer["posNow"] = pos;
  SendNamed(peer, kFeature, "SCStageNow", answer);
}

void TeamStageSwitch(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSTeamStageSwitch>();
  if (!asked || !asked->dStageTo() || asked->eTeamPlay() != pb::ETeamPlay::ETP_Dig) return;
  const pb::EStage stage = asked->dStageTo()->eStage();
  if (stage != pb::EStage::StageDig && stage != pb::EStage::StageDigMap) return;
  SendNamed(peer, kFeature, "SCTeamStageSwitch",
            {{"dStageTo", {{"eStage", static_cast<int>(stage)}, {"stageSn", asked->dStageTo()->stageSn()}}}});
}

Json Followed(const PeerContext& peer) {
  Json followed = peer.state.Get("/dig/followed");
  return followed.is_array() ? followed : Json::array();
}

void Follow(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSFollowDigStatus>();
  if (!asked) return;
  Json followed = Followed(peer);
  Json statuses = Json::array();
  for (const std::int64_t id : asked->humanIdList()) {
    if (std::find(followed.begin(), followed.end(), Json(id)) == followed.end()) followed.push_back(id);
    const Json status = peer.state.Get("/dig/statuses/" + std::to_string(id));
    if (status.is_object()) statuses.push_back(status);
  }
  peer.state.Set("/dig/followed", followed);
  SendNamed(peer, kFeature, "SCFollowDigStatus", {{"dDigStatus", statuses}});
}

void Unfollow(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSUnfollowDigStatus>();
  if (!asked) return;
  Json followed = Followed(peer);
  for (const std::int64_t id : asked->humanIdList()) {
    followed.erase(std::remove(followed.begin(), followed.end(), Json(id)), followed.end());
  }
  peer.state.Set("/dig/followed", followed);
}

}  // namespace
}  // namespace dig_answers

void InstallDigAnswers(AnswerRegistry& answers, PeerContext&) {
  using namespace dig_answers;
  answers.OnMessage(pb::MsgDef::CSTeamDigStart, Start);
  answers.OnMessage(pb::MsgDef::CSTeamDigSync, Sync);
  answers.OnMessage(pb::MsgDef::CSTeamDigEnter, EnterSite);
  answers.OnMessage(pb::MsgDef::CSTeamDigBox, DigHole);
  answers.OnMessage(pb::MsgDef::CSTeamDigPickup, Pickup);
  answers.OnMessage(pb::MsgDef::CSTeamDigCostReturn, AcknowledgeRefund);
  // After the stage answers have kept the stage switched to.
  answers.OnMessage(pb::MsgDef::CSStageSwitch, KeepStage, AnswerRegistry::Order::Last);
  answers.OnMessage(pb::MsgDef::CSStageNow, StageNow);
  answers.OnMessage(pb::MsgDef::CSTeamStageSwitch, TeamStageSwitch);
  answers.OnMessage(pb::MsgDef::CSFollowDigStatus, Follow);
  answers.OnMessage(pb::MsgDef::CSUnfollowDigStatus, Unfollow);
  for (std::int32_t team :
       {pb::MsgDef::CSTeamInfo, pb::MsgDef::CSTeamMemberReady, pb::MsgDef::CSTeamMemberTimes,
        pb::MsgDef::CSTeamName, pb::MsgDef::CSTeamLeave, pb::MsgDef::CSTeamJoin}) {
    answers.OnMessage(team, ApplyDueTimeout, AnswerRegistry::Order::First);
  }
}

}  // namespace devpeer

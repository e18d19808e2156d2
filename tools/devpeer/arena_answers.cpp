// The arena on the game connection, from the player's state ("/arena": the state in "info" with its
// settlement "settlesInSeconds" after the peer's clock, the own rank "rankNow" told "rankNowAfterSeconds"
// later, the partners of the current arena's stages in "partners", each arena's stage sns in
// "stages/<arenaSn>", the reward of passing in "passAward", the refusal's system message in "refusal"). The
// state and rules are data (answers/arena.json).
//
//   CSArenaInfo (7201)         SCArenaInfo 0 of "info", settling "settlesInSeconds" from now
//   CSArenaRankNow (7219)      SCArenaRankNow with "rankNow", pushed "rankNowAfterSeconds" later
//   CSArenaFightDeploy (7251)  the current arena: SCArenaFightDeploy with its partners; any other arena gets
//                              the deploy without partners
//   CSArenaFightEnter (7253)   the current arena and a stage it has (unset: the first): SCArenaFightEnter 0,
//                              then the stage's fight (fight_entry.h, kind "arena"); the last stage also
//                              pushes SCArenaPassAward. Anything else: SCArenaFightEnter "refusal"
#include <algorithm>
#include <chrono>
#include <string>

#include "protocol/fight/arena.msg.h"
#include "protocol/msg_def.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/fight_entry.h"
#include "tools/devpeer/peer_clock.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace {

using Json = nlohmann::json;

constexpr const char* kFeature = "arena";
// The furthest a scripted time may lie, so that a bad number cannot overflow a time or hold a push for ever.
constexpr std::int64_t kMaxSeconds = 2LL * 24 * 3600;

std::int64_t Seconds(const PeerContext& peer, const char* pointer) {
  return std::clamp<std::int64_t>(peer.state.Integer(pointer), 0, kMaxSeconds);
}

std::int32_t CurrentArena(const PeerContext& peer) {
  return static_cast<std::int32_t>(peer.state.Integer("/arena/info/nowArenaSn"));
}

void AnswerInfo(const GameRequest&, PeerContext& peer) {
  Json info = peer.state.Get("/arena/info");
  if (!info.is_object()) info = Json::object();
  info["resultCode"] = 0;
  info["timeSettlement"] = peer.clock.NowMs() + Seconds(peer, "/arena/settlesInSeconds") * 1000;
  SendNamed(peer, kFeature, "SCArenaInfo", info);
}

void AnswerRankNow(const GameRequest&, PeerContext& peer) {
  PushNamed(peer, kFeature, "SCArenaRankNow", {{"rankNow", peer.state.Integer("/arena/rankNow")}},
            std::chrono::seconds(Seconds(peer, "/arena/rankNowAfterSeconds")));
}

void AnswerDeploy(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSArenaFightDeploy>();
  if (!asked) return;
  Json answer = {{"arenaSn", asked->arenaSn()}};
  const Json partners = peer.state.Get("/arena/partners");
  if (asked->arenaSn() == CurrentArena(peer) && partners.is_array()) answer["dArenaNPC"] = partners;
  SendNamed(peer, kFeature, "SCArenaFightDeploy", answer);
}

void AnswerEnter(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSArenaFightEnter>();
  if (!asked) return;
  const Json stages = peer.state.Get("/arena/stages/" + std::to_string(asked->arenaSn()));
  const std::int32_t stageIdx = asked->stageIdx();
  const bool known = asked->arenaSn() == CurrentArena(peer) && stages.is_array() && stageIdx >= 0 &&
                     static_cast<std::size_t>(stageIdx) < stages.size() &&
                     stages[stageIdx].is_number_integer();
  if (!known) {
    SendNamed(peer, kFeature, "SCArenaFightEnter",
              {{"resultCode", peer.state.Integer("/arena/refusal")}, {"arenaSn", asked->arenaSn()}});
    return;
  }
  SendNamed(peer, kFeature, "SCArenaFightEnter",
            {{"resultCode", 0}, {"arenaSn", asked->arenaSn()}, {"stageIdx", stageIdx}});
  EnterStageFight(peer, kFeature, stages[stageIdx].get<std::int32_t>());
  if (static_cast<std::size_t>(stageIdx) + 1 == stages.size()) {
    const Json award = peer.state.Get("/arena/passAward");
    if (award.is_object()) SendNamed(peer, kFeature, "SCArenaPassAward", award);
  }
}

}  // namespace

void InstallArenaAnswers(AnswerRegistry& answers, PeerContext&) {
  answers.OnMessage(pb::MsgDef::CSArenaInfo, AnswerInfo);
  answers.OnMessage(pb::MsgDef::CSArenaRankNow, AnswerRankNow);
  answers.OnMessage(pb::MsgDef::CSArenaFightDeploy, AnswerDeploy);
  answers.OnMessage(pb::MsgDef::CSArenaFightEnter, AnswerEnter);
}

}  // namespace devpeer

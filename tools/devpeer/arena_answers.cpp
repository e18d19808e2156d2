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
//   CSArenaProgress (7207), CSArenaFirstPass (7209), CSArenaRank (7211), CSArenaRankCopy (7213)
//                              the page asked for (from 1) of "challengers/<arenaSn>", "firstPasses",
//                              "ranking" (with the state's own entry) or "rankCopy", "pageSize" entries a
//                              page; a page past the end is empty
//   CSArenaRankAward (7215)    once a copy: SCArenaRankAward 0 with "rankAward", the state's isAwarded set;
//                              again: "refusal"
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

namespace arena_answers {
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

// Entries of a list from page `page` (from 1) on, "pageSize" a page (1 to 100), with the page count.
Json Page(const PeerContext& peer, const Json& list, std::int32_t page) {
  const std::int64_t size = std::clamp<std::int64_t>(peer.state.Integer("/arena/pageSize"), 1, 100);
  const std::int64_t count = list.is_array() ? static_cast<std::int64_t>(list.size()) : 0;
  const std::int64_t pages = std::max<std::int64_t>(1, (count + size - 1) / size);
  const std::int64_t shown = std::clamp<std::int64_t>(page, 1, pages + 1);
  Json entries = Json::array();
  for (std::int64_t i = (shown - 1) * size; i < std::min(count, shown * size); ++i)
    entries.push_back(list[i]);
  return {{"rankPage", shown}, {"maxPage", pages}, {"dArenaRank", entries}};
}

void AnswerProgress(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSArenaProgress>();
  if (!asked) return;
  Json answer = Page(peer, peer.state.Get("/arena/challengers/" + std::to_string(asked->nowArenaSn())),
                     asked->rankPage());
  answer["nowArenaSn"] = asked->nowArenaSn();
  SendNamed(peer, kFeature, "SCArenaProgress", answer);
}

void AnswerFirstPass(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSArenaFirstPass>();
  if (asked)
    SendNamed(peer, kFeature, "SCArenaFirstPass",
              Page(peer, peer.state.Get("/arena/firstPasses"), asked->rankPage()));
}

void AnswerRank(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSArenaRank>();
  if (!asked) return;
  Json answer = Page(peer, peer.state.Get("/arena/ranking"), asked->rankPage());
  Json self = peer.state.Get("/arena/info/selfRank");
  if (!self.is_object()) self = Json::object();
  self["rank"] = peer.state.Integer("/arena/rankNow");
  answer["selfRank"] = self;
  SendNamed(peer, kFeature, "SCArenaRank", answer);
}

void AnswerRankCopy(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSArenaRankCopy>();
  if (asked)
    SendNamed(peer, kFeature, "SCArenaRankCopy",
              Page(peer, peer.state.Get("/arena/rankCopy"), asked->rankPage()));
}

void AnswerRankAward(const GameRequest&, PeerContext& peer) {
  const Json awarded = peer.state.Get("/arena/info/isAwarded");
  if (awarded.is_boolean() && awarded.get<bool>()) {
    SendNamed(peer, kFeature, "SCArenaRankAward", {{"resultCode", peer.state.Integer("/arena/refusal")}});
    return;
  }
  peer.state.Set("/arena/info/isAwarded", true);
  Json award = peer.state.Get("/arena/rankAward");
  SendNamed(peer, kFeature, "SCArenaRankAward",
            {{"resultCode", 0}, {"dProduce", award.is_array() ? award : Json::array()}});
}

}  // namespace
}  // namespace arena_answers

void InstallArenaAnswers(AnswerRegistry& answers, PeerContext&) {
  using namespace arena_answers;
  answers.OnMessage(pb::MsgDef::CSArenaInfo, AnswerInfo);
  answers.OnMessage(pb::MsgDef::CSArenaRankNow, AnswerRankNow);
  answers.OnMessage(pb::MsgDef::CSArenaFightDeploy, AnswerDeploy);
  answers.OnMessage(pb::MsgDef::CSArenaFightEnter, AnswerEnter);
  answers.OnMessage(pb::MsgDef::CSArenaProgress, AnswerProgress);
  answers.OnMessage(pb::MsgDef::CSArenaFirstPass, AnswerFirstPass);
  answers.OnMessage(pb::MsgDef::CSArenaRank, AnswerRank);
  answers.OnMessage(pb::MsgDef::CSArenaRankCopy, AnswerRankCopy);
  answers.OnMessage(pb::MsgDef::CSArenaRankAward, AnswerRankAward);
}

}  // namespace devpeer

// The timed activities (the home challenge) on the game connection, from the player's state ("/activity":
// the window in seconds around the login in "windowSec", the progress record in "progress" with the
// chests' stars in "chestStars", the team level, the ranking's entries (one of them "self") in
// "ranking", the partner in "partner"). The state is data (answers/activity.json); the fight is the fight
// answers' "/fight/activity".
//
//   CSLogin                     SCActivity pushed after the login's answers: the home challenge from start to
//   close, its times fixed
//                               then against the peer's clock
//   CSActivityProgress (7011)   SCActivityProgress of the held progress, with the player's rank
//   CSActivityRank (7013)       SCActivityRank: the entries ranked by stars (more first), then time (less
//                               first), unranked (0) without stars; the "self" entry is the player's role
//   CSActivityFightDeploy (7051)  SCActivityFightDeploy with the partner
//   CSActivityFightEnter (7053) a stage of the progress while the activity is before its end: the fight's
//                               stars and time kept for that stage where they improve on it, the chests they
//                               reach opened (state 1), the own entry's totals, then the fight entered
//                               (EnterStageFight "activity"); else SCFightEnter "/fight/refusal"
//   CSActivityBoxOpen (7021)    a reached chest (state 1) taken: SCActivityBoxOpen with its "chestDrops",
//   then
//                               SCActivityProgress; else "/fight/refusal"
//   CSActivityBoxBuy (7023)     a chest not reached (state 0) bought for its "chestCosts" in gold: the same
//   with
//                               SCActivityBoxBuy; else the refusal, or 5002 for too little gold
//   CSActivityRankBox (7015)    while "rankBox" is 1: SCActivityRankBox with "rankDrops", rankBox 2, then
//                               SCActivityRank; else the refusal
#include <algorithm>
#include <chrono>
#include <string>

#include "protocol/cards/activity.msg.h"
#include "protocol/fight/fight.msg.h"
#include "protocol/msg_def.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/fight_entry.h"
#include "tools/devpeer/outbox.h"
#include "tools/devpeer/peer_clock.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace activity_answers {
namespace {

using Json = nlohmann::json;

constexpr const char* kFeature = "activity";
constexpr int kHomeChallenge = 1;
constexpr int kNoGold = 5002;
// A window the data may give: a year either way, so that a bad number cannot overflow the times.
constexpr std::int64_t kMaxWindowSec = 366LL * 24 * 3600;

std::int64_t Offset(const Json& window, const char* key) {
  return std::clamp<std::int64_t>(IntOf(window, key), -kMaxWindowSec, kMaxWindowSec) * 1000;
}

Json Ints(const Json& list) { return list.is_array() ? list : Json::array(); }

void Login(const GameRequest&, PeerContext& peer) {
  const std::int64_t now = peer.clock.NowMs();
  const Json window = peer.state.Get("/activity/windowSec");
  const Json times = {{"tmStart", now + Offset(window, "start")},
                      {"tmEnd", now + Offset(window, "end")},
                      {"tmClose", now + Offset(window, "close")}};
  peer.state.Set("/activity/times", times);
  Json activity = times;
  activity["eActivity"] = kHomeChallenge;
  activity["isUnlock"] = true;
  // After the login's answers, whose server time the client compares the window with.
  PushNamed(peer, kFeature, "SCActivity", {{"dActivity", Json::array({activity})}},
            std::chrono::milliseconds(0));
}

Json RoleOf(const Json& entry, const PeerContext& peer) {
  if (entry.value("self", false))
    return {{"dHumanBase",
             {{"humanId", peer.state.Integer("/player/humanId")}, {"name", peer.state.Get("/player/name")}}}};
  return {{"dHumanBase", {{"humanId", IntOf(entry, "humanId")}, {"name", entry.value("name", "")}}}};
}

// The ranking's entries by stars (more first), then time (less first); an entry without stars is unranked.
Json Ranked(const PeerContext& peer) {
  Json entries = Json::array();
  for (const Json& entry : Ints(peer.state.Get("/activity/ranking/entries"))) {
    if (entry.is_object()) entries.push_back(entry);
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Json& a, const Json& b) {
    if (IntOf(a, "starTotal") != IntOf(b, "starTotal")) return IntOf(a, "starTotal") > IntOf(b, "starTotal");
    return IntOf(a, "timeTotal") < IntOf(b, "timeTotal");
  });
  for (std::size_t i = 0; i < entries.size(); ++i)
    entries[i]["rank"] = IntOf(entries[i], "starTotal") > 0 ? static_cast<int>(i) + 1 : 0;
  return entries;
}

std::int64_t OwnRank(const PeerContext& peer) {
  for (const Json& entry : Ranked(peer)) {
    if (entry.value("self", false)) return IntOf(entry, "rank");
  }
  return 0;
}

void Rank(const GameRequest&, PeerContext& peer) {
  Json ranked = Json::array();
  for (const Json& entry : Ranked(peer)) {
    ranked.push_back({{"rank", IntOf(entry, "rank")},
                      {"starTotal", IntOf(entry, "starTotal")},
                      {"timeTotal", IntOf(entry, "timeTotal")},
                      {"dRankHuman", Json::array({RoleOf(entry, peer)})}});
  }
  SendNamed(peer, kFeature, "SCActivityRank",
            {{"eActivity", kHomeChallenge},
             {"teamLV", peer.state.Integer("/activity/teamLV")},
             {"rankBox", peer.state.Integer("/activity/ranking/rankBox")},
             {"DActivRank", ranked}});
}

void Progress(const GameRequest&, PeerContext& peer) {
  const Json held = peer.state.Get("/activity/progress");
  Json progress = Json::object();
  for (const char* list : {"stageSns", "passStars", "starBoxs", "passTimes"})
    progress[list] = Ints(held.is_object() ? held.value(list, Json()) : Json());
  progress["buffExtractSn"] = IntOf(held, "buffExtractSn");
  progress["buffExtractSeq"] = IntOf(held, "buffExtractSeq");
  SendNamed(peer, kFeature, "SCActivityProgress",
            {{"eActivity", kHomeChallenge},
             {"teamLV", peer.state.Integer("/activity/teamLV")},
             {"rank", OwnRank(peer)},
             {"dActivProgress", progress}});
}

void Partner(const GameRequest&, PeerContext& peer) {
  const Json partner = peer.state.Get("/activity/partner");
  SendNamed(peer, kFeature, "SCActivityFightDeploy",
            {{"eActivity", kHomeChallenge}, {"dBro", partner.is_object() ? partner : Json::object()}});
}

// Keeps the fight's stars and time for the stage at `index`, opens the chests the total reaches and sums
// the own entry; the rank follows from the ranking's order.
void Record(Json& activity, std::size_t index, std::int64_t stars, std::int64_t timeMs) {
  Json& progress = activity["progress"];
  for (const char* list : {"passStars", "passTimes"}) {
    if (!progress[list].is_array()) progress[list] = Json::array();
    while (progress[list].size() <= index) progress[list].push_back(0);
  }
  const std::int64_t oldStars = progress["passStars"][index].get<std::int64_t>();
  const std::int64_t oldTime = progress["passTimes"][index].get<std::int64_t>();
  if (stars > oldStars || (stars == oldStars && (oldTime == 0 || timeMs < oldTime))) {
    progress["passStars"][index] = std::max(stars, oldStars);
    progress["passTimes"][index] = timeMs;
  }
  std::int64_t starTotal = 0, timeTotal = 0;
  for (const Json& star : progress["passStars"]) starTotal += star.get<std::int64_t>();
  for (const Json& time : progress["passTimes"]) timeTotal += time.get<std::int64_t>();
  const Json chests = Ints(activity["chestStars"]);
  if (!progress["starBoxs"].is_array()) progress["starBoxs"] = Json::array();
  for (std::size_t i = 0; i < chests.size(); ++i) {
    if (progress["starBoxs"].size() <= i) progress["starBoxs"].push_back(0);
    if (progress["starBoxs"][i] == 0 && chests[i].is_number_integer() &&
        starTotal >= chests[i].get<std::int64_t>())
      progress["starBoxs"][i] = 1;
  }
  for (Json& entry : activity["ranking"]["entries"]) {
    if (!entry.is_object() || !entry.value("self", false)) continue;
    entry["starTotal"] = starTotal;
    entry["timeTotal"] = timeTotal;
  }
}

void FightEnter(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSActivityFightEnter>();
  if (!asked) return;
  const Json stages = Ints(peer.state.Get("/activity/progress/stageSns"));
  const auto found = std::find(stages.begin(), stages.end(), Json(asked->stageSn()));
  const std::int64_t now = peer.clock.NowMs();
  const Json times = peer.state.Get("/activity/times");
  const bool open = IntOf(times, "tmStart") <= now && now < IntOf(times, "tmEnd");
  if (found == stages.end() || !open || !peer.state.Get("/fight/activity").is_object()) {
    pb::SCFightEnter refused;
    refused.setResultCode(static_cast<std::int32_t>(peer.state.Integer("/fight/refusal")));
    refused.setStageSn(asked->stageSn());
    refused.setType(pb::EStageMonsterType::SMChallenge);
    peer.outbox.Send(refused);
    return;
  }
  const Json fought = Ints(peer.state.Get("/fight/activity/stars"));
  const auto stars = std::count(fought.begin(), fought.end(), Json(true));
  const std::int64_t timeMs = peer.state.Integer("/fight/activity/timesMs");
  const auto index = static_cast<std::size_t>(found - stages.begin());
  peer.state.Update([&](Json& all) { Record(all["activity"], index, stars, timeMs); });
  EnterStageFight(peer, "activity", asked->stageSn());
}

// A chest of the progress taken: opened once reached (state 1), or bought before (state 0) for its price in
// gold ("chestCosts"); its drops from "chestDrops". Answered with `reply`, then the progress again.
void TakeChest(const GameRequest& request, PeerContext& peer, bool buy) {
  std::int32_t boxIndex = -1;
  if (const auto open = request.As<pb::CSActivityBoxOpen>()) boxIndex = open->boxIndex();
  if (const auto bought = request.As<pb::CSActivityBoxBuy>()) boxIndex = bought->boxIndex();
  const char* reply = buy ? "SCActivityBoxBuy" : "SCActivityBoxOpen";
  auto refused = static_cast<int>(peer.state.Integer("/fight/refusal"));
  Json drops = Json::array();
  peer.state.Update([&](Json& all) {
    Json& activity = all["activity"];
    Json& boxes = activity["progress"]["starBoxs"];
    if (!boxes.is_array() || boxIndex < 0 || static_cast<std::size_t>(boxIndex) >= boxes.size()) return;
    const auto index = static_cast<std::size_t>(boxIndex);
    if (boxes[index] != (buy ? 0 : 1)) return;
    if (buy) {
      const Json costs = Ints(activity["chestCosts"]);
      const std::int64_t price =
          index < costs.size() && costs[index].is_number_integer() ? costs[index].get<std::int64_t>() : 0;
      const std::int64_t gold = IntOf(all["money"], "gold");
      if (gold < price) {
        refused = kNoGold;
        return;
      }
      all["money"]["gold"] = gold - price;
    }
    boxes[index] = 2;
    const Json chestDrops = Ints(activity["chestDrops"]);
    if (index < chestDrops.size() && chestDrops[index].is_array()) drops = chestDrops[index];
    refused = 0;
  });
  SendNamed(peer, kFeature, reply,
            {{"resultCode", refused}, {"drops", refused == 0 ? drops : Json::array()}});
  if (refused == 0) Progress(request, peer);
}

// The rank chest once, while "rankBox" is 1: its drops from "rankDrops", the ranking's rankBox then 2.
void TakeRankChest(const GameRequest& request, PeerContext& peer) {
  bool claimed = false;
  peer.state.Update([&](Json& all) {
    Json& ranking = all["activity"]["ranking"];
    if (IntOf(ranking, "rankBox") != 1) return;
    ranking["rankBox"] = 2;
    claimed = true;
  });
  if (!claimed) {
    SendNamed(peer, kFeature, "SCActivityRankBox", {{"resultCode", peer.state.Integer("/fight/refusal")}});
    return;
  }
  SendNamed(peer, kFeature, "SCActivityRankBox",
            {{"resultCode", 0}, {"drops", Ints(peer.state.Get("/activity/rankDrops"))}});
  Rank(request, peer);
}

}  // namespace
}  // namespace activity_answers

void InstallActivityAnswers(AnswerRegistry& answers, PeerContext&) {
  using namespace activity_answers;
  answers.OnMessage(pb::MsgDef::CSLogin, Login);
  answers.OnMessage(pb::MsgDef::CSActivityProgress, Progress);
  answers.OnMessage(pb::MsgDef::CSActivityRank, Rank);
  answers.OnMessage(pb::MsgDef::CSActivityFightDeploy, Partner);
  answers.OnMessage(pb::MsgDef::CSActivityFightEnter, FightEnter);
  answers.OnMessage(pb::MsgDef::CSActivityBoxOpen,
                    [](const GameRequest& request, PeerContext& peer) { TakeChest(request, peer, false); });
  answers.OnMessage(pb::MsgDef::CSActivityBoxBuy,
                    [](const GameRequest& request, PeerContext& peer) { TakeChest(request, peer, true); });
  answers.OnMessage(pb::MsgDef::CSActivityRankBox, TakeRankChest);
}

}  // namespace devpeer

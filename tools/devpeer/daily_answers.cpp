// The daily and weekly tasks, the achievements and the season pass on the game connection, from the player's
// state ("/daily": the task records in "tasks" with each task's period and points in "taskRules", the boxes'
// thresholds and rewards in "boxes", the last boxes claimed in "lastDaily" and "lastWeekly", the achievement
// records in "achievements", the pass in "pass" with its levels' costs in "passLevels"; the gold a level
// costs is "/money/gold"). The state and rules are data (answers/daily.json).
//
//   CSLogin (4002, 4102, 4202)  SCActiveInfo, SCAchievementInfo and SCPermitInfo pushed; the pass ends
//                               "secondsLeft" after the peer's clock
//   CSActiveFinish (4005)   a ready task (min(num, maxNum) - drawNum >= canNum) claims canNum units:
//                           SCActiveFinish {sn, drawNum}; else sysMsg kNotReady
//   CSActiveAward (4003)    the period's next box, reached by the summed points: SCActiveAward {type,
//                           needValue, drops}; else sysMsg kNotReady
//   CSAchievementAward (4103)  a finished achievement: SCAchievementAward {sn}, then SCAchievementInfo with
//   it
//                           claimed; else sysMsg kNotReady
//   CSPermitAward (4203)    the next level of the track (the paid one only with a contract), if reached:
//                           SCPermitAward {level, isSpecial}, then SCPermitInfo; else sysMsg kNotReady
//   CSPermitBuy (4205)      below the top level with the next level's gold: SCPermitBuy, then SCPermitInfo a
//                           level higher; else sysMsg kNotReady, or 5002 for too little gold
#include <algorithm>
#include <string>

#include "protocol/cards/active.msg.h"
#include "protocol/cards/permit.msg.h"
#include "protocol/msg_def.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/peer_clock.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace daily_answers {
namespace {

using Json = nlohmann::json;

constexpr const char* kFeature = "daily";
constexpr int kNotReady = 4001;
constexpr int kNoGold = 5002;
// The longest season the data may give, so that a bad number cannot overflow the end time.
constexpr std::int64_t kMaxSecondsLeft = 400LL * 24 * 3600;

Json* FindBySn(Json& list, int sn) {
  if (!list.is_array()) return nullptr;
  for (Json& entry : list) {
    if (entry.is_object() && IntOf(entry, "sn") == sn) return &entry;
  }
  return nullptr;
}

Json Rule(const Json& daily, int sn) {
  const Json& rules = daily["taskRules"];
  const std::string key = std::to_string(sn);
  return rules.is_object() && rules.contains(key) ? rules[key] : Json();
}

// The period's points: addActive × drawNum over its tasks.
int Points(const Json& daily, int period) {
  int points = 0;
  if (!daily["tasks"].is_array()) return 0;
  for (const Json& task : daily["tasks"]) {
    const Json rule = Rule(daily, IntOf(task, "sn"));
    if (IntOf(rule, "type") == period) points += IntOf(rule, "addActive") * IntOf(task, "drawNum");
  }
  return points;
}

// The pass as the client gets it: its end a number of seconds after the peer's clock.
Json PassState(Json pass, PeerContext& peer) {
  if (!pass.is_object()) return Json();
  const std::int64_t left = std::clamp<std::int64_t>(pass.value("secondsLeft", 0), 0, kMaxSecondsLeft);
  pass.erase("secondsLeft");
  pass["endTime"] = peer.clock.NowMs() + left * 1000;
  return pass;
}

void SendPass(PeerContext& peer) {
  const Json pass = PassState(peer.state.Get("/daily/pass"), peer);
  SendNamed(peer, kFeature, "SCPermitInfo", pass.is_null() ? Json::object() : Json{{"info", pass}});
}

void Login(const GameRequest&, PeerContext& peer) {
  const Json daily = peer.state.Get("/daily");
  if (!daily.is_object()) return;
  SendNamed(peer, kFeature, "SCActiveInfo",
            {{"dActiveInfo", daily.value("tasks", Json::array())},
             {"activeDaily", IntOf(daily, "lastDaily")},
             {"activeWeek", IntOf(daily, "lastWeekly")}});
  SendNamed(peer, kFeature, "SCAchievementInfo", {{"info", daily.value("achievements", Json::array())}});
  SendPass(peer);
}

void FinishTask(const GameRequest& request, PeerContext& peer) {
  const auto ask = request.As<pb::CSActiveFinish>();
  if (!ask) return;
  int drawNum = -1;
  peer.state.Update([&](Json& all) {
    Json& daily = all["daily"];
    Json* task = FindBySn(daily["tasks"], ask->sn());
    const Json rule = Rule(daily, ask->sn());
    if (!task || !rule.is_object()) return;
    const int canNum = IntOf(rule, "canNum");
    const int done = std::min(IntOf(*task, "num"), IntOf(rule, "maxNum"));
    if (canNum <= 0 || done - IntOf(*task, "drawNum") < canNum) return;
    drawNum = IntOf(*task, "drawNum") + canNum;
    (*task)["drawNum"] = drawNum;
  });
  if (drawNum < 0) {
    SendNamed(peer, kFeature, "SCActiveFinish", {{"sysMsg", kNotReady}, {"sn", ask->sn()}});
    return;
  }
  SendNamed(peer, kFeature, "SCActiveFinish", {{"sn", ask->sn()}, {"drawNum", drawNum}});
}

void ClaimBox(const GameRequest& request, PeerContext& peer) {
  const auto ask = request.As<pb::CSActiveAward>();
  if (!ask) return;
  const int period = static_cast<int>(ask->type());
  Json drops;
  peer.state.Update([&](Json& all) {
    Json& daily = all["daily"];
    const char* lastKey = period == 1 ? "lastDaily" : "lastWeekly";
    const int last = IntOf(daily, lastKey);
    const Json& boxes = daily["boxes"][std::to_string(period)];
    if (!boxes.is_array()) return;
    // The boxes open in order: the first threshold above the last claimed is the only one.
    for (const Json& box : boxes) {
      const int need = IntOf(box, "needValue");
      if (need <= last) continue;
      if (need != ask->needValue() || need > Points(daily, period)) return;
      daily[lastKey] = need;
      drops = box.value("drops", Json::array());
      return;
    }
  });
  if (drops.is_null()) {
    SendNamed(peer, kFeature, "SCActiveAward", {{"sysMsg", kNotReady}});
    return;
  }
  SendNamed(peer, kFeature, "SCActiveAward",
            {{"type", period}, {"needValue", ask->needValue()}, {"drops", drops}});
}

void ClaimAchievement(const GameRequest& request, PeerContext& peer) {
  const auto ask = request.As<pb::CSAchievementAward>();
  if (!ask) return;
  Json claimed;
  peer.state.Update([&](Json& all) {
    Json* record = FindBySn(all["daily"]["achievements"], ask->sn());
    if (!record || IntOf(*record, "status") != 1) return;
    (*record)["status"] = 2;
    claimed = *record;
  });
  if (claimed.is_null()) {
    SendNamed(peer, kFeature, "SCAchievementAward", {{"sysMsg", kNotReady}, {"sn", ask->sn()}});
    return;
  }
  SendNamed(peer, kFeature, "SCAchievementAward", {{"sn", ask->sn()}});
  SendNamed(peer, kFeature, "SCAchievementInfo", {{"info", Json::array({claimed})}});
}

void ClaimPassLevel(const GameRequest& request, PeerContext& peer) {
  const auto ask = request.As<pb::CSPermitAward>();
  if (!ask) return;
  const bool special = ask->isSpecial();
  int level = 0;
  peer.state.Update([&](Json& all) {
    Json& pass = all["daily"]["pass"];
    if (!pass.is_object() || IntOf(pass, "sn") != ask->sn()) return;
    if (special && IntOf(pass, "ePermit") == 0) return;
    const char* drawKey = special ? "specialDrawLevel" : "drawLevel";
    const int next = IntOf(pass, drawKey) + 1;
    if (next > IntOf(pass, "level")) return;
    pass[drawKey] = next;
    level = next;
  });
  if (level == 0) {
    SendNamed(peer, kFeature, "SCPermitAward", {{"sysMsg", kNotReady}});
    return;
  }
  SendNamed(peer, kFeature, "SCPermitAward", {{"level", level}, {"isSpecial", special}});
  SendPass(peer);
}

void BuyPassLevel(const GameRequest& request, PeerContext& peer) {
  const auto ask = request.As<pb::CSPermitBuy>();
  if (!ask) return;
  int refused = kNotReady;
  peer.state.Update([&](Json& all) {
    Json& pass = all["daily"]["pass"];
    const Json& costs = all["daily"]["passLevels"];
    if (!pass.is_object() || IntOf(pass, "sn") != ask->sn() || !costs.is_array()) return;
    const int level = IntOf(pass, "level");
    // passLevels[i] is the gold price of level i + 1; its size is the season's top level.
    if (level < 0 || level >= static_cast<int>(costs.size()) || !costs[level].is_number_integer()) return;
    const int price = costs[level].get<int>();
    const int gold = IntOf(all["money"], "gold");
    if (gold < price) {
      refused = kNoGold;
      return;
    }
    all["money"]["gold"] = gold - price;
    pass["level"] = level + 1;
    pass["exp"] = 0;
    refused = 0;
  });
  if (refused != 0) {
    SendNamed(peer, kFeature, "SCPermitBuy", {{"sysMsg", refused}});
    return;
  }
  SendNamed(peer, kFeature, "SCPermitBuy", Json::object());
  SendPass(peer);
}

}  // namespace
}  // namespace daily_answers

void InstallDailyAnswers(AnswerRegistry& answers, PeerContext&) {
  using namespace daily_answers;
  answers.OnMessage(pb::MsgDef::CSLogin, Login);
  answers.OnMessage(pb::MsgDef::CSActiveFinish, FinishTask);
  answers.OnMessage(pb::MsgDef::CSActiveAward, ClaimBox);
  answers.OnMessage(pb::MsgDef::CSAchievementAward, ClaimAchievement);
  answers.OnMessage(pb::MsgDef::CSPermitAward, ClaimPassLevel);
  answers.OnMessage(pb::MsgDef::CSPermitBuy, BuyPassLevel);
}

}  // namespace devpeer

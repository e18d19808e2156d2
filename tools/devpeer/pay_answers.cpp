// The bank, the partner daily score of today and the coin and action-point top-ups on the game connection,
// from the player's state: the month card "/pay/monthCard" with the day's gold of each card kind in
// "/pay/monthCardGold", the offers "/pay/activities", today's partner figures "/cpDaily", the exchange
// ladders "/topUps" (per kind: the day's most, the price entries [n, cost] and what one gives), the daily
// counters "/playerProgress/daily" and the money "/money". The state is data (answers/pay.json).
//
//   CSLogin (1122 pushed)      SCActFullTimeChange: full "/topUps/act/fullInSeconds" after the peer's clock
//   CSLogin (3910 pushed)      with "/pay/newOffer" (none ships): its "offer" added to the offers and pushed
//                              in SCOpenPayActivityInfoNew "afterSeconds" after the login, ending
//                              "closeInSeconds" after the push
//   CSMonthCardDailyGold (3901)  a card whose gold of the day is still to take: the gold added,
//                              SCMonthCardDailyGold 0, SCMonthCardInfo claimed and SCMoneyInfoChange; else
//                              sysMsg kMonthCardNotReady
//   CSReceivePayAward (3907)   an offer ready to claim: claimed, SCReceivePayAward with its rewards, then
//                              SCOpenPayActivityInfo; else sysMsg kOfferNotReady
//   CSDailyScore (2011)        SCDailyScore with "/cpDaily/selfScore" and, when there is one, "broScore"
//   CSCoinBuy (1133), CSDailyActBuy (1131)
//                              below the day's most and with the exchange's gold (priced as the client
//                              prices it): gold taken, coins or points added, the counter (4 or 5) counted;
//                              SCCoinBuy or SCDailyActBuy 0, SCMoneyInfoChange and SCDailyResetInfo; else
//                              sysMsg kNoneLeft or 5002 (too little gold)
#include <algorithm>
#include <chrono>
#include <string>

#include "protocol/cards/pay.msg.h"
#include "protocol/msg_def.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/money_record.h"
#include "tools/devpeer/peer_clock.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace pay_answers {
namespace {

using Json = nlohmann::json;

constexpr const char* kFeature = "pay";
constexpr int kMonthCardNotReady = 39001;
constexpr int kOfferNotReady = 39002;
constexpr int kNoneLeft = 11301;
constexpr int kNoGold = 5002;
constexpr int kAwarding = 1;
constexpr int kAwarded = 2;
constexpr std::int64_t kMonthMs = 30LL * 24 * 3600 * 1000;
// The longest span the data may give (a recovery, an offer's window), so that a bad number cannot overflow
// the time.
constexpr std::int64_t kMaxSpanSeconds = 400LL * 24 * 3600;

// The price of exchange n: the entry with the largest n at or below min(n, most), n at least 1; none (-1)
// when no entry is there.
std::int64_t PriceOf(const Json& ladder, std::int64_t exchange) {
  const std::int64_t at = std::max<std::int64_t>(1, std::min(exchange, IntOf(ladder, "most")));
  std::int64_t price = -1, best = 0;
  if (!ladder.contains("costs") || !ladder["costs"].is_array()) return price;
  for (const Json& entry : ladder["costs"]) {
    if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number_integer() ||
        !entry[1].is_number_integer())
      continue;
    const std::int64_t n = entry[0].get<std::int64_t>();
    if (n <= at && n > best) {
      best = n;
      price = entry[1].get<std::int64_t>();
    }
  }
  return price;
}

// A new limited-time offer, pushed a while after the login as a server opens one for the player.
void PushNewOffer(PeerContext& peer) {
  const Json fresh = peer.state.Get("/pay/newOffer");
  if (!fresh.is_object() || !fresh.contains("offer") || !fresh["offer"].is_object()) return;
  const std::int64_t afterMs =
      std::clamp<std::int64_t>(IntOf(fresh, "afterSeconds"), 0, kMaxSpanSeconds) * 1000;
  Json offer = fresh["offer"];
  offer["closeTime"] = peer.clock.NowMs() + afterMs +
                       std::clamp<std::int64_t>(IntOf(fresh, "closeInSeconds"), 0, kMaxSpanSeconds) * 1000;
  peer.state.Update([&](Json& all) {
    Json& list = all["pay"]["activities"];
    if (!list.is_array()) list = Json::array();
    list.push_back(offer);
  });
  PushNamed(peer, kFeature, "SCOpenPayActivityInfoNew", {{"dInfo", Json::array({offer})}},
            std::chrono::milliseconds(afterMs));
}

void Login(const GameRequest&, PeerContext& peer) {
  PushNewOffer(peer);
  const Json act = peer.state.Get("/topUps/act");
  if (!act.is_object() || !act.contains("fullInSeconds")) return;
  const std::int64_t seconds = std::clamp<std::int64_t>(IntOf(act, "fullInSeconds"), 0, kMaxSpanSeconds);
  SendNamed(peer, kFeature, "SCActFullTimeChange",
            {{"actFullTime", peer.clock.NowMs() + seconds * 1000}, {"addAct", act.value("addAct", 1.0)}});
}

void ClaimMonthCardGold(const GameRequest&, PeerContext& peer) {
  Json card, money;
  peer.state.Update([&](Json& all) {
    Json& state = all["pay"]["monthCard"];
    const std::int64_t kind = IntOf(state, "ePlayer");
    if (kind < 1 || state.value("isDailyGiveGold", false)) return;
    const std::int64_t gold = IntOf(all["pay"]["monthCardGold"], std::to_string(kind).c_str());
    state["isDailyGiveGold"] = true;
    all["money"]["gold"] = IntOf(all["money"], "gold") + gold;
    card = state;
    money = MoneyRecord(all);
  });
  if (card.is_null()) {
    SendNamed(peer, kFeature, "SCMonthCardDailyGold", {{"sysMsg", kMonthCardNotReady}});
    return;
  }
  SendNamed(peer, kFeature, "SCMonthCardDailyGold", Json::object());
  SendNamed(peer, kFeature, "SCMonthCardInfo",
            {{"ePlayer", card["ePlayer"]},
             {"isDailyGiveGold", true},
             {"monthCardEndTime", peer.clock.NowMs() + kMonthMs}});
  SendNamed(peer, kFeature, "SCMoneyInfoChange", {{"money", money}});
}

void ClaimOffer(const GameRequest& request, PeerContext& peer) {
  const auto ask = request.As<pb::CSReceivePayAward>();
  if (!ask) return;
  Json rewards, offers;
  peer.state.Update([&](Json& all) {
    Json& list = all["pay"]["activities"];
    if (!list.is_array()) return;
    for (Json& offer : list) {
      if (IntOf(offer, "sn") != ask->sn() || IntOf(offer, "eAward") != kAwarding) continue;
      offer["eAward"] = kAwarded;
      rewards = offer.value("dProduce", Json::array());
      offers = list;
      return;
    }
  });
  if (rewards.is_null()) {
    SendNamed(peer, kFeature, "SCReceivePayAward", {{"sysMsg", kOfferNotReady}});
    return;
  }
  SendNamed(peer, kFeature, "SCReceivePayAward", {{"dProduce", rewards}});
  SendNamed(peer, kFeature, "SCOpenPayActivityInfo", {{"dInfo", offers}});
}

void TodaysScore(const GameRequest&, PeerContext& peer) {
  const Json today = peer.state.Get("/cpDaily");
  Json members = {{"resultCode", 0}};
  if (today.is_object() && today.contains("selfScore")) members["selfScore"] = today["selfScore"];
  if (today.is_object() && today.contains("broScore")) members["broScore"] = today["broScore"];
  SendNamed(peer, kFeature, "SCDailyScore", members);
}

// One exchange of gold for the money `moneyKey` counted by the daily counter `counterType`.
void Exchange(PeerContext& peer, const char* kind, const char* moneyKey, int counterType, const char* reply) {
  int refused = kNoneLeft;
  Json money, counters;
  peer.state.Update([&](Json& all) {
    const Json& ladder = all["topUps"][kind];
    Json& daily = all["playerProgress"]["daily"];
    if (!ladder.is_object() || !daily.is_array()) return;
    Json* counter = nullptr;
    for (Json& entry : daily) {
      if (IntOf(entry, "type") == counterType) counter = &entry;
    }
    if (!counter) {
      daily.push_back({{"type", counterType}, {"useValue", 0}, {"maxValue", IntOf(ladder, "most")}});
      counter = &daily.back();
    }
    const std::int64_t used = IntOf(*counter, "useValue");
    if (used >= IntOf(ladder, "most")) return;
    const std::int64_t price = PriceOf(ladder, used + 1);
    const std::int64_t gold = IntOf(all["money"], "gold");
    if (price < 0) return;
    if (gold < price) {
      refused = kNoGold;
      return;
    }
    all["money"]["gold"] = gold - price;
    all["money"][moneyKey] = IntOf(all["money"], moneyKey) + IntOf(ladder, "gives");
    (*counter)["useValue"] = used + 1;
    refused = 0;
    money = MoneyRecord(all);
    counters = daily;
  });
  if (refused != 0) {
    SendNamed(peer, kFeature, reply, {{"sysMsg", refused}});
    return;
  }
  SendNamed(peer, kFeature, reply, Json::object());
  SendNamed(peer, kFeature, "SCMoneyInfoChange", {{"money", money}});
  SendNamed(peer, kFeature, "SCDailyResetInfo", {{"dDailyResetInfo", counters}});
}

}  // namespace
}  // namespace pay_answers

void InstallPayAnswers(AnswerRegistry& answers, PeerContext&) {
  using namespace pay_answers;
  answers.OnMessage(pb::MsgDef::CSLogin, Login);
  answers.OnMessage(pb::MsgDef::CSMonthCardDailyGold, ClaimMonthCardGold);
  answers.OnMessage(pb::MsgDef::CSReceivePayAward, ClaimOffer);
  answers.OnMessage(pb::MsgDef::CSDailyScore, TodaysScore);
  answers.OnMessage(pb::MsgDef::CSCoinBuy, [](const GameRequest&, PeerContext& peer) {
    Exchange(peer, "coin", "coin", 4, "SCCoinBuy");
  });
  answers.OnMessage(pb::MsgDef::CSDailyActBuy, [](const GameRequest&, PeerContext& peer) {
    Exchange(peer, "act", "act", 5, "SCDailyActBuy");
  });
}

}  // namespace devpeer

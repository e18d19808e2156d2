// The home's orders on the game connection, from "/homeOrders" of the player's state
// (answers/home_orders.json): the assistant board "assistant" and the board a renew brings "renewed", the
// commerce orders "commerce" (also what the home's own pushes list), the order currency's day "buy" (with
// "adds", what one purchase grants), the renew's price "renewCost", the damage one commerce fight does to
// each monster "damagePer" (millionths) and "refusedMsg"; the commerce fight is the fight answers'
// "/fight/commerce". The order currency itself is money kind 14, "/money/money14", beside the player's other
// money.
//
//   CSLogin                        SCHomeAppointOrderInfo of the board, SCHomeBusinessOrderInfo of the
//                                  commerce orders (the next refresh "nextSeconds" after the peer's time)
//                                  and the purchase counter (SCDailyResetInfo, kind 3)
//   CSHomeOrderAppointSubmit (3831) an open order of the board, with cards or gold: SCHomeOrderAppointSubmit
//                                  0 finished, then SCHomeOrderReceive with its award and its furniture; the
//                                  board is empty until a renew. Any other: "refusedMsg"
//   CSHomeOrderChange (3849)       on an empty board with at least "renewCost" of the order currency: the
//                                  price taken (SCMoneyInfoChange), SCHomeOrderChange 0 and the renewed
//                                  board (3828); too little currency: 34011, a board still held:
//                                  "refusedMsg"
//   CSHomeOrderAppointBuyNum (3851) below the day's most: counted, "adds" of the order currency granted,
//                                  SCHomeOrderAppointBuyNum 0, SCMoneyInfoChange and the counter; else
//                                  "refusedMsg"
//   CSHomeOrderReceive (3833)      a finished commerce order: claimed by the player (orderEnd),
//                                  SCHomeOrderReceive with award1, then SCHomeOrderHonoree of the player;
//                                  else "refusedMsg"
//   CSHomeOrderBusinessFight (3861) an open order with a free attempt left (one taken,
//                                  SCHomeOrderChallengeNumChange) or isGlod: SCHomeOrderBusinessFight 0 and
//                                  the commerce fight of its stage (EnterStageFight "commerce"); else
//                                  "refusedMsg"
//   CSFightStart / CSFightStartNext  when the commerce fight's last wave starts: at its end (with the fight's
//                                  stream, so a left fight sends nothing) SCHomeMonsterChange with every
//                                  monster "damagePer" lower, and SCHomeOrderStatus finished once all are
//                                  down
#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "protocol/cards/home_order.msg.h"
#include "protocol/core/login.msg.h"
#include "protocol/fight/fight.msg.h"
#include "protocol/msg_def.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/fight_entry.h"
#include "tools/devpeer/fight_stream.h"
#include "tools/devpeer/money_record.h"
#include "tools/devpeer/peer_clock.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace home_order_answers {
namespace {

using Json = nlohmann::json;

constexpr const char* kFeature = "home orders";
constexpr int kOrderFinish = 2;
constexpr int kOrderEnd = 3;
constexpr int kBuyCounter = 3;  // the daily counter of the order currency's purchases
constexpr int kCurrencyShortMsg = 34011;
// The order currency in the player's money ("homeOrderAppointAddMoneySn" of the sample parameters).
constexpr const char* kCurrency = "money14";
constexpr std::int64_t kFullHp = 1'000'000;
// The longest refresh a script may ask for, so that a bad number cannot overflow the clock.
constexpr std::int64_t kMaxSeconds = 366LL * 24 * 3600;

Json& ListAt(Json& all, const char* key) {
  Json& list = all["homeOrders"][key];
  if (!list.is_array()) list = Json::array();
  return list;
}

Json* OrderIn(Json& list, const std::string& orderId) {
  for (Json& order : list) {
    if (order.is_object() && order.value("orderId", std::string()) == orderId) return &order;
  }
  return nullptr;
}

std::int32_t Refusal(const PeerContext& peer) {
  return static_cast<std::int32_t>(std::max<std::int64_t>(1, peer.state.Integer("/homeOrders/refusedMsg")));
}

Json Counter(const PeerContext& peer) {
  return {{"type", kBuyCounter},
          {"useValue", peer.state.Integer("/homeOrders/buy/used")},
          {"maxValue", peer.state.Integer("/homeOrders/buy/max")}};
}

void SendCommerce(PeerContext& peer) {
  const std::int64_t seconds =
      std::clamp<std::int64_t>(peer.state.Integer("/homeOrders/nextSeconds"), 0, kMaxSeconds);
  Json orders = peer.state.Get("/homeOrders/commerce");
  if (!orders.is_array()) orders = Json::array();
  SendNamed(peer, kFeature, "SCHomeBusinessOrderInfo",
            {{"dOrderInfo", orders}, {"nextTime", peer.clock.NowMs() + seconds * 1000}});
}

void SendBoard(PeerContext& peer) {
  Json board = peer.state.Get("/homeOrders/assistant");
  if (!board.is_array()) board = Json::array();
  SendNamed(peer, kFeature, "SCHomeAppointOrderInfo", {{"dOrderInfo", board}});
}

void Login(const GameRequest&, PeerContext& peer) {
  SendBoard(peer);
  SendCommerce(peer);
  SendNamed(peer, kFeature, "SCDailyResetInfo", {{"dDailyResetInfo", Json::array({Counter(peer)})}});
}

void Submit(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSHomeOrderAppointSubmit>();
  if (!asked) return;
  Json submitted;
  peer.state.Update([&](Json& all) {
    Json& board = ListAt(all, "assistant");
    Json* order = OrderIn(board, asked->orderId());
    if (!order || IntOf(*order, "status") >= kOrderFinish) return;
    submitted = *order;
    board = Json::array();
  });
  if (submitted.is_null()) {
    SendNamed(peer, kFeature, "SCHomeOrderAppointSubmit",
              {{"sysMsg", Refusal(peer)}, {"orderId", asked->orderId()}});
    return;
  }
  SendNamed(peer, kFeature, "SCHomeOrderAppointSubmit",
            {{"sysMsg", 0}, {"orderId", asked->orderId()}, {"status", kOrderFinish}});
  Json drops = submitted.value("award", Json::array());
  if (const std::int64_t furniture = IntOf(submitted, "awardFurnitureSn"); furniture != 0)
    drops.push_back(
        {{"sn", furniture}, {"num", 1}, {"type", 1}, {"eQuality", IntOf(submitted, "awardQuality", 1)}});
  SendNamed(peer, kFeature, "SCHomeOrderReceive",
            {{"sysMsg", 0}, {"orderId", asked->orderId()}, {"drops", drops}});
}

// The order currency held after adding `change` to it, or none (and nothing changed) when it would go below
// 0.
std::optional<std::int64_t> ChangeCurrency(Json& all, std::int64_t change) {
  Json& money = all["money"];
  if (!money.is_object()) money = Json::object();
  const std::int64_t held = IntOf(money, kCurrency);
  if (change < 0 && held < -change) return std::nullopt;
  money[kCurrency] = held + change;
  return held + change;
}

void Renew(const GameRequest&, PeerContext& peer) {
  const std::int32_t refusal = Refusal(peer);
  std::int32_t sysMsg = 0;
  Json money;
  peer.state.Update([&](Json& all) {
    Json& board = ListAt(all, "assistant");
    if (!board.empty()) {
      sysMsg = refusal;
      return;
    }
    const std::int64_t price = std::max<std::int64_t>(0, IntOf(all["homeOrders"], "renewCost"));
    if (!ChangeCurrency(all, -price)) {
      sysMsg = kCurrencyShortMsg;
      return;
    }
    board = ListAt(all, "renewed");
    money = MoneyRecord(all);
  });
  if (sysMsg == 0) SendNamed(peer, kFeature, "SCMoneyInfoChange", {{"money", money}});
  SendNamed(peer, kFeature, "SCHomeOrderChange", {{"sysMsg", sysMsg}});
  if (sysMsg == 0) SendBoard(peer);
}

void BuyCurrency(const GameRequest&, PeerContext& peer) {
  bool bought = false;
  Json money;
  peer.state.Update([&](Json& all) {
    Json& buy = all["homeOrders"]["buy"];
    const std::int64_t used = IntOf(buy, "used");
    if (used >= IntOf(buy, "max")) return;
    buy["used"] = used + 1;
    (void)ChangeCurrency(all, std::max<std::int64_t>(0, IntOf(buy, "adds")));
    money = MoneyRecord(all);
    bought = true;
  });
  SendNamed(peer, kFeature, "SCHomeOrderAppointBuyNum", {{"sysMsg", bought ? 0 : Refusal(peer)}});
  if (!bought) return;
  SendNamed(peer, kFeature, "SCMoneyInfoChange", {{"money", money}});
  SendNamed(peer, kFeature, "SCDailyResetInfo", {{"dDailyResetInfo", Json::array({Counter(peer)})}});
}

void Claim(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSHomeOrderReceive>();
  if (!asked) return;
  const std::int64_t own = peer.state.Integer("/player/humanId");
  Json claimed;
  peer.state.Update([&](Json& all) {
    Json* order = OrderIn(ListAt(all, "commerce"), asked->orderId());
    if (!order || IntOf(*order, "status") != kOrderFinish) return;
    (*order)["status"] = kOrderEnd;
    (*order)[IntOf(*order, "awardId1") == 0 ? "awardId1" : "awardId2"] = own;
    claimed = *order;
  });
  if (claimed.is_null()) {
    SendNamed(peer, kFeature, "SCHomeOrderReceive",
              {{"sysMsg", Refusal(peer)}, {"orderId", asked->orderId()}});
    return;
  }
  SendNamed(
      peer, kFeature, "SCHomeOrderReceive",
      {{"sysMsg", 0}, {"orderId", asked->orderId()}, {"drops", claimed.value("award1", Json::array())}});
  SendNamed(peer, kFeature, "SCHomeOrderHonoree", {{"orderId", asked->orderId()}, {"humanId", own}});
}

void Fight(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSHomeOrderBusinessFight>();
  if (!asked) return;
  std::int64_t stageSn = 0;
  std::int64_t challengesLeft = -1;
  peer.state.Update([&](Json& all) {
    Json* order = OrderIn(ListAt(all, "commerce"), asked->orderId());
    if (!order || IntOf(*order, "status") != 0) return;
    const std::int64_t challenges = IntOf(*order, "challengeNum");
    if (!asked->isGlod()) {
      if (challenges <= 0) return;
      (*order)["challengeNum"] = challengesLeft = challenges - 1;
    }
    stageSn = IntOf(*order, "stageSn");
    all["homeOrders"]["fighting"] = asked->orderId();
  });
  if (stageSn == 0) {
    SendNamed(peer, kFeature, "SCHomeOrderBusinessFight", {{"sysMsg", Refusal(peer)}});
    return;
  }
  SendNamed(peer, kFeature, "SCHomeOrderBusinessFight", {{"sysMsg", 0}});
  if (challengesLeft >= 0)
    SendNamed(peer, kFeature, "SCHomeOrderChallengeNumChange",
              {{"orderId", asked->orderId()}, {"challengeNum", challengesLeft}});
  EnterStageFight(peer, "commerce", static_cast<std::int32_t>(stageSn));
}

// The fight answers have already started the wave and kept its end in "/fight/current".
void AfterWaveStart(const GameRequest&, PeerContext& peer) {
  const Json current = peer.state.Get("/fight/current");
  if (!current.is_object() || current.value("kind", std::string()) != "commerce") return;
  const Json waves = peer.state.Get("/fight/commerce/waves");
  if (!waves.is_array() || IntOf(current, "wave") != static_cast<std::int64_t>(waves.size())) return;
  const std::string orderId = peer.state.Get("/homeOrders/fighting").is_string()
                                  ? peer.state.Get("/homeOrders/fighting").get<std::string>()
                                  : std::string();
  const std::int64_t damage =
      std::clamp<std::int64_t>(peer.state.Integer("/homeOrders/damagePer"), 0, kFullHp);
  Json slots = Json::array(), hps = Json::array();
  bool beaten = false;
  peer.state.Update([&](Json& all) {
    Json* order = OrderIn(ListAt(all, "commerce"), orderId);
    if (!order || !(*order)["dHomeMonster"].is_array()) return;
    beaten = true;
    for (Json& monster : (*order)["dHomeMonster"]) {
      const std::int64_t hp = std::max<std::int64_t>(0, IntOf(monster, "hpCurPer") - damage);
      monster["hpCurPer"] = hp;
      slots.push_back(IntOf(monster, "ePosType"));
      hps.push_back(hp);
      beaten = beaten && hp == 0;
    }
    if (beaten) (*order)["status"] = kOrderFinish;
  });
  if (slots.empty()) return;
  const auto atEnd =
      std::chrono::milliseconds(std::max<std::int64_t>(0, IntOf(current, "endsAtMs") - peer.clock.NowMs()));
  PushNamed(peer, kFeature, "SCHomeMonsterChange",
            {{"orderId", orderId}, {"ePosType", slots}, {"hpCurPer", hps}}, atEnd, kFightStreamTag);
  if (beaten)
    PushNamed(peer, kFeature, "SCHomeOrderStatus", {{"orderId", orderId}, {"status", kOrderFinish}}, atEnd,
              kFightStreamTag);
}

}  // namespace
}  // namespace home_order_answers

void InstallHomeOrderAnswers(AnswerRegistry& answers, PeerContext&) {
  using namespace home_order_answers;
  answers.OnMessage(pb::MsgDef::CSLogin, Login);
  answers.OnMessage(pb::MsgDef::CSHomeOrderAppointSubmit, Submit);
  answers.OnMessage(pb::MsgDef::CSHomeOrderChange, Renew);
  answers.OnMessage(pb::MsgDef::CSHomeOrderAppointBuyNum, BuyCurrency);
  answers.OnMessage(pb::MsgDef::CSHomeOrderReceive, Claim);
  answers.OnMessage(pb::MsgDef::CSHomeOrderBusinessFight, Fight);
  // After the fight answers' own, which keep the wave's end.
  answers.OnMessage(pb::MsgDef::CSFightStart, AfterWaveStart, AnswerRegistry::Order::Last);
  answers.OnMessage(pb::MsgDef::CSFightStartNext, AfterWaveStart, AnswerRegistry::Order::Last);
}

}  // namespace devpeer

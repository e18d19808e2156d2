// The card lottery on the game connection, from "/lottery" of the player's state (answers/lottery.json):
//
//   "open":     [{"lotterySn": 1, "costItemNum": 1}]   the open lotteries, sent at login
//   (SCCardLotteryOpenSn) "count":    {"lotteryNum": 0, "lotteryMaxNum": 50}  the draw counter, sent at login
//   and after each draw "wish":     [{"index": 1, "cardSn": 0}, ...]        the wish list, sent at login
//   (SCCardLotteryWishSet) "draws":    [{"cardSn": [4, 0], "isNew": [true, false], "chips": [{"sn": 3004,
//   "num": 5}]}, ...]
//               the draws' replies in turn from "nextDraw", round again after the last
//   "merges":   {"3004": 4}                              the card each chip item merges into
//
//   CSCardLottery (3721)          an open lottery: the next scripted draw as SCCardLottery, then the counter
//                                 one up as SCCardLotteryNum; any other sn: SCCardLottery with result false
//   CSCardMerge (3733)            a chip item of "merges": SCCardMerge with its card (new while not owned),
//                                 then SCCardNum with the card's count one up; any other: result false
//   CSCardLotteryWishSet (3737)   the slot's entry set (a new slot appended): SCCardLotteryWishSet with the
//                                 whole list; a slot outside 1 to 3: sysMsg 31526 and the list unchanged
#include <string>

#include "protocol/cards/card.msg.h"
#include "protocol/core/reward.msg.h"
#include "protocol/msg_def.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/outbox.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace lottery_answers {
namespace {

constexpr int kMaxWishSlot = 3;
constexpr std::int32_t kBadWishSlotMsg = 31526;

nlohmann::json& Member(nlohmann::json& object, const char* key, nlohmann::json fallback) {
  if (!object.is_object()) object = nlohmann::json::object();
  nlohmann::json& member = object[key];
  if (member.type() != fallback.type()) member = std::move(fallback);
  return member;
}

pb::SCCardLotteryNum Counter(const nlohmann::json& count) {
  pb::SCCardLotteryNum num;
  num.setLotteryNum(IntOf(count, "lotteryNum"));
  num.setLotteryMaxNum(IntOf(count, "lotteryMaxNum"));
  return num;
}

pb::SCCardLotteryWishSet WishList(const nlohmann::json& wishes) {
  pb::SCCardLotteryWishSet list;
  list.setSysMsg(0);
  if (!wishes.is_array()) return list;
  for (const auto& entry : wishes) {
    auto wish = std::make_shared<pb::DCardWishInfo>();
    wish->setIndex(IntOf(entry, "index"));
    wish->setCardSn(IntOf(entry, "cardSn"));
    list.wish().push_back(wish);
  }
  return list;
}

void SendLogin(const GameRequest&, PeerContext& peer) {
  const nlohmann::json lottery = peer.state.Get("/lottery");
  if (!lottery.is_object()) return;
  pb::SCCardLotteryOpenSn open;
  for (const auto& entry : lottery.value("open", nlohmann::json::array())) {
    auto record = std::make_shared<pb::DCardLotteryOpenSn>();
    record->setLotterySn(IntOf(entry, "lotterySn"));
    record->setCostItemNum(IntOf(entry, "costItemNum"));
    open.dCardLotteryOpenSn().push_back(record);
  }
  peer.outbox.Send(open);
  peer.outbox.Send(Counter(lottery.value("count", nlohmann::json::object())));
  peer.outbox.Send(WishList(lottery.value("wish", nlohmann::json::array())));
}

void Draw(const GameRequest& request, PeerContext& peer) {
  const auto ask = request.As<pb::CSCardLottery>();
  const std::int32_t lotterySn = ask ? ask->lotterySn() : 0;
  pb::SCCardLottery reply;
  nlohmann::json count;
  peer.state.Update([&](nlohmann::json& all) {
    nlohmann::json& lottery = Member(all, "lottery", nlohmann::json::object());
    bool open = false;
    for (const auto& entry : Member(lottery, "open", nlohmann::json::array()))
      open = open || IntOf(entry, "lotterySn") == lotterySn;
    const nlohmann::json& draws = Member(lottery, "draws", nlohmann::json::array());
    if (!open || draws.empty()) return;
    const std::size_t next =
        static_cast<std::size_t>(std::max<std::int64_t>(0, IntOf(lottery, "nextDraw"))) % draws.size();
    lottery["nextDraw"] = (next + 1) % draws.size();
    const nlohmann::json& draw = draws[next];
    if (!draw.is_object()) return;
    reply.setResult(true);
    for (const auto& sn : draw.value("cardSn", nlohmann::json::array()))
      reply.cardSn().push_back(sn.is_number_integer() ? sn.get<std::int32_t>() : 0);
    for (const auto& isNew : draw.value("isNew", nlohmann::json::array()))
      reply.isNew().push_back(isNew.is_boolean() && isNew.get<bool>());
    for (const auto& chip : draw.value("chips", nlohmann::json::array())) {
      auto produce = std::make_shared<pb::DProduce>();
      produce->setSn(IntOf(chip, "sn"));
      produce->setNum(IntOf(chip, "num"));
      reply.cardChipInfo().push_back(produce);
    }
    nlohmann::json& counter = Member(lottery, "count", nlohmann::json::object());
    counter["lotteryNum"] = IntOf(counter, "lotteryNum") + 1;
    count = counter;
  });
  if (!reply.result()) reply.setResult(false);
  peer.outbox.Send(reply);
  if (!count.is_null()) peer.outbox.Send(Counter(count));
}

void Merge(const GameRequest& request, PeerContext& peer) {
  const auto ask = request.As<pb::CSCardMerge>();
  const std::int32_t itemSn = ask ? ask->itemSn() : 0;
  pb::SCCardMerge reply;
  reply.setResult(false);
  pb::SCCardNum num;
  peer.state.Update([&](nlohmann::json& all) {
    const nlohmann::json merges =
        Member(Member(all, "lottery", nlohmann::json::object()), "merges", nlohmann::json::object());
    const std::int32_t cardSn = IntOf(merges, std::to_string(itemSn).c_str());
    if (cardSn == 0) return;
    nlohmann::json& cards = Member(all, "cards", nlohmann::json::object());
    bool owned = false;
    for (const auto& card : Member(cards, "owned", nlohmann::json::array()))
      owned = owned || IntOf(card, "cardSn") == cardSn;
    nlohmann::json& held = Member(cards, "held", nlohmann::json::object());
    const std::int32_t count = IntOf(held, std::to_string(cardSn).c_str()) + 1;
    held[std::to_string(cardSn)] = count;
    reply.setResult(true);
    reply.setCardSn(cardSn);
    reply.setIsNew(!owned);
    num.cardSn().push_back(cardSn);
    num.cardNum().push_back(count);
  });
  peer.outbox.Send(reply);
  if (reply.result()) peer.outbox.Send(num);
}

void SetWish(const GameRequest& request, PeerContext& peer) {
  const auto ask = request.As<pb::CSCardLotteryWishSet>();
  const auto wish = ask ? ask->wish() : nullptr;
  const std::int32_t index = wish ? wish->index() : 0;
  if (index < 1 || index > kMaxWishSlot) {
    pb::SCCardLotteryWishSet refused;
    refused.setSysMsg(kBadWishSlotMsg);
    peer.outbox.Send(refused);
    return;
  }
  nlohmann::json list;
  peer.state.Update([&](nlohmann::json& all) {
    nlohmann::json& wishes =
        Member(Member(all, "lottery", nlohmann::json::object()), "wish", nlohmann::json::array());
    bool set = false;
    for (nlohmann::json& entry : wishes) {
      if (IntOf(entry, "index") != index) continue;
      entry = {{"index", index}, {"cardSn", wish->cardSn()}};
      set = true;
    }
    if (!set) wishes.push_back({{"index", index}, {"cardSn", wish->cardSn()}});
    list = wishes;
  });
  peer.outbox.Send(WishList(list));
}

}  // namespace
}  // namespace lottery_answers

void InstallLotteryAnswers(AnswerRegistry& answers, PeerContext&) {
  using namespace lottery_answers;
  answers.OnMessage(pb::MsgDef::CSLogin, SendLogin);
  answers.OnMessage(pb::MsgDef::CSCardLottery, Draw);
  answers.OnMessage(pb::MsgDef::CSCardMerge, Merge);
  answers.OnMessage(pb::MsgDef::CSCardLotteryWishSet, SetWish);
}

}  // namespace devpeer

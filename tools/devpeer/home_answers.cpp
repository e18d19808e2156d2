// The home on the game connection, from "/home" of the player's state (answers/home.json). The home itself
// and its pushes on the peer's clock (own and partner furniture, a suite and its slot, a removal, the
// commerce orders, a monster report and the two honorees) are data answers to CSHomeInfo.
//
//   "shop": {"slots": [...DHomeShopInfo], "log": [...DHomeShopBuyInfo], "nextStartSeconds": 93600,
//            "soldOutMsg": 31801, "buyer": "Player"}
//
//   CSHomeShopInfo (3821)       SCHomeShopInfo with the slots as kept (in their own order) and the renewal
//                               "nextStartSeconds" after the peer's time; then SCHomeShopBuyInfo with the log
//   CSHomeShopFurniture (3817)  a slot on offer: SCHomeShopFurniture, SCHomeShopChange (sold out) and a log
//                               record of the buyer at the peer's time; sold out or unknown: "soldOutMsg"
//   CSSellFurniture (3823)      SCSellFurniture with the pieces asked for, then SCHomeFurnitureNumChange
//                               (the count less the pieces) or SCHomeFurnitureRemove of the own records sold
#include <algorithm>
#include <chrono>
#include <string>

#include "protocol/cards/home_shop.msg.h"
#include "protocol/msg_def.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/peer_clock.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace {

constexpr const char* kFeature = "home";
// The longest renewal a script may ask for, so that a bad number cannot overflow the clock.
constexpr std::int64_t kMaxRenewalSeconds = 366LL * 24 * 3600;

std::int64_t Number(const nlohmann::json& value, std::int64_t fallback = 0) {
  return value.is_number_integer() ? value.get<std::int64_t>() : fallback;
}

void SendShop(const GameRequest&, PeerContext& peer) {
  const nlohmann::json shop = peer.state.Get("/home/shop");
  const std::int64_t seconds = std::clamp<std::int64_t>(
      Number(shop.value("nextStartSeconds", nlohmann::json())), 0, kMaxRenewalSeconds);
  const nlohmann::json slots = shop.value("slots", nlohmann::json::array());
  SendNamed(peer, kFeature, "SCHomeShopInfo",
            {{"dHomeShopInfo", slots}, {"nextStartTime", peer.clock.NowMs() + seconds * 1000}});
  SendNamed(peer, kFeature, "SCHomeShopBuyInfo", {{"dBuyInfo", shop.value("log", nlohmann::json::array())}});
}

void Buy(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSHomeShopFurniture>();
  if (!asked) return;
  const std::int32_t index = asked->index();
  bool bought = false;
  std::int32_t refusal = 0;
  std::string buyer;
  peer.state.Update([&](nlohmann::json& all) {
    nlohmann::json& shop = all["home"]["shop"];
    refusal = static_cast<std::int32_t>(Number(shop.value("soldOutMsg", nlohmann::json()), 1));
    buyer = shop.value("buyer", std::string("Player"));
    if (!shop["slots"].is_array()) return;
    for (nlohmann::json& slot : shop["slots"]) {
      if (!slot.is_object() || Number(slot.value("index", nlohmann::json())) != index) continue;
      if (slot.value("isSellOut", false)) return;
      slot["isSellOut"] = true;
      bought = true;
    }
    if (!bought) return;
    nlohmann::json& log = shop["log"];
    if (!log.is_array()) log = nlohmann::json::array();
    log.push_back({{"index", index}, {"name", buyer}, {"time", peer.clock.NowMs()}});
  });
  if (!bought) {
    SendNamed(peer, kFeature, "SCHomeShopFurniture", {{"sysMsg", refusal}, {"index", index}});
    return;
  }
  SendNamed(peer, kFeature, "SCHomeShopFurniture", {{"sysMsg", 0}, {"index", index}});
  SendNamed(peer, kFeature, "SCHomeShopChange", {{"index", index}, {"isSellOut", true}});
  SendNamed(peer, kFeature, "SCHomeShopBuyInfo",
            {{"dBuyInfo", {{{"index", index}, {"name", buyer}, {"time", peer.clock.NowMs()}}}}});
}

void Sell(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSSellFurniture>();
  if (!asked) return;
  nlohmann::json sold = nlohmann::json::array();
  nlohmann::json removed = nlohmann::json::array();
  nlohmann::json counts = nlohmann::json::array();
  peer.state.Update([&](nlohmann::json& all) {
    nlohmann::json& pieces = all["home"]["info"]["dHomeFurniture"];
    if (!pieces.is_array()) pieces = nlohmann::json::array();
    for (const auto& entry : asked->dFurnitureRemove()) {
      if (!entry || entry->removeNum() <= 0) continue;
      sold.push_back({{"furnitureSn", entry->furnitureSn()},
                      {"eQuality", static_cast<int>(entry->eQuality())},
                      {"removeNum", entry->removeNum()}});
      std::int64_t left = entry->removeNum();
      for (auto piece = pieces.begin(); piece != pieces.end() && left > 0;) {
        if (Number(piece->value("furnitureSn", nlohmann::json())) != entry->furnitureSn() ||
            Number(piece->value("quality", nlohmann::json())) != static_cast<int>(entry->eQuality())) {
          ++piece;
          continue;
        }
        const std::int64_t num = std::max<std::int64_t>(Number(piece->value("num", nlohmann::json()), 1), 1);
        const std::int64_t taken = std::min(num, left);
        left -= taken;
        const std::string id = piece->value("furnitureId", std::string());
        if (taken == num) {
          removed.push_back(id);
          piece = pieces.erase(piece);
        } else {
          (*piece)["num"] = num - taken;
          counts.push_back({{"furnitureId", id}, {"num", num - taken}});
          ++piece;
        }
      }
    }
  });
  SendNamed(peer, kFeature, "SCSellFurniture", {{"sysMsg", 0}, {"dFurnitureRemove", sold}});
  for (const nlohmann::json& count : counts) SendNamed(peer, kFeature, "SCHomeFurnitureNumChange", count);
  if (!removed.empty()) SendNamed(peer, kFeature, "SCHomeFurnitureRemove", {{"furnitureId", removed}});
}

}  // namespace

void InstallHomeAnswers(AnswerRegistry& answers, PeerContext&) {
  answers.OnMessage(pb::MsgDef::CSHomeShopInfo, SendShop);
  answers.OnMessage(pb::MsgDef::CSHomeShopFurniture, Buy);
  answers.OnMessage(pb::MsgDef::CSSellFurniture, Sell);
}

}  // namespace devpeer

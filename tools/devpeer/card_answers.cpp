// Cards on the game connection, from the player's cards (card_state.h). The owned cards go in the login's
// snapshot; their copy counts follow the login (answers/cards.json).
//
//   CSCardAddStar (3713)   an owned card whose next star has a cost and enough spare copies (held less one)
//                          rises one star and spends the copies; the answers SCCardAddStar (result), then
//                          SCCardInfo with the card and SCCardNum with its count, in "starUpOrder". A refused
//                          one gets SCCardAddStar with result false alone.
#include <string>

#include "protocol/msg_def.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/card_state.h"
#include "tools/devpeer/outbox.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace {

std::shared_ptr<pb::DCardInfo> CardOf(const nlohmann::json& entry) {
  auto base = std::make_shared<pb::DCardBaseInfo>();
  base->setCardSn(entry.value("cardSn", 0));
  base->setCardStarLv(entry.value("cardStarLv", 0));
  auto card = std::make_shared<pb::DCardInfo>();
  card->setDBaseInfo(base);
  card->setCardCombat(entry.value("cardCombat", 0));
  if (const auto passive = entry.find("passive"); passive != entry.end() && passive->is_object()) {
    auto info = std::make_shared<pb::DCardPassiveInfo>();
    info->setSeveral(passive->value("several", 1));
    info->setPassiveLv(passive->value("passiveLv", 1));
    if (const auto merged = passive->find("itemIndex"); merged != passive->end() && merged->is_array()) {
      for (const auto& index : *merged) {
        if (index.is_number_integer()) info->itemIndex().push_back(index.get<std::int32_t>());
      }
    }
    card->dCardPassiveInfo().push_back(info);
  }
  return card;
}

std::int32_t Count(const nlohmann::json& held, std::int32_t cardSn) {
  const auto found = held.find(std::to_string(cardSn));
  return found != held.end() && found->is_number_integer() ? found->get<std::int32_t>() : 0;
}

void AddStar(const GameRequest& request, PeerContext& peer) {
  const auto ask = request.As<pb::CSCardAddStar>();
  const std::int32_t cardSn = ask ? ask->cardSn() : 0;
  nlohmann::json raised;
  std::int32_t left = 0;
  nlohmann::json order;
  peer.state.Update([&](nlohmann::json& all) {
    nlohmann::json& cards = all["cards"];
    if (!cards.is_object()) return;
    order = cards.value("starUpOrder", nlohmann::json::array());
    nlohmann::json& owned = cards["owned"];
    nlohmann::json& held = cards["held"];
    if (!owned.is_array() || !held.is_object()) return;
    for (nlohmann::json& card : owned) {
      if (!card.is_object() || card.value("cardSn", 0) != cardSn) continue;
      const std::int32_t next = card.value("cardStarLv", 0) + 1;
      const nlohmann::json costs = cards["starCosts"].value(std::to_string(cardSn), nlohmann::json::array());
      if (!costs.is_array() || next >= static_cast<std::int32_t>(costs.size()) ||
          !costs[next].is_number_integer())
        return;
      const std::int32_t cost = costs[next].get<std::int32_t>();
      const std::int32_t count = Count(held, cardSn);
      if (count - 1 < cost) return;
      card["cardStarLv"] = next;
      held[std::to_string(cardSn)] = left = count - cost;
      raised = card;
      return;
    }
  });
  pb::SCCardAddStar answer;
  answer.setResult(!raised.is_null());
  answer.setCardSn(cardSn);
  if (raised.is_null()) {
    peer.outbox.Send(answer);
    return;
  }
  pb::SCCardInfo info;
  const nlohmann::json humanId = peer.state.Get("/player/humanId");
  info.setId(humanId.is_number_integer() ? humanId.get<std::int64_t>() : 0);
  info.dCardInfo().push_back(CardOf(raised));
  pb::SCCardNum num;
  num.cardSn().push_back(cardSn);
  num.cardNum().push_back(left);
  const std::vector<std::string> fallback = {"SCCardAddStar", "SCCardInfo", "SCCardNum"};
  std::vector<std::string> names;
  for (const auto& name : order) {
    if (name.is_string()) names.push_back(name.get<std::string>());
  }
  if (names.empty()) names = fallback;
  for (const std::string& name : names) {
    if (name == "SCCardAddStar") peer.outbox.Send(answer);
    if (name == "SCCardInfo") peer.outbox.Send(info);
    if (name == "SCCardNum") peer.outbox.Send(num);
  }
}

}  // namespace

std::vector<std::shared_ptr<pb::DCardInfo>> OwnedCards(const PlayerState& state) {
  std::vector<std::shared_ptr<pb::DCardInfo>> cards;
  const nlohmann::json owned = state.Get("/cards/owned");
  if (!owned.is_array()) return cards;
  for (const auto& entry : owned) {
    if (entry.is_object()) cards.push_back(CardOf(entry));
  }
  return cards;
}

pb::SCCardNum HeldCards(const PlayerState& state) {
  pb::SCCardNum num;
  const nlohmann::json held = state.Get("/cards/held");
  if (!held.is_object()) return num;
  for (const auto& [sn, count] : held.items()) {
    if (!count.is_number_integer()) continue;
    try {
      num.cardSn().push_back(std::stoi(sn));
    } catch (const std::exception&) {
      continue;
    }
    num.cardNum().push_back(count.get<std::int32_t>());
  }
  return num;
}

void InstallCardAnswers(AnswerRegistry& answers, PeerContext&) {
  answers.OnMessage(pb::MsgDef::CSCardAddStar, AddStar);
  answers.OnMessage(pb::MsgDef::CSLogin,
                    [](const GameRequest&, PeerContext& peer) { peer.outbox.Send(HeldCards(peer.state)); });
}

}  // namespace devpeer

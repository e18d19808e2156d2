// Cards on the game connection, from the player's cards (card_state.h). The owned cards go in the login's
// snapshot; their copy counts follow the login (answers/cards.json).
//
//   CSCardAddStar (3713)       an owned card whose next star has a cost and enough spare copies (held less
//                              one) rises one star and spends the copies; the answers SCCardAddStar (result),
//                              then SCCardInfo with the card and SCCardNum with its count, in "starUpOrder".
//                              A refused one gets SCCardAddStar with result false alone.
//   CSCardPassiveMerge (3735)  merges the slot `index` (-1: every slot not merged yet) of the card's passive
//                              group `several` at its level, below the level cap of its star;
//                              SCCardPassiveMerge (sysMsg 0), then SCCardInfo with the card. Refused (no such
//                              card, group or slot, nothing left to merge, at the cap): sysMsg 31005 alone.
//                              Costs are not kept here: the client checks them before it asks.
//   CSCardPassiveAddLv (3711)  raises the group one level when every slot of its level is merged, a next
//   level
//                              exists and the star's cap allows it, with no slot merged at the new level;
//                              SCCardPassiveAddLv (sysMsg 0, the card), then SCCardInfo. Refused: sysMsg
//                              31004 while a slot is unmerged, else 31503 alone.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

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
  return static_cast<std::int32_t>(IntOf(held, std::to_string(cardSn)));
}

// The owned card of that sn in "/cards", or none.
nlohmann::json* OwnedCard(nlohmann::json& cards, std::int32_t cardSn) {
  nlohmann::json& owned = cards["owned"];
  if (!owned.is_array()) return nullptr;
  for (nlohmann::json& card : owned) {
    if (card.is_object() && card.value("cardSn", 0) == cardSn) return &card;
  }
  return nullptr;
}

pb::SCCardInfo CardInfoOf(const PeerContext& peer, const nlohmann::json& card) {
  pb::SCCardInfo info;
  const nlohmann::json humanId = peer.state.Get("/player/humanId");
  info.setId(humanId.is_number_integer() ? humanId.get<std::int64_t>() : 0);
  info.dCardInfo().push_back(CardOf(card));
  return info;
}

// The entry at an index of a card's list in "/cards/<table>" ([..] by card sn), or the fallback.
std::int32_t ByCard(const nlohmann::json& cards, const char* table, std::int32_t cardSn, std::int32_t index,
                    std::int32_t fallback) {
  const auto found = cards.find(table);
  if (found == cards.end() || !found->is_object()) return fallback;
  const nlohmann::json list = found->value(std::to_string(cardSn), nlohmann::json::array());
  if (!list.is_array() || index < 0 || index >= static_cast<std::int32_t>(list.size()) ||
      !list[static_cast<std::size_t>(index)].is_number_integer())
    return fallback;
  return list[static_cast<std::size_t>(index)].get<std::int32_t>();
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
    nlohmann::json& held = cards["held"];
    nlohmann::json* card = OwnedCard(cards, cardSn);
    if (!card || !held.is_object()) return;
    const std::int32_t next = card->value("cardStarLv", 0) + 1;
    const std::int32_t cost = ByCard(cards, "starCosts", cardSn, next, -1);
    const std::int32_t count = Count(held, cardSn);
    if (cost < 0 || count - 1 < cost) return;
    (*card)["cardStarLv"] = next;
    held[std::to_string(cardSn)] = left = count - cost;
    raised = *card;
  });
  pb::SCCardAddStar answer;
  answer.setResult(!raised.is_null());
  answer.setCardSn(cardSn);
  if (raised.is_null()) {
    peer.outbox.Send(answer);
    return;
  }
  const pb::SCCardInfo info = CardInfoOf(peer, raised);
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

constexpr std::int32_t kNothingToMerge = 31005;
constexpr std::int32_t kSlotsUnmerged = 31004;
constexpr std::int32_t kNoNextLevel = 31503;

// A card's passive group as the peer keeps it, with what its level allows.
struct PassiveGroup {
  nlohmann::json* card = nullptr;
  nlohmann::json* passive = nullptr;
  std::int32_t level = 0;
  std::int32_t slots = 0;  // of its level
  bool belowCap = false;   // of the card's star
  std::vector<std::int32_t> merged;
};

std::optional<PassiveGroup> GroupOf(nlohmann::json& cards, std::int32_t cardSn, std::int32_t several) {
  PassiveGroup group;
  group.card = OwnedCard(cards, cardSn);
  if (!group.card) return std::nullopt;
  const auto passive = group.card->find("passive");
  if (passive == group.card->end() || !passive->is_object() || passive->value("several", 1) != several)
    return std::nullopt;
  group.passive = &*passive;
  group.level = passive->value("passiveLv", 1);
  group.slots = ByCard(cards, "passiveSlots", cardSn, group.level, 0);
  group.belowCap = group.level < ByCard(cards, "maxPassiveLv", cardSn, group.card->value("cardStarLv", 0), 0);
  if (const auto merged = passive->find("itemIndex"); merged != passive->end() && merged->is_array()) {
    for (const auto& index : *merged) {
      if (index.is_number_integer()) group.merged.push_back(index.get<std::int32_t>());
    }
  }
  return group;
}

bool Merged(const PassiveGroup& group, std::int32_t index) {
  return std::find(group.merged.begin(), group.merged.end(), index) != group.merged.end();
}

void MergePassive(const GameRequest& request, PeerContext& peer) {
  const auto ask = request.As<pb::CSCardPassiveMerge>();
  if (!ask) return;
  nlohmann::json changed;
  peer.state.Update([&](nlohmann::json& all) {
    nlohmann::json& cards = all["cards"];
    if (!cards.is_object()) return;
    std::optional<PassiveGroup> group = GroupOf(cards, ask->cardSn(), ask->several());
    if (!group || !group->belowCap) return;
    std::vector<std::int32_t> merging;
    for (std::int32_t index = 0; index < group->slots; ++index) {
      if ((ask->index() == -1 || ask->index() == index) && !Merged(*group, index)) merging.push_back(index);
    }
    if (merging.empty()) return;
    nlohmann::json& list = (*group->passive)["itemIndex"];
    if (!list.is_array()) list = nlohmann::json::array();
    for (const std::int32_t index : merging) list.push_back(index);
    changed = *group->card;
  });
  pb::SCCardPassiveMerge answer;
  answer.setSysMsg(changed.is_null() ? kNothingToMerge : 0);
  peer.outbox.Send(answer);
  if (!changed.is_null()) peer.outbox.Send(CardInfoOf(peer, changed));
}

void RaisePassive(const GameRequest& request, PeerContext& peer) {
  const auto ask = request.As<pb::CSCardPassiveAddLv>();
  if (!ask) return;
  nlohmann::json changed;
  std::int32_t refusal = kNoNextLevel;
  peer.state.Update([&](nlohmann::json& all) {
    nlohmann::json& cards = all["cards"];
    if (!cards.is_object()) return;
    std::optional<PassiveGroup> group = GroupOf(cards, ask->cardSn(), ask->several());
    if (!group) return;
    for (std::int32_t index = 0; index < group->slots; ++index) {
      if (!Merged(*group, index)) refusal = kSlotsUnmerged;
    }
    const bool nextExists = ByCard(cards, "passiveSlots", ask->cardSn(), group->level + 1, -1) >= 0;
    if (refusal == kSlotsUnmerged || !nextExists || !group->belowCap) return;
    (*group->passive)["passiveLv"] = group->level + 1;
    (*group->passive)["itemIndex"] = nlohmann::json::array();
    changed = *group->card;
  });
  pb::SCCardPassiveAddLv answer;
  answer.setSysMsg(changed.is_null() ? refusal : 0);
  answer.setCardSn(ask->cardSn());
  peer.outbox.Send(answer);
  if (!changed.is_null()) peer.outbox.Send(CardInfoOf(peer, changed));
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
  answers.OnMessage(pb::MsgDef::CSCardPassiveMerge, MergePassive);
  answers.OnMessage(pb::MsgDef::CSCardPassiveAddLv, RaisePassive);
  answers.OnMessage(pb::MsgDef::CSLogin,
                    [](const GameRequest&, PeerContext& peer) { peer.outbox.Send(HeldCards(peer.state)); });
}

}  // namespace devpeer

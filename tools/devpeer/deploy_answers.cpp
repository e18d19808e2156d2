// The deploy groups (the weapon and cards placed for one fight kind), one a kind, as {"eCardDeploy",
// "weaponSn", "cardSns", "isAutoSkillAnger"}: the player's in "/deploys", which the login's snapshot
// carries (deploy_state.h), and the partner's that the peer plays in its record ("/partner/bro/dCardDeploy",
// answers/partner.json), which the partner data carries. Both start with the groups of their data files.
//
//   CSCardDeploy (3701)   a group of the owner's cards (0 an empty slot: the player's "/cards/owned", the
//                         partner's "/partner/bro/dCardInfo") for the player or that partner: stored, then
//                         SCCardDeploy 0 with the id and the group as stored. A group for any other id,
//                         without a kind, of more than three cards or with a card its owner does not hold
//                         is refused: SCCardDeploy "/fight/deployRefusal" with the id, nothing stored, so
//                         that a client stores groups only for whom the server allows
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "protocol/cards/card.msg.h"
#include "protocol/core/card_records.msg.h"
#include "protocol/msg_def.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/deploy_state.h"
#include "tools/devpeer/outbox.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace {

using Json = nlohmann::json;

constexpr std::size_t kCardSlots = 3;

// Whose groups a request may store, and the cards they may hold: the player's own, or the partner's that
// the peer plays (answers/partner.json), kept in its record.
struct Owner {
  std::string groups;
  std::string cards;
  std::string cardSn;  // in each card
};

std::optional<Owner> OwnerOf(std::int64_t id, const PlayerState& state) {
  if (const Json own = state.Get("/player/humanId"); own.is_number_integer() && id == own.get<std::int64_t>())
    return Owner{"/deploys", "/cards/owned", "/cardSn"};
  const Json partner = state.Get("/partner/bro/dHumanBase/humanId");
  if (partner.is_number_integer() && id == partner.get<std::int64_t>())
    return Owner{"/partner/bro/dCardDeploy", "/partner/bro/dCardInfo", "/dBaseInfo/cardSn"};
  return std::nullopt;
}

std::set<std::int64_t> CardSns(const PlayerState& state, const Owner& owner) {
  std::set<std::int64_t> held;
  const Json cards = state.Get(owner.cards);
  if (!cards.is_array()) return held;
  const Json::json_pointer sn(owner.cardSn);
  for (const Json& card : cards) {
    if (card.contains(sn) && card[sn].is_number_integer()) held.insert(card[sn].get<std::int64_t>());
  }
  return held;
}

bool MayStore(const pb::DCardDeploy& group, const Owner& owner, const PlayerState& state) {
  if (!group.eCardDeploySpecified() || group.cardSns().size() > kCardSlots) return false;
  const std::set<std::int64_t> held = CardSns(state, owner);
  for (const std::int32_t sn : group.cardSns()) {
    if (sn != 0 && !held.contains(sn)) return false;
  }
  return true;
}

void AnswerCardDeploy(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSCardDeploy>();
  if (!asked) return;
  pb::SCCardDeploy answer;
  answer.setId(asked->id());
  const auto& group = asked->dCardDeploy();
  const std::optional<Owner> owner = OwnerOf(asked->id(), peer.state);
  if (!owner || !group || !MayStore(*group, *owner, peer.state)) {
    answer.setResultCode(static_cast<std::int32_t>(peer.state.Integer("/fight/deployRefusal")));
    peer.outbox.Send(answer);
    return;
  }
  const int kind = static_cast<int>(group->eCardDeploy());
  const Json stored = {{"eCardDeploy", kind},
                       {"weaponSn", group->weaponSn()},
                       {"cardSns", group->cardSns()},
                       {"isAutoSkillAnger", group->isAutoSkillAnger()}};
  peer.state.Update([&](Json& all) {
    Json& groups = all[Json::json_pointer(owner->groups)];
    if (!groups.is_array()) groups = Json::array();
    for (auto held = groups.begin(); held != groups.end();) {
      held = held->is_object() && held->value("eCardDeploy", 0) == kind ? groups.erase(held) : held + 1;
    }
    groups.push_back(stored);
  });
  answer.setResultCode(0);
  answer.setDCardDeploy(group);
  peer.outbox.Send(answer);
}

}  // namespace

std::vector<std::shared_ptr<pb::DCardDeploy>> StoredDeploys(const PlayerState& state) {
  std::vector<std::shared_ptr<pb::DCardDeploy>> groups;
  const Json stored = state.Get("/deploys");
  if (!stored.is_array()) return groups;
  for (const Json& group : stored) {
    if (!group.is_object()) continue;
    auto record = std::make_shared<pb::DCardDeploy>();
    record->setECardDeploy(static_cast<pb::ECardDeploy>(group.value("eCardDeploy", 0)));
    record->setWeaponSn(group.value("weaponSn", 0));
    record->cardSns() = group.value("cardSns", std::vector<std::int32_t>{});
    record->isAutoSkillAnger() = group.value("isAutoSkillAnger", std::vector<bool>{});
    groups.push_back(std::move(record));
  }
  return groups;
}

void InstallDeployAnswers(AnswerRegistry& answers, PeerContext&) {
  answers.OnMessage(pb::MsgDef::CSCardDeploy, AnswerCardDeploy);
}

}  // namespace devpeer

// The player's deploy groups (the weapon and cards placed for one fight kind), kept in "/deploys", one a
// kind, as {"eCardDeploy", "weaponSn", "cardSns", "isAutoSkillAnger"}; the login's snapshot carries them
// (deploy_state.h).
//
//   CSCardDeploy (3701)   the player's own group whose cards the player owns ("/cards/owned"; 0 an empty
//                         slot): stored, then SCCardDeploy 0 with the id and the group as stored. A group for
//                         another id (the peer keeps no partner), without a kind, of more than three cards
//                         or with a card the player does not own is refused: SCCardDeploy
//                         "/fight/deployRefusal" with the id, nothing stored, so that a client can store
//                         groups only for whom the server allows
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

std::int64_t Integer(const PlayerState& state, const char* pointer) {
  const Json value = state.Get(pointer);
  return value.is_number_integer() ? value.get<std::int64_t>() : 0;
}

std::set<std::int64_t> OwnedCardSns(const PlayerState& state) {
  std::set<std::int64_t> owned;
  const Json cards = state.Get("/cards/owned");
  if (!cards.is_array()) return owned;
  for (const Json& card : cards) {
    if (card.is_object() && card.contains("cardSn") && card["cardSn"].is_number_integer())
      owned.insert(card["cardSn"].get<std::int64_t>());
  }
  return owned;
}

bool MayStore(const pb::CSCardDeploy& asked, const PlayerState& state) {
  const auto& group = asked.dCardDeploy();
  if (asked.id() != Integer(state, "/player/humanId") || !group || !group->eCardDeploySpecified() ||
      group->cardSns().size() > kCardSlots)
    return false;
  const std::set<std::int64_t> owned = OwnedCardSns(state);
  for (const std::int32_t sn : group->cardSns()) {
    if (sn != 0 && !owned.contains(sn)) return false;
  }
  return true;
}

void AnswerCardDeploy(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSCardDeploy>();
  if (!asked) return;
  pb::SCCardDeploy answer;
  answer.setId(asked->id());
  if (!MayStore(*asked, peer.state)) {
    answer.setResultCode(static_cast<std::int32_t>(Integer(peer.state, "/fight/deployRefusal")));
    peer.outbox.Send(answer);
    return;
  }
  const auto& group = asked->dCardDeploy();
  const int kind = static_cast<int>(group->eCardDeploy());
  const Json stored = {{"eCardDeploy", kind},
                       {"weaponSn", group->weaponSn()},
                       {"cardSns", group->cardSns()},
                       {"isAutoSkillAnger", group->isAutoSkillAnger()}};
  peer.state.Update([&](Json& all) {
    Json& groups = all["deploys"];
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

// The partner daily score's reward on the game connection, from the player's state ("/partner/scoreCopy").
// The partner data, the score copy and the pay state at login are data (answers/partner.json).
//
//   CSDailyScoreCopyAward (2015)   the first claim marks the copy awarded and answers SCDailyScoreCopyAward 0
//                                  with "/partner/scoreCopy/award"; a later one is refused with 32510
#include <string>

#include "protocol/cards/daily.msg.h"
#include "protocol/core/reward.msg.h"
#include "protocol/msg_def.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/outbox.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace partner_answers {
namespace {

constexpr int kScoreCopyAwardedMsg = 32510;

std::shared_ptr<pb::DProduce> ProduceOf(const nlohmann::json& entry) {
  auto produce = std::make_shared<pb::DProduce>();
  produce->setSn(entry.value("sn", 0));
  produce->setNum(entry.value("num", 0));
  produce->setType(static_cast<pb::EDropConfType>(entry.value("type", 0)));
  return produce;
}

void ClaimScoreCopyAward(const GameRequest&, PeerContext& peer) {
  bool claimed = false;
  nlohmann::json award = nlohmann::json::array();
  peer.state.Update([&](nlohmann::json& all) {
    nlohmann::json& copy = all["partner"]["scoreCopy"];
    if (!copy.is_object()) copy = nlohmann::json::object();
    if (copy.value("isAwarded", false)) return;
    copy["isAwarded"] = true;
    claimed = true;
    if (copy.contains("award") && copy["award"].is_array()) award = copy["award"];
  });
  pb::SCDailyScoreCopyAward answer;
  answer.setResultCode(claimed ? 0 : kScoreCopyAwardedMsg);
  for (const auto& entry : award) {
    if (entry.is_object()) answer.dProduce().push_back(ProduceOf(entry));
  }
  peer.outbox.Send(answer);
}

}  // namespace
}  // namespace partner_answers

void InstallPartnerAnswers(AnswerRegistry& answers, PeerContext&) {
  using namespace partner_answers;
  answers.OnMessage(pb::MsgDef::CSDailyScoreCopyAward, ClaimScoreCopyAward);
}

}  // namespace devpeer

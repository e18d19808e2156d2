// The partner search on the account centre and the partner daily score's reward on the game connection, from
// the player's state ("/partner"). The partner data, the score copy and the pay state at login, and the
// partner a search finds, are data (answers/partner.json).
//
//   POST /Match                    "matchInfo" of the player's role, retcode 0; while the role has no real
//                                  partner ("/partner/bro" with a human id of 0 or below) and
//                                  "/partner/match" names one, the search finds it: "/partner/match/state" is
//                                  merged into the player's state (the partner's record, its home) and
//                                  SCMatchBro (no server switch) then SCBroDataUpdate are pushed
//                                  "afterSeconds" later (tagged "partner match"), so that the client asks for
//                                  the new partner data
//   POST /Match/cancel             retcode 0
//   CSDailyScoreCopyAward (2015)   the first claim marks the copy awarded and answers SCDailyScoreCopyAward 0
//                                  with "/partner/scoreCopy/award"; a later one is refused with 32510
#include <algorithm>
#include <chrono>
#include <string>

#include "protocol/cards/daily.msg.h"
#include "protocol/core/reward.msg.h"
#include "protocol/msg_def.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/devpeer_script.h"
#include "tools/devpeer/outbox.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace partner_answers {
namespace {

using Json = nlohmann::json;

constexpr const char* kFeature = "partner";
constexpr int kScoreCopyAwardedMsg = 32510;
// The longest a found partner's notice may wait, so that a bad number cannot hold it for ever.
constexpr std::int64_t kMaxMatchSeconds = 3600;
constexpr const char* kMatchTag = "partner match";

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

// The search finds the scripted partner once: a role that holds a real partner is not paired again.
Json Match(const RouteRequest&, PeerContext& peer) {
  const std::int64_t roleId = peer.script.role.value("gm_account_role_id", std::int64_t{0});
  Json found;
  peer.state.Update([&](Json& all) {
    if (!all.contains("partner") || !all["partner"].is_object()) return;
    const Json& partner = all["partner"];
    const Json match = partner.value("match", Json());
    const Json bro = partner.value("bro", Json::object());
    const Json human = bro.is_object() ? bro.value("dHumanBase", Json::object()) : Json::object();
    const std::int64_t held = human.is_object() ? human.value("humanId", std::int64_t{0}) : 0;
    if (held > 0 || !match.is_object() || !match.contains("state")) return;
    found = match;
    all.merge_patch(found["state"]);
  });
  if (found.is_object()) {
    const std::chrono::seconds after(
        std::clamp<std::int64_t>(found.value("afterSeconds", std::int64_t{0}), 0, kMaxMatchSeconds));
    const Json partner = peer.state.Get("/partner/bro/dHumanBase/humanId");
    PushNamed(
        peer, kFeature, "SCMatchBro",
        {{"humanIdBro", partner.is_number_integer() ? partner.get<std::int64_t>() : 0}, {"serverId", 0}},
        after, kMatchTag);
    PushNamed(peer, kFeature, "SCBroDataUpdate", Json::object(), after, kMatchTag);
  }
  return Json{{"matchInfo", {{"role_id", roleId}, {"is_matching", 1}}}};
}

}  // namespace
}  // namespace partner_answers

void InstallPartnerAnswers(AnswerRegistry& answers, PeerContext&) {
  using namespace partner_answers;
  answers.OnMessage(pb::MsgDef::CSDailyScoreCopyAward, ClaimScoreCopyAward);
  answers.OnRoute("/Match", Match);
  answers.OnRoute("/Match/cancel", [](const RouteRequest&, PeerContext&) { return Json::object(); });
}

}  // namespace devpeer

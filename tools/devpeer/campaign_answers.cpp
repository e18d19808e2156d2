// The chapter map's requests on the game connection and at the account centre, from the player's state
// ("/playerProgress/stage": place, challenge and claimed award stages; "/campaign": the percentile "rate" in
// ten-thousandths, the players at each stage in "chapterProgress", each stage's reward in "stageAwards" by
// sn, and the boot camp's mates' friend records in "campMates"). The records are data
// (answers/campaign.json); the camp's own percentile (7115) is the boot camp answers'.
//
//   CSRankStageProgressRate (3515)   SCRankStageProgressRate {rate}
//   CSRankChapterProgress (3517)     SCRankChapterProgress with the entries of the stages asked for
//   CSGetStageSnAward (2213)         SCGetStageSnAward for the next stage to claim (award + 1, not beyond
//                                    challenge) with its drops, then SCInstPlace with the award moved on;
//                                    else sysMsg kNotClaimable
//   "Newbie/GetRoleInfoAsFriend"     the mates whose friend_role_id is among the "|"-joined humanIds
#include <set>
#include <string>
#include <string_view>

#include "framework/core/text_utils.h"
#include "protocol/fight/instance.msg.h"
#include "protocol/msg_def.h"
#include "protocol/social/rank.msg.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/outbox.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace {

using Json = nlohmann::json;

constexpr const char* kFeature = "campaign";
constexpr int kNotClaimable = 33502;
// More stages than a chapter holds are not asked for; a longer list is cut.
constexpr std::size_t kMaxStages = 256;

void ChapterProgress(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSRankChapterProgress>();
  if (!asked) return;
  std::set<int> stages;
  for (const std::int32_t sn : asked->stageSnList()) {
    if (stages.size() >= kMaxStages) break;
    stages.insert(sn);
  }
  Json entries = Json::array();
  const Json all = peer.state.Get("/campaign/chapterProgress");
  if (all.is_array()) {
    for (const Json& entry : all) {
      if (entry.is_object() && entry.value("stageSn", 0) != 0 && stages.contains(entry.value("stageSn", 0)))
        entries.push_back(entry);
    }
  }
  SendNamed(peer, kFeature, "SCRankChapterProgress", {{"resultCode", 0}, {"dChapterProgress", entries}});
}

void StageAward(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSGetStageSnAward>();
  if (!asked) return;
  const std::int64_t award = peer.state.Integer("/playerProgress/stage/award");
  const std::int64_t challenge = peer.state.Integer("/playerProgress/stage/challenge");
  if (asked->stageSn() != award + 1 || asked->stageSn() > challenge) {
    pb::SCGetStageSnAward refused;
    refused.setSysMsg(kNotClaimable);
    peer.outbox.Send(refused);
    return;
  }
  peer.state.Set("/playerProgress/stage/award", asked->stageSn());
  Json drops = peer.state.Get("/campaign/stageAwards/" + std::to_string(asked->stageSn()));
  if (!drops.is_array()) drops = Json::array();
  SendNamed(peer, kFeature, "SCGetStageSnAward", {{"sysMsg", 0}, {"drops", drops}});
  SendNamed(peer, kFeature, "SCInstPlace",
            {{"stageSnPlace", peer.state.Integer("/playerProgress/stage/place")},
             {"stageSnChallenge", challenge},
             {"stageSnAward", asked->stageSn()}});
}

Json CampMates(const RouteRequest& request, PeerContext& peer) {
  std::set<std::string> asked;
  if (const auto ids = request.form.find("humanIds"); ids != request.form.end()) {
    for (std::string_view id : Quillon::TextUtils::Split(ids->second, '|')) asked.emplace(id);
  }
  Json friends = Json::array();
  const Json mates = peer.state.Get("/campaign/campMates");
  if (mates.is_array()) {
    for (const Json& mate : mates) {
      if (mate.is_object() && asked.contains(std::to_string(mate.value("friend_role_id", std::int64_t{0}))))
        friends.push_back(mate);
    }
  }
  return Json{{"friends", friends}};
}

}  // namespace

void InstallCampaignAnswers(AnswerRegistry& answers, PeerContext&) {
  answers.OnMessage(pb::MsgDef::CSRankStageProgressRate, [](const GameRequest&, PeerContext& peer) {
    pb::SCRankStageProgressRate rate;
    rate.setResultCode(0);
    rate.setRate(static_cast<std::int32_t>(peer.state.Integer("/campaign/rate")));
    peer.outbox.Send(rate);
  });
  answers.OnMessage(pb::MsgDef::CSRankChapterProgress, ChapterProgress);
  answers.OnMessage(pb::MsgDef::CSGetStageSnAward, StageAward);
  answers.OnRoute("/Newbie/GetRoleInfoAsFriend", CampMates);
}

}  // namespace devpeer

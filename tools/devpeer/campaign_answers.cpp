// The chapter map's requests on the game connection and at the account centre, from the player's state
// ("/playerProgress/stage": place, challenge and claimed award stages; "/campaign": the percentile "rate" in
// ten-thousandths, the players at each stage in "chapterProgress", each stage's reward in "stageAwards" by
// sn, the boot camp's mates' friend records in "campMates", and the idle earnings in "idle": the time
// gathered in milliseconds, its drops, what one purchase gives in "bought" and the gold price of each of
// the day's purchases in "costs", the partner's waiting batches in "partnerBatches" and the partner's
// purchase count in "partnerBought"). The records are data (answers/campaign.json); the camp's own percentile
// (7115) is the boot camp answers'.
//
//   CSRankStageProgressRate (3515)   SCRankStageProgressRate {rate}
//   CSRankChapterProgress (3517)     SCRankChapterProgress with the entries of the stages asked for
//   CSGetStageSnAward (2213)         SCGetStageSnAward for the next stage to claim (award + 1, not beyond
//                                    challenge) with its drops, then SCInstPlace with the award moved on;
//                                    else sysMsg kNotClaimable
//   "Newbie/GetRoleInfoAsFriend"     the mates whose friend_role_id is among the "|"-joined humanIds
//   CSGetInstPlace (2203)            SCInstPlaceEnd with the time and drops gathered
//   CSInstPlaceReward (2207)         SCInstPlaceReward: true and the place emptied when it held drops
//   CSBuyStagePlaceEarnings (2215)   below the day's most (counter 6) and with the purchase's gold: gold
//                                    taken, the counter counted; SCMoneyInfoChange, SCDailyResetInfo,
//                                    then SCBuyStagePlaceEarnings 0 with "bought"; else sysMsg kNoneLeft
//                                    or kNoGold
//   CSLogin (2218 pushed)            SCBuyStagePlaceEarningsCp with the partner's waiting batches
//   CSCpBuyStagePlaceEarnings (2219) a waiting batch of that uuid below the day's draws (counter 7): gone,
//                                    counted; SCDailyResetInfo, then SCCpBuyStagePlaceEarnings 0 with the
//                                    uuid, then the batches left; else sysMsg kNoBatch or kNoneLeft
#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "framework/core/text_utils.h"
#include "protocol/fight/instance.msg.h"
#include "protocol/msg_def.h"
#include "protocol/social/rank.msg.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/money_record.h"
#include "tools/devpeer/outbox.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace campaign_answers {
namespace {

using Json = nlohmann::json;

constexpr const char* kFeature = "campaign";
constexpr int kNotClaimable = 33502;
constexpr int kNoneLeft = 11301;
constexpr int kNoGold = 5002;
constexpr int kNoBatch = 22302;
// The daily counter of the player's own earnings purchases.
constexpr int kBoughtEarningsCounter = 6;
// The daily counter of the partner's batches drawn.
constexpr int kDrawnEarningsCounter = 7;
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

void GatheredEarnings(const GameRequest&, PeerContext& peer) {
  Json drops = peer.state.Get("/campaign/idle/drops");
  if (!drops.is_array()) drops = Json::array();
  SendNamed(peer, kFeature, "SCInstPlaceEnd",
            {{"time", peer.state.Integer("/campaign/idle/time")}, {"drops", drops}});
}

void CollectEarnings(const GameRequest&, PeerContext& peer) {
  bool collected = false;
  peer.state.Update([&](Json& all) {
    Json& idle = all["campaign"]["idle"];
    if (!idle.is_object() || !idle["drops"].is_array() || idle["drops"].empty()) return;
    idle["drops"] = Json::array();
    idle["time"] = 0;
    collected = true;
  });
  pb::SCInstPlaceReward reply;
  reply.setResult(collected);
  peer.outbox.Send(reply);
}

Json* DailyCounter(Json& daily, int type) {
  if (!daily.is_array()) return nullptr;
  const auto counter = std::find_if(daily.begin(), daily.end(),
                                    [type](const Json& entry) { return IntOf(entry, "type") == type; });
  return counter == daily.end() ? nullptr : &*counter;
}

void SendPartnerBatches(PeerContext& peer) {
  Json batches = peer.state.Get("/campaign/idle/partnerBatches");
  if (!batches.is_array()) return;
  SendNamed(peer, kFeature, "SCBuyStagePlaceEarningsCp",
            {{"dInfo", batches}, {"cpBuyNum", peer.state.Integer("/campaign/idle/partnerBought")}});
}

void DrawPartnerBatch(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSCpBuyStagePlaceEarnings>();
  if (!asked) return;
  int refused = kNoBatch;
  Json counters;
  peer.state.Update([&](Json& all) {
    Json& batches = all["campaign"]["idle"]["partnerBatches"];
    Json* counter = DailyCounter(all["playerProgress"]["daily"], kDrawnEarningsCounter);
    if (!batches.is_array() || !counter) return;
    const auto batch = std::find_if(batches.begin(), batches.end(), [&](const Json& entry) {
      return entry.is_object() && entry.value("uuid", std::string()) == asked->uuid() &&
             !asked->uuid().empty();
    });
    if (batch == batches.end()) return;
    const std::int64_t drawn = IntOf(*counter, "useValue");
    if (drawn >= IntOf(*counter, "maxValue")) {
      refused = kNoneLeft;
      return;
    }
    batches.erase(batch);
    (*counter)["useValue"] = drawn + 1;
    refused = 0;
    counters = all["playerProgress"]["daily"];
  });
  if (refused != 0) {
    SendNamed(peer, kFeature, "SCCpBuyStagePlaceEarnings", {{"sysMsg", refused}, {"uuid", asked->uuid()}});
    return;
  }
  SendNamed(peer, kFeature, "SCDailyResetInfo", {{"dDailyResetInfo", counters}});
  SendNamed(peer, kFeature, "SCCpBuyStagePlaceEarnings", {{"sysMsg", 0}, {"uuid", asked->uuid()}});
  SendPartnerBatches(peer);
}

void BuyEarnings(const GameRequest&, PeerContext& peer) {
  int refused = kNoneLeft;
  Json bought, money, counters;
  peer.state.Update([&](Json& all) {
    const Json& idle = all["campaign"]["idle"];
    Json& daily = all["playerProgress"]["daily"];
    Json* counter = DailyCounter(daily, kBoughtEarningsCounter);
    if (!idle.is_object() || !counter) return;
    const std::int64_t used = IntOf(*counter, "useValue");
    const Json costs = idle.value("costs", Json::array());
    if (used >= IntOf(*counter, "maxValue") || !costs.is_array() ||
        used >= static_cast<std::int64_t>(costs.size()) ||
        !costs[static_cast<std::size_t>(used)].is_number_integer())
      return;
    const std::int64_t price = costs[static_cast<std::size_t>(used)].get<std::int64_t>();
    const std::int64_t gold = IntOf(all["money"], "gold");
    if (price < 0 || gold < price) {
      refused = kNoGold;
      return;
    }
    all["money"]["gold"] = gold - price;
    (*counter)["useValue"] = used + 1;
    refused = 0;
    bought = idle.value("bought", Json::array());
    money = MoneyRecord(all);
    counters = daily;
  });
  if (refused != 0) {
    SendNamed(peer, kFeature, "SCBuyStagePlaceEarnings", {{"sysMsg", refused}});
    return;
  }
  // The counters first: the buy screen redraws from them on the reply.
  SendNamed(peer, kFeature, "SCMoneyInfoChange", {{"money", money}});
  SendNamed(peer, kFeature, "SCDailyResetInfo", {{"dDailyResetInfo", counters}});
  SendNamed(peer, kFeature, "SCBuyStagePlaceEarnings", {{"sysMsg", 0}, {"drops", bought}});
}

}  // namespace
}  // namespace campaign_answers

void InstallCampaignAnswers(AnswerRegistry& answers, PeerContext&) {
  using namespace campaign_answers;
  answers.OnMessage(pb::MsgDef::CSRankStageProgressRate, [](const GameRequest&, PeerContext& peer) {
    pb::SCRankStageProgressRate rate;
    rate.setResultCode(0);
    rate.setRate(static_cast<std::int32_t>(peer.state.Integer("/campaign/rate")));
    peer.outbox.Send(rate);
  });
  answers.OnMessage(pb::MsgDef::CSRankChapterProgress, ChapterProgress);
  answers.OnMessage(pb::MsgDef::CSGetStageSnAward, StageAward);
  answers.OnRoute("/Newbie/GetRoleInfoAsFriend", CampMates);
  answers.OnMessage(pb::MsgDef::CSGetInstPlace, GatheredEarnings);
  answers.OnMessage(pb::MsgDef::CSInstPlaceReward, CollectEarnings);
  answers.OnMessage(pb::MsgDef::CSBuyStagePlaceEarnings, BuyEarnings);
  answers.OnMessage(pb::MsgDef::CSLogin,
                    [](const GameRequest&, PeerContext& peer) { SendPartnerBatches(peer); });
  answers.OnMessage(pb::MsgDef::CSCpBuyStagePlaceEarnings, DrawPartnerBatch);
}

}  // namespace devpeer

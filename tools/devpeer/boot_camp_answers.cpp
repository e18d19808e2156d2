// The boot camp on the game connection, from the player's state ("/bootCamp": the camp's id, name and race
// facts, its times as seconds after the first question about it (kept as "anchorMs"), the other members in
// "members" with their places, yesterday's order in "yesterday", the first-pass gifts in "gifts" with their
// claims). The player is the script's ("/player"), a member with the own place in "own". The state is data
// (answers/boot_camp.json).
//
//   CSNewbieInfo (7101)            SCNewbieInfo: the camp, the player's own member record
//   CSNewbieHumanInfo (7103)       SCNewbieHumanInfo: the asked members the camp has, in the asked order
//   CSNewbieHumanSign (7105)       kept; SCNewbieHumanSign with the declaration and labels
//   CSNewbieName (7107)            kept; SCNewbieName
//   CSNewbieEndAward (7109)        once, after the race: SCNewbieEndAward with the gold share (total over
//                                  the members, rounded up); else nothing
//   CSNewbieStageProgressRate (7115)  SCNewbieStageProgressRate "rate"
//   CSNewbieRank (7121)            SCNewbieRank: every member with the player, by place
//   CSNewbieRankCopy (7123)        SCNewbieRankCopy: the members of "yesterday" in its order, the next fetch
//                                  at the next whole "copyPeriodSeconds" after the anchor, the day's gains
//   CSNewbieGift (7125)            SCNewbieGift: each gift, claimed when the player's claim is among its
//   claims CSNewbieGiftGet (7127)         an unclaimed gift: the player's claim of its "gold" kept;
//   SCNewbieGiftGet CSNewbieGiftGetRecord (7129)   SCNewbieGiftGetRecord: the gift's claims with their totals
#include <algorithm>
#include <string>

#include "protocol/core/bootcamp.msg.h"
#include "protocol/msg_def.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/peer_clock.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace boot_camp_answers {
namespace {

using Json = nlohmann::json;

constexpr const char* kFeature = "bootCamp";
// The longest race the data may give, so that a bad number cannot overflow the times.
constexpr std::int64_t kMaxSeconds = 400LL * 24 * 3600;

// The time the race's times count from: the peer's clock at the first question about the camp, kept.
std::int64_t Anchor(PeerContext& peer) {
  std::int64_t anchor = 0;
  peer.state.Update([&](Json& all) {
    Json& camp = all["bootCamp"];
    if (!camp.is_object()) camp = Json::object();
    if (!camp.contains("anchorMs") || !camp["anchorMs"].is_number_integer())
      camp["anchorMs"] = peer.clock.NowMs();
    anchor = camp["anchorMs"].get<std::int64_t>();
  });
  return anchor;
}

std::int64_t Seconds(const Json& camp, const char* key) {
  return std::clamp<std::int64_t>(IntOf(camp, key), -kMaxSeconds, kMaxSeconds) * 1000;
}

std::int64_t SecondsOn(const Json& camp, const char* key, PeerContext& peer) {
  return Anchor(peer) + Seconds(camp, key);
}

// The next copy falls due a whole number of periods after the anchor, the first still ahead.
std::int64_t NextCopyTime(const Json& camp, PeerContext& peer) {
  const std::int64_t anchor = Anchor(peer);
  const std::int64_t period = std::max<std::int64_t>(1000, Seconds(camp, "copyPeriodSeconds"));
  const std::int64_t since = std::max<std::int64_t>(0, peer.clock.NowMs() - anchor);
  return anchor + (since / period + 1) * period;
}

Json Camp(PeerContext& peer) {
  const Json camp = peer.state.Get("/bootCamp");
  return camp.is_object() ? camp : Json::object();
}

// Every member with the player (first), each as in the state.
Json AllMembers(const Json& camp, PeerContext& peer) {
  Json own = camp.value("own", Json::object());
  own["humanId"] = peer.state.Integer("/player/humanId");
  own["accountId"] = peer.state.Integer("/player/accountId");
  own["name"] = peer.state.Get("/player/name");
  own["level"] = peer.state.Integer("/player/level");
  own["combat"] = peer.state.Integer("/player/combat");
  own["playerSn"] = peer.state.Integer("/player/playerSn");
  Json all = Json::array({own});
  if (camp.contains("members") && camp["members"].is_array()) {
    for (const Json& member : camp["members"]) {
      if (member.is_object()) all.push_back(member);
    }
  }
  return all;
}

Json MemberBase(const Json& member) {
  Json base = {{"humanId", IntOf(member, "humanId")},         {"accountId", IntOf(member, "accountId")},
               {"name", member.value("name", std::string())}, {"level", IntOf(member, "level")},
               {"combat", IntOf(member, "combat")},           {"playerSn", IntOf(member, "playerSn")},
               {"honourAdvLv", IntOf(member, "honourAdvLv")}, {"honourLv", IntOf(member, "honourLv")}};
  Json record = {{"dHumanBase", base}, {"passStageSn", IntOf(member, "passStageSn")}};
  if (member.contains("model") && member["model"].is_object()) record["dModel"] = member["model"];
  return record;
}

Json Human(const Json& member) {
  return {{"dHumanBase", MemberBase(member)},
          {"signSn", IntOf(member, "signSn")},
          {"labels", member.value("labels", Json::array())},
          {"timeJoin", IntOf(member, "timeJoin")}};
}

Json RankOf(const Json& member) {
  return {{"dHumanBase", MemberBase(member)},
          {"rankJoint", IntOf(member, "rankJoint")},
          {"dayPassStageNum", IntOf(member, "dayPassStageNum")}};
}

const Json* FindMember(const Json& all, std::int64_t humanId) {
  for (const Json& member : all) {
    if (IntOf(member, "humanId") == humanId) return &member;
  }
  return nullptr;
}

void Info(const GameRequest&, PeerContext& peer) {
  const Json camp = Camp(peer);
  const Json all = AllMembers(camp, peer);
  Json info = {{"newbieId", IntOf(camp, "newbieId")},
               {"newbieName", camp.value("name", std::string())},
               {"timeStart", Anchor(peer) - Seconds(camp, "secondsSinceStart")},
               {"timeEnd", SecondsOn(camp, "secondsToEnd", peer)},
               {"timeClose", SecondsOn(camp, "secondsToClose", peer)},
               {"maxStageNum", IntOf(camp, "maxStageNum")},
               {"stageSnUnlock", IntOf(camp, "stageSnUnlock")},
               {"totalPassStageNum", IntOf(camp, "totalPassStageNum")},
               {"totalGoldNum", IntOf(camp, "totalGoldNum")},
               {"isEndAwarded", camp.value("isEndAwarded", false)},
               {"isFirstPassGift", camp.value("isFirstPassGift", false)}};
  SendNamed(peer, kFeature, "SCNewbieInfo", {{"dNewbieInfo", info}, {"dNewbieHuman", Human(all[0])}});
}

void Humans(const GameRequest& request, PeerContext& peer) {
  const auto ask = request.As<pb::CSNewbieHumanInfo>();
  if (!ask) return;
  const Json all = AllMembers(Camp(peer), peer);
  Json humans = Json::array();
  for (const std::int64_t id : ask->humanIds()) {
    if (const Json* member = FindMember(all, id)) humans.push_back(Human(*member));
  }
  SendNamed(peer, kFeature, "SCNewbieHumanInfo", {{"dNewbieHuman", humans}});
}

void Sign(const GameRequest& request, PeerContext& peer) {
  const auto ask = request.As<pb::CSNewbieHumanSign>();
  if (!ask) return;
  peer.state.Update([&](Json& all) {
    all["bootCamp"]["own"]["signSn"] = ask->signSn();
    all["bootCamp"]["own"]["labels"] = ask->labels();
  });
  SendNamed(peer, kFeature, "SCNewbieHumanSign", {{"signSn", ask->signSn()}, {"labels", ask->labels()}});
}

void Rename(const GameRequest& request, PeerContext& peer) {
  const auto ask = request.As<pb::CSNewbieName>();
  if (!ask) return;
  peer.state.Update([&](Json& all) { all["bootCamp"]["name"] = ask->name(); });
  SendNamed(peer, kFeature, "SCNewbieName", {{"name", ask->name()}});
}

void EndAward(const GameRequest&, PeerContext& peer) {
  std::int64_t gold = -1;
  const auto members = static_cast<std::int64_t>(AllMembers(Camp(peer), peer).size());
  const std::int64_t anchor = Anchor(peer);
  peer.state.Update([&](Json& all) {
    Json& camp = all["bootCamp"];
    if (camp.value("isEndAwarded", false) || anchor + Seconds(camp, "secondsToEnd") > peer.clock.NowMs())
      return;
    gold = (IntOf(camp, "totalGoldNum") + members - 1) / members;
    camp["isEndAwarded"] = true;
  });
  if (gold >= 0) SendNamed(peer, kFeature, "SCNewbieEndAward", {{"goldNum", gold}});
}

void Rate(const GameRequest&, PeerContext& peer) {
  SendNamed(peer, kFeature, "SCNewbieStageProgressRate", {{"rate", IntOf(Camp(peer), "rate")}});
}

void Rank(const GameRequest&, PeerContext& peer) {
  Json all = AllMembers(Camp(peer), peer);
  std::stable_sort(all.begin(), all.end(), [](const Json& a, const Json& b) {
    return IntOf(a, "rankJoint") < IntOf(b, "rankJoint");
  });
  Json entries = Json::array();
  for (const Json& member : all) entries.push_back(RankOf(member));
  SendNamed(peer, kFeature, "SCNewbieRank", {{"dNewbieRank", entries}});
}

void RankCopy(const GameRequest&, PeerContext& peer) {
  const Json camp = Camp(peer);
  const Json all = AllMembers(camp, peer);
  Json entries = Json::array();
  for (const Json& id : camp.value("yesterday", Json::array())) {
    const Json* member = id.is_number_integer() ? FindMember(all, id.get<std::int64_t>()) : nullptr;
    if (!member) continue;
    Json entry = RankOf(*member);
    entry["rankJoint"] = static_cast<std::int64_t>(entries.size()) + 1;
    entries.push_back(entry);
  }
  SendNamed(peer, kFeature, "SCNewbieRankCopy",
            {{"dNewbieRank", entries},
             {"timeNextGet", NextCopyTime(camp, peer)},
             {"dayPassStageNum", IntOf(camp, "dayPassStageNum")},
             {"dayGoldNum", IntOf(camp, "dayGoldNum")}});
}

bool ClaimedBy(const Json& gift, std::int64_t humanId) {
  for (const Json& claim : gift.value("claims", Json::array())) {
    if (IntOf(claim, "getHumanId") == humanId) return true;
  }
  return false;
}

Json GiftOf(const Json& gift, std::int64_t own, PeerContext& peer) {
  return {{"stageSnChallenge", IntOf(gift, "stageSnChallenge")},
          {"passTime",
           peer.clock.NowMs() - std::clamp<std::int64_t>(IntOf(gift, "secondsAgo"), 0, kMaxSeconds) * 1000},
          {"passHumanId1", IntOf(gift, "passHumanId1")},
          {"passHumanId2", IntOf(gift, "passHumanId2")},
          {"isAwarded", ClaimedBy(gift, own)}};
}

void Gifts(const GameRequest&, PeerContext& peer) {
  const std::int64_t own = peer.state.Integer("/player/humanId");
  Json gifts = Json::array();
  for (const Json& gift : Camp(peer).value("gifts", Json::array())) gifts.push_back(GiftOf(gift, own, peer));
  SendNamed(peer, kFeature, "SCNewbieGift", {{"dNewbieGift", gifts}});
}

Json ClaimOf(const Json& claim, PeerContext& peer) {
  return {{"getHumanId", IntOf(claim, "getHumanId")},
          {"getTime", IntOf(claim, "getTime") != 0
                          ? IntOf(claim, "getTime")
                          : peer.clock.NowMs() -
                                std::clamp<std::int64_t>(IntOf(claim, "secondsAgo"), 0, kMaxSeconds) * 1000},
          {"getGold", IntOf(claim, "getGold")}};
}

void ClaimGift(const GameRequest& request, PeerContext& peer) {
  const auto ask = request.As<pb::CSNewbieGiftGet>();
  if (!ask) return;
  const std::int64_t own = peer.state.Integer("/player/humanId");
  Json claim;
  peer.state.Update([&](Json& all) {
    Json& gifts = all["bootCamp"]["gifts"];
    if (!gifts.is_array()) return;
    for (Json& gift : gifts) {
      if (IntOf(gift, "stageSnChallenge") != ask->stageSnChallenge() || ClaimedBy(gift, own)) continue;
      claim = {{"getHumanId", own}, {"getTime", peer.clock.NowMs()}, {"getGold", IntOf(gift, "gold")}};
      gift["claims"].push_back(claim);
      return;
    }
  });
  if (claim.is_null()) return;
  SendNamed(peer, kFeature, "SCNewbieGiftGet",
            {{"stageSnChallenge", ask->stageSnChallenge()}, {"dNewbieGiftGet", claim}});
}

void GiftRecord(const GameRequest& request, PeerContext& peer) {
  const auto ask = request.As<pb::CSNewbieGiftGetRecord>();
  if (!ask) return;
  const Json camp = Camp(peer);
  for (const Json& gift : camp.value("gifts", Json::array())) {
    if (IntOf(gift, "stageSnChallenge") != ask->stageSnChallenge()) continue;
    Json claims = Json::array();
    for (const Json& claim : gift.value("claims", Json::array())) claims.push_back(ClaimOf(claim, peer));
    SendNamed(peer, kFeature, "SCNewbieGiftGetRecord",
              {{"stageSnChallenge", ask->stageSnChallenge()},
               {"totalGiftNum", static_cast<std::int64_t>(AllMembers(camp, peer).size())},
               {"totalGoldNum", IntOf(gift, "totalGold")},
               {"dNewbieGiftGet", claims}});
    return;
  }
}

}  // namespace
}  // namespace boot_camp_answers

void InstallBootCampAnswers(AnswerRegistry& answers, PeerContext&) {
  using namespace boot_camp_answers;
  answers.OnMessage(pb::MsgDef::CSNewbieInfo, Info);
  answers.OnMessage(pb::MsgDef::CSNewbieHumanInfo, Humans);
  answers.OnMessage(pb::MsgDef::CSNewbieHumanSign, Sign);
  answers.OnMessage(pb::MsgDef::CSNewbieName, Rename);
  answers.OnMessage(pb::MsgDef::CSNewbieEndAward, EndAward);
  answers.OnMessage(pb::MsgDef::CSNewbieStageProgressRate, Rate);
  answers.OnMessage(pb::MsgDef::CSNewbieRank, Rank);
  answers.OnMessage(pb::MsgDef::CSNewbieRankCopy, RankCopy);
  answers.OnMessage(pb::MsgDef::CSNewbieGift, Gifts);
  answers.OnMessage(pb::MsgDef::CSNewbieGiftGet, ClaimGift);
  answers.OnMessage(pb::MsgDef::CSNewbieGiftGetRecord, GiftRecord);
}

}  // namespace devpeer

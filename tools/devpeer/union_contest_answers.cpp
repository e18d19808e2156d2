// The union contest on the game connection, from "/unionContest" of the player's state
// (answers/union_contest.json). The schedules are given in seconds from an anchor on the peer's clock, the
// time of the first login ("anchorMs", kept): the regular contests ("regular": contestSn, stageSn,
// openSeconds, closeSeconds) and the final ("final": contestSn, showOpenSeconds, showCloseSeconds, legs of
// stageSn, prepareSeconds, enterSeconds, fightSeconds, rankSeconds).
//
//   CSLogin, CSUnionContestChange (4429)
//                         SCUnionContestConfInfo (4402) and SCUnionContestFinalConfInfo (4404) at once, then
//                         pushed: the boxes "awards" (4422), the best damage "hurtMax" (4424), the legs'
//                         flags "finalChallenge" (4426) and the rank rewards "rankAwards" (4434); at login
//                         also each of "pushes" ({afterSeconds, name, members}) on its clock (4430, 4432 ...)
//   CSUnionContestEnter (4405)   an open regular contest, or the final's open leg (contestIdx from 1):
//                         SCUnionContestEnter 0, then the stage's fight (fight_entry.h, kind "unionContest");
//                         its last wave's end is followed by SCUnionContestFightEnd (4428) with "fightHurt"
//                         and the best damage it leaves. Anything else: SCUnionContestEnter "refusal"
//   CSUnionContestDraw (4411)    a box to claim: SCUnionContestDraw 0 with the next index and "boxDrops";
//                         else "refusal"
//   CSUnionContestDrawRank (4413), CSUnionContestFinalDraw (4415)   an open rank reward of the contest: its
//                         flag off, SCUnionContestDrawRank 0 / SCUnionContestFinalDraw 0 with "rankDrops";
//                         else "refusal"
//   CSDUnionContestMemberInfo (4417)   SCDUnionContestMemberInfo with "members"
//   CSRankContestNormalRank (4501)     SCRankContestNormalRank with "ownRanks"
//   CSRankContestNormal (4503), CSRankContestFinal (4505), CSRankContestFinalHuman (4507)
//                         the page asked for (from 1) of "unions/<contestSn>", "finalUnions" or
//                         "legPlayers/<eContest>", "pageSize" entries a page, with "ownUnion", "ownFinal"
//                         (and "myScore") or "ownLegPlayer" as myData
//
// Every scripted span is bounded, so that a bad number cannot hold a push for ever or overflow a time.
#include <algorithm>
#include <chrono>
#include <string>

#include "protocol/msg_def.h"
#include "protocol/social/contest_rank.msg.h"
#include "protocol/social/union_contest.msg.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/fight_entry.h"
#include "tools/devpeer/peer_clock.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace union_contest_answers {
namespace {

using Json = nlohmann::json;

constexpr const char* kFeature = "union contest";
// Passed to EnterStageFight and later compared with the "kind" of "/fight/current", so
// AfterWaveStart reacts to this feature's fights alone. The pointer "/fight/unionContest/waves"
// spells the same word out and has to change with it.
constexpr const char* kFightKind = "unionContest";
// Thirty days, 2,592,000 seconds. As milliseconds that is 2,592,000,000, beyond 32 bits, hence the
// 64-bit type here and in the sums built on it.
constexpr std::int64_t kMaxSeconds = 30LL * 24 * 3600;

// Reads a number of seconds and clamps it to the range from `low` to kMaxSeconds. An absent or
// non-numeric value gives 0, which for a schedule means the anchor itself. The default lower bound
// is negative so that a contest may have opened before the anchor; a caller that needs a delay
// passes 0 instead.
std::int64_t Seconds(const Json& entry, const char* key, std::int64_t low = -kMaxSeconds) {
  if (!entry.is_object() || !entry.contains(key) || !entry[key].is_number()) return 0;
  return std::clamp<std::int64_t>(entry[key].get<std::int64_t>(), low, kMaxSeconds);
}

// Gives a list whatever the state holds at the pointer: a value that is no array becomes an empty
// one. Callers can therefore loop over it, take its size or put it in an answer without checking.
Json Entries(const PeerContext& peer, const std::string& pointer) {
  Json value = peer.state.Get(pointer);
  return value.is_array() ? value : Json::array();
}

// Zero stands for "not set yet": the first call stores the current time and later calls return
// that stored value. Schedules sent and the check in OpenStage both start from it, so they agree,
// and the windows don't slide forward with each request.
std::int64_t Anchor(PeerContext& peer) {
  std::int64_t anchor = peer.state.Integer("/unionContest/anchorMs");
  if (anchor == 0) {
    anchor = peer.clock.NowMs();
    peer.state.Set("/unionContest/anchorMs", anchor);
  }
  return anchor;
}

// The anchor is in milliseconds and the entry in seconds. With an anchor of 1,000,000 and
// openSeconds of -60 the result is 1,000,000 - 60,000 = 940,000, a contest already open for a
// minute at the anchor.
std::int64_t At(std::int64_t anchor, const Json& entry, const char* key) {
  return anchor + Seconds(entry, key) * 1000;
}

Json RegularSchedule(std::int64_t anchor, const Json& regular) {
  Json list = Json::array();
  for (const Json& contest : regular) {
    // The ranking ends when the contest closes: timeEndRank and timeClose come from the same
    // closeSeconds.
    list.push_back({{"contestSn", IntOf(contest, "contestSn")},
                    {"stageSn", IntOf(contest, "stageSn")},
                    {"timeOpen", At(anchor, contest, "openSeconds")},
                    {"timeClose", At(anchor, contest, "closeSeconds")},
                    {"timeEndRank", At(anchor, contest, "closeSeconds")}});
  }
  return list;
}

// `final` has to be a JSON object, because value() throws on any other type; SendState replaces
// anything else with an empty object before the call. For an empty object the legs are an empty
// list and the three times equal the anchor.
Json FinalSchedule(std::int64_t anchor, const Json& final) {
  Json legs = Json::array();
  for (const Json& leg : final.value("legs", Json::array())) {
    legs.push_back({{"stageSn", IntOf(leg, "stageSn")},
                    {"timePrepare", At(anchor, leg, "prepareSeconds")},
                    {"timeEnter", At(anchor, leg, "enterSeconds")},
                    {"timeFight", At(anchor, leg, "fightSeconds")},
                    {"timeRank", At(anchor, leg, "rankSeconds")}});
  }
  return {{"contestSn", IntOf(final, "contestSn")},
          {"dFinalInfo", legs},
          {"timeEndRank", At(anchor, final, "showCloseSeconds")},
          {"timeShowOpen", At(anchor, final, "showOpenSeconds")},
          {"timeShowClose", At(anchor, final, "showCloseSeconds")}};
}

int Refusal(const PeerContext& peer) { return static_cast<int>(peer.state.Integer("/unionContest/refusal")); }

// Shared by login and CSUnionContestChange. The two schedules are sent directly, before the four
// state messages are queued as pushes with no delay. The lists are read from the state at each
// call, so claims and best damage recorded since the last one are included.
void SendState(PeerContext& peer) {
  const std::int64_t anchor = Anchor(peer);
  Json final = peer.state.Get("/unionContest/final");
  if (!final.is_object()) final = Json::object();
  SendNamed(peer, kFeature, "SCUnionContestConfInfo",
            {{"dInfo", RegularSchedule(anchor, Entries(peer, "/unionContest/regular"))}});
  SendNamed(peer, kFeature, "SCUnionContestFinalConfInfo", {{"dInfo", FinalSchedule(anchor, final)}});
  PushNamed(peer, kFeature, "SCUnionContestInfo", {{"info", Entries(peer, "/unionContest/awards")}},
            std::chrono::milliseconds(0));
  PushNamed(peer, kFeature, "SCUnionContestMyHurtMax", {{"info", Entries(peer, "/unionContest/hurtMax")}},
            std::chrono::milliseconds(0));
  PushNamed(peer, kFeature, "SCUnionContestFinalChallenge",
            {{"challenge", Entries(peer, "/unionContest/finalChallenge")}}, std::chrono::milliseconds(0));
  PushNamed(peer, kFeature, "SCUnionContestRankAwardDrawChange",
            {{"dRankAwardDraw", Entries(peer, "/unionContest/rankAwards")}}, std::chrono::milliseconds(0));
}

void Login(const GameRequest&, PeerContext& peer) {
  SendState(peer);
  for (const Json& push : Entries(peer, "/unionContest/pushes")) {
    if (!push.is_object() || !push.contains("name")) continue;
    // The lower bound of 0 turns a negative afterSeconds into an immediate push. The delay counts
    // from this login, not from the anchor, so another login schedules the whole list again.
    PushNamed(peer, kFeature, push.value("name", ""), push.value("members", Json::object()),
              std::chrono::seconds(Seconds(push, "afterSeconds", 0)));
  }
}

// The stage of what the request names, if it is open now: a regular contest, or the final's leg.
std::int64_t OpenStage(PeerContext& peer, const pb::CSUnionContestEnter& asked) {
  // A result of 0 means that nothing can be entered: no such contest, no such leg, or a closed
  // window. AnswerEnter turns it into the refusal, so a configured stage has to have a nonzero
  // stageSn.
  const std::int64_t anchor = Anchor(peer);
  const std::int64_t now = peer.clock.NowMs();
  // Whether contestIdx was set in the request decides the kind of contest, not its value: with it
  // the final is looked up, without it the regular list.
  if (asked.contestIdxSpecified()) {
    const Json final = peer.state.Get("/unionContest/final");
    const Json legs = final.is_object() ? final.value("legs", Json::array()) : Json::array();
    // Legs count from 1 in the request and from 0 in the list, so contestIdx 1 is legs[0]. The
    // index stays signed until the range check is done; a contestIdx of 0 gives -1, which is
    // refused before the cast to an unsigned type.
    const std::int64_t leg = asked.contestIdx() - 1;
    if (IntOf(final, "contestSn") != asked.contestSn() || leg < 0 ||
        leg >= static_cast<std::int64_t>(legs.size()))
      return 0;
    const Json& entry = legs[static_cast<std::size_t>(leg)];
    // A leg can be entered from enterSeconds up to, but not including, fightSeconds. With 600 and
    // 900, second 600 is open and second 900 is closed.
    const bool open = At(anchor, entry, "enterSeconds") <= now && now < At(anchor, entry, "fightSeconds");
    return open ? IntOf(entry, "stageSn") : 0;
  }
  for (const Json& contest : Entries(peer, "/unionContest/regular")) {
    if (IntOf(contest, "contestSn") != asked.contestSn()) continue;
    const bool open = At(anchor, contest, "openSeconds") <= now && now < At(anchor, contest, "closeSeconds");
    // The first entry with the contestSn decides, even when it is closed; a later entry with the
    // same number is not looked at.
    return open ? IntOf(contest, "stageSn") : 0;
  }
  return 0;
}

void AnswerEnter(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSUnionContestEnter>();
  if (!asked) return;
  const std::int64_t stageSn = OpenStage(peer, *asked);
  Json answer = {{"contestSn", asked->contestSn()}, {"contestIdx", asked->contestIdx()}};
  if (stageSn == 0) {
    answer["sysMsg"] = Refusal(peer);
    SendNamed(peer, kFeature, "SCUnionContestEnter", answer);
    return;
  }
  answer["sysMsg"] = 0;
  SendNamed(peer, kFeature, "SCUnionContestEnter", answer);
  // Recorded before the fight is entered, since AfterWaveStart needs it to know which contest the
  // damage belongs to. A regular contest has no contestIdx of its own and is stored as 1.
  peer.state.Set("/unionContest/fighting",
                 {{"contestSn", asked->contestSn()},
                  {"contestIdx", asked->contestIdxSpecified() ? asked->contestIdx() : 1}});
  EnterStageFight(peer, kFightKind, static_cast<std::int32_t>(stageSn));
}

// After the fight answers started a wave: the contest fight's last wave is followed by the fight's end.
void AfterWaveStart(const GameRequest&, PeerContext& peer) {
  // Relies on the fight answers having already written the started wave to "/fight/current", which
  // is why it is registered with Order::Last.
  const Json current = peer.state.Get("/fight/current");
  const Json fighting = peer.state.Get("/unionContest/fighting");
  if (!current.is_object() || current.value("kind", "") != kFightKind || !fighting.is_object()) return;
  const std::size_t waves = Entries(peer, "/fight/unionContest/waves").size();
  // The wave number is compared with the number of waves: with three waves, the starts of waves 1
  // and 2 return here and wave 3 goes on.
  if (current.value("wave", std::int64_t{0}) != static_cast<std::int64_t>(waves)) return;
  const std::int64_t contestSn = IntOf(fighting, "contestSn");
  const std::int64_t hurt = std::max<std::int64_t>(peer.state.Integer("/unionContest/fightHurt"), 0);
  // Starts as this fight's damage and is raised inside Update to the stored best, if that is
  // higher. With 500 now and 800 stored, the push carries hurtNow 500 and hurtMax 800, and the
  // stored value stays 800. A contest without an entry gets one with this fight's damage.
  std::int64_t best = hurt;
  peer.state.Update([&](Json& all) {
    Json& list = all["unionContest"]["hurtMax"];
    if (!list.is_array()) list = Json::array();
    for (Json& entry : list) {
      if (IntOf(entry, "contestSn") != contestSn) continue;
      best = std::max(best, IntOf(entry, "hurtMax"));
      entry["hurtMax"] = best;
      return;
    }
    list.push_back({{"contestSn", contestSn}, {"hurtMax", best}});
  });
  // Clearing the record makes the is_object() check above fail for a repeated start request, so
  // one entry into a contest yields one fight end and not several.
  peer.state.Set("/unionContest/fighting", nullptr);
  // Time left until the wave ends, so the result does not arrive while the wave is still running.
  // A wave already over gives 0 rather than a negative delay, and the push below caps the wait at
  // kMaxSeconds.
  const std::int64_t wait =
      std::max<std::int64_t>(current.value("endsAtMs", std::int64_t{0}) - peer.clock.NowMs(), 0);
  PushNamed(peer, kFeature, "SCUnionContestFightEnd",
            {{"sysMsg", 0},
             {"contestSn", contestSn},
             {"hurtNow", hurt},
             {"hurtMax", best},
             {"contestIdx", IntOf(fighting, "contestIdx")}},
            std::chrono::milliseconds(std::min(wait, kMaxSeconds * 1000)));
}

void AnswerDraw(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSUnionContestDraw>();
  if (!asked) return;
  // Stays -1 unless an entry is found; the check after Update uses that to choose between refusal
  // and reward.
  std::int64_t index = -1;
  peer.state.Update([&](Json& all) {
    Json& list = all["unionContest"]["awards"];
    if (!list.is_array()) return;
    for (Json& entry : list) {
      // Takes the first entry of this contest with boxes left; a used-up one is passed over. With
      // drawIndex 2 and drawIndexMax 5, 3 is stored and returned; at 5 nothing is left and the
      // request is refused. Check and increment share one Update, so a box is counted as claimed
      // before its drops are sent.
      if (IntOf(entry, "contestSn") == asked->contestSn() &&
          IntOf(entry, "drawIndex") < IntOf(entry, "drawIndexMax")) {
        index = IntOf(entry, "drawIndex") + 1;
        entry["drawIndex"] = index;
        return;
      }
    }
  });
  if (index < 0) {
    SendNamed(peer, kFeature, "SCUnionContestDraw",
              {{"sysMsg", Refusal(peer)}, {"contestSn", asked->contestSn()}});
    return;
  }
  SendNamed(peer, kFeature, "SCUnionContestDraw",
            {{"sysMsg", 0},
             {"contestSn", asked->contestSn()},
             {"index", index},
             {"drops", Entries(peer, "/unionContest/boxDrops")}});
}

// Closes an open rank reward of the contest; false when there is none.
bool CloseRankAward(PeerContext& peer, std::int32_t contestSn) {
  // The loop does not stop at the first match: each open entry of the contest is closed, so
  // duplicates cannot be claimed one after the other. A second request finds isCanDraw false and
  // gets the refusal.
  bool closed = false;
  peer.state.Update([&](Json& all) {
    Json& list = all["unionContest"]["rankAwards"];
    if (!list.is_array()) return;
    for (Json& entry : list) {
      if (IntOf(entry, "contestSn") == contestSn && entry.value("isCanDraw", false)) {
        entry["isCanDraw"] = false;
        closed = true;
      }
    }
  });
  return closed;
}

void AnswerDrawRank(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSUnionContestDrawRank>();
  if (!asked) return;
  // The flag is closed before the answer is built, and the drops are added only if that succeeded;
  // a refusal has no "drops" member at all.
  const bool granted = CloseRankAward(peer, asked->contestSn());
  Json answer = {{"sysMsg", granted ? 0 : Refusal(peer)}, {"contestSn", asked->contestSn()}};
  if (granted) answer["drops"] = Entries(peer, "/unionContest/rankDrops");
  SendNamed(peer, kFeature, "SCUnionContestDrawRank", answer);
}

void AnswerFinalDraw(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSUnionContestFinalDraw>();
  if (!asked) return;
  // Uses the same "rankAwards" flags as AnswerDrawRank, so a reward claimed through one message is
  // gone for the other. The drops are the same list too, but this message carries them as "award".
  const bool granted = CloseRankAward(peer, asked->contestSn());
  Json answer = {{"sysMsg", granted ? 0 : Refusal(peer)}, {"contestSn", asked->contestSn()}};
  if (granted) answer["award"] = Entries(peer, "/unionContest/rankDrops");
  SendNamed(peer, kFeature, "SCUnionContestFinalDraw", answer);
}

void AnswerMembers(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSDUnionContestMemberInfo>();
  if (!asked) return;
  // The member list is the same for every contest; contestSn is only echoed from the request.
  SendNamed(peer, kFeature, "SCDUnionContestMemberInfo",
            {{"contestSn", asked->contestSn()}, {"info", Entries(peer, "/unionContest/members")}});
}

// Entries of a list from page `page` (from 1) on, "pageSize" a page (1 to 100), with the page count.
Json Page(const PeerContext& peer, const Json& list, std::int32_t page, const char* rows) {
  // The lower limit of 1 also keeps the division below from dividing by zero when pageSize is 0.
  const std::int64_t size = std::clamp<std::int64_t>(peer.state.Integer("/unionContest/pageSize"), 1, 100);
  const std::int64_t count = list.is_array() ? static_cast<std::int64_t>(list.size()) : 0;
  // Rounds up: 45 entries at 20 a page give (45 + 19) / 20 = 3 pages. An empty list still counts
  // as one page, which keeps the clamp below valid, as its upper bound must not be under 1.
  const std::int64_t pages = std::max<std::int64_t>(1, (count + size - 1) / size);
  // A page out of range is moved to the nearest one instead of being refused, and rankPage reports
  // the page really shown. Of those 3 pages, a request for page 9 gets page 3 with entries 40 to
  // 44, and page 0 gets page 1.
  const std::int64_t shown = std::clamp<std::int64_t>(page, 1, pages);
  Json entries = Json::array();
  for (std::int64_t i = (shown - 1) * size; i < std::min(count, shown * size); ++i)
    entries.push_back(list[i]);
  return {{"rankPage", shown}, {"maxPage", pages}, {rows, entries}};
}

// Leaves myData out altogether when the state has no object there, rather than sending an empty
// one.
void WithMine(Json& answer, const PeerContext& peer, const std::string& pointer) {
  const Json mine = peer.state.Get(pointer);
  if (mine.is_object()) answer["myData"] = mine;
}

void AnswerNormalRank(const GameRequest&, PeerContext& peer) {
  SendNamed(peer, kFeature, "SCRankContestNormalRank",
            {{"dContestNormalRank", Entries(peer, "/unionContest/ownRanks")}});
}

void AnswerNormal(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSRankContestNormal>();
  if (!asked) return;
  // The list is chosen by contestSn; a contest without one gets page 1 of 1 with no rows. Page
  // builds a new object, so the other members have to be added after it.
  Json answer = Page(peer, Entries(peer, "/unionContest/unions/" + std::to_string(asked->contestSn())),
                     asked->rankPage(), "dContestNormal");
  answer["contestSn"] = asked->contestSn();
  WithMine(answer, peer, "/unionContest/ownUnion");
  SendNamed(peer, kFeature, "SCRankContestNormal", answer);
}

void AnswerFinal(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSRankContestFinal>();
  if (!asked) return;
  // Unlike the regular ranking, one list serves whatever contestSn is asked for.
  Json answer = Page(peer, Entries(peer, "/unionContest/finalUnions"), asked->rankPage(), "dContestFinal");
  answer["contestSn"] = asked->contestSn();
  answer["myScore"] = peer.state.Integer("/unionContest/myScore");
  WithMine(answer, peer, "/unionContest/ownFinal");
  SendNamed(peer, kFeature, "SCRankContestFinal", answer);
}

void AnswerFinalHuman(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSRankContestFinalHuman>();
  if (!asked) return;
  // The numeric value of eContest picks both the ranking and the player's own row, so the two
  // belong to the same group. contestIdx has no part in the choice and is only echoed.
  const std::string group = std::to_string(static_cast<int>(asked->eContest()));
  Json answer =
      Page(peer, Entries(peer, "/unionContest/legPlayers/" + group), asked->rankPage(), "dContestFinalHuman");
  answer["contestSn"] = asked->contestSn();
  answer["contestIdx"] = asked->contestIdx();
  answer["eContest"] = static_cast<int>(asked->eContest());
  WithMine(answer, peer, "/unionContest/ownLegPlayer/" + group);
  SendNamed(peer, kFeature, "SCRankContestFinalHuman", answer);
}

}  // namespace
}  // namespace union_contest_answers

void InstallUnionContestAnswers(AnswerRegistry& answers, PeerContext&) {
  using namespace union_contest_answers;
  answers.OnMessage(pb::MsgDef::CSLogin, Login);
  // Sends the current state again without going through Login, so the timed "pushes" are not
  // scheduled a second time. The lambda only adapts SendState to the handler's two parameters.
  answers.OnMessage(pb::MsgDef::CSUnionContestChange,
                    [](const GameRequest&, PeerContext& peer) { SendState(peer); });
  answers.OnMessage(pb::MsgDef::CSUnionContestEnter, AnswerEnter);
  // Both ways of starting a wave need the handler: a fight with a single wave reaches its last one
  // on CSFightStart, a longer one on CSFightStartNext. Order::Last lets the fight answers for the
  // same message run first.
  answers.OnMessage(pb::MsgDef::CSFightStart, AfterWaveStart, AnswerRegistry::Order::Last);
  answers.OnMessage(pb::MsgDef::CSFightStartNext, AfterWaveStart, AnswerRegistry::Order::Last);
  answers.OnMessage(pb::MsgDef::CSUnionContestDraw, AnswerDraw);
  answers.OnMessage(pb::MsgDef::CSUnionContestDrawRank, AnswerDrawRank);
  answers.OnMessage(pb::MsgDef::CSUnionContestFinalDraw, AnswerFinalDraw);
  answers.OnMessage(pb::MsgDef::CSDUnionContestMemberInfo, AnswerMembers);
  answers.OnMessage(pb::MsgDef::CSRankContestNormalRank, AnswerNormalRank);
  answers.OnMessage(pb::MsgDef::CSRankContestNormal, AnswerNormal);
  answers.OnMessage(pb::MsgDef::CSRankContestFinal, AnswerFinal);
  answers.OnMessage(pb::MsgDef::CSRankContestFinalHuman, AnswerFinalHuman);
}

}  // namespace devpeer

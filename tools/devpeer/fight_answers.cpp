// The stage fights on the game connection: the idle place fight of the player's stage (the script's
// "/player/stageSn"), the challenge of that stage and the fight of a town thief (of its "stageSn"), each
// the feature's data (answers/fight.json, "/fight/place", "/fight/challenge" and "/fight/thief": the
// player's slot, hp and cards, the waves, the time limit, how a wave ends; a fight without a player of its
// own fights with the place fight's). The peer keeps no teams. The running fight is "/fight/current"; what
// it streams is pushed under one tag, so that a fight the client leaves, or replaces, sends nothing more.
//
//   CSTeamInfo (5201)     SCTeamInfo 0 with the request's isLogin and the team of "/social/team", none
//                         without one: at login the client then enters its fight
//   CSFightEnter (9101)   the player's stage as SMPlace: SCFightEnter 0 of the place fight (the player alone,
//                         every wave, no wave started, the peer's time, key "place-<stage>"); as SMChallenge:
//                         the same of its challenge (key "challenge-<stage>"); any other stage is refused
//                         with "/fight/refusal"
//   CSEnterNPCFight (6601) a thief of "/town/thieves" (its id and act row): SCEnterNPCFight 0, then
//                         SCFightEnter 0 of the thief's fight as SMChallenge (key "thief-<stage>"); any other
//                         is refused with SCEnterNPCFight "/fight/refusal"
//   CSFightEnter (9101)   the stage of the player's bounty team ("/team/current") as SMChallenge, while the
//   of a bounty           player's member has a fight left (fightTimes 1 or more): SCFightEnter 0 of
//                         "/fight/bounty" (key "bounty-<stage>"); after its last wave the team's result,
//                         SCTeamBountyFightEnd (the player's "hurt") and SCTeamBountyAward ("drops"), and
//                         SCTeamBountyTimes 0 with one fight fewer (taken as the last wave starts)
//   (the activity's)      EnterStageFight(peer, "activity", stage) (fight_entry.h): SCFightEnter 0 of
//                         "/fight/activity" as SMChallenge (key "activity-<stage>"); its last wave ends with
//                         its "stars" and "timesMs"
//   (the contest's)       EnterStageFight(peer, "unionContest", stage): SCFightEnter 0 of
//                         "/fight/unionContest" as SMChallenge (key "unionContest-<stage>"); the contest
//                         answers end it
//   (the home orders')    EnterStageFight(peer, "commerce", stage): the same of "/fight/commerce" (key
//                         "commerce-<stage>"); the home order answers report the monsters after its last wave
//   CSFightReenter (9108) the place fight's key, or the running fight's: SCFightEnter of that fight again, as
//                         after a reconnection; any other key is refused with "/fight/refusal"
//   CSBattlePos (9113)    SCBattlePos at the path's start (point 0): the peer saves no path position
//   CSFightStart (9103),  SCFightStart 0 at the peer's time for wave 1 of the entered fight, and
//   CSFightStartNext      SCFightStartNext 0 for each later one. A fight with a "striker" fights each wave
//   (9105)                as fight_stream.h streams it (hurts, deaths, SCFightEnd EndWin); one without wins
//                         it standing "waveMs" later (SCFightEnd EndWin, pushed). After the challenge's last
//                         wave comes SCInstEnterEnd with its "drops". An entry or re-entry starts again from
//                         wave 1; a start before an entry, past the last wave or while a wave runs is refused
//                         with "/fight/refusal"
//   CSFightSpeed (9125)   the running fight's key and a gear of "/fight/speedPercent": SCFightSpeed 0 with
//   the
//                         gear, the peer's time and the player, and what the wave has still to stream comes
//                         that much faster (fight_stream.h); a gear asked for lasts to the end of its wave;
//                         another key or gear is refused with "/fight/refusal"
//   CSFightSeparate (9109, isSeparate true), CSFightLeave (9123), CSFightQuit (9107)
//                         the running fight ends, and what it had still to stream is dropped

#include <algorithm>
#include <chrono>
#include <string>

#include "protocol/fight/fight.msg.h"
#include "protocol/fight/team.msg.h"
#include "protocol/fight/town.msg.h"
#include "protocol/msg_def.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/fight_entry.h"
#include "tools/devpeer/fight_stream.h"
#include "tools/devpeer/outbox.h"
#include "tools/devpeer/peer_clock.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace {

using Json = nlohmann::json;

void AnswerTeamInfo(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSTeamInfo>();
  nlohmann::json answer = {{"resultCode", 0}, {"isLogin", asked && asked->isLogin()}};
  // The team the player made at the account centre ("/social/team"), once there is one.
  if (const nlohmann::json team = peer.state.Get("/social/team"); team.is_object())
    answer["dTeamData"] = team;
  SendNamed(peer, "fight", "SCTeamInfo", answer);
}

// The two fights of the player's stage.
struct FightKind {
  const char* name;  // its data under "/fight/<name>", its key "<name>-<stage>"
  pb::EStageMonsterType type;
};
constexpr FightKind kPlace{"place", pb::EStageMonsterType::SMPlace};
constexpr FightKind kChallenge{"challenge", pb::EStageMonsterType::SMChallenge};
constexpr FightKind kThief{"thief", pb::EStageMonsterType::SMChallenge};
// A stage of an arena run, entered by the arena answers.
constexpr FightKind kArena{"arena", pb::EStageMonsterType::SMChallenge};
constexpr FightKind kActivity{"activity", pb::EStageMonsterType::SMChallenge};
// A union boss door, entered by the union boss answers.
constexpr FightKind kUnionBoss{"unionBoss", pb::EStageMonsterType::SMChallenge};
// A union contest's stage, entered by the contest answers.
constexpr FightKind kUnionContest{"unionContest", pb::EStageMonsterType::SMChallenge};
// A home commerce order's stage, entered by the home order answers.
constexpr FightKind kCommerce{"commerce", pb::EStageMonsterType::SMChallenge};
// The stage of the player's bounty team.
constexpr FightKind kBounty{"bounty", pb::EStageMonsterType::SMChallenge};
constexpr const char* kBountyTeam = "/team/current";

std::string Data(const FightKind& kind) { return std::string("/fight/") + kind.name; }
std::string KeyOf(const FightKind& kind, std::int64_t stageSn) {
  return std::string(kind.name) + "-" + std::to_string(stageSn);
}
const FightKind* KindNamed(const std::string& name) {
  for (const FightKind* kind : {&kPlace, &kChallenge, &kThief, &kArena, &kActivity, &kUnionBoss,
                                &kUnionContest, &kCommerce, &kBounty}) {
    if (name == kind->name) return kind;
  }
  return nullptr;
}

void Refuse(PeerContext& peer, std::int32_t stageSn, pb::EStageMonsterType type) {
  pb::SCFightEnter refused;
  refused.setResultCode(static_cast<std::int32_t>(peer.state.Integer("/fight/refusal")));
  refused.setStageSn(stageSn);
  refused.setType(type);
  peer.outbox.Send(refused);
}

Json FightOf(const PeerContext& peer, const FightKind& kind, std::int32_t stageSn) {
  Json player = peer.state.Get(Data(kind) + "/player");
  if (!player.is_object()) player = peer.state.Get(Data(kPlace) + "/player");
  if (!player.is_object()) player = Json::object();
  player["id"] = peer.state.Integer("/player/humanId");
  Json waves = peer.state.Get(Data(kind) + "/waves");
  if (!waves.is_array()) waves = Json::array();
  return {{"resultCode", 0},
          {"battleKey", KeyOf(kind, stageSn)},
          {"stageSn", stageSn},
          {"type", static_cast<int>(kind.type)},
          {"dHumanPos", Json::array({player})},
          {"dMonsters", waves},
          {"isStart", false},
          {"numCur", 0},
          {"tmNow", peer.clock.NowMs()},
          {"tmRemain", peer.state.Integer(Data(kind) + "/tmRemainMs")},
          {"eSpeedGear", 0}};
}

// The fight that the client leaves sends nothing more.
void EndFight(PeerContext& peer) {
  peer.outbox.Drop(kFightStreamTag);
  peer.state.Set("/fight/current", nullptr);
}

// An entry (again) starts the fight's waves from the first: its SCFightEnter has fought none.
void Enter(PeerContext& peer, const FightKind& kind, std::int32_t stageSn) {
  EndFight(peer);
  peer.state.Set("/fight/current", {{"kind", kind.name},
                                    {"stageSn", stageSn},
                                    {"key", KeyOf(kind, stageSn)},
                                    {"wave", 0},
                                    {"endsAtMs", 0}});
  SendNamed(peer, "fight", "SCFightEnter", FightOf(peer, kind, stageSn));
}

// The player's member of the bounty team; null without one.
Json* OwnBountyMember(Json& team, std::int64_t own) {
  if (!team.is_object() || !team["dMemberInfo"].is_array()) return nullptr;
  for (Json& member : team["dMemberInfo"]) {
    if (member.value("/dHumanBase/humanId"_json_pointer, std::int64_t{0}) == own) return &member;
  }
  return nullptr;
}

// The player's bounty team fights on that stage while the player has a fight left.
bool BountyFightOpen(const PeerContext& peer, std::int32_t stageSn) {
  Json team = peer.state.Get(kBountyTeam);
  const Json* own = OwnBountyMember(team, peer.state.Integer("/player/humanId"));
  return own && team.value("/dTeamInfo/dTeam/stageSn"_json_pointer, std::int64_t{0}) == stageSn &&
         own->value("fightTimes", std::int64_t{0}) >= 1;
}

// The bounty team's result after its fight's last wave, and the fight it cost.
void EndBountyFight(PeerContext& peer, std::vector<StreamedMessage>& stream, std::int64_t atMs) {
  const std::int64_t id = peer.state.Integer("/player/humanId");
  Json drops = peer.state.Get(Data(kBounty) + "/drops");
  if (!drops.is_array()) drops = Json::array();
  stream.push_back({atMs,
                    "SCTeamBountyFightEnd",
                    {{"eFightEnd", 1},
                     {"dMemberHurt",
                      Json::array({{{"id", id}, {"hurt", peer.state.Integer(Data(kBounty) + "/hurt")}}})}}});
  stream.push_back({atMs, "SCTeamBountyAward", {{"drops", drops}}});
  Json left;
  peer.state.Update([&](Json& all) {
    Json* own = OwnBountyMember(all["team"]["current"], id);
    if (!own) return;
    (*own)["fightTimes"] = std::max<std::int64_t>(own->value("fightTimes", std::int64_t{0}) - 1, 0);
    left = {{"resultCode", 0},
            {"rewardTimes", own->value("rewardTimes", 1)},
            {"fightTimes", (*own)["fightTimes"]}};
  });
  if (left.is_object()) stream.push_back({atMs, "SCTeamBountyTimes", left});
}

void AnswerFightEnter(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSFightEnter>();
  if (!asked) return;
  if (asked->type() == kBounty.type && BountyFightOpen(peer, asked->stageSn())) {
    Enter(peer, kBounty, asked->stageSn());
    return;
  }
  const bool ownStage = asked->stageSn() == peer.state.Integer("/player/stageSn");
  const FightKind* kind = asked->type() == kPlace.type ? &kPlace : &kChallenge;
  if (!ownStage || asked->type() != kind->type || !peer.state.Get(Data(*kind)).is_object()) {
    Refuse(peer, asked->stageSn(), asked->type());
    return;
  }
  Enter(peer, *kind, asked->stageSn());
}

void AnswerNpcFight(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSEnterNPCFight>();
  if (!asked) return;
  const Json thieves = peer.state.Get("/town/thieves");
  const bool known =
      thieves.is_array() && std::any_of(thieves.begin(), thieves.end(), [&](const Json& thief) {
        return thief.is_object() && thief.value("id", "") == asked->npcId() &&
               thief.value("actNpcSn", std::int64_t{-1}) == asked->actNpcSn();
      });
  const auto stageSn = static_cast<std::int32_t>(peer.state.Integer(Data(kThief) + "/stageSn"));
  pb::SCEnterNPCFight answer;
  if (!known || stageSn == 0) {
    answer.setResultCode(static_cast<std::int32_t>(peer.state.Integer("/fight/refusal")));
    peer.outbox.Send(answer);
    return;
  }
  answer.setResultCode(0);
  peer.outbox.Send(answer);
  Enter(peer, kThief, stageSn);
}

void AnswerFightReenter(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSFightReenter>();
  if (!asked) return;
  const auto stageSn = static_cast<std::int32_t>(peer.state.Integer("/player/stageSn"));
  if (asked->battleKey() == KeyOf(kPlace, stageSn)) {
    Enter(peer, kPlace, stageSn);
    return;
  }
  const Json current = peer.state.Get("/fight/current");
  const FightKind* running = current.is_object() ? KindNamed(current.value("kind", "")) : nullptr;
  if (running && asked->battleKey() == current.value("key", "")) {
    Enter(peer, *running, static_cast<std::int32_t>(current.value("stageSn", std::int64_t{0})));
    return;
  }
  Refuse(peer, 0, pb::EStageMonsterType::SMPlace);
}

void AnswerBattlePos(const GameRequest&, PeerContext& peer) {
  pb::SCBattlePos answer;
  auto start = std::make_shared<pb::DBattlePos>();
  start->setPoint(0);
  start->setPosPct(0);
  answer.setDBattlePos(start);
  peer.outbox.Send(answer);
}

template <class Start>
void SendWaveStart(PeerContext& peer, std::int32_t resultCode) {
  Start start;
  start.setResultCode(resultCode);
  start.setTmStart(peer.clock.NowMs());
  peer.outbox.Send(start);
}

// What the wave streams from now on, SCFightEnd last: fought by the fight's striker, or won standing.
std::vector<StreamedMessage> WaveStream(PeerContext& peer, const FightKind& kind, const Json& wave,
                                        std::int64_t now) {
  const Json striker = peer.state.Get(Data(kind) + "/striker");
  if (striker.is_object()) {
    auto fought = FightWave(wave, striker, now);
    if (fought) return std::move(fought).value();
    if (peer.log) peer.log("fight answers: " + fought.error() + "; the wave is won standing");
  }
  const std::int64_t endMs = now + peer.state.Integer(Data(kind) + "/waveMs");
  return {{endMs, "SCFightEnd", {{"eFightEnd", 1}, {"numCur", wave.value("num", 0)}, {"tmEnd", endMs}}}};
}

// The gear's speed in percent ("/fight/speedPercent", as the client's "fightSpeedGear"); 100 without one.
std::int64_t SpeedPercent(const PeerContext& peer, std::int64_t gear) {
  const Json percents = peer.state.Get("/fight/speedPercent");
  if (!percents.is_array() || gear < 0 || gear >= static_cast<std::int64_t>(percents.size())) return 100;
  const Json& percent = percents[static_cast<std::size_t>(gear)];
  return percent.is_number_integer() ? percent.get<std::int64_t>() : 100;
}

// Pushes what the running fight has still to stream and keeps it, with the end of its wave.
void Stream(PeerContext& peer, Json current, const std::vector<StreamedMessage>& stream, std::int64_t now) {
  Json kept = Json::array();
  for (const StreamedMessage& message : stream) {
    PushNamed(peer, "fight", message.name, message.members, std::chrono::milliseconds(message.atMs - now),
              kFightStreamTag);
    kept.push_back({{"atMs", message.atMs}, {"name", message.name}, {"members", message.members}});
  }
  if (!stream.empty()) current["endsAtMs"] = stream.back().atMs;
  current["stream"] = std::move(kept);
  peer.state.Set("/fight/current", std::move(current));
}

// Streams the running fight's wave `wave` (1 up, within its waves) from now on.
void StreamWave(PeerContext& peer, const FightKind* kind, const Json& current, const Json& waves,
                std::int64_t wave) {
  const std::int64_t now = peer.clock.NowMs();
  const Json& fought = waves[static_cast<std::size_t>(wave - 1)];
  std::vector<StreamedMessage> stream =
      WaveStream(peer, *kind, fought.is_object() ? fought : Json::object(), now);
  StreamedMessage& end = stream.back();
  const std::int64_t stageSn = current.value("stageSn", std::int64_t{0});
  end.members["stageSn"] = stageSn;
  end.members["type"] = static_cast<int>(kind->type);
  const bool last = wave == static_cast<std::int64_t>(waves.size());
  if (last && kind == &kChallenge) {
    const Json stars = peer.state.Get(Data(*kind) + "/stars");
    if (stars.is_array()) end.members["stars"] = stars;
    Json drops = peer.state.Get(Data(*kind) + "/drops");
    if (!drops.is_array()) drops = Json::array();
    stream.push_back({end.atMs, "SCInstEnterEnd", {{"stageSn", stageSn}, {"drops", drops}}});
  }
  if (last && kind == &kBounty) EndBountyFight(peer, stream, end.atMs);
  if (last && kind == &kActivity) {
    const Json stars = peer.state.Get(Data(*kind) + "/stars");
    if (stars.is_array()) end.members["stars"] = stars;
    end.members["times"] = peer.state.Integer(Data(*kind) + "/timesMs");
  }
  // A gear asked for during the last wave ended with it, as the client's does.
  std::int64_t gear = current.value("gear", std::int64_t{0});
  if (current.value("gearSinceMs", std::int64_t{0}) < current.value("endsAtMs", std::int64_t{0})) gear = 0;
  if (const std::int64_t percent = SpeedPercent(peer, gear); percent != 100)
    stream = Rescale(stream, now, 100, percent);
  Json next = current;
  next["wave"] = wave;
  next["gear"] = gear;
  Stream(peer, next, stream, now);
}

void AnswerWaveStart(const GameRequest& request, PeerContext& peer) {
  const bool first = request.msgId == pb::MsgDef::CSFightStart;
  const Json current = peer.state.Get("/fight/current");
  const FightKind* kind = current.is_object() ? KindNamed(current.value("kind", "")) : nullptr;
  const Json waves = kind ? peer.state.Get(Data(*kind) + "/waves") : Json();
  const std::int64_t wave = kind ? current.value("wave", std::int64_t{0}) + 1 : 0;
  const bool running = kind && peer.clock.NowMs() < current.value("endsAtMs", std::int64_t{0});
  const bool allowed = wave >= 1 && !running && first == (wave == 1) && waves.is_array() &&
                       wave <= static_cast<std::int64_t>(waves.size());
  const std::int32_t code = allowed ? 0 : static_cast<std::int32_t>(peer.state.Integer("/fight/refusal"));
  if (first) {
    SendWaveStart<pb::SCFightStart>(peer, code);
  } else {
    SendWaveStart<pb::SCFightStartNext>(peer, code);
  }
  if (allowed) StreamWave(peer, kind, current, waves, wave);
}

void AnswerSpeed(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSFightSpeed>();
  if (!asked) return;
  Json current = peer.state.Get("/fight/current");
  const auto gear = static_cast<std::int64_t>(asked->eSpeedGear());
  const Json percents = peer.state.Get("/fight/speedPercent");
  pb::SCFightSpeed answer;
  if (!current.is_object() || asked->battleKey() != current.value("key", "") || !percents.is_array() ||
      gear < 0 || gear >= static_cast<std::int64_t>(percents.size())) {
    answer.setResultCode(static_cast<std::int32_t>(peer.state.Integer("/fight/refusal")));
    peer.outbox.Send(answer);
    return;
  }
  const std::int64_t now = peer.clock.NowMs();
  std::vector<StreamedMessage> rest;
  for (const Json& message : current.value("stream", Json::array())) {
    rest.push_back({message.value("atMs", std::int64_t{0}), message.value("name", ""),
                    message.value("members", Json::object())});
  }
  rest = Rescale(rest, now, SpeedPercent(peer, current.value("gear", std::int64_t{0})),
                 SpeedPercent(peer, gear));
  peer.outbox.Drop(kFightStreamTag);
  current["gear"] = gear;
  current["gearSinceMs"] = now;
  Stream(peer, current, rest, now);
  answer.setResultCode(0);
  answer.setESpeedGear(static_cast<pb::ESpeedGear>(gear));
  answer.setTmChange(now);
  answer.setHumanId(peer.state.Integer("/player/humanId"));
  peer.outbox.Send(answer);
}

void AnswerSeparate(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSFightSeparate>();
  // false only follows a cancelled bounty staging, which left no fight of the peer's
  if (asked && asked->isSeparate()) EndFight(peer);
}

}  // namespace

bool EnterStageFight(PeerContext& peer, const std::string& kind, std::int32_t stageSn) {
  const FightKind* known = KindNamed(kind);
  if (!known) return false;
  Enter(peer, *known, stageSn);
  return true;
}

void InstallFightAnswers(AnswerRegistry& answers, PeerContext&) {
  answers.OnMessage(pb::MsgDef::CSTeamInfo, AnswerTeamInfo);
  answers.OnMessage(pb::MsgDef::CSFightEnter, AnswerFightEnter);
  answers.OnMessage(pb::MsgDef::CSEnterNPCFight, AnswerNpcFight);
  answers.OnMessage(pb::MsgDef::CSFightReenter, AnswerFightReenter);
  answers.OnMessage(pb::MsgDef::CSBattlePos, AnswerBattlePos);
  answers.OnMessage(pb::MsgDef::CSFightStart, AnswerWaveStart);
  answers.OnMessage(pb::MsgDef::CSFightStartNext, AnswerWaveStart);
  answers.OnMessage(pb::MsgDef::CSFightSeparate, AnswerSeparate);
  answers.OnMessage(pb::MsgDef::CSFightSpeed, AnswerSpeed);
  answers.OnMessage(pb::MsgDef::CSFightLeave, [](const GameRequest&, PeerContext& peer) { EndFight(peer); });
  answers.OnMessage(pb::MsgDef::CSFightQuit, [](const GameRequest&, PeerContext& peer) { EndFight(peer); });
}

}  // namespace devpeer

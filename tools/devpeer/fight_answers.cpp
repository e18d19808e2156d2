// The idle place fight on the game connection: the player's place stage is the script's ("/player/stageSn"),
// its fight the feature's data (answers/fight.json, "/fight/place": the player's slot, hp and cards, the
// waves, the time limit). The peer keeps no teams.
//
//   CSTeamInfo (5201)     SCTeamInfo 0 without team data, with the request's isLogin: at login the client
//                         then enters its fight
//   CSFightEnter (9101)   the place stage: SCFightEnter 0 of the place fight (the player alone, every wave,
//                         no wave started, the peer's time, key "place-<stage>"); any other stage is refused
//                         with "/fight/refusal"
//   CSFightReenter (9108) the place fight's key: SCFightEnter of the place fight again, as after a
//                         reconnection; any other key is refused with "/fight/refusal"
//   CSBattlePos (9113)    SCBattlePos at the path's start (point 0): the peer saves no path position
//   CSFightStart (9103),  SCFightStart 0 at the peer's time for wave 1 of the entered place fight, and
//   CSFightStartNext      SCFightStartNext 0 for each later one; each wave is won "/fight/place/waveMs" later
//   (9105)                (SCFightEnd EndWin of that wave, pushed); an entry or re-entry starts again from
//                         wave 1; a start before an entry, past the last wave or while a wave runs is
//                         refused with "/fight/refusal"
#include <chrono>
#include <string>

#include "protocol/fight/fight.msg.h"
#include "protocol/fight/team.msg.h"
#include "protocol/msg_def.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/outbox.h"
#include "tools/devpeer/peer_clock.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace {

std::int64_t Integer(const PlayerState& state, const char* pointer) {
  const nlohmann::json value = state.Get(pointer);
  return value.is_number_integer() ? value.get<std::int64_t>() : 0;
}

void AnswerTeamInfo(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSTeamInfo>();
  pb::SCTeamInfo answer;
  answer.setResultCode(0);
  answer.setIsLogin(asked && asked->isLogin());
  peer.outbox.Send(answer);
}

std::string PlaceKey(std::int64_t stageSn) { return "place-" + std::to_string(stageSn); }

void Refuse(PeerContext& peer, std::int32_t stageSn, pb::EStageMonsterType type) {
  pb::SCFightEnter refused;
  refused.setResultCode(static_cast<std::int32_t>(Integer(peer.state, "/fight/refusal")));
  refused.setStageSn(stageSn);
  refused.setType(type);
  peer.outbox.Send(refused);
}

nlohmann::json PlaceFight(const PeerContext& peer, std::int32_t stageSn, std::int32_t type) {
  nlohmann::json player = peer.state.Get("/fight/place/player");
  if (!player.is_object()) player = nlohmann::json::object();
  player["id"] = Integer(peer.state, "/player/humanId");
  nlohmann::json waves = peer.state.Get("/fight/place/waves");
  if (!waves.is_array()) waves = nlohmann::json::array();
  return {{"resultCode", 0},
          {"battleKey", PlaceKey(stageSn)},
          {"stageSn", stageSn},
          {"type", type},
          {"dHumanPos", nlohmann::json::array({player})},
          {"dMonsters", waves},
          {"isStart", false},
          {"numCur", 0},
          {"tmNow", peer.clock.NowMs()},
          {"tmRemain", Integer(peer.state, "/fight/place/tmRemainMs")},
          {"eSpeedGear", 0}};
}

// An entry (again) starts the fight's waves from the first: its SCFightEnter has fought none.
void StartWaves(PeerContext& peer) { peer.state.Set("/fight/current", {{"wave", 0}, {"endsAtMs", 0}}); }

void AnswerFightEnter(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSFightEnter>();
  if (!asked) return;
  const bool place = asked->stageSn() == Integer(peer.state, "/player/stageSn") &&
                     asked->type() == pb::EStageMonsterType::SMPlace;
  if (!place) {
    Refuse(peer, asked->stageSn(), asked->type());
    return;
  }
  StartWaves(peer);
  SendNamed(peer, "fight", "SCFightEnter",
            PlaceFight(peer, asked->stageSn(), static_cast<int>(asked->type())));
}

void AnswerFightReenter(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSFightReenter>();
  if (!asked) return;
  const auto stageSn = static_cast<std::int32_t>(Integer(peer.state, "/player/stageSn"));
  if (asked->battleKey() != PlaceKey(stageSn)) {
    Refuse(peer, 0, pb::EStageMonsterType::SMPlace);
    return;
  }
  StartWaves(peer);
  SendNamed(peer, "fight", "SCFightEnter",
            PlaceFight(peer, stageSn, static_cast<int>(pb::EStageMonsterType::SMPlace)));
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

void AnswerWaveStart(const GameRequest& request, PeerContext& peer) {
  const bool first = request.msgId == pb::MsgDef::CSFightStart;
  const nlohmann::json current = peer.state.Get("/fight/current");
  const nlohmann::json waves = peer.state.Get("/fight/place/waves");
  const std::int64_t now = peer.clock.NowMs();
  const std::int64_t wave = current.is_object() ? current.value("wave", std::int64_t{0}) + 1 : 0;
  const bool running = current.is_object() && now < current.value("endsAtMs", std::int64_t{0});
  const bool allowed = wave >= 1 && !running && first == (wave == 1) && waves.is_array() &&
                       wave <= static_cast<std::int64_t>(waves.size());
  const std::int32_t code = allowed ? 0 : static_cast<std::int32_t>(Integer(peer.state, "/fight/refusal"));
  if (first) {
    SendWaveStart<pb::SCFightStart>(peer, code);
  } else {
    SendWaveStart<pb::SCFightStartNext>(peer, code);
  }
  if (!allowed) return;
  const std::int64_t lengthMs = Integer(peer.state, "/fight/place/waveMs");
  peer.state.Set("/fight/current", {{"wave", wave}, {"endsAtMs", now + lengthMs}});
  pb::SCFightEnd end;
  end.setEFightEnd(pb::EFightEnd::EndWin);
  end.setNumCur(static_cast<std::int32_t>(wave));
  end.setTmEnd(now + lengthMs);
  peer.outbox.Push(end, std::chrono::milliseconds(lengthMs));
}

}  // namespace

void InstallFightAnswers(AnswerRegistry& answers, PeerContext&) {
  answers.OnMessage(pb::MsgDef::CSTeamInfo, AnswerTeamInfo);
  answers.OnMessage(pb::MsgDef::CSFightEnter, AnswerFightEnter);
  answers.OnMessage(pb::MsgDef::CSFightReenter, AnswerFightReenter);
  answers.OnMessage(pb::MsgDef::CSBattlePos, AnswerBattlePos);
  answers.OnMessage(pb::MsgDef::CSFightStart, AnswerWaveStart);
  answers.OnMessage(pb::MsgDef::CSFightStartNext, AnswerWaveStart);
}

}  // namespace devpeer

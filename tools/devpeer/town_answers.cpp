// The public scenes' stage on the game connection. The town's other players and their walk, and its thieves,
// are data (answers/town.json, "/town/visitors", "/town/walk" and "/town/thieves").
//
//   CSStageSwitch (1201)   answered with SCStageSwitch to the stage asked for, which the peer keeps as
//                          "/stage/current"; entering the town (StageTown) also shows its visitors
//                          (SCStageHumanAppear) and pushes their walk, each step SCStageMove after its
//                          "afterSeconds"
//   CSStageEnter (1203)    in the town: its thieves (SCStageNPCUpdate), which a client takes only once it
//                          has entered; elsewhere acknowledged only
//   CSStageMove            acknowledged only
// A thief's fight (CSEnterNPCFight) is the fight answers'.
#include <chrono>
#include <string>

#include "protocol/fight/stage.msg.h"
#include "protocol/msg_def.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/message_schema.h"
#include "tools/devpeer/outbox.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace town_answers {
namespace {

// The longest a scripted step may wait, so that a bad number cannot hold a push for ever.
constexpr double kMaxStepSeconds = 3600;

void SendScripted(PeerContext& peer, const std::string& name, const nlohmann::json& members,
                  std::chrono::milliseconds delay) {
  const auto& schema = MessageSchema::Shipped();
  if (!schema) {
    peer.log("town: " + schema.error());
    return;
  }
  auto encoded = schema.value()->Encode(name, members);
  if (!encoded) {
    peer.log("town: " + name + ": " + encoded.error());
    return;
  }
  peer.outbox.PushBody(encoded.value().msgId, std::move(encoded.value().body), delay);
}

void ShowVisitors(PeerContext& peer) {
  const nlohmann::json visitors = peer.state.Get("/town/visitors");
  if (visitors.is_array() && !visitors.empty()) {
    SendScripted(peer, "SCStageHumanAppear", {{"dStageHuman", visitors}}, std::chrono::milliseconds(0));
  }
  const nlohmann::json walk = peer.state.Get("/town/walk");
  if (!walk.is_array()) return;
  for (const nlohmann::json& step : walk) {
    if (!step.is_object() || !step.contains("members")) continue;
    const double seconds = step.value("afterSeconds", 0.0);
    if (!(seconds >= 0 && seconds <= kMaxStepSeconds)) continue;
    SendScripted(peer, "SCStageMove", step["members"],
                 std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1000)));
  }
}

void SwitchStage(const GameRequest& request, PeerContext& peer) {
  const auto asked = request.As<pb::CSStageSwitch>();
  if (!asked || !asked->dStageTo()) return;
  pb::SCStageSwitch answer;
  auto stage = std::make_shared<pb::DStage>();
  stage->UpdateDStage(*asked->dStageTo());
  answer.setDStageTo(stage);
  peer.outbox.Send(answer);
  peer.state.Set("/stage/current", static_cast<int>(stage->eStage()));
  if (stage->eStage() == pb::EStage::StageTown) ShowVisitors(peer);
}

void EnterStage(const GameRequest&, PeerContext& peer) {
  const nlohmann::json current = peer.state.Get("/stage/current");
  if (!current.is_number_integer() || current.get<int>() != static_cast<int>(pb::EStage::StageTown)) return;
  const nlohmann::json thieves = peer.state.Get("/town/thieves");
  if (thieves.is_array() && !thieves.empty())
    SendScripted(peer, "SCStageNPCUpdate", {{"dStageNPC", thieves}}, std::chrono::milliseconds(0));
}

}  // namespace
}  // namespace town_answers

void InstallTownAnswers(AnswerRegistry& answers, PeerContext&) {
  using namespace town_answers;
  answers.OnMessage(pb::MsgDef::CSStageSwitch, SwitchStage);
  answers.OnMessage(pb::MsgDef::CSStageEnter, EnterStage);
}

}  // namespace devpeer

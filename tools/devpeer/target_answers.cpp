// The target achievements and the bonus events on the game connection. The targets of the player's phase are
// the player's state ("/targets/records", records of DTargetInfo by their member names); the running events,
// their login push and the later use count are data (answers/targets.json).
//
//   CSLogin (1902)           SCTargetInfo with the held records; the events' SCActivityDaily (1402) and,
//   later,
//                            SCActivityDailyUse (1404) are the data's
//   CSGetTargetAward (1903)  a finished target (eTargetStatus 1) is claimed (2): SCGetTargetAward {targetSn,
//                            result true}, then SCTargetInfoChange with it, and with the phase award
//                            (eTargetType 0) finished once every other target is claimed; anything else:
//                            SCGetTargetAward {targetSn} (result false)
#include <string>

#include "protocol/cards/target.msg.h"
#include "protocol/msg_def.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace target_answers {
namespace {

using Json = nlohmann::json;

constexpr const char* kFeature = "targets";
constexpr int kFinished = 1;
constexpr int kClaimed = 2;

void Login(const GameRequest&, PeerContext& peer) {
  const Json records = peer.state.Get("/targets/records");
  SendNamed(peer, kFeature, "SCTargetInfo", {{"dTargetInfo", records.is_array() ? records : Json::array()}});
}

void Claim(const GameRequest& request, PeerContext& peer) {
  const auto ask = request.As<pb::CSGetTargetAward>();
  if (!ask) return;
  Json changed = Json::array();
  peer.state.Update([&](Json& all) {
    Json& records = all["targets"]["records"];
    if (!records.is_array()) return;
    Json* claimed = nullptr;
    for (Json& record : records) {
      if (IntOf(record, "sn") == ask->targetSn()) claimed = &record;
    }
    if (!claimed || IntOf(*claimed, "eTargetStatus") != kFinished) return;
    (*claimed)["eTargetStatus"] = kClaimed;
    changed.push_back(*claimed);
    // The phase award opens once every other target is claimed.
    bool othersClaimed = true;
    for (const Json& record : records) {
      if (IntOf(record, "eTargetType") != 0 && IntOf(record, "eTargetStatus") != kClaimed)
        othersClaimed = false;
    }
    for (Json& record : records) {
      if (othersClaimed && IntOf(record, "eTargetType") == 0 && IntOf(record, "eTargetStatus") == 0) {
        record["eTargetStatus"] = kFinished;
        changed.push_back(record);
      }
    }
  });
  if (changed.empty()) {
    SendNamed(peer, kFeature, "SCGetTargetAward", {{"targetSn", ask->targetSn()}});
    return;
  }
  SendNamed(peer, kFeature, "SCGetTargetAward", {{"targetSn", ask->targetSn()}, {"result", true}});
  SendNamed(peer, kFeature, "SCTargetInfoChange", {{"dTargetInfo", changed}});
}

}  // namespace
}  // namespace target_answers

void InstallTargetAnswers(AnswerRegistry& answers, PeerContext&) {
  using namespace target_answers;
  answers.OnMessage(pb::MsgDef::CSLogin, Login);
  answers.OnMessage(pb::MsgDef::CSGetTargetAward, Claim);
}

}  // namespace devpeer

// The player's own state on the game connection: what the server keeps for the client and sends it after
// the login (answers/player.json: unlocks, daily counters, server-kept values, stage progress), and the
// server-kept values the client saves.
//
//   CSPlayerData (1161)   the value kept under its key in "/playerProgress/saved" (replacing), then
//                         SCPlayerData (1162) with it; a value over 64 KiB is refused and logged
#include <string>

#include "protocol/core/player.msg.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/msg_def.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/outbox.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace player_answers {
namespace {

constexpr std::size_t kMaxSavedText = 64 * 1024;

void SavePlayerData(const GameRequest& request, PeerContext& peer) {
  const auto saved = request.As<pb::CSPlayerData>();
  if (!saved || !saved->data()) return;
  const std::int32_t key = saved->data()->key();
  const std::string& text = saved->data()->strData();
  if (text.size() > kMaxSavedText) {
    if (peer.log)
      peer.log("CSPlayerData: the value of key " + std::to_string(key) + " is over 64 KiB; refused");
    return;
  }
  peer.state.Update([&](nlohmann::json& all) {
    nlohmann::json& list = all["playerProgress"]["saved"];
    if (!list.is_array()) list = nlohmann::json::array();
    for (auto entry = list.begin(); entry != list.end();) {
      entry = entry->is_object() && entry->value("key", 0) == key ? list.erase(entry) : entry + 1;
    }
    list.push_back({{"key", key}, {"strData", text}});
  });
  auto data = std::make_shared<pb::DPlayerData>();
  data->setKey(key);
  data->setStrData(text);
  pb::SCPlayerData answer;
  answer.datas().push_back(data);
  peer.outbox.Send(answer);
}

}  // namespace
}  // namespace player_answers

void InstallPlayerAnswers(AnswerRegistry& answers, PeerContext&) {
  using namespace player_answers;
  answers.OnMessage(pb::MsgDef::CSPlayerData, SavePlayerData);
}

}  // namespace devpeer

// The system notices on the game connection, pushed after each login from "/notice" of the player's state
// (answers/notice.json), their times on the peer's clock:
//
//   CSLogin   SCNoticeInfo (2302) with "templates" at once; each of "operator" as SCGMNoticeMsg (2304) after
//             its "afterSeconds", raised then (nowTime), its "windows" ({fromNowSeconds, intervalTimeSec})
//             and "endInSeconds" counted from the login; each of "triggers" ({afterSeconds, sn, parameter})
//             as SCNoticeMsg (2306) raised when it is pushed. An operator entry without "content" withdraws
//             the notice of its id.
//
// Every scripted wait and span is bounded, so that a bad number cannot hold a push for ever or overflow a
// time.
#include <algorithm>
#include <chrono>
#include <string>

#include "protocol/msg_def.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/peer_clock.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace notice_answers {
namespace {

using Json = nlohmann::json;

constexpr const char* kFeature = "notice";
constexpr std::int64_t kMaxSeconds = 7LL * 24 * 3600;

// A number of seconds from the data, kept within the bound; 0 when it is not one.
std::int64_t Seconds(const Json& entry, const char* key) {
  if (!entry.is_object() || !entry.contains(key) || !entry[key].is_number()) return 0;
  return std::clamp<std::int64_t>(entry[key].get<std::int64_t>(), 0, kMaxSeconds);
}

Json Entries(const PeerContext& peer, const char* pointer) {
  Json value = peer.state.Get(pointer);
  return value.is_array() ? value : Json::array();
}

// An operator notice as the client gets it, raised `after` seconds after `loginMs`.
Json OperatorNotice(const Json& entry, std::int64_t loginMs, std::int64_t after) {
  Json notice = entry.value("notice", Json::object());
  if (!notice.is_object()) return Json::object();
  notice["nowTime"] = loginMs + after * 1000;
  if (entry.contains("endInSeconds")) notice["endTime"] = loginMs + Seconds(entry, "endInSeconds") * 1000;
  Json windows = Json::array();
  for (const Json& window : entry.value("windows", Json::array())) {
    windows.push_back({{"timestamp", loginMs + Seconds(window, "fromNowSeconds") * 1000},
                       {"intervalTimeSec", Seconds(window, "intervalTimeSec")}});
  }
  if (!windows.empty()) notice["timeInfo"] = windows;
  return notice;
}

void Login(const GameRequest&, PeerContext& peer) {
  const std::int64_t now = peer.clock.NowMs();
  const Json templates = Entries(peer, "/notice/templates");
  if (!templates.empty())
    SendNamed(peer, kFeature, "SCNoticeInfo", {{"info", templates}, {"noticeTime", now}});
  for (const Json& entry : Entries(peer, "/notice/operator")) {
    const std::int64_t after = Seconds(entry, "afterSeconds");
    PushNamed(peer, kFeature, "SCGMNoticeMsg", {{"info", Json::array({OperatorNotice(entry, now, after)})}},
              std::chrono::seconds(after));
  }
  for (const Json& entry : Entries(peer, "/notice/triggers")) {
    if (!entry.is_object()) continue;
    const std::int64_t after = Seconds(entry, "afterSeconds");
    PushNamed(peer, kFeature, "SCNoticeMsg",
              {{"sn", entry.value("sn", 0)},
               {"parameter", entry.value("parameter", Json::array())},
               {"nowTime", now + after * 1000}},
              std::chrono::seconds(after));
  }
}

}  // namespace
}  // namespace notice_answers

void InstallNoticeAnswers(AnswerRegistry& answers, PeerContext&) {
  using namespace notice_answers;
  answers.OnMessage(pb::MsgDef::CSLogin, Login);
}

}  // namespace devpeer

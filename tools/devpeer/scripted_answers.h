// A feature's answers as data: one JSON file a feature in tools/devpeer/answers/, read at start-up.
//
//   {"state":   {"mail": {"unread": 2}},          the feature's part of the player's state, merged in
//    "answers": {"CSMailList": {                   a request, by its message name
//                  "state":   {...},               merged into the state first (a merge patch)
//                  "replies": [{"message": "SCMailList", "members": {...}}],       sent at once, in order
//                  "pushes":  [{"message": "SCMailNew", "members": {...}, "afterSeconds": 60}]}},
//    "routes":  {"/Friend/getChats": {"reply": {"chats": []}, "state": {...}},  an account centre route
//                "/role/create": {"error": {"retcode": 5201, "desc": "closed"}}}}   or its error reply
//
// Members are the schema's member names. Inside members and replies, {"$state": "/mail/unread"} is the
// state's member when answered and {"$clock": "ms"} (or "s") the peer's time, {"$clock": "ms", "plus": N}
// that time N later; in the feature's own state, a "$clock" is the peer's time at start-up. A data answer
// to a message
// runs among that message's handlers of order Normal; a route's data reply needs a route without a handler.
// Bounded like the script (at most kMaxBytes, nesting at most kMaxDepth); a push waits at most a year.
#pragma once

#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"

namespace devpeer {

class AnswerRegistry;
class MessageSchema;
struct PeerContext;

struct ScriptedMessage {
  std::string message;
  nlohmann::json members = nlohmann::json::object();
  std::chrono::milliseconds after{0};
};

struct ScriptedAnswer {
  nlohmann::json state;
  std::vector<ScriptedMessage> replies;
  std::vector<ScriptedMessage> pushes;
};

struct ScriptedRoute {
  nlohmann::json reply;
  nlohmann::json state;
  std::optional<std::pair<int, std::string>> error;
};

struct FeatureScript {
  static constexpr std::chrono::hours kMaxDelay{24 * 366};

  nlohmann::json state = nlohmann::json::object();
  std::map<std::string, ScriptedAnswer> answers;  // by request name
  std::map<std::string, ScriptedRoute> routes;    // by path
};

engine::Result<FeatureScript> ParseFeatureScript(std::string_view text);

// Registers the script's answers and routes and merges its state in. Every message is written once here
// with the state as it is, so that a wrong name or member fails at start-up rather than when asked.
engine::Result<> InstallFeatureScript(const FeatureScript& script, const MessageSchema& schema,
                                      AnswerRegistry& answers, PeerContext& peer);

// A value with its {"$state": ...} and {"$clock": ...} read.
nlohmann::json ResolveScripted(const nlohmann::json& value, const PeerContext& peer);

}  // namespace devpeer

/*
 * Turns a feature's JSON text into a FeatureScript, then installs that into the peer. Parsing
 * checks shapes and references without needing a peer. Installing merges the feature's state,
 * encodes the messages once as a trial, and registers handlers that merge their own state and
 * encode again when asked. References stay as JSON until ResolveScripted reads them, so answers
 * follow the current state and clock. Refusals up to the end of installation come back as
 * engine::Error; inside a message handler an encoding failure is thrown instead.
 */
#include "tools/devpeer/scripted_answers.h"

#include <cmath>

#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/devpeer_script.h"
#include "tools/devpeer/message_schema.h"
#include "tools/devpeer/outbox.h"
#include "tools/devpeer/peer_clock.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace {

using Json = nlohmann::json;

// A missing member counts as an empty object, so optional parts need no special case. A member
// that is present with another type, null included, is an error. The result is a copy.
engine::Result<Json> ObjectOrEmpty(const Json& parent, const char* name, const std::string& where) {
  const auto found = parent.find(name);
  if (found == parent.end()) return Json::object();
  if (!found->is_object()) return engine::Error{where + "." + name + " is not an object"};
  return *found;
}

// The references of a value: each must name what it reads.
// {"$clock": "ms"} or {"$clock": "s", "plus": 86400}: the peer's time, later by plus of its unit.
bool IsClock(const Json& value) {
  // The size test keeps ordinary data apart from references: {"$clock": "ms", "note": 1} has a
  // second member other than plus, so it is plain data and is passed on as it stands.
  return value.is_object() && value.contains("$clock") &&
         (value.size() == 1 || (value.size() == 2 && value.contains("plus")));
}

// Walks the value depth first and stops at the first bad reference. The place named in the error
// is the root handed in, not the nested member, because where is passed down unchanged.
engine::Result<> CheckReferences(const Json& value, const std::string& where) {
  if (value.is_object() && value.size() == 1 && value.contains("$state")) {
    const Json& pointer = value["$state"];
    if (!pointer.is_string() || !PlayerState::IsPointer(pointer.get<std::string>()))
      return engine::Error{where + ": $state is not a pointer such as \"/player/level\""};
    return engine::Result<>::Ok();
  }
  if (IsClock(value)) {
    if (value["$clock"] != "ms" && value["$clock"] != "s")
      return engine::Error{where + ": $clock is neither \"ms\" nor \"s\""};
    if (value.contains("plus") && !value["plus"].is_number_integer())
      return engine::Error{where + ": $clock's plus is not a whole number"};
    return engine::Result<>::Ok();
  }
  // Arrays and plain objects are both walked through items(); scalars fall through as fine.
  if (value.is_structured()) {
    for (const auto& [key, member] : value.items()) {
      if (auto checked = CheckReferences(member, where); !checked) return checked;
    }
  }
  return engine::Result<>::Ok();
}

// Reads either list of an answer; delayed is true for pushes and lets an entry carry afterSeconds.
// A missing list is empty, and one bad entry refuses the whole list. Errors carry the entry's
// position, such as answers.CSMailList.pushes[0]. Whether the message and its members exist in the
// schema is left to InstallFeatureScript.
engine::Result<std::vector<ScriptedMessage>> Messages(const Json& answer, const char* name,
                                                      const std::string& where, bool delayed) {
  std::vector<ScriptedMessage> messages;
  const auto found = answer.find(name);
  if (found == answer.end()) return messages;
  if (!found->is_array()) return engine::Error{where + "." + name + " is not a list"};
  for (std::size_t i = 0; i < found->size(); ++i) {
    const Json& entry = (*found)[i];
    const std::string at = where + "." + name + "[" + std::to_string(i) + "]";
    if (!entry.is_object()) return engine::Error{at + " is not an object"};
    ScriptedMessage message;
    const auto type = entry.find("message");
    if (type == entry.end() || !type->is_string()) return engine::Error{at + ".message is not a name"};
    message.message = type->get<std::string>();
    auto members = ObjectOrEmpty(entry, "members", at);
    if (!members) return engine::Error{members.error()};
    message.members = std::move(members).value();
    if (auto checked = CheckReferences(message.members, at); !checked) return engine::Error{checked.error()};
    if (const auto after = entry.find("afterSeconds"); after != entry.end()) {
      if (!delayed) return engine::Error{at + ": only a push waits (afterSeconds)"};
      // A value that is no number becomes -1, so the range test below refuses it with the same
      // error. The upper bound is 24 * 366 hours, or 31,622,400 seconds, which also keeps the
      // conversion to milliseconds far from overflow.
      const double seconds = after->is_number() ? after->get<double>() : -1;
      if (!std::isfinite(seconds) || seconds < 0 ||
          seconds > std::chrono::duration<double>(FeatureScript::kMaxDelay).count())
        return engine::Error{at + ".afterSeconds is not a number of seconds from 0 to a year"};
      // Rounds to the nearest millisecond: 1.5 becomes 1500, and 0.0004 becomes 0.
      message.after = std::chrono::milliseconds(static_cast<std::int64_t>(std::llround(seconds * 1000)));
    }
    messages.push_back(std::move(message));
  }
  return messages;
}

// The state is kept as written: it is neither checked for references here nor resolved when
// merged, unlike the members of the messages.
engine::Result<ScriptedAnswer> Answer(const Json& json, const std::string& where) {
  if (!json.is_object()) return engine::Error{where + " is not an object"};
  ScriptedAnswer answer;
  auto state = ObjectOrEmpty(json, "state", where);
  auto replies = Messages(json, "replies", where, false);
  auto pushes = Messages(json, "pushes", where, true);
  if (!state) return engine::Error{state.error()};
  if (!replies) return engine::Error{replies.error()};
  if (!pushes) return engine::Error{pushes.error()};
  answer.state = std::move(state).value();
  answer.replies = std::move(replies).value();
  answer.pushes = std::move(pushes).value();
  return answer;
}

// As with an answer, references are checked and later read in the reply, not in the route's state.
engine::Result<ScriptedRoute> Route(const Json& json, const std::string& where) {
  if (!json.is_object()) return engine::Error{where + " is not an object"};
  ScriptedRoute route;
  auto reply = ObjectOrEmpty(json, "reply", where);
  auto state = ObjectOrEmpty(json, "state", where);
  if (!reply) return engine::Error{reply.error()};
  if (!state) return engine::Error{state.error()};
  route.reply = std::move(reply).value();
  route.state = std::move(state).value();
  if (auto checked = CheckReferences(route.reply, where + ".reply"); !checked)
    return engine::Error{checked.error()};
  if (const auto error = json.find("error"); error != json.end()) {
    // When error is not an object both iterators are its end(), so a wrong type and a missing
    // retcode are refused by the same comparison.
    const auto retcode = error->is_object() ? error->find("retcode") : error->end();
    const auto desc = error->is_object() ? error->find("desc") : error->end();
    if (retcode == error->end() || !retcode->is_number_integer() || *retcode == 0 ||
        std::abs(retcode->get<std::int64_t>()) > 1'000'000'000)
      return engine::Error{where + ".error.retcode is not a whole number other than 0"};
    if (desc != error->end() && !desc->is_string()) return engine::Error{where + ".error.desc is not a text"};
    // The pair is set only when the script has an error member, and this is how
    // InstallFeatureScript tells a failing route. A missing desc becomes an empty text.
    route.error =
        std::pair{retcode->get<int>(), desc == error->end() ? std::string() : desc->get<std::string>()};
  }
  return route;
}

// The message written with the state as it is now.
engine::Result<MessageSchema::Encoded> Encode(const MessageSchema& schema, const ScriptedMessage& message,
                                              const PeerContext& peer) {
  return schema.Encode(message.message, ResolveScripted(message.members, peer));
}

}  // namespace

engine::Result<FeatureScript> ParseFeatureScript(std::string_view text) {
  auto parsed = ParseBoundedJson(text);
  if (!parsed) return engine::Error{parsed.error()};
  const Json json = std::move(parsed).value();
  FeatureScript script;
  auto state = ObjectOrEmpty(json, "state", "the script");
  if (!state) return engine::Error{state.error()};
  script.state = std::move(state).value();
  if (auto checked = CheckReferences(script.state, "state"); !checked) return engine::Error{checked.error()};
  // The number beside each name picks the branch below: 0 fills answers, 1 fills routes. Both
  // lists may be missing.
  for (const auto& [member, into] : {std::pair{"answers", 0}, {"routes", 1}}) {
    auto list = ObjectOrEmpty(json, member, "the script");
    if (!list) return engine::Error{list.error()};
    for (const auto& [key, value] : list.value().items()) {
      const std::string where = std::string(member) + "." + key;
      if (into == 0) {
        auto answer = Answer(value, where);
        if (!answer) return engine::Error{answer.error()};
        script.answers.emplace(key, std::move(answer).value());
      } else {
        if (key.empty() || key[0] != '/') return engine::Error{where + ": a route is a path such as /Friend"};
        auto route = Route(value, where);
        if (!route) return engine::Error{route.error()};
        script.routes.emplace(key, std::move(route).value());
      }
    }
  }
  // Refuses misspelt top-level names, which would otherwise be dropped in silence. It runs last,
  // so an error inside a known member is reported first.
  for (const auto& member : json.items()) {
    if (member.key() != "state" && member.key() != "answers" && member.key() != "routes")
      return engine::Error{"the script has a member \"" + member.key() + "\" it does not know"};
  }
  return script;
}

// Returns a new value and leaves the script's own untouched, so the same members can be resolved
// again for the next request. What a $state reads is returned as found: references inside it are
// not followed. It relies on CheckReferences having passed, since it does not test the pointer or
// the unit again.
Json ResolveScripted(const Json& value, const PeerContext& peer) {
  if (value.is_object() && value.size() == 1 && value.contains("$state"))
    return peer.state.Get(value["$state"].get<std::string>());
  if (IsClock(value)) {
    const std::int64_t ms = peer.clock.NowMs();
    const std::int64_t plus = value.value("plus", std::int64_t{0});
    // Seconds are cut to a whole number before plus is added: at 5,999 ms, "s" with plus 60 gives
    // 65, while "ms" with plus 60 gives 6,059.
    return value["$clock"] == "s" ? Json(ms / 1000 + plus) : Json(ms + plus);
  }
  if (!value.is_structured()) return value;
  Json resolved = value;
  for (auto& [key, member] : resolved.items()) member = ResolveScripted(member, peer);
  return resolved;
}

// Nothing is rolled back on an error: the merged state and the handlers registered before it
// remain in the peer.
engine::Result<> InstallFeatureScript(const FeatureScript& script, const MessageSchema& schema,
                                      AnswerRegistry& answers, PeerContext& peer) {
  // Times in the feature's state (an offer's end) count from the peer's start, so they stay near.
  peer.state.Merge(ResolveScripted(script.state, peer));
  for (const auto& [request, answer] : script.answers) {
    const std::int32_t msgId = MessageSchema::IdOf(request);
    if (msgId <= 0) return engine::Error{"answers." + request + ": \"" + request + "\" is not a message"};
    // The trial encodes with the state before answer.state is merged, so a $state that only the
    // answer itself supplies is read here without it. The feature's own state must therefore
    // already hold a value the schema accepts.
    for (const auto* list : {&answer.replies, &answer.pushes}) {
      for (const ScriptedMessage& message : *list) {
        if (auto encoded = Encode(schema, message, peer); !encoded)
          return engine::Error{"answers." + request + ": " + encoded.error()};
      }
    }
    // The answer is copied into the handler, so the script may go away after installing. The
    // schema is held by reference and must outlive the registry's handlers.
    answers.OnMessage(msgId, [&schema, answer = answer](const GameRequest&, PeerContext& to) {
      to.state.Merge(answer.state);
      for (const ScriptedMessage& reply : answer.replies) {
        auto encoded = Encode(schema, reply, to);
        // The state may have changed since the trial, so encoding can still fail here. The state
        // already merged and the replies already sent stand.
        if (!encoded) throw std::runtime_error(encoded.error());
        to.outbox.SendBody(encoded.value().msgId, encoded.value().body);
      }
      for (const ScriptedMessage& push : answer.pushes) {
        // Encoded now rather than when due, so a push carries the state and time of the request,
        // however long it waits.
        auto encoded = Encode(schema, push, to);
        if (!encoded) throw std::runtime_error(encoded.error());
        to.outbox.PushBody(encoded.value().msgId, std::move(encoded).value().body, push.after);
      }
    });
  }
  for (const auto& [path, route] : script.routes) {
    // An error may be laid over a route that has a handler elsewhere, so it is set before the
    // HasRoute check.
    if (route.error) answers.FailRoute(path, route.error->first, route.error->second);
    // An error alone needs no handler. A route with neither data nor error still gets one and
    // answers with an empty reply.
    if (route.reply.empty() && route.state.empty() && route.error) continue;
    // OnRoute throws for a path that is taken; asking first turns that into an error naming the
    // route.
    if (answers.HasRoute(path)) return engine::Error{"routes." + path + ": the route has a handler already"};
    answers.OnRoute(path, [route = route](const RouteRequest&, PeerContext& to) {
      to.state.Merge(route.state);
      return ResolveScripted(route.reply, to);
    });
  }
  return engine::Result<>::Ok();
}

}  // namespace devpeer

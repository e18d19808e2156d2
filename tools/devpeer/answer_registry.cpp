/*
 * Dispatches game messages by id and account centre requests by path to their registered handlers,
 * and encodes replies given as JSON for the outbox. Registration fills two maps that Answer and
 * Route later read without a lock, so it must be finished before requests are served. The route
 * failures may change meanwhile and have a mutex of their own. SendNamed and PushNamed share one
 * encoding step, which ends in a log line instead of a message when it fails.
 */
#include "tools/devpeer/answer_registry.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "tools/devpeer/message_schema.h"
#include "tools/devpeer/outbox.h"

namespace devpeer {

using Json = nlohmann::json;

// A missing key and an empty value both read as empty text; of a key posted twice, one value is
// returned, with no promise which.
std::string RouteRequest::Param(const std::string& key) const {
  const auto found = form.find(key);
  return found == form.end() ? std::string() : found->second;
}

std::int64_t RouteRequest::Number(const std::string& key, std::int64_t fallback) const {
  const std::string text = Param(key);
  std::int64_t value = 0;
  // The whole text must parse: "12" gives 12, while "12a", "+5", " 7", empty text and a number
  // beyond 64 bits give the fallback.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

void AnswerRegistry::OnMessage(std::int32_t msgId, GameHandler handler, Order order) {
  auto& handlers = m_messages[msgId];
  // Stable within one order: after every handler of its order and before those of later orders.
  const auto at = std::find_if(handlers.begin(), handlers.end(),
                               [order](const Registered& other) { return other.order > order; });
  // With First, Normal and Last held, a new Normal handler lands just before Last.
  handlers.insert(at, Registered{order, std::move(handler)});
}

void AnswerRegistry::OnRoute(const std::string& path, RouteHandler handler) {
  if (!m_routes.emplace(path, std::move(handler)).second)
    throw std::logic_error("the route " + path + " has a handler already");
}

void AnswerRegistry::FailRoute(const std::string& path, int retcode, std::string desc) {
  std::lock_guard lock(m_failuresMutex);
  m_failures[path] = Json{{"retcode", retcode}, {"desc", std::move(desc)}};
}

void AnswerRegistry::ClearRouteFailure(const std::string& path) {
  std::lock_guard lock(m_failuresMutex);
  m_failures.erase(path);
}

bool AnswerRegistry::Answer(const GameRequest& request, PeerContext& peer) const {
  const auto found = m_messages.find(request.msgId);
  if (found == m_messages.end()) return false;
  for (const Registered& registered : found->second) {
    try {
      registered.handler(request, peer);
    } catch (const std::exception& error) {
      if (peer.log)
        peer.log("the answer to message " + std::to_string(request.msgId) + " failed: " + error.what());
    }
  }
  // True says that the message has handlers, even if they threw.
  return true;
}

Json AnswerRegistry::Route(const RouteRequest& request, PeerContext& peer) const {
  {
    // Failures are looked up before the routes, so a path without a handler can be made to fail
    // too. The lock ends with this block: a handler that changed a failure while it was held would
    // deadlock.
    std::lock_guard lock(m_failuresMutex);
    if (const auto failure = m_failures.find(request.path); failure != m_failures.end())
      return failure->second;
  }
  const auto found = m_routes.find(request.path);
  // Null marks an unknown route; it cannot be mistaken for a handler's reply, since those leave
  // here as objects.
  if (found == m_routes.end()) return Json();
  Json reply;
  try {
    reply = found->second(request, peer);
  } catch (const std::exception& error) {
    if (peer.log) peer.log("the answer to " + request.path + " failed: " + error.what());
    return Json{{"retcode", -1}, {"desc", "the local peer could not answer"}};
  }
  if (!reply.is_object()) reply = Json::object();
  if (!reply.contains("retcode")) reply["retcode"] = 0;
  return reply;
}

bool AnswerRegistry::HasMessage(std::int32_t msgId) const { return m_messages.contains(msgId); }

bool AnswerRegistry::HasRoute(const std::string& path) const { return m_routes.contains(path); }

namespace {

// The named message's frame, or none with the reason in the peer's log as `feature`'s.
std::optional<MessageSchema::Encoded> EncodeNamed(PeerContext& peer, const std::string& feature,
                                                  const std::string& name, const nlohmann::json& members) {
  const auto& schema = MessageSchema::Shipped();
  if (!schema) {
    if (peer.log) peer.log(feature + " answers: " + schema.error());
    return std::nullopt;
  }
  auto encoded = schema.value()->Encode(name, members);
  if (!encoded) {
    if (peer.log) peer.log(feature + " answers: " + encoded.error());
    return std::nullopt;
  }
  return std::move(encoded.value());
}

}  // namespace

void SendNamed(PeerContext& peer, const std::string& feature, const std::string& name,
               const nlohmann::json& members) {
  if (auto encoded = EncodeNamed(peer, feature, name, members))
    peer.outbox.SendBody(encoded->msgId, encoded->body);
}

void PushNamed(PeerContext& peer, const std::string& feature, const std::string& name,
               const nlohmann::json& members, std::chrono::milliseconds delay, std::string tag) {
  if (auto encoded = EncodeNamed(peer, feature, name, members))
    peer.outbox.PushBody(encoded->msgId, std::move(encoded->body), delay, std::move(tag));
}

}  // namespace devpeer

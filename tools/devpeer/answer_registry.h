// The local peer's answers, by feature: handlers of the game's messages keyed by message id, and handlers of
// the account centre's routes keyed by path, each feature's in a file of its own.
//
// How to add a feature's answers
//   1. Write tools/devpeer/<feature>_answers.cpp (the build takes every source of the folder) with one
//   install
//      function that registers its handlers, and add it to the table of features.cpp (two lines):
//        void InstallMailAnswers(AnswerRegistry& answers, PeerContext&) {
//          answers.OnMessage(pb::MsgDef::CSMailList, [](const GameRequest& request, PeerContext& peer) {
//            pb::SCMailList list;  // filled from peer.state
//            peer.outbox.Send(list);
//          });
//          answers.OnRoute("/Mail/count", [](const RouteRequest&, PeerContext& peer) {
//            return nlohmann::json{{"count", peer.state.Get("/mail/count")}};  // retcode 0 is added
//          });
//        }
//   2. Replies that need no code are data: tools/devpeer/answers/<feature>.json, read at start-up
//      (scripted_answers.h): for a request, the replies and pushes with their members, and the feature's
//      part of the player's state.
//   3. The player's state that later replies read (money, items, cards, stage) lives in peer.state, under
//      keys of the feature's own; the clock that replies report is peer.clock. A push that falls due later
//      is peer.outbox.Push(message, delay).
//   4. Test it with a peer of its own: DevPeer::Options::features takes the install function, and
//      answerFiles the data, beside the shipped ones (tests/peer_feature_test.cpp does both).
//
// Several handlers may answer one message; they run by their order (First, then Normal, then Last), and in
// the order they were registered within one order: the login's open and close a login (First and Last), so
// a feature's answers to CSLogin (Normal) go between. A route has one handler. A route told to fail
// (FailRoute) answers {"retcode": code, "desc": text} instead of its handler, until it is cleared.
// A handler's exception is caught where it is called and reported to the peer's log; the other handlers of
// the message still run.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "protocol/core/msg_base.h"

namespace devpeer {

class Outbox;
class PeerClock;
class PlayerState;
struct DevPeerScript;

// What a handler reaches: the script, the player's state, the clock, what goes to the client, the log.
struct PeerContext {
  const DevPeerScript& script;
  PlayerState& state;
  PeerClock& clock;
  Outbox& outbox;
  std::function<void(const std::string&)> log;
  std::string host;  // the peer's address, where its game port is
  std::function<int()> gamePort;
};

struct GameRequest {
  int connection = 0;
  std::int32_t seq = 0;
  std::int32_t msgId = 0;
  std::shared_ptr<pb::msg_base> message;  // null when the body did not decode

  template <class T>
  std::shared_ptr<T> As() const {
    return std::dynamic_pointer_cast<T>(message);
  }
};

// An account centre request: a form post.
struct RouteRequest {
  std::string path;
  std::multimap<std::string, std::string> form;
  std::string body;  // as sent, its pairs in their order

  std::string Param(const std::string& key) const;
  // A posted whole number; `fallback` when it is missing or not one.
  std::int64_t Number(const std::string& key, std::int64_t fallback = 0) const;
  bool Has(const std::string& key) const { return form.contains(key); }
};

// Sends the shipped schema's message of that name with the members given as JSON; a name or member the
// schema does not know is reported to the peer's log, as `feature`'s, and nothing is sent.
void SendNamed(PeerContext& peer, const std::string& feature, const std::string& name,
               const nlohmann::json& members);
// The same as a push once the peer's clock has moved on by `delay`, under `tag` (Outbox::Push).
void PushNamed(PeerContext& peer, const std::string& feature, const std::string& name,
               const nlohmann::json& members, std::chrono::milliseconds delay, std::string tag = {});

using GameHandler = std::function<void(const GameRequest&, PeerContext&)>;
// The reply's members; "retcode" is 0 unless the handler sets it.
using RouteHandler = std::function<nlohmann::json(const RouteRequest&, PeerContext&)>;

class AnswerRegistry {
 public:
  enum class Order { First, Normal, Last };

  void OnMessage(std::int32_t msgId, GameHandler handler, Order order = Order::Normal);
  // A second handler of one route is a fault of the features: it throws std::logic_error.
  void OnRoute(const std::string& path, RouteHandler handler);

  void FailRoute(const std::string& path, int retcode, std::string desc);
  void ClearRouteFailure(const std::string& path);

  // Runs the message's handlers; false when it has none.
  bool Answer(const GameRequest& request, PeerContext& peer) const;
  nlohmann::json Route(const RouteRequest& request, PeerContext& peer) const;
  bool HasMessage(std::int32_t msgId) const;
  bool HasRoute(const std::string& path) const;

 private:
  struct Registered {
    Order order;
    GameHandler handler;
  };

  // Filled before the peer starts; failures change while it runs.
  std::map<std::int32_t, std::vector<Registered>> m_messages;
  std::map<std::string, RouteHandler> m_routes;
  mutable std::mutex m_failuresMutex;
  std::map<std::string, nlohmann::json> m_failures;
};

}  // namespace devpeer

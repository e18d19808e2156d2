// The local peer: one process that plays the account centre (HTTP form posts answered with JSON), the game
// server (the shared game peer of game/testing: frames with key, acknowledgements, sequence numbers and
// reconnect) and the content server (files of a folder under /content/, with byte ranges), all on a
// loopback address, answering from its script and deciding nothing beyond it.
//
// The answers are its features' (features.h; answer_registry.h says how to add one): the login's
// (login_answers.cpp), the account centre's (account_centre_routes.cpp, role_creation_routes.cpp), the
// resource update's (resource_update.h), and the data of answers/*.json (scripted_answers.h). They read and
// change one player's state (player_state.h), report the peer's clock (peer_clock.h) and send through its
// outbox (outbox.h), whose delayed pushes it sends as they fall due.
//
//   GET  /content/<path>             the file (Range supported); nothing outside the folder
//   any other POST                   the route's handler or data, or its scripted error; 404 without one
//   every client frame               SCMsgACK, then the message's handlers
//
// A port in use is refused, never shared.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/result.h"
#include "tools/devpeer/account_roles.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/devpeer_script.h"
#include "tools/devpeer/features.h"
#include "tools/devpeer/outbox.h"
#include "tools/devpeer/peer_clock.h"
#include "tools/devpeer/player_state.h"
#include "tools/devpeer/resource_update.h"

namespace httplib {
class Server;
}
namespace game::testing {
class GamePeer;
}

namespace devpeer {

class DevPeer {
 public:
  struct Options {
    std::string host = "127.0.0.1";  // loopback only
    int httpPort = 0;                // 0: a free port
    int gamePort = 0;
    std::string contentFolder;  // none: no content is served
    ResourceUpdateOptions update;
    RoleOptions roles;
    PeerClock::Options clock;
    // The data answers; the shipped ones unless told otherwise.
    std::vector<std::string> answerFiles = ShippedAnswerFiles();
    // Features beyond the shipped ones (a test's own), installed after them.
    std::vector<FeatureInstall> features;
    // Where the failures of answers go (none: nowhere).
    std::function<void(const std::string&)> log;
  };

  // Every JSON file of the shipped answers folder, in name order.
  static std::vector<std::string> ShippedAnswerFiles();

  DevPeer(DevPeerScript script, Options options);
  ~DevPeer();
  DevPeer(const DevPeer&) = delete;
  DevPeer& operator=(const DevPeer&) = delete;

  engine::Result<> Start();
  int httpPort() const { return m_httpPort; }
  int gamePort() const;
  const ResourceUpdates& updates() const { return *m_updates; }
  PeerClock& clock() { return m_clock; }
  PlayerState& state() { return m_state; }
  Outbox& outbox() { return m_outbox; }
  AnswerRegistry& answers() { return m_answers; }

  // Whether a host is this machine's loopback address.
  static bool IsLoopback(const std::string& host);

 private:
  engine::Result<> Install();
  engine::Result<> Listen();
  void SendDuePushes();

  const DevPeerScript m_script;
  const Options m_options;
  PeerClock m_clock;
  PlayerState m_state;
  AnswerRegistry m_answers;
  std::unique_ptr<ResourceUpdates> m_updates;
  std::unique_ptr<httplib::Server> m_http;
  int m_httpPort = 0;
  Outbox m_outbox;
  PeerContext m_context;
  std::atomic<bool> m_stopping{false};
  std::thread m_httpThread;
  std::thread m_pushThread;
  // Last: its thread answers with everything above, so it goes first.
  std::unique_ptr<game::testing::GamePeer> m_game;
  // m_game for the outbox, which its own thread reaches while m_game is being reset.
  std::atomic<game::testing::GamePeer*> m_sendTo{nullptr};
};

}  // namespace devpeer

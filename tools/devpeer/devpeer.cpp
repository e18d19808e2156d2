/*
 * Runs a peer that answers HTTP posts and game messages from one set of answers and one player
 * state. Start fills m_answers through Install, then opens the game connection, the HTTP server
 * and last the push thread. Posts go through m_answers.Route and game frames through
 * m_answers.Answer, both with m_context, which gives them the script, state, clock and outbox.
 * What the outbox sends leaves through the game peer that m_sendTo points to, and the destructor
 * ends the threads before that peer.
 */
#include "tools/devpeer/devpeer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/testing/build_paths.h"
#include "game/testing/game_peer.h"
#include "tools/devpeer/message_schema.h"
#include "tools/devpeer/scripted_answers.h"

namespace devpeer {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The player as the script gives it, the account's roles as the options start them.
Json InitialState(const DevPeerScript& script, RoleOptions roles) {
  // The player entry is set on top of what StartingRoles returns and replaces one already there; a
  // script role without a player_sn gives 0.
  Json state = StartingRoles(script, roles);
  state["player"] = Json{{"humanId", script.humanId},
                         {"accountId", script.accountId},
                         {"name", script.name},
                         {"level", script.level},
                         {"combat", script.combat},
                         {"stageSn", script.stageSn},
                         {"playerSn", script.role.value("player_sn", 0)}};
  return state;
}

// The size is checked before anything is read, and a file of exactly kMaxBytes still passes. The
// errors are sentence ends, which Install puts after the file's name.
engine::Result<std::string> ReadBounded(const std::string& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  if (error) return engine::Error{"cannot be read"};
  if (size > DevPeerScript::kMaxBytes) return engine::Error{"is too long"};
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::vector<std::string> DevPeer::ShippedAnswerFiles() {
  std::vector<std::string> files;
  std::error_code error;
  // With the error code overloads a missing folder does not throw: the loop ends and the list
  // stays empty.
  for (fs::directory_iterator it(build_paths::kDevpeerAnswersDir, error), end; !error && it != end;
       it.increment(error)) {
    if (it->path().extension() == ".json") files.push_back(it->path().string());
  }
  // A directory is walked in no particular order; sorting gives the same list on each run.
  std::sort(files.begin(), files.end());
  return files;
}

// The content address is built by a lambda because m_httpPort is known only once Listen has bound
// it.
DevPeer::DevPeer(DevPeerScript script, Options options)
    : m_script(std::move(script)),
      m_options(std::move(options)),
      m_clock(m_options.clock),
      m_state(InitialState(m_script, m_options.roles)),
      m_updates(std::make_unique<ResourceUpdates>(
          m_options.update, m_options.contentFolder,
          [this] { return "http://" + m_options.host + ":" + std::to_string(m_httpPort) + "/content"; })),
      m_http(std::make_unique<httplib::Server>()),
      m_outbox(m_clock,
               [this](std::int32_t msgId, const std::string& body) {
                 // Before Start has set m_sendTo and after the destructor has cleared it, a
                 // message is dropped here.
                 if (auto* game = m_sendTo.load()) game->SendBody(msgId, body);
               }),
      m_context{m_script,
                m_state,
                m_clock,
                m_outbox,
                m_options.log,
                m_options.host,
                [this] { return gamePort(); }} {}

// The order matters: the flag and the HTTP stop let both threads end, and only after the joins is
// the game peer destroyed, so no push can reach a dead one. The joinable checks cover a peer whose
// Start failed or never ran.
DevPeer::~DevPeer() {
  m_stopping = true;
  if (m_http) m_http->stop();
  if (m_httpThread.joinable()) m_httpThread.join();
  if (m_pushThread.joinable()) m_pushThread.join();
  m_sendTo = nullptr;
  m_game.reset();
}

bool DevPeer::IsLoopback(const std::string& host) {
  return host == "127.0.0.1" || host == "localhost" || host == "::1";
}

// Gives 0 until Start has created the game peer.
int DevPeer::gamePort() const { return m_game ? m_game->Port() : 0; }

// Built-in features come first, then those of the options, the update routes and last the answer
// files in their given order. The first failure ends it, with the file's name in the error if a
// file caused it.
engine::Result<> DevPeer::Install() {
  try {
    for (const FeatureInstall& install : ShippedFeatures()) install(m_answers, m_context);
    for (const FeatureInstall& install : m_options.features) install(m_answers, m_context);
    m_updates->AddRoutes(m_answers, *m_http);
  } catch (const std::logic_error& fault) {
    return engine::Error{fault.what()};
  }
  // The message schema serves only the answer files, so without them it is not loaded.
  if (m_options.answerFiles.empty()) return engine::Result<>::Ok();
  const auto& schema = MessageSchema::Shipped();
  if (!schema) return engine::Error{schema.error()};
  for (const std::string& file : m_options.answerFiles) {
    auto text = ReadBounded(file);
    if (!text) return engine::Error{"the answers " + file + " " + text.error()};
    auto script = ParseFeatureScript(text.value());
    if (!script) return engine::Error{file + ": " + script.error()};
    if (auto installed = InstallFeatureScript(script.value(), *schema.value(), m_answers, m_context);
        !installed)
      return engine::Error{file + ": " + installed.error()};
  }
  return engine::Result<>::Ok();
}

engine::Result<> DevPeer::Start() {
  if (!IsLoopback(m_options.host)) return engine::Error{"the peer listens on a loopback address only"};
  // Runs before a port is open, so the first request already meets the full set of answers.
  if (auto installed = Install(); !installed) return installed;
  game::testing::GamePeer::Options game;
  game.address = m_options.host;
  game.port = m_options.gamePort;
  game.record = false;  // it runs for as long as the user likes
  game.onFrame = [this](const game::testing::GamePeer::Frame& frame) {
    m_answers.Answer(GameRequest{frame.connection, frame.seq, frame.msgId, frame.message}, m_context);
  };
  m_game = std::make_unique<game::testing::GamePeer>(std::move(game));
  if (!m_game->Listening()) return engine::Error{m_game->Listening().error()};
  // Set only once the game peer listens; from here on the outbox can send.
  m_sendTo = m_game.get();
  // HTTP opens after the game connection, so a route that asks the context for the game port gets
  // the real one instead of 0.
  if (auto listening = Listen(); !listening) return listening;
  m_pushThread = std::thread([this] { SendDuePushes(); });
  return engine::Result<>::Ok();
}

engine::Result<> DevPeer::Listen() {
  httplib::Server& http = *m_http;
  // httplib tries handlers in the order they were added, so this catch-all must come after
  // Install, or it would hide the POST handlers added there.
  http.Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
    RouteRequest route{request.path, {request.params.begin(), request.params.end()}, request.body};
    const Json reply = m_answers.Route(route, m_context);
    if (reply.is_null()) {
      response.status = 404;  // nothing beyond the script
      return;
    }
    response.set_content(reply.dump(), "application/json");
  });
  // httplib refuses paths that leave the mounted folder and answers ranges itself.
  if (!m_options.contentFolder.empty() && !http.set_mount_point("/content", m_options.contentFolder))
    return engine::Error{"the content folder \"" + m_options.contentFolder + "\" cannot be served"};
  // Address reuse only: httplib's default would also share the port with a peer that listens there already.
  http.set_socket_options([](socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  // Cleared so that the message below cannot report an error left by an earlier call.
  errno = 0;
  // Both ways end in a port or -1: a wanted 8080 gives 8080 if it binds and -1 if not, while 0
  // takes a free port that the system picks.
  m_httpPort = m_options.httpPort > 0
                   ? (http.bind_to_port(m_options.host, m_options.httpPort) ? m_options.httpPort : -1)
                   : http.bind_to_any_port(m_options.host);
  if (m_httpPort <= 0) {
    const std::string reason = errno != 0 ? std::strerror(errno) : "it cannot be opened";
    return engine::Error{"the HTTP port cannot listen on " + m_options.host + ":" +
                         std::to_string(m_options.httpPort) + ": " + reason};
  }
  // The port is bound already, so a taken port is reported by Start itself and not lost in this
  // thread.
  m_httpThread = std::thread([this] { m_http->listen_after_bind(); });
  // A stop asked before the listening has begun would be lost, and the destructor would wait for ever.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!m_http->is_running() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return engine::Result<>::Ok();
}

// Often enough that a push falls due on time to the client's eye, however fast the clock runs.
void DevPeer::SendDuePushes() {
  // The flag is read once a round, so the destructor's join waits for little more than one sleep
  // and the sending under way.
  while (!m_stopping) {
    m_outbox.SendDue();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace devpeer

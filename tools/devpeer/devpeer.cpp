#include "tools/devpeer/devpeer.h"

#include <httplib.h>

#include <chrono>
#include <thread>

#include "game/testing/scripted_game_server.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/core/role_records.msg.h"
#include "protocol/msg_def.h"
#include "tools/devpeer/resource_update.h"

namespace devpeer {

namespace {

using Json = nlohmann::json;

void Reply(httplib::Response& response, const Json& body) {
  response.set_content(body.dump(), "application/json");
}

std::int64_t NowMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

DevPeer::DevPeer(DevPeerScript script, Options options)
    : m_script(std::move(script)),
      m_options(std::move(options)),
      m_http(std::make_unique<httplib::Server>()),
      m_updates(std::make_unique<ResourceUpdates>(
          m_options.update, m_options.contentFolder,
          [this] { return "http://" + m_options.host + ":" + std::to_string(m_httpPort) + "/content"; })),
      m_roles(std::make_unique<CreatedRoles>(m_script, m_options.roles)) {}

DevPeer::~DevPeer() {
  m_stopping = true;
  if (m_http) m_http->stop();
  if (m_httpThread.joinable()) m_httpThread.join();
  if (m_responder.joinable()) m_responder.join();
}

bool DevPeer::IsLoopback(const std::string& host) {
  return host == "127.0.0.1" || host == "localhost" || host == "::1";
}

nlohmann::json DevPeer::RoleOf(const std::string& roleId) const {
  return m_roles->Find(roleId).value_or(m_script.role);
}

int DevPeer::gamePort() const { return m_game ? m_game->Port() : 0; }

engine::Result<> DevPeer::Start() {
  if (!IsLoopback(m_options.host)) return engine::Error{"the peer listens on a loopback address only"};
  m_game = std::make_unique<game::testing::ScriptedGameServer>(m_options.host, m_options.gamePort);
  if (m_game->Port() <= 0) return engine::Error{"the game port could not be opened"};

  httplib::Server& http = *m_http;
  http.Post("/server", [this](const httplib::Request&, httplib::Response& response) {
    Json reply = m_script.account;
    reply["retcode"] = 0;
    reply["roleList"] = m_roles->RoleList();
    Reply(response, reply);
  });
  http.Post("/Area/getAllArea", [this](const httplib::Request&, httplib::Response& response) {
    Reply(response, {{"retcode", 0}, {"areas", m_script.areas}});
  });
  http.Post("/role", [this](const httplib::Request& request, httplib::Response& response) {
    Json server = m_script.server;
    server["connIP"] = m_options.host;
    server["connPort"] = m_game->Port();
    Reply(response,
          Json{{"retcode", 0}, {"server", server}, {"role", RoleOf(request.get_param_value("rid"))}});
  });
  m_updates->AddRoutes(http);
  m_roles->AddRoutes(http);
  for (const char* path : {"/Match/updateFightVal", "/Friend", "/Friend/getChats", "/Account/regAccount",
                           "/server/bindAccount"}) {
    http.Post(path, [](const httplib::Request&, httplib::Response& response) {
      Reply(response, {{"retcode", 0}});
    });
  }
  // The push relay reaches no devices here: every send counts as delivered.
  http.Post("/FCM/batchSend", [](const httplib::Request&, httplib::Response& response) {
    Reply(response, {{"retcode", 0}});
  });
  // httplib refuses paths that leave the mounted folder and answers ranges itself.
  if (!m_options.contentFolder.empty() && !http.set_mount_point("/content", m_options.contentFolder))
    return engine::Error{"the content folder \"" + m_options.contentFolder + "\" cannot be served"};
  m_httpPort = m_options.httpPort > 0
                   ? (http.bind_to_port(m_options.host, m_options.httpPort) ? m_options.httpPort : -1)
                   : http.bind_to_any_port(m_options.host);
  if (m_httpPort <= 0) return engine::Error{"the HTTP port could not be opened"};
  m_httpThread = std::thread([this] { m_http->listen_after_bind(); });
  // A stop asked before the listening has begun would be lost, and the destructor would wait for ever.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!m_http->is_running() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  m_responder = std::thread([this] { Respond(); });
  return engine::Result<>::Ok();
}

// Answers the game server's frames in order, as they arrive.
void DevPeer::Respond() {
  game::testing::ScriptedGameServer& game = *m_game;
  std::size_t handled = 0;
  while (!m_stopping) {
    game.WaitUntil([&] { return m_stopping || game.Frames().size() > handled; });
    const auto frames = game.Frames();
    for (; handled < frames.size(); ++handled) {
      const auto& frame = frames[handled];
      if (frame.msgId == pb::MsgDef::CSLogin) {
        auto base = std::make_shared<pb::DHumanBase>();
        base->setHumanId(m_script.humanId);
        base->setAccountId(m_script.accountId);
        base->setName(m_script.name);
        base->setLevel(m_script.level);
        base->setCombat(m_script.combat);
        auto human = std::make_shared<pb::DHuman>();
        human->setDHumanBase(base);
        auto data = std::make_shared<pb::SCHumanData>();
        data->setDHuman(human);
        data->setStageSn(m_script.stageSn);
        game.Send(data);
        auto result = std::make_shared<pb::SCLoginResult>();
        result->setResultCode(0);
        result->setServerTime(NowMilliseconds());
        game.Send(result);
        // No partner: the first partner data of a login end the client's login work.
        auto bro = std::make_shared<pb::SCBroData>();
        bro->setResultCode(0);
        game.Send(bro);
      } else if (frame.msgId == pb::MsgDef::CSLogout) {
        const auto logout = std::static_pointer_cast<pb::CSLogout>(frame.message);
        if (logout && logout->type() == pb::ELogout::LogoutActive) {
          auto answer = std::make_shared<pb::SCLogout>();
          answer->setType(pb::ELogout::LogoutActive);
          game.Send(answer);
        }
      }
    }
  }
}

}  // namespace devpeer

// The local peer: one process that plays the account centre (HTTP form posts answered with JSON), the game
// server (the game's frames with key, acknowledgements, sequence numbers and reconnect) and the content
// server (files of a folder under /content/, with byte ranges), all on a loopback address, answering from
// its script and deciding nothing beyond it.
//
//   POST /server                     the script's account (its notice text too) with its role, then its
//                                    more roles (none of them with --new-account), then the roles created
//                                    since it started, as roleList
//   POST /Area/getAllArea            the script's areas
//   POST /role                       the script's server (connIP, connPort: the peer's game port), the role
//                                    of the posted rid among the account's roles, else the role
//   POST /role/create, /server/getAllLocalServer   a new role of the account, the local server
//                                    (created_roles.h)
//   POST /server/checkVersion        no newer client; newer resources only when told (resource_update.h)
//   POST /Match/updateFightVal, /Friend, /Friend/getChats, /Account/regAccount, /server/bindAccount
//                                    retcode 0, nothing more (a password sign-in is answered as /server)
//   GET  /content/<path>             the file (Range supported); nothing outside the folder
//   CSLogin                          SCHumanData of the script's player, SCLoginResult 0 with the time,
//                                    then SCBroData 0 without a partner
//   CSLogout (LogoutActive)          SCLogout; a home logout gets no answer
//   CSReconnect                      SCReconnectResult 0 with the last sequence read before
//   every client frame               SCMsgACK
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "engine/result.h"
#include "tools/devpeer/created_roles.h"
#include "tools/devpeer/devpeer_script.h"
#include "tools/devpeer/resource_update.h"

namespace httplib {
class Server;
}
namespace game::testing {
class ScriptedGameServer;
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
  };

  DevPeer(DevPeerScript script, Options options);
  ~DevPeer();
  DevPeer(const DevPeer&) = delete;
  DevPeer& operator=(const DevPeer&) = delete;

  engine::Result<> Start();
  int httpPort() const { return m_httpPort; }
  int gamePort() const;
  const ResourceUpdates& updates() const { return *m_updates; }

  // Whether a host is this machine's loopback address.
  static bool IsLoopback(const std::string& host);

 private:
  nlohmann::json RoleOf(const std::string& roleId) const;
  void Serve();
  void Respond();

  DevPeerScript m_script;
  Options m_options;
  std::unique_ptr<httplib::Server> m_http;
  std::unique_ptr<ResourceUpdates> m_updates;
  std::unique_ptr<CreatedRoles> m_roles;
  std::unique_ptr<game::testing::ScriptedGameServer> m_game;
  int m_httpPort = 0;
  std::atomic<bool> m_stopping{false};
  std::thread m_httpThread;
  std::thread m_responder;
};

}  // namespace devpeer

// Test support of the connection manager: the manager on a root object, a stand-in session module that does
// what the session does with the connection (acknowledgements prune the cache, an accepted reconnect
// resends), the session's answers as plain fields, and a scripted game server on loopback. Frames take no
// clock time unless a test advances the clock.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/game_object.h"
#include "game/shell/core/base_module.h"
#include "game/shell/core/game_manager.h"
#include "game/shell/core/msg_handler.h"
#include "game/shell/link/connect_api.h"
#include "game/testing/game_test.h"
#include "game/testing/scripted_game_server.h"
#include "protocol/core/clothing.msg.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/transport.msg.h"
#include "protocol/msg_def.h"

namespace game::testing {

// What the session module does with the connection, and nothing else.
class StandInSession final : public BaseModule {
 public:
  std::string_view Name() const override { return "GameCenterModule"; }
  void RegMsgAndEvents() override {
    EHandler().RegMsg(pb::MsgDef::SCMsgACK,
                      MsgHandler::Callback::Bind(this, [](const MsgHandler::Message& m) {
                        auto ack = MsgHandler::As<pb::SCMsgACK>(m);
                        ConnectAPI::Instance()->RemoveCachedMsg(ack->msgSeqCS(), ack->msgIdCS());
                      }));
    EHandler().RegMsg(pb::MsgDef::SCReconnectResult,
                      MsgHandler::Callback::Bind(this, [](const MsgHandler::Message& m) {
                        auto result = MsgHandler::As<pb::SCReconnectResult>(m);
                        if (result->resultCode() == 0) ConnectAPI::Instance()->SendBySeq(result->msgSeqCS());
                      }));
  }
};

// A connection as a running game has it, for fixtures of other rooms: the session's questions answered as
// in play (not paused, not exiting, player data there), the stand-in session registered, and a connection
// manager on a new object connected to the server. True once both ends saw the connection; the caller
// removes the session module when it is done.
inline bool ConnectAsRunningGame(StandInSession& sessionModule, const ScriptedGameServer& server,
                                 const std::function<bool(const std::function<bool()>&)>& pumpUntil) {
  ConnectSession& session = ConnectSession::Get();
  session.isApplicationPaused = [] { return false; };
  session.isExit = [] { return false; };
  session.hasPlayerData = [] { return true; };
  GameManager::Instance().CreateModule(sessionModule);
  auto* api = engine::GameObject::Create("Net")->AddComponent<ConnectAPI>();
  bool connected = false;
  const engine::ScopedConnection heard = api->onConnect.Add(engine::Callback<void(Quillon::NetErrors)>::Bind(
      &sessionModule, [&connected](Quillon::NetErrors) { connected = true; }));
  api->Connect("127.0.0.1", server.Port());
  return pumpUntil([&] { return connected; }) && server.WaitForConnections(1);
}

// Sends the message as the server would; true once the client has handled it, frames stepped by pumpUntil.
inline bool DeliverAndWait(ScriptedGameServer& from, std::shared_ptr<pb::msg_base> msg,
                           const std::function<bool(const std::function<bool()>&)>& pumpUntil) {
  bool arrived = false;
  const engine::ScopedConnection heardIt = MsgHandler::Reg(
      msg->_msgid(),
      MsgHandler::Callback::Bind(&from, [&arrived](const MsgHandler::Message&) { arrived = true; }));
  from.Send(std::move(msg));
  return pumpUntil([&] { return arrived; });
}

// On the game's fixture, or on another fixture of the framework's kind (the scene room's, with its bundles).
template <class Fixture>
class ConnectAPITestOn : public Fixture {
 protected:
  ConnectAPITestOn() {
    ConnectSession& session = ConnectSession::Get();
    session.isApplicationPaused = [this] { return paused; };
    session.isExit = [this] { return exiting; };
    session.hasPlayerData = [this] { return playerData; };
    session.OnCheckRecvMsgErr = [this](const std::string& errCode) { reports.push_back(errCode); };
    root = engine::GameObject::Create("Main");
    api = root->AddComponent<ConnectAPI>();
    listening[0] = api->onConnect.Add(engine::Callback<void(Quillon::NetErrors)>::Bind(
        this, [this](Quillon::NetErrors e) { connects.push_back(e); }));
    listening[1] = api->onDisconnect.Add(engine::Callback<void(Quillon::NetErrors)>::Bind(
        this, [this](Quillon::NetErrors e) { disconnects.push_back(e); }));
    GameManager::Instance().CreateModule(sessionModule);
  }
  ~ConnectAPITestOn() override {
    GameManager::Instance().RemoveModule(sessionModule);
    sessionModule.DeInit();
  }

  // Connects to the server and waits for its key, so that frames can go.
  bool ConnectTo(const ScriptedGameServer& to, int nthConnection = 1) {
    connects.clear();
    api->Connect("127.0.0.1", to.Port());
    return this->PumpUntil([&] { return !connects.empty(); }) &&
           connects.back() == Quillon::NetErrors::ERROR_OK && to.WaitForConnections(nthConnection);
  }
  // Connects to a game server of another kind (the local peer) on this host.
  bool ConnectToPort(int port) {
    connects.clear();
    api->Connect("127.0.0.1", port);
    return this->PumpUntil([&] { return !connects.empty(); }) &&
           connects.back() == Quillon::NetErrors::ERROR_OK;
  }
  bool ServerHasFrames(const ScriptedGameServer& from, std::size_t count) {
    return this->PumpUntil([&] { return from.Frames().size() >= count; });
  }
  // Sends the message as the server would; true once the client has handled it.
  bool DeliverFrom(ScriptedGameServer& from, std::shared_ptr<pb::msg_base> msg) {
    return DeliverAndWait(from, std::move(msg),
                          [this](const std::function<bool()>& done) { return this->PumpUntil(done); });
  }

  // A request numbered by `sn`, so each one can be told apart at the server.
  static std::shared_ptr<pb::CSClothingAddLv> Request(int sn) {
    auto request = std::make_shared<pb::CSClothingAddLv>();
    request->setSn(sn);
    return request;
  }
  static int SnOf(const ScriptedGameServer::Frame& frame) {
    return std::static_pointer_cast<pb::CSClothingAddLv>(frame.message)->sn();
  }
  static std::vector<std::int32_t> SeqsOf(const std::vector<CachedMsg>& cache) {
    std::vector<std::int32_t> seqs;
    for (const CachedMsg& entry : cache) seqs.push_back(entry.seq);
    return seqs;
  }
  static std::vector<std::int32_t> IdsOf(const std::vector<CachedMsg>& cache) {
    std::vector<std::int32_t> ids;
    for (const CachedMsg& entry : cache) ids.push_back(entry.msg->_msgid());
    return ids;
  }

  bool paused = false;
  bool exiting = false;
  bool playerData = false;
  std::vector<std::string> reports;
  std::vector<Quillon::NetErrors> connects, disconnects;

  StandInSession sessionModule;
  engine::GameObject* root = nullptr;
  ConnectAPI* api = nullptr;
  engine::ScopedConnection listening[2];
};

using ConnectAPITest = ConnectAPITestOn<GameTest>;

}  // namespace game::testing

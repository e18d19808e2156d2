// The owner's side of a client connection in tests: what it was told, in order, and bounded waits that
// run frames while a loopback peer works.
#pragma once

#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/net/client_connection.h"
#include "framework/net/testing/loopback_server.h"

namespace Quillon::testing {

template <class PacketType>
struct ConnectionOwner : IConnectionListener<PacketType> {
  using Connection = ClientConnection<PacketType>;

  // describe turns each received packet into the text that packets records.
  ConnectionOwner(Connection& owned, std::function<std::string(const PacketType&)> describer)
      : connection(owned), describe(std::move(describer)) {
    // Held for the owner's life: a connection that outlives its owner calls it no more.
    listening[0] = connection.AddListener(this);
    listening[1] = connection.OnConnect.Add(
        Connection::ConnectHandler::Bind(this, [this](NetErrors e) { connects.push_back(e); }));
    listening[2] = connection.OnDisconnect.Add(
        Connection::DisconnectHandler::Bind(this, [this](NetErrors e) { disconnects.push_back(e); }));
  }
  void PacketReceived(std::shared_ptr<PacketType> packet, const std::any&) override {
    packets.push_back(describe(*packet));
    if (onPacket) onPacket(*packet);
  }

  // Runs frames until the condition holds, at most `most`.
  template <class Condition>
  bool PumpUntil(Condition condition, std::chrono::milliseconds most = kWaitCap) {
    return testing::PumpUntil(connection, condition, most);
  }
  // Runs frames for a while, for checks that nothing more arrives.
  void PumpFor(std::chrono::milliseconds span) {
    const auto end = std::chrono::steady_clock::now() + span;
    PumpUntil([&] { return std::chrono::steady_clock::now() >= end; });
  }
  // Waits without running frames.
  bool WaitForEvents(std::size_t count) {
    return WaitUntil([&] { return connection.EventCount() >= count; });
  }
  bool WaitForBytes(std::uint64_t count) {
    return WaitUntil([&] { return connection.BytesReceived() >= count; });
  }
  // Connects to the server, which then has accepted its nth client.
  bool Connect(LoopbackServer& server, int nthClient = 1) {
    connection.Connect("127.0.0.1", server.Port(), 10);
    return PumpUntil([&] { return !connects.empty(); }) && connects.back() == NetErrors::ERROR_OK &&
           server.WaitForClient(nthClient);
  }

  Connection& connection;
  std::function<std::string(const PacketType&)> describe;
  engine::ScopedConnection listening[3];
  std::vector<NetErrors> connects, disconnects;
  std::vector<std::string> packets;
  std::function<void(PacketType&)> onPacket;
};

}  // namespace Quillon::testing

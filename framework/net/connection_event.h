// One socket event of a client: queued by its worker thread, raised on the main thread by Update.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/net/net_errors.h"
#include "framework/net/packet_format.h"

namespace Quillon {

enum class ConnectionEventTypes : std::int32_t {
  OnConnected = 0,
  OnDisconnected = 1,
  OnPacketCompleted = 2,
  // The server's key frame, its key in Data: Update sets up the send side with it and raises nothing.
  OnKeyReceived = 3,
};

// The failure behind an event.
struct NetException {
  std::string message;
  std::string stackTrace;
};

struct ConnectionEvent {
  ConnectionEvent() = default;
  ConnectionEvent(ConnectionEventTypes type, NetErrors error, std::shared_ptr<PacketFormat> packet = nullptr)
      : Type(type), Error(error), Packet(std::move(packet)) {}

  ConnectionEventTypes Type = ConnectionEventTypes::OnConnected;
  NetErrors Error = NetErrors::ERROR_OK;
  std::shared_ptr<PacketFormat> Packet;     // a completed packet of a ClientConnection
  std::vector<std::uint8_t> Data;           // a received message of a TcpClient, or a key
  std::unique_ptr<NetException> Exception;  // rare, so it keeps the event small
  std::uint64_t Socket = 0;                 // the number of the socket whose stream it came from
};

}  // namespace Quillon

// The UDP round-trip probe that the connection manager creates on its first Ping; nothing in the client
// starts it. Its datagrams are ours: a ping is the 4-byte big-endian send stamp (milliseconds of the steady
// clock), and a reply echoes the stamp followed by one game frame whose message must parse.
//
//   UdpPing()                 a socket on an IPv4 port of its own (500 ms time-outs), receiving on its
//   thread;
//                             a failure: "UDP Ping Receives Error:" on Dev
//   Ping(host, port, ...)     a state for a host seen first (later calls keep the first call's values), and a
//                             ping to host:port (a numeric address); a failure: "UDP Ping Send Error:" on Dev
//   a reply (socket thread)   read by ReadReply; its sender's address and round trip are handed to the main
//                             thread through the switch queue; a bad one: "UDP Ping Receive Error:" on the
//                             engine's error log
//   Update (main thread)      each result joins its host's state (a host without one is dropped); a touched
//                             state pings again while it has fewer than `count` samples, and hears its
//                             callback when the count-th arrives
//   Close                     the socket and its thread go; also when the probe is destroyed
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/result.h"
#include "game/shell/link/switch_queue.h"

namespace game {

struct PingState {
  std::string host;
  std::int32_t port = 0;
  std::int32_t count = 0;     // replies wanted
  std::int32_t totalRtt = 0;  // ms
  std::function<void(PingState&)> callback;
  std::any objData;
  std::vector<std::int32_t> rtts;  // ms, in arrival order

  // 0 without a sample, the one sample, else the mean of all but the first (integer division).
  std::int32_t GetAverageRTT() const;
};

struct PingResult {
  std::string host;  // the replying address
  std::int32_t rtt = 0;
};

class UdpPing {
 public:
  static constexpr int RECV_QUEUE_CAPACITY = 128;
  static constexpr int SOCKET_TIME_OUT_MS = 500;
  static constexpr std::size_t STAMP_BYTES = 4;
  // A reply's game frame is at most this long.
  static constexpr std::uint32_t MAX_REPLY_FRAME = 8192;

  UdpPing();
  ~UdpPing();
  UdpPing(const UdpPing&) = delete;
  UdpPing& operator=(const UdpPing&) = delete;

  void Ping(const std::string& host, int port, int count, std::function<void(PingState&)> callback,
            std::any objData);
  // None for a host never pinged.
  PingState* GetPingState(const std::string& host);
  void Update();
  void Close();

  static std::array<std::uint8_t, STAMP_BYTES> PingPacket(std::uint32_t stampMs);
  // The stamp of a reply: the echoed stamp, then exactly one game frame whose message parses.
  static engine::Result<std::uint32_t> ReadReply(std::span<const std::uint8_t> datagram);
  static std::uint32_t NowStampMs();

 private:
  struct Socket;
  void Send(const PingState& state);

  std::unique_ptr<Socket> m_udpClient;
  SwitchQueue<PingResult> m_recvQueue{RECV_QUEUE_CAPACITY};
  std::map<std::string, PingState> m_pingList;
  std::vector<PingState*> m_sendQueue;
};

}  // namespace game

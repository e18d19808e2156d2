/*
 * Measures round trips by sending a stamped datagram and subtracting the stamp that its reply
 * brings back. Ping and Update run on the caller's side and own the host states; the socket, its
 * buffer and its handlers belong to one background thread. Send crosses over with asio::post, and
 * results come back through m_recvQueue, which Update drains. The constructor starts the thread
 * last, and Close must stop and join it before the socket or the queue is destroyed.
 */
#include "game/shell/link/udp_ping.h"

#include <sys/socket.h>
#include <sys/time.h>

#include <algorithm>
#include <asio.hpp>
#include <chrono>
#include <thread>
#include <utility>

#include "engine/console.h"
#include "game/shell/core/game_log.h"
#include "game/shell/link/game_packet.h"
#include "protocol/msg_parser.h"

namespace game {

std::int32_t PingState::GetAverageRTT() const {
  if (rtts.empty()) return 0;
  if (rtts.size() == 1) return rtts.front();
  // totalRtt must be the sum of rtts. For 30, 10, 20 this is (60 - 30) / 2 = 15; the size checks
  // above keep the divisor at 1 or more.
  return (totalRtt - rtts.front()) / static_cast<std::int32_t>(rtts.size() - 1);
}

// Every operation on the socket runs on its own thread, so the socket is only ever touched there.
struct UdpPing::Socket {
  explicit Socket(SwitchQueue<PingResult>& resultQueue) : socket(io), results(resultQueue) {}

  void StartReceive() {
    // One receive is pending at a time, because each one fills the same buffer and sender; the
    // handler is done with both before it starts the next.
    socket.async_receive_from(
        asio::buffer(buffer), sender, [this](const std::error_code& error, std::size_t size) {
          // Close ends the loop here: without this return the handler would start another receive
          // on a closed socket.
          if (error == asio::error::operation_aborted || !socket.is_open()) return;
          if (error) {
            engine::Console::Log(engine::LogType::Error, "UDP Ping Receive Error:" + error.message());
          } else {
            // Taken before parsing, so that the time spent in ReadReply does not count.
            const std::uint32_t now = NowStampMs();
            auto stamp = ReadReply(std::span<const std::uint8_t>(buffer.data(), size));
            if (stamp) {
              // Unsigned subtraction stays right when the 32-bit stamp wraps: sent at 4294967290
              // and received at 10 gives 16 ms.
              results.Push({sender.address().to_string(), static_cast<std::int32_t>(now - stamp.value())});
            } else {
              engine::Console::Log(engine::LogType::Error, "UDP Ping Receive Error:" + stamp.error());
            }
          }
          StartReceive();
        });
  }

  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
  asio::ip::udp::socket socket;
  asio::ip::udp::endpoint sender;
  std::array<std::uint8_t, 65536> buffer{};
  SwitchQueue<PingResult>& results;
  std::thread thread;
};

UdpPing::UdpPing() : m_udpClient(std::make_unique<Socket>(m_recvQueue)) {
  Socket& client = *m_udpClient;
  std::error_code error;
  client.socket.open(asio::ip::udp::v4(), error);
  if (!error) client.socket.bind(asio::ip::udp::endpoint(asio::ip::udp::v4(), 0), error);
  if (error) {
    GameLog::Dev().Error("UDP Ping Receives Error:{0}", error.message());
    return;
  }
  const timeval timeOut{0, SOCKET_TIME_OUT_MS * 1000};
  ::setsockopt(client.socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &timeOut, sizeof timeOut);
  ::setsockopt(client.socket.native_handle(), SOL_SOCKET, SO_SNDTIMEO, &timeOut, sizeof timeOut);
  client.StartReceive();
  client.thread = std::thread([&client] { client.io.run(); });
}

UdpPing::~UdpPing() { Close(); }

void UdpPing::Close() {
  if (!m_udpClient) return;
  Socket& client = *m_udpClient;
  // Runs on the socket's thread. Closing aborts the pending receive, and once the work guard is
  // gone too, run() can return and the join below ends.
  asio::post(client.io, [&client] {
    std::error_code ignored;
    client.socket.close(ignored);
    client.work.reset();
  });
  if (client.thread.joinable()) {
    client.thread.join();
  } else {
    // No thread was started, so the posted handler never runs and the socket is closed here.
    std::error_code ignored;
    client.socket.close(ignored);
  }
  m_udpClient.reset();
}

void UdpPing::Ping(const std::string& host, int port, int count, std::function<void(PingState&)> callback,
                   std::any objData) {
  auto found = m_pingList.find(host);
  if (found == m_pingList.end()) {
    PingState state;
    state.host = host;
    state.port = port;
    state.count = count;
    state.callback = std::move(callback);
    state.objData = std::move(objData);
    found = m_pingList.emplace(host, std::move(state)).first;
  }
  Send(found->second);
}

void UdpPing::Send(const PingState& state) {
  std::error_code error;
  const asio::ip::address address = asio::ip::make_address(state.host, error);
  // Each check is skipped once error is set, so the first failure is the one logged. A missing
  // thread counts as not connected, which covers both a failed constructor and a call after Close.
  if (!error && !address.is_v4()) error = asio::error::address_family_not_supported;
  if (!error && (state.port <= 0 || state.port > 65535)) error = asio::error::invalid_argument;
  if (!error && (!m_udpClient || !m_udpClient->thread.joinable())) error = asio::error::not_connected;
  if (error) {
    GameLog::Dev().Error("UDP Ping Send Error:{0}", error.message());
    return;
  }
  Socket& client = *m_udpClient;
  const asio::ip::udp::endpoint target(address, static_cast<unsigned short>(state.port));
  // Asio does not copy the bytes, so both handlers share ownership and the packet lives until the
  // send completes.
  auto packet = std::make_shared<std::array<std::uint8_t, STAMP_BYTES>>(PingPacket(NowStampMs()));
  asio::post(client.io, [&client, target, packet] {
    client.socket.async_send_to(asio::buffer(*packet), target,
                                [packet](const std::error_code& sent, std::size_t) {
                                  if (sent && sent != asio::error::operation_aborted)
                                    GameLog::Dev().Error("UDP Ping Send Error:{0}", sent.message());
                                });
  });
}

PingState* UdpPing::GetPingState(const std::string& host) {
  auto found = m_pingList.find(host);
  return found == m_pingList.end() ? nullptr : &found->second;
}

void UdpPing::Update() {
  m_recvQueue.Switch();
  m_sendQueue.clear();
  while (!m_recvQueue.Empty()) {
    PingResult result = m_recvQueue.Pop();
    PingState* state = GetPingState(result.host);
    if (!state) continue;
    state->totalRtt += result.rtt;
    state->rtts.push_back(result.rtt);
    if (std::find(m_sendQueue.begin(), m_sendQueue.end(), state) == m_sendQueue.end())
      m_sendQueue.push_back(state);
  }
  // A callback may Ping a new host: adding to the map does not move its nodes, so these pointers
  // stay valid.
  for (PingState* state : m_sendQueue) {
    const auto samples = static_cast<std::int32_t>(state->rtts.size());
    if (samples < state->count) {
      Send(*state);
    } else if (samples == state->count && state->callback) {
      state->callback(*state);
    }
  }
}

std::array<std::uint8_t, UdpPing::STAMP_BYTES> UdpPing::PingPacket(std::uint32_t stampMs) {
  return {static_cast<std::uint8_t>(stampMs >> 24), static_cast<std::uint8_t>(stampMs >> 16),
          static_cast<std::uint8_t>(stampMs >> 8), static_cast<std::uint8_t>(stampMs)};
}

engine::Result<std::uint32_t> UdpPing::ReadReply(std::span<const std::uint8_t> datagram) {
  if (datagram.size() < STAMP_BYTES) return engine::Error{"the reply is shorter than its stamp"};
  // Widened before the shift: a byte promotes to int, and 0x80 or more shifted by 24 would not fit
  // there.
  const std::uint32_t stamp = (std::uint32_t{datagram[0]} << 24) | (std::uint32_t{datagram[1]} << 16) |
                              (std::uint32_t{datagram[2]} << 8) | std::uint32_t{datagram[3]};
  const std::span<const std::uint8_t> frame = datagram.subspan(STAMP_BYTES);
  GamePacket packet;
  const Quillon::DecodeResult decoded = packet.Decode(frame, MAX_REPLY_FRAME);
  if (decoded.Failed()) return engine::Error{"the reply's frame: " + decoded.error};
  // A cut-off frame leaves the packet unloaded, and bytes after the frame make consumed smaller
  // than the span.
  if (!packet.IsLoaded() || decoded.consumed != frame.size())
    return engine::Error{"the reply is not one whole game frame"};
  const pb::ParseResult parsed = pb::MsgParser::Parse(packet.Type(), packet.ReceivedBody());
  if (!parsed) return engine::Error{"the reply's message: " + parsed.error()};
  return stamp;
}

std::uint32_t UdpPing::NowStampMs() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  // The cast keeps the low 32 bits, which wrap after about 49.7 days; only differences between
  // stamps have meaning.
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace game

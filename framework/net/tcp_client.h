// The framework's plain TCP client: byte-array messages framed by a length prefix, events raised by Update,
// no RC4, no listeners and no connect time-out.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/callback.h"
#include "framework/net/length_prefix_decoder.h"
#include "framework/net/msg_parser.h"
#include "framework/net/socket_client.h"

namespace Quillon {

class TcpClient final : public SocketClient {
 public:
  static constexpr std::size_t RECEIVE_BUFFER_SIZE = SocketChannel::RECEIVE_BUFFER_SIZE;
  static constexpr std::size_t BACKING_BUFFER_SIZE = 262144;

  using PacketReceivedHandler = engine::Callback<void(const std::vector<std::uint8_t>&)>;
  // Raised by Update with the payload of each received message.
  engine::Event<const std::vector<std::uint8_t>&> OnPacketReceived;

  TcpClient();
  // Around an already connected native socket; receives once StartReceiving runs.
  explicit TcpClient(int connectedSocketHandle);
  ~TcpClient();

  // A numeric address is used as it is, a name by the first address it resolves to; the result arrives
  // as OnConnect (0, 3003 or 3004). Without an address: the error "Resolve host({0}) Failed!", false.
  bool Connect(const std::string& host, int port);

  // Frames the payload and starts sending it; false when it is empty, out of the parser's bounds (logged)
  // or there is no connected socket. A send past MaxQueuedPackets in flight ends the connection with 3007.
  // done, when given, runs after the send completed.
  bool SendBytes(std::vector<std::uint8_t> bytes, SocketChannel::SendDone done = {});
  bool SendString(std::string_view text);

  // Main thread only: messages sent by the next Update, all at once.
  void QueueBytes(std::vector<std::uint8_t> bytes);
  void QueueString(std::string_view text);
  bool HasQueuedPackets() const { return !m_outQueue.empty(); }
  void SendQueuedPackets() override;

  void SetMsgLen(int lenSize, std::uint32_t minLen, std::uint32_t maxLen);
  void SetByteOrder(bool littleEndian);

 private:
  // decoder: new, given to the socket client to own.
  explicit TcpClient(LengthPrefixDecoder* decoder);
  TcpClient(LengthPrefixDecoder* decoder, int connectedSocketHandle);

  void DeliverPacket(ConnectionEvent& event) override;

  std::deque<std::vector<std::uint8_t>> m_outQueue;  // main thread only
  std::mutex m_parserMutex;
  MsgParser m_msgParser;           // the send side's; guarded by m_parserMutex
  LengthPrefixDecoder& m_decoder;  // the receive side, owned by the socket client
};

}  // namespace Quillon

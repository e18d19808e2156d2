#include "framework/net/client_connection.h"

#include "framework/core/log.h"

namespace Quillon {

namespace {
FrameDecoder* NewDecoder(bool useRC4, FrameDecoder::PacketFactory newPacket) {
  return new FrameDecoder(useRC4, std::move(newPacket), ClientConnectionBase::DEFAULT_MAX_FRAME_LENGTH,
                          ClientConnectionBase::RECEIVE_BUFFER_SIZE,
                          ClientConnectionBase::BACKING_BUFFER_SIZE);
}
}  // namespace

ClientConnectionBase::ClientConnectionBase(bool useRC4, FrameDecoder::PacketFactory newPacket)
    : ClientConnectionBase(useRC4, NewDecoder(useRC4, std::move(newPacket))) {}

ClientConnectionBase::ClientConnectionBase(int connectedSocketHandle, bool useRC4,
                                           FrameDecoder::PacketFactory newPacket)
    : ClientConnectionBase(connectedSocketHandle, useRC4, NewDecoder(useRC4, std::move(newPacket))) {}

ClientConnectionBase::ClientConnectionBase(bool useRC4, FrameDecoder* decoder)
    : SocketClient({"ClientConnection", SOCKET_BUFFER_SIZE, false}, std::unique_ptr<StreamDecoder>(decoder)),
      m_useRC4(useRC4),
      m_frameDecoder(*decoder) {}

ClientConnectionBase::ClientConnectionBase(int connectedSocketHandle, bool useRC4, FrameDecoder* decoder)
    : SocketClient({"ClientConnection", SOCKET_BUFFER_SIZE, false}, std::unique_ptr<StreamDecoder>(decoder),
                   connectedSocketHandle),
      m_useRC4(useRC4),
      m_frameDecoder(*decoder) {}

ClientConnectionBase::~ClientConnectionBase() = default;

bool ClientConnectionBase::Connect(const std::string& host, int port) {
  return ConnectHost(host, port, DEFAULT_CONNECT_TIME_OUT);
}

void ClientConnectionBase::Connect(const std::string& address, int port, float timeOut) {
  ConnectAddress(address, port, timeOut);
}

void ClientConnectionBase::Disconnect() {
  Log::Net().Debug("Connection Disconnect");
  CloseSocket();
}

void ClientConnectionBase::OnNewAttempt() {
  std::lock_guard lock(m_sendMutex);
  m_keyStream.reset();
  m_refilling.reset();
  m_hasKey = false;
}

void ClientConnectionBase::DeliverKey(std::span<const std::uint8_t> key) {
  auto keyStream = std::make_shared<KeyStream>(std::make_shared<RC4Crypto>(key), KEY_STREAM_RESERVOIR);
  std::lock_guard lock(m_sendMutex);
  m_keyStream = keyStream;
  m_refilling = std::move(keyStream);
  m_hasKey = true;
}

std::size_t ClientConnectionBase::QueuedPacketsCount() const {
  return m_queuedCount.load(std::memory_order_relaxed);
}

void ClientConnectionBase::QueueFrame(std::shared_ptr<PacketFormat> packet, bool acknowledgement) {
  std::size_t bound = 0;
  {
    std::lock_guard lock(m_sendMutex);
    bound = acknowledgement ? MaxQueuedAcknowledgements() : MaxQueuedPackets();
    const std::size_t waiting =
        acknowledgement ? m_queuedAcknowledgements : m_outQueue.size() - m_queuedAcknowledgements;
    if (waiting < bound) {
      m_outQueue.push_back({std::move(packet), acknowledgement});
      if (acknowledgement) ++m_queuedAcknowledgements;
      m_queuedCount.store(m_outQueue.size(), std::memory_order_relaxed);
      return;
    }
  }
  // The peer takes nothing: the connection manager's reconnect and resend do better than a growing queue.
  Log::Net().Error("QueuePacket - the send queue is full!");
  EndConnection(NetErrors::ERROR_RPC_CONNECTION_TIMED_OUT,
                "takes nothing of what is sent: " + std::to_string(bound) +
                    (acknowledgement ? " acknowledgements wait" : " packets wait"));
}

void ClientConnectionBase::SendQueuedPackets() {
  // Between frames the main thread makes key stream ahead, which the sends then only combine.
  if (m_refilling && m_refilling->WantsBytes()) m_refilling->Refill(KEY_STREAM_REFILL);
  // Decided again under the lock; this only spares taking it when nothing can be sent. While a send is in
  // flight the queue's count, which the sending worker keeps changing, is not even read.
  if (HasOutPacketsInFlight() || m_queuedCount.load(std::memory_order_relaxed) == 0) return;
  engine::Result<> sent = [&] {
    std::lock_guard lock(m_sendMutex);
    return SendNextLocked(0);
  }();
  if (!sent) Log::Net().Error(sent.error());
}

engine::Result<> ClientConnectionBase::SendNextLocked(int released) {
  const int inFlight = OutPacketsCount() - released;
  // Test, dequeue and count as one step, so at most one packet is ever being encrypted or sent.
  if ((m_useRC4 && !m_keyStream) || m_outQueue.empty() || inFlight > 0) {
    if (released) SetInFlight(inFlight);
    return {};
  }
  const std::shared_ptr<PacketFormat> packet = std::move(m_outQueue.front().packet);
  if (m_outQueue.front().acknowledgement) --m_queuedAcknowledgements;
  m_outQueue.pop_front();
  m_queuedCount.store(m_outQueue.size(), std::memory_order_relaxed);
  if (engine::Result<> prepared = PrepareLocked(*packet, m_chainFrame); !prepared) {
    // The packet is dropped and the chain rests until the next Update.
    if (released) SetInFlight(inFlight);
    return prepared;
  }
  // A completion that starts the next send leaves the count as it was.
  if (released != 1) SetInFlight(inFlight + 1);
  Channel().Send(CurrentSocket(), std::span<const std::uint8_t>(m_chainFrame), CountedSendDone());
  return {};
}

engine::Result<> ClientConnectionBase::PrepareLocked(PacketFormat& packet, std::vector<std::uint8_t>& frame) {
  if (!SocketConnected()) return engine::Error{"m_socket not Connected!"};
  packet.EncodeInto(frame);
  if (frame.empty()) return engine::Error{"SendPacket - buffer is null or empty!"};
  if (m_useRC4) {
    if (!m_keyStream) return engine::Error{"SendPacket - rc4 is not init!"};
    // In wire order: the send is handed over under the same lock.
    m_keyStream->Apply(frame, SIZE_BYTES);
  }
  return {};
}

SocketChannel::SendDone ClientConnectionBase::CountedSendDone() {
  return [this, socket = CurrentSocket()](const std::error_code& error) {
    SendCompleted(socket, error);
    engine::Result<> sent = [&] {
      std::lock_guard lock(m_sendMutex);
      return SendNextLocked(1);
    }();
    if (!sent) Log::Net().Error(sent.error());
  };
}

bool ClientConnectionBase::SendFrame(std::shared_ptr<PacketFormat> packet) {
  if (!packet) {
    Log::Net().Error("SendPacket - packet is null!");
    return false;
  }
  engine::Result<> prepared = [&] {
    std::lock_guard lock(m_sendMutex);
    auto frame = std::make_shared<std::vector<std::uint8_t>>();
    engine::Result<> result = PrepareLocked(*packet, *frame);
    if (result) {
      SetInFlight(OutPacketsCount() + 1);
      Channel().Send(CurrentSocket(), std::move(frame), CountedSendDone());
    }
    return result;
  }();
  if (prepared) return true;
  Log::Net().Error(prepared.error());
  return false;
}

bool ClientConnectionBase::SendBytes(std::vector<std::uint8_t> bytes, SocketChannel::SendDone done) {
  std::lock_guard lock(m_mutex);
  if (bytes.empty() || !SocketConnected()) return false;
  Channel().Send(CurrentSocket(), std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)),
                 std::move(done));
  return true;
}

bool ClientConnectionBase::SendBytes(std::vector<std::uint8_t> bytes) {
  std::lock_guard lock(m_mutex);
  const SocketChannel::Generation socket = CurrentSocket();
  return SendBytes(std::move(bytes),
                   [this, socket](const std::error_code& error) { SendCompleted(socket, error); });
}

bool ClientConnectionBase::SendString(std::string_view text) { return SendBytes(AsciiBytes(text)); }

}  // namespace Quillon

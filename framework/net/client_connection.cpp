#include "framework/net/client_connection.h"

#include "framework/core/log.h"

namespace Quillon {

ClientConnectionBase::ClientConnectionBase(bool useRC4, FrameDecoder::PacketFactory newPacket)
    : SocketClient({"ClientConnection", SOCKET_BUFFER_SIZE, false}),
      m_useRC4(useRC4),
      m_decoder(useRC4, std::move(newPacket), DEFAULT_MAX_FRAME_LENGTH, RECEIVE_BUFFER_SIZE,
                BACKING_BUFFER_SIZE) {}

ClientConnectionBase::ClientConnectionBase(int connectedSocketHandle, bool useRC4,
                                           FrameDecoder::PacketFactory newPacket)
    : SocketClient({"ClientConnection", SOCKET_BUFFER_SIZE, false}, connectedSocketHandle),
      m_useRC4(useRC4),
      m_decoder(useRC4, std::move(newPacket), DEFAULT_MAX_FRAME_LENGTH, RECEIVE_BUFFER_SIZE,
                BACKING_BUFFER_SIZE) {}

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
  m_keyStreamChanged.store(false, std::memory_order_relaxed);
}

std::size_t ClientConnectionBase::QueuedPacketsCount() const {
  return m_queuedCount.load(std::memory_order_relaxed);
}

void ClientConnectionBase::QueueFrame(std::shared_ptr<PacketFormat> packet) {
  std::lock_guard lock(m_sendMutex);
  m_outQueue.push_back(std::move(packet));
  m_queuedCount.store(m_outQueue.size(), std::memory_order_relaxed);
}

void ClientConnectionBase::ResetDecoder() {
  m_decoder.Reset();
  m_decoder.SetMaxFrameLength(m_maxFrameLength);
}

std::string ClientConnectionBase::DecodeReceived(std::span<const std::uint8_t> bytes) {
  std::string failure = m_decoder.Feed(bytes, *this);
  // The packets of one read go to the event list under one lock, ahead of any end the failure causes.
  QueueReceived(DecodingSocket(), m_completed);
  return failure;
}

void ClientConnectionBase::KeyReceived(std::shared_ptr<RC4Crypto> cipher) {
  // Under the connection's lock no new attempt can start in between.
  std::lock_guard lock(m_mutex);
  if (DecodingSocket() != CurrentSocket()) return;
  std::lock_guard sending(m_sendMutex);
  m_keyStream = std::make_shared<KeyStream>(std::move(cipher), KEY_STREAM_RESERVOIR);
  m_keyStreamChanged.store(true, std::memory_order_relaxed);
}

void ClientConnectionBase::PacketCompleted(std::shared_ptr<PacketFormat> packet) {
  m_completed.emplace_back(ConnectionEventTypes::OnPacketCompleted, NetErrors::ERROR_OK, std::move(packet));
}

void ClientConnectionBase::SendQueuedPackets() {
  // Between frames the main thread makes key stream ahead, which the sends then only combine.
  if (m_keyStreamChanged.load(std::memory_order_relaxed)) {
    std::lock_guard lock(m_sendMutex);
    m_refilling = m_keyStream;
    m_keyStreamChanged.store(false, std::memory_order_relaxed);
  }
  if (m_refilling && m_refilling->WantsBytes()) m_refilling->Refill(KEY_STREAM_REFILL);
  // Decided again under the lock; this only spares taking it when nothing can be sent. While a send is in
  // flight the queue's count, which the sending worker keeps changing, is not even read.
  if (HasOutPacketsInFlight() || m_queuedCount.load(std::memory_order_relaxed) == 0) return;
  const char* refusal;
  {
    std::lock_guard lock(m_sendMutex);
    refusal = SendNextLocked(0);
  }
  if (refusal) Log::Net().Error(refusal);
}

const char* ClientConnectionBase::SendNextLocked(int released) {
  const int inFlight = OutPacketsCount() - released;
  // Test, dequeue and count as one step, so at most one packet is ever being encrypted or sent.
  if ((m_useRC4 && !m_keyStream) || m_outQueue.empty() || inFlight > 0) {
    if (released) SetInFlight(inFlight);
    return nullptr;
  }
  const std::shared_ptr<PacketFormat> packet = std::move(m_outQueue.front());
  m_outQueue.pop_front();
  m_queuedCount.store(m_outQueue.size(), std::memory_order_relaxed);
  if (const char* refusal = PrepareLocked(*packet, m_chainFrame)) {
    // The packet is dropped and the chain rests until the next Update.
    if (released) SetInFlight(inFlight);
    return refusal;
  }
  // A completion that starts the next send leaves the count as it was.
  if (released != 1) SetInFlight(inFlight + 1);
  Channel().Send(CurrentSocket(), std::span<const std::uint8_t>(m_chainFrame), CountedSendDone());
  return nullptr;
}

const char* ClientConnectionBase::PrepareLocked(PacketFormat& packet, std::vector<std::uint8_t>& frame) {
  if (!SocketConnected()) return "m_socket not Connected!";
  packet.EncodeInto(frame);
  if (frame.empty()) return "SendPacket - buffer is null or empty!";
  if (m_useRC4) {
    if (!m_keyStream) return "SendPacket - rc4 is not init!";
    // In wire order: the send is handed over under the same lock.
    m_keyStream->Apply(frame, SIZE_BYTES);
  }
  return nullptr;
}

SocketChannel::SendDone ClientConnectionBase::CountedSendDone() {
  return [this, socket = CurrentSocket()](const std::error_code& error) {
    SendCompleted(socket, error);
    const char* refusal;
    {
      std::lock_guard lock(m_sendMutex);
      refusal = SendNextLocked(1);
    }
    if (refusal) Log::Net().Error(refusal);
  };
}

bool ClientConnectionBase::SendFrame(std::shared_ptr<PacketFormat> packet) {
  if (!packet) {
    Log::Net().Error("SendPacket - packet is null!");
    return false;
  }
  const char* refusal;
  {
    std::lock_guard lock(m_sendMutex);
    auto frame = std::make_shared<std::vector<std::uint8_t>>();
    refusal = PrepareLocked(*packet, *frame);
    if (!refusal) {
      SetInFlight(OutPacketsCount() + 1);
      Channel().Send(CurrentSocket(), std::move(frame), CountedSendDone());
    }
  }
  if (!refusal) return true;
  Log::Net().Error(refusal);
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

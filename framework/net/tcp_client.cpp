#include "framework/net/tcp_client.h"

#include <algorithm>

#include "framework/core/log.h"

namespace Quillon {

namespace {
// The tail of an incomplete message never needs more than the largest message and one read.
std::size_t TailLimit(const MsgParser& parser) {
  return std::max<std::size_t>(
      TcpClient::BACKING_BUFFER_SIZE,
      static_cast<std::size_t>(parser.MaxLength()) + parser.LengthSize() + TcpClient::RECEIVE_BUFFER_SIZE);
}
}  // namespace

TcpClient::TcpClient()
    : SocketClient({"TcpClient", 0, true}), m_assembler(BACKING_BUFFER_SIZE, BACKING_BUFFER_SIZE) {}

TcpClient::TcpClient(int connectedSocketHandle)
    : SocketClient({"TcpClient", 0, true}, connectedSocketHandle),
      m_assembler(BACKING_BUFFER_SIZE, BACKING_BUFFER_SIZE) {}

// The worker stops before any part of the object goes.
TcpClient::~TcpClient() { StopWorker(); }

bool TcpClient::Connect(const std::string& host, int port) { return ConnectHost(host, port, std::nullopt); }

void TcpClient::SetMsgLen(int lenSize, std::uint32_t minLen, std::uint32_t maxLen) {
  std::lock_guard lock(m_parserMutex);
  m_msgParser.SetMsgLen(lenSize, minLen, maxLen);
}

void TcpClient::SetByteOrder(bool littleEndian) {
  std::lock_guard lock(m_parserMutex);
  m_msgParser.SetByteOrder(littleEndian);
}

void TcpClient::ResetDecoder() { m_assembler.Clear(); }

std::string TcpClient::DecodeReceived(std::span<const std::uint8_t> bytes) {
  {
    std::lock_guard lock(m_parserMutex);
    m_receiveParser = m_msgParser;
  }
  m_assembler.SetPendingLimit(TailLimit(m_receiveParser));
  std::string failure = m_assembler.Feed(bytes, [this](std::span<const std::uint8_t> rest) {
    MsgParser::ReadResult read = m_receiveParser.Read(rest);
    DecodeStep step{read.consumed, read.data.has_value(), std::move(read.error)};
    if (read.data) {
      ConnectionEvent& event =
          m_completed.emplace_back(ConnectionEventTypes::OnPacketCompleted, NetErrors::ERROR_OK);
      event.Data = std::move(*read.data);
    }
    return step;
  });
  QueueReceived(DecodingSocket(), m_completed);
  return failure;
}

void TcpClient::DeliverPacket(ConnectionEvent& event) { OnPacketReceived.Invoke(event.Data); }

bool TcpClient::SendBytes(std::vector<std::uint8_t> bytes, SocketChannel::SendDone done) {
  if (bytes.empty() || !SocketConnected()) return false;
  MsgParser::WriteResult framed;
  {
    std::lock_guard lock(m_parserMutex);
    framed = m_msgParser.Write(bytes);
  }
  if (!framed.error.empty()) {
    Log::Net().Info("TcpClient.SendBytes() - " + framed.error);
    return false;
  }
  AdjustInFlight(1);
  const SocketChannel::Generation socket = CurrentSocket();
  Channel().Send(socket, std::make_shared<const std::vector<std::uint8_t>>(std::move(framed.data)),
                 [this, socket, done = std::move(done)](const std::error_code& error) {
                   SendCompleted(socket, error);
                   AdjustInFlight(-1);
                   if (done) done(error);
                 });
  return true;
}

bool TcpClient::SendString(std::string_view text) { return SendBytes(AsciiBytes(text)); }

void TcpClient::QueueBytes(std::vector<std::uint8_t> bytes) { m_outQueue.push_back(std::move(bytes)); }

void TcpClient::QueueString(std::string_view text) { QueueBytes(AsciiBytes(text)); }

void TcpClient::SendQueuedPackets() {
  while (!m_outQueue.empty()) {
    std::vector<std::uint8_t> bytes = std::move(m_outQueue.front());
    m_outQueue.pop_front();
    SendBytes(std::move(bytes));
  }
}

}  // namespace Quillon

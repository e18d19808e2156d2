/*
 * Sends and receives length-prefixed messages over the connection that SocketClient runs.
 * m_msgParser frames outgoing payloads, while the decoder owned by the base cuts up the incoming
 * stream; the two setters change both sides together. Queued messages wait for SendQueuedPackets,
 * which passes them through SendBytes, the same path direct sends take.
 */
#include "framework/net/tcp_client.h"

#include <algorithm>

#include "framework/core/log.h"

namespace Quillon {

TcpClient::TcpClient() : TcpClient(new LengthPrefixDecoder) {}

TcpClient::TcpClient(int connectedSocketHandle) : TcpClient(new LengthPrefixDecoder, connectedSocketHandle) {}

// The base takes ownership through the unique_ptr and is initialised first; m_decoder then refers
// to that same object.
TcpClient::TcpClient(LengthPrefixDecoder* decoder)
    : SocketClient({"TcpClient", 0, true}, std::unique_ptr<StreamDecoder>(decoder)), m_decoder(*decoder) {}

TcpClient::TcpClient(LengthPrefixDecoder* decoder, int connectedSocketHandle)
    : SocketClient({"TcpClient", 0, true}, std::unique_ptr<StreamDecoder>(decoder), connectedSocketHandle),
      m_decoder(*decoder) {}

// The worker stops before any part of the object goes.
TcpClient::~TcpClient() { StopWorker(); }

bool TcpClient::Connect(const std::string& host, int port) { return ConnectHost(host, port, std::nullopt); }

void TcpClient::SetMsgLen(int lenSize, std::uint32_t minLen, std::uint32_t maxLen) {
  std::lock_guard lock(m_parserMutex);
  m_msgParser.SetMsgLen(lenSize, minLen, maxLen);
  m_decoder.SetParser(m_msgParser);
}

void TcpClient::SetByteOrder(bool littleEndian) {
  std::lock_guard lock(m_parserMutex);
  m_msgParser.SetByteOrder(littleEndian);
  m_decoder.SetParser(m_msgParser);
}

void TcpClient::DeliverPacket(ConnectionEvent& event) { OnPacketReceived.Invoke(event.Data); }

bool TcpClient::SendBytes(std::vector<std::uint8_t> bytes, SocketChannel::SendDone done) {
  if (bytes.empty() || !SocketConnected()) return false;
  engine::Result<std::vector<std::uint8_t>> framed = [&] {
    // Held for the framing only, so neither EndConnection nor Send runs under the parser lock.
    std::lock_guard lock(m_parserMutex);
    return m_msgParser.Write(bytes);
  }();
  if (!framed) {
    Log::Net().Info("TcpClient.SendBytes() - " + framed.error());
    return false;
  }
  // With a bound of 8, the eighth send sees 7 in flight and passes; a ninth sees 8 and ends the
  // connection.
  if (static_cast<std::size_t>(OutPacketsCount()) >= MaxQueuedPackets()) {
    EndConnection(NetErrors::ERROR_RPC_CONNECTION_TIMED_OUT,
                  "takes nothing of what is sent: " + std::to_string(MaxQueuedPackets()) + " sends wait");
    return false;
  }
  // Counted before Send, so the completion cannot lower the count first.
  AdjustInFlight(1);
  // Captured by value, so a late completion is reported against this socket even after a
  // reconnect.
  const SocketChannel::Generation socket = CurrentSocket();
  Channel().Send(socket, std::make_shared<const std::vector<std::uint8_t>>(std::move(framed).value()),
                 [this, socket, done = std::move(done)](const std::error_code& error) {
                   SendCompleted(socket, error);
                   // Lowered after SendCompleted has handled a failure, and before done, which no
                   // longer finds this send counted.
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
    // Removed before sending, so a message that SendBytes refuses is dropped, not retried.
    m_outQueue.pop_front();
    SendBytes(std::move(bytes));
  }
}

}  // namespace Quillon

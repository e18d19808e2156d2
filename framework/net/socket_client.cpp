#include "framework/net/socket_client.h"

#include <asio/error.hpp>
#include <utility>

#include "engine/time.h"
#include "framework/core/caught_failure.h"
#include "framework/core/log.h"

namespace Quillon {

namespace {
double RealTime() { return engine::Time::realtimeSinceStartupAsDouble(); }
}  // namespace

SocketClient::SocketClient(Settings settings, std::unique_ptr<StreamDecoder> decoder)
    : m_settings(std::move(settings)),
      m_stolenSocket(false),
      m_decoder(std::move(decoder)),
      m_channel(*this) {}

SocketClient::SocketClient(Settings settings, std::unique_ptr<StreamDecoder> decoder,
                           int connectedSocketHandle)
    : m_settings(std::move(settings)),
      m_hostAddress("local"),
      m_stolenSocket(true),
      m_decoder(std::move(decoder)),
      m_channel(*this) {
  m_socket = 1;
  m_hasSocket = true;
  m_socketConnected = true;
  m_connectionState = ConnectionState::Connected;
  m_channel.Adopt(m_socket, connectedSocketHandle);
}

SocketClient::~SocketClient() { StopWorker(); }

void SocketClient::StopWorker() { m_channel.Shutdown(); }

bool SocketClient::Active() const {
  return m_hasSocket && (m_socketConnected || m_connectionState == ConnectionState::Connecting);
}

std::string SocketClient::HostAddress() const {
  std::lock_guard lock(m_mutex);
  return m_hostAddress + ":" + std::to_string(m_hostPort);
}

std::size_t SocketClient::EventCount() const { return m_eventCount.load(std::memory_order_acquire); }

int SocketClient::OutPacketsCount() const { return m_outPacketsInFlight.load(); }

bool SocketClient::ConnectHost(const std::string& host, int port, std::optional<double> timeOut) {
  std::string address = host;
  if (!SocketChannel::IsAddressLiteral(host)) {
    std::error_code error;
    const std::vector<std::string> addresses = SocketChannel::Resolve(host, error);
    if (addresses.empty()) {
      Log::Net().Error("Resolve host({0}) Failed!", host);
      return false;
    }
    address = addresses.front();
  }
  ConnectAddress(address, port, timeOut);
  return true;
}

void SocketClient::ConnectAddress(const std::string& address, int port, std::optional<double> timeOut) {
  std::lock_guard lock(m_mutex);
  OnNewAttempt();
  m_connectTimes = RealTime();
  m_connectTimeOut = timeOut;
  m_hostAddress = address;
  m_hostPort = port;
  {
    // Under the event lock too: a worker queueing events of the previous socket sees the change at once.
    std::lock_guard events(m_eventMutex);
    ++m_socket;
    m_pausedSocket = 0;
  }
  m_attemptOpen = true;
  m_hasSocket = true;
  m_socketConnected = false;
  m_connectionState = ConnectionState::Connecting;
  m_channel.Connect(m_socket, address, port, m_settings.socketBufferSize);
}

void SocketClient::Disconnect() { CloseSocket(); }

void SocketClient::CloseSocket() {
  std::lock_guard lock(m_mutex);
  m_hasSocket = false;
  m_socketConnected = false;
  m_connectionState = ConnectionState::Disconnected;
  m_channel.Close(m_socket);
  // A socket that waits for Update has no receive to end with 3005, which the owner may expect.
  std::lock_guard events(m_eventMutex);
  if (m_pausedSocket.exchange(0) == m_socket && m_socket != 0)
    PushEventLocked({ConnectionEventTypes::OnDisconnected, NetErrors::ERROR_RPC_PEER_DISCONNECTED});
}

void SocketClient::EndConnection(NetErrors error, const std::string& reason) {
  std::lock_guard lock(m_mutex);
  if (!SocketConnected()) return;
  Log::Net().Info("{0} - {1} {2}", m_settings.name, HostAddress(), reason);
  m_hasSocket = false;
  m_socketConnected = false;
  m_connectionState = ConnectionState::Disconnected;
  m_channel.Close(m_socket);
  std::lock_guard events(m_eventMutex);
  // A new number: what the closed socket still completes is dropped, so the owner hears this end only.
  ++m_socket;
  m_pausedSocket = 0;
  PushEventLocked({ConnectionEventTypes::OnDisconnected, error});
}

void SocketClient::StartReceiving() {
  if (!m_stolenSocket) {
    Log::Net().Error("StartReceiving should only be called on sockets created with ClientConnection(Socket)");
    return;
  }
  std::lock_guard lock(m_mutex);
  if (SocketConnected()) m_channel.StartReceiving(m_socket);
}

void SocketClient::PushEvent(ConnectionEvent event) {
  std::lock_guard lock(m_eventMutex);
  PushEventLocked(std::move(event));
}

void SocketClient::PushEventLocked(ConnectionEvent event) {
  m_connectionEvents.push_back(std::move(event));
  m_eventCount.store(m_connectionEvents.size(), std::memory_order_release);
}

// Only the event lock: a worker is never held up while Update raises events.
bool SocketClient::QueueReceived(SocketChannel::Generation socket, std::size_t bytes) {
  bool goOn = true;
  for (ConnectionEvent& event : m_received) event.Socket = socket;
  {
    std::lock_guard lock(m_eventMutex);
    if (socket == m_socket) {
      // Update took the events of the earlier reads.
      if (m_connectionEvents.empty()) m_bytesWaiting = 0;
      if (!m_received.empty()) {
        if (m_connectionEvents.empty()) {
          // The list changes hands whole, and the empty one keeps its room.
          m_connectionEvents.swap(m_received);
        } else {
          for (ConnectionEvent& event : m_received) m_connectionEvents.push_back(std::move(event));
        }
        m_eventCount.store(m_connectionEvents.size(), std::memory_order_release);
      }
      m_bytesWaiting += bytes;
      // Stops only while events wait, so that Update is sure to come back for them. An incomplete frame
      // has a bound of its own. So an Update raises at most the events bound and one read's events.
      const bool full = m_bytesWaiting >= m_maxBytesWaiting.load(std::memory_order_relaxed) ||
                        m_connectionEvents.size() >= m_maxEventsWaiting.load(std::memory_order_relaxed);
      if (full && !m_connectionEvents.empty()) {
        m_pausedSocket = socket;
        goOn = false;
      }
    }
    m_freeing.swap(m_spentPackets);
  }
  m_received.clear();  // only events of a replaced socket are left
  m_freeing.clear();
  return goOn;
}

void SocketClient::SendCompleted(SocketChannel::Generation socket, const std::error_code& error) {
  if (!error) return;
  std::lock_guard lock(m_mutex);
  // A send that ends because we closed or replaced the socket is no loss of the connection.
  if (socket != m_socket || !SocketConnected()) return;
  Log::Net().Info("{0} - send failed: {1}", m_settings.name, error.message());
  ConnectionEvent event{ConnectionEventTypes::OnDisconnected, NetErrors::ERROR_RPC_CONNECTION_TIMED_OUT};
  if (m_settings.decodeFailuresCarryException)
    event.Exception = std::make_unique<NetException>(NetException{error.message(), {}});
  PushEvent(std::move(event));
}

void SocketClient::ConnectNotStarted(SocketChannel::Generation socket, const std::string& reason) {
  std::lock_guard lock(m_mutex);
  if (socket != m_socket || !m_attemptOpen) return;
  m_attemptOpen = false;
  Log::Net().Warning("Could not connect to " + HostAddress() + " -- " + reason);
  m_connectionState = ConnectionState::ConnectionFailed;
  PushEvent({ConnectionEventTypes::OnConnected, NetErrors::ERROR_RPC_PEER_UNKNOWN});
}

void SocketClient::ConnectCompleted(SocketChannel::Generation socket, const std::error_code& error) {
  std::lock_guard lock(m_mutex);
  // Late: the attempt timed out, was disconnected or already reported.
  if (socket != m_socket || !m_attemptOpen || m_connectionState != ConnectionState::Connecting) return;
  m_attemptOpen = false;
  ConnectionEvent event{ConnectionEventTypes::OnConnected, NetErrors::ERROR_OK};
  if (error) {
    event.Error = NetErrors::ERROR_RPC_PEER_UNAVAILABLE;
    event.Exception = std::make_unique<NetException>(NetException{error.message(), {}});
  } else {
    m_socketConnected = true;
    m_channel.StartReceiving(socket);
  }
  PushEvent(std::move(event));
}

bool SocketClient::Received(SocketChannel::Generation socket, std::span<const std::uint8_t> bytes) {
  if (socket != m_socket) return false;
  if (!SocketConnected()) {
    // Data after our own Disconnect still reports the end, which the owner may expect.
    std::lock_guard lock(m_mutex);
    if (socket == m_socket)
      PushEvent({ConnectionEventTypes::OnDisconnected, NetErrors::ERROR_RPC_PEER_DISCONNECTED});
    return false;
  }
  if (socket != m_decodingSocket) {
    m_decoder->Reset();
    m_decodingSocket = socket;
  }
  engine::Result<> decoded = m_decoder->Decode(bytes, m_received);
  // The events of one read go to the event list under one lock, ahead of any end the failure causes.
  const bool goOn = QueueReceived(socket, bytes.size());
  // Only this thread writes the count, so no locked add; released after the events of these bytes.
  m_bytesReceived.store(m_bytesReceived.load(std::memory_order_relaxed) + bytes.size(),
                        std::memory_order_release);
  if (decoded) return goOn;
  Log::Net().Info("{0} - {1} sent bytes that cannot be decoded: {2}", m_settings.name, HostAddress(),
                  decoded.error());
  ConnectionEvent event{ConnectionEventTypes::OnDisconnected, NetErrors::ERROR_RPC_PEER_DISCONNECTED};
  if (m_settings.decodeFailuresCarryException)
    event.Exception = std::make_unique<NetException>(NetException{decoded.error(), {}});
  std::lock_guard lock(m_eventMutex);
  if (socket == m_socket) {
    // Reading ends here, so nothing waits to go on with it.
    SocketChannel::Generation paused = socket;
    m_pausedSocket.compare_exchange_strong(paused, 0);
    PushEventLocked(std::move(event));
  }
  return false;
}

void SocketClient::ReceiveEnded(SocketChannel::Generation socket, const std::error_code& error) {
  std::lock_guard lock(m_mutex);
  if (socket != m_socket) return;
  if (error != asio::error::eof && error != asio::error::operation_aborted) {
    Log::Net().Info("{0} - receive from {1}:{2} failed: {3}", m_settings.name, m_hostAddress, m_hostPort,
                    error.message());
  }
  m_socketConnected = false;
  PushEvent({ConnectionEventTypes::OnDisconnected, NetErrors::ERROR_RPC_PEER_DISCONNECTED});
}

void SocketClient::CheckTimeOut() {
  if (!m_connectTimeOut || m_connectionState != ConnectionState::Connecting) return;
  {
    std::lock_guard lock(m_mutex);
    // One result per attempt: a success already queued wins over the time-out.
    if (!m_attemptOpen || RealTime() - m_connectTimes < *m_connectTimeOut) return;
    m_attemptOpen = false;
    PushEvent({ConnectionEventTypes::OnConnected, NetErrors::ERROR_RPC_CONNECTION_TIMED_OUT});
  }
  Disconnect();
}

bool SocketClient::CheckKeyFrameTimeOut() {
  if (!m_connectTimeOut || !SocketConnected() || m_connectionState != ConnectionState::Connected ||
      !AwaitingKeyFrame()) {
    return false;
  }
  std::lock_guard lock(m_mutex);
  if (RealTime() - m_connectedTimes < *m_connectTimeOut) return false;
  EndConnection(NetErrors::ERROR_RPC_CONNECTION_TIMED_OUT, "sent no key frame within the connect time-out");
  return true;
}

void SocketClient::Update() {
  CheckTimeOut();
  RaiseQueued();
  // After the events, among which the key frame may have been; the end it finds is raised at once.
  if (CheckKeyFrameTimeOut()) RaiseQueued();
  if (m_hasSocket && m_connectionState == ConnectionState::Connected) SendQueuedPackets();
}

void SocketClient::RaiseQueued() {
  // Without queued events the lock is not taken, so a busy worker is not held up.
  if (m_eventCount.load(std::memory_order_acquire) != 0) {
    std::lock_guard lock(m_mutex);
    bool handedBack;
    SocketChannel::Generation paused;
    {
      // The events queued so far; those queued meanwhile wait for the next Update.
      std::lock_guard events(m_eventMutex);
      m_dispatching.swap(m_connectionEvents);
      m_eventCount.store(0, std::memory_order_relaxed);
      m_bytesWaiting = 0;
      paused = m_pausedSocket.exchange(0);
      handedBack = HandBackLocked();
    }
    // Reading goes on behind the events taken; a socket replaced meanwhile is not read.
    if (paused != 0) m_channel.StartReceiving(paused);
    m_freeingHere.clear();
    for (ConnectionEvent& event : m_dispatching) {
      try {
        HandleEvent(event);
      } catch (...) {
        LogCaughtFailure(Log::Net(), "ConnectionEvent Error:" + std::string(TypeName(event.Type)));
      }
    }
    for (ConnectionEvent& event : m_dispatching) {
      if (event.Packet) m_handBack.push_back(std::move(event.Packet));
    }
    m_dispatching.clear();
    m_handBackAge = handedBack || !m_handBack.empty() ? 1 : 0;
  } else if (m_handBackAge > 0 && ++m_handBackAge > HAND_BACK_FRAMES) {
    // No events for a while: what the worker has not taken is freed here.
    {
      std::lock_guard events(m_eventMutex);
      m_freeingHere.swap(m_spentPackets);
    }
    m_freeingHere.clear();
    m_handBack.clear();
    m_handBackAge = 0;
  }
}

// The packets of the events raised last time go back to the worker, which frees them on its own thread at
// its next read: memory that it allocates again at once, without taking it back from the main thread. Those
// of the time before, if it has not read since, are left in m_freeingHere to be freed here. Under the event
// lock; returns whether packets went back.
bool SocketClient::HandBackLocked() {
  m_freeingHere.swap(m_spentPackets);
  m_spentPackets.swap(m_handBack);
  return !m_spentPackets.empty();
}

void SocketClient::HandleEvent(ConnectionEvent& event) {
  if (event.Exception) {
    Log::Net().Error(m_settings.name + " Exception - {0} - {1}:{2}\n{3}", event.Exception->message,
                     m_hostAddress, m_hostPort, event.Exception->stackTrace);
  }
  switch (event.Type) {
    case ConnectionEventTypes::OnConnected:
      if (event.Error == NetErrors::ERROR_OK) {
        m_connectionState = ConnectionState::Connected;
        m_connectedTimes = RealTime();
      } else {
        m_hasSocket = false;
        m_socketConnected = false;
        m_channel.Close(m_socket);
        m_connectionState = ConnectionState::ConnectionFailed;
      }
      OnConnect.Invoke(event.Error);
      break;
    case ConnectionEventTypes::OnDisconnected:
      if (event.Error != NetErrors::ERROR_OK) Disconnect();
      OnDisconnect.Invoke(event.Error);
      break;
    case ConnectionEventTypes::OnPacketCompleted:
      DeliverPacket(event);
      break;
    case ConnectionEventTypes::OnKeyReceived:
      // A key of a socket that a new connect replaced meanwhile is not this connection's.
      if (event.Socket == m_socket) DeliverKey(event.Data);
      break;
  }
}

std::vector<std::uint8_t> SocketClient::AsciiBytes(std::string_view utf8) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(utf8.size());
  for (const char c : utf8) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < 0x80) {
      bytes.push_back(byte);
    } else if (byte >= 0xC0) {
      bytes.push_back('?');  // the lead byte of a character; its continuation bytes are dropped
    }
  }
  return bytes;
}

const char* SocketClient::TypeName(ConnectionEventTypes type) {
  switch (type) {
    case ConnectionEventTypes::OnConnected:
      return "OnConnected";
    case ConnectionEventTypes::OnDisconnected:
      return "OnDisconnected";
    case ConnectionEventTypes::OnPacketCompleted:
      return "OnPacketCompleted";
    case ConnectionEventTypes::OnKeyReceived:
      return "OnKeyReceived";
  }
  return "";
}

}  // namespace Quillon

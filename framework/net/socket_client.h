// What the two TCP clients share: connect attempts, disconnect, and the socket events that worker threads
// queue and Update raises on the main thread, under the client's lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/callback.h"
#include "framework/net/connection_event.h"
#include "framework/net/net_errors.h"
#include "framework/net/socket_channel.h"
#include "framework/net/stream_decoder.h"

namespace Quillon {

class SocketClient : protected SocketChannel::Owner {
 public:
  enum class ConnectionState : std::int32_t {
    Disconnected = 0,
    Connecting = 1,
    ConnectionFailed = 2,
    Connected = 3
  };
  using ConnectionEventTypes = Quillon::ConnectionEventTypes;
  using NetException = Quillon::NetException;
  using ConnectionEvent = Quillon::ConnectionEvent;

  // Received bytes that may wait for Update before the worker stops reading; TCP then holds the peer back.
  static constexpr std::size_t DEFAULT_MAX_BYTES_WAITING = 4 * 1024 * 1024;
  // Received events (frames) that may wait for Update before the worker stops reading: a tiny frame costs
  // far more as an event than as bytes, and one Update raises what waits, so the count is bounded too.
  static constexpr std::size_t DEFAULT_MAX_EVENTS_WAITING = 4096;
  // Packets that may wait to be sent; one more ends the connection with 3007.
  static constexpr std::size_t DEFAULT_MAX_QUEUED_PACKETS = 1024;

  using ConnectHandler = engine::Callback<void(NetErrors)>;
  using DisconnectHandler = engine::Callback<void(NetErrors)>;

  // Raised by Update only: once per connect attempt with its result, and when the connection is lost.
  // Subscribing is safe from any thread.
  engine::Event<NetErrors> OnConnect;
  engine::Event<NetErrors> OnDisconnect;

  SocketClient(const SocketClient&) = delete;
  SocketClient& operator=(const SocketClient&) = delete;

  // A socket exists and either it is connected or a connect is under way.
  bool Active() const;
  ConnectionState State() const { return m_connectionState.load(); }
  // The address text, ":" and the port; ":0" before the first Connect.
  std::string HostAddress() const;
  std::size_t EventCount() const;
  bool HasOutPacketsInFlight() const { return OutPacketsCount() > 0; }
  int OutPacketsCount() const;
  // Bytes received and decoded on this client so far, over all its sockets.
  std::uint64_t BytesReceived() const { return m_bytesReceived.load(); }
  // Whether the worker stopped reading until Update takes the events waiting for it.
  bool ReceivePaused() const { return m_pausedSocket.load() != 0; }

  // Bounds against a peer that sends faster than Update takes, or stops taking what is sent. Any thread.
  void SetMaxBytesWaiting(std::size_t bytes) { m_maxBytesWaiting = bytes; }
  std::size_t MaxBytesWaiting() const { return m_maxBytesWaiting; }
  void SetMaxEventsWaiting(std::size_t events) { m_maxEventsWaiting = events; }
  std::size_t MaxEventsWaiting() const { return m_maxEventsWaiting; }
  void SetMaxQueuedPackets(std::size_t packets) { m_maxQueuedPackets = packets; }
  std::size_t MaxQueuedPackets() const { return m_maxQueuedPackets; }

  // Closes the socket; queued events and packets are kept.
  virtual void Disconnect();
  // For a client built around a connected socket: starts receiving.
  void StartReceiving();
  // The main-thread pump, once a frame.
  void Update();

 protected:
  struct Settings {
    std::string name;                           // "ClientConnection" or "TcpClient", in log lines
    int socketBufferSize = 0;                   // 0 leaves the platform's sizes
    bool decodeFailuresCarryException = false;  // also log them as exception lines
  };

  SocketClient(Settings settings, std::unique_ptr<StreamDecoder> decoder);
  // Built around a connected native socket handle: state Connected, host "local", port 0.
  SocketClient(Settings settings, std::unique_ptr<StreamDecoder> decoder, int connectedSocketHandle);
  // Derived classes stop the worker first thing in their destructor, before their own members go.
  virtual ~SocketClient();
  void StopWorker();

  // A numeric address is used as it is, a name by the first address it resolves to; false with the
  // error "Resolve host({0}) Failed!" when there is none.
  bool ConnectHost(const std::string& host, int port, std::optional<double> timeOut);
  void ConnectAddress(const std::string& address, int port, std::optional<double> timeOut);

  // --- for the derived client, called by Update under the client's lock ---
  // When a new connect attempt starts.
  virtual void OnNewAttempt() {}
  // A packet or message of the stream.
  virtual void DeliverPacket(ConnectionEvent& event) = 0;
  // The key frame of the current socket's stream.
  virtual void DeliverKey(std::span<const std::uint8_t> /*key*/) {}
  // While true on a connected socket, the stream has not opened: once the connect time-out has passed
  // since Update raised the connect, the connection ends with 3007.
  virtual bool AwaitingKeyFrame() const { return false; }
  virtual void SendQueuedPackets() = 0;

  // Whether sending on the current socket makes sense.
  bool SocketConnected() const { return m_hasSocket && m_socketConnected; }
  SocketChannel::Generation CurrentSocket() const { return m_socket; }
  void AdjustInFlight(int delta) { m_outPacketsInFlight += delta; }
  // For a client that changes the count only under a lock of its own: a plain store, so a send chain that
  // leaves the count as it was writes nothing that Update reads.
  void SetInFlight(int count) { m_outPacketsInFlight.store(count, std::memory_order_relaxed); }
  void CloseSocket();
  // Ends a connected socket at once for a bound it broke: the owner hears OnDisconnect(error) from the next
  // Update, and nothing more of that socket. Any thread.
  void EndConnection(NetErrors error, const std::string& reason);
  // The completion of one send: a failure on the current, connected socket queues a disconnect with 3007.
  void SendCompleted(SocketChannel::Generation socket, const std::error_code& error);

  SocketChannel& Channel() { return m_channel; }

  // The text's ASCII bytes: each character outside ASCII becomes one '?'.
  static std::vector<std::uint8_t> AsciiBytes(std::string_view utf8);

  // The client's lock: held while Update raises events, and by connect, disconnect and the rare worker
  // paths. Re-entrant, since handlers connect, disconnect and queue packets from inside Update.
  mutable std::recursive_mutex m_mutex;

 private:
  void ConnectNotStarted(SocketChannel::Generation socket, const std::string& reason) override;
  void ConnectCompleted(SocketChannel::Generation socket, const std::error_code& error) override;
  bool Received(SocketChannel::Generation socket, std::span<const std::uint8_t> bytes) override;
  void ReceiveEnded(SocketChannel::Generation socket, const std::error_code& error) override;

  // Queues the events of one read of the socket being decoded, under one lock, and empties the list; false
  // when the worker is to stop reading until Update took them.
  bool QueueReceived(SocketChannel::Generation socket, std::size_t bytes);
  void PushEvent(ConnectionEvent event);
  void PushEventLocked(ConnectionEvent event);  // under m_eventMutex
  void CheckTimeOut();
  bool CheckKeyFrameTimeOut();
  void RaiseQueued();
  void HandleEvent(ConnectionEvent& event);
  bool HandBackLocked();
  static const char* TypeName(ConnectionEventTypes type);

  static constexpr int HAND_BACK_FRAMES = 64;

  const Settings m_settings;
  std::atomic<std::size_t> m_maxBytesWaiting{DEFAULT_MAX_BYTES_WAITING};
  std::atomic<std::size_t> m_maxEventsWaiting{DEFAULT_MAX_EVENTS_WAITING};
  std::atomic<std::size_t> m_maxQueuedPackets{DEFAULT_MAX_QUEUED_PACKETS};
  // Main thread only.
  std::vector<ConnectionEvent> m_dispatching;  // the events Update is raising
  std::vector<std::shared_ptr<PacketFormat>> m_handBack, m_freeingHere;
  int m_handBackAge = 0;  // frames without events since packets were kept or handed back
  // Guarded by m_mutex.
  std::string m_hostAddress;
  int m_hostPort = 0;
  bool m_attemptOpen = false;  // the current connect attempt has not reported yet
  double m_connectTimes = 0;
  double m_connectedTimes = 0;  // when Update raised the current connection's OnConnect(0)
  std::optional<double> m_connectTimeOut;
  // Read without the locks.
  // The number of the current socket; changed under both locks.
  std::atomic<SocketChannel::Generation> m_socket{0};
  const bool m_stolenSocket;
  std::atomic<ConnectionState> m_connectionState{ConnectionState::Disconnected};
  std::atomic<bool> m_hasSocket{false};
  std::atomic<bool> m_socketConnected{false};
  // What a busy worker writes lies on cache lines of its own, away from what Update reads every frame.
  // The queued events have a lock of their own, which a worker holds only to append.
  alignas(64) std::mutex m_eventMutex;              // taken after m_mutex where both are held
  std::vector<ConnectionEvent> m_connectionEvents;  // guarded by m_eventMutex
  std::atomic<std::size_t> m_eventCount{0};         // its size, also read without the lock
  // Received bytes of the reads whose events wait for Update; guarded by m_eventMutex.
  std::size_t m_bytesWaiting = 0;
  // The socket whose reading waits for Update, or 0; written under m_eventMutex.
  std::atomic<SocketChannel::Generation> m_pausedSocket{0};
  // Packets of raised events, freed by the worker; guarded by m_eventMutex.
  std::vector<std::shared_ptr<PacketFormat>> m_spentPackets;
  std::vector<std::shared_ptr<PacketFormat>> m_freeing;  // worker thread only
  alignas(64) std::atomic<int> m_outPacketsInFlight{0};
  alignas(64) std::atomic<std::uint64_t> m_bytesReceived{0};  // written by the worker only
  // Worker thread only: the one outstanding receive decodes.
  SocketChannel::Generation m_decodingSocket = 0;
  const std::unique_ptr<StreamDecoder> m_decoder;
  std::vector<ConnectionEvent> m_received;  // the events of the read being decoded

  SocketChannel m_channel;  // last: its worker calls back into everything above
};

}  // namespace Quillon

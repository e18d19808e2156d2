// The framework's TCP client connection for one packet type: connect with a time-out, frames cut by the
// packet type, RC4 on sent frames, and every socket event raised on the main thread by Update.
#pragma once

#include <any>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/crypto/rc4_crypto.h"
#include "framework/net/frame_decoder.h"
#include "framework/net/key_stream.h"
#include "framework/net/packet_format.h"
#include "framework/net/socket_client.h"

namespace Quillon {

template <class PacketType>
class IConnectionListener {
 public:
  // Called on the main thread from Update, while the connection's lock is held.
  virtual void PacketReceived(std::shared_ptr<PacketType> packet, const std::any& state) = 0;
  virtual ~IConnectionListener() = default;
};

// Everything of ClientConnection that does not depend on the packet type.
class ClientConnectionBase : public SocketClient {
 public:
  static constexpr std::size_t RECEIVE_BUFFER_SIZE = SocketChannel::RECEIVE_BUFFER_SIZE;
  static constexpr std::size_t BACKING_BUFFER_SIZE = 262144;
  static constexpr std::size_t SIZE_BYTES = 4;  // the leading length field, sent in the clear
  static constexpr std::uint32_t DEFAULT_MAX_FRAME_LENGTH = 4 * 1024 * 1024;
  static constexpr float DEFAULT_CONNECT_TIME_OUT = 10;
  static constexpr int SOCKET_BUFFER_SIZE = 262144;  // send and receive buffers of the socket
  // Key stream made ahead by Update: the reservoir's size, and the most one Update makes.
  static constexpr std::size_t KEY_STREAM_RESERVOIR = 65536;
  static constexpr std::size_t KEY_STREAM_REFILL = 16384;
  // Acknowledgements of received frames that may wait to be sent, counted apart from the packet bound:
  // each received frame may queue one, and an Update raises at most the events bound and one read of the
  // smallest frames, so a peer that reads at all never comes near it. One more ends the connection with
  // 3007, as for a peer that takes nothing.
  static constexpr std::size_t DEFAULT_MAX_QUEUED_ACKNOWLEDGEMENTS =
      4 * (DEFAULT_MAX_EVENTS_WAITING + RECEIVE_BUFFER_SIZE / SIZE_BYTES);

  ~ClientConnectionBase();

  // A numeric address is used as it is, a name by the first address it resolves to, with the default
  // time-out. Without an address: the error "Resolve host({0}) Failed!", no event, false.
  bool Connect(const std::string& host, int port);
  // The result arrives as OnConnect: 0, 3003, 3004, or 3007 once Update finds timeOut seconds of real
  // time passed.
  void Connect(const std::string& address, int port, float timeOut);
  void Disconnect() override;

  bool HasQueuedPackets() const { return QueuedPacketsCount() > 0; }
  // Packets and acknowledgements waiting to be sent.
  std::size_t QueuedPacketsCount() const;
  void SetMaxQueuedAcknowledgements(std::size_t acknowledgements) {
    m_maxQueuedAcknowledgements = acknowledgements;
  }
  std::size_t MaxQueuedAcknowledgements() const { return m_maxQueuedAcknowledgements; }

  // Sends a byte array as it is: not encrypted, not counted in flight. done replaces the own completion.
  bool SendBytes(std::vector<std::uint8_t> bytes, SocketChannel::SendDone done);
  bool SendBytes(std::vector<std::uint8_t> bytes);
  bool SendString(std::string_view text);

  // A received frame announcing more bytes than this ends the connection. Takes effect at the next Connect.
  void SetMaxFrameLength(std::uint32_t bytes) { m_frameDecoder.SetMaxFrameLength(bytes); }
  std::uint32_t MaxFrameLength() const { return m_frameDecoder.MaxFrameLength(); }

 protected:
  ClientConnectionBase(bool useRC4, FrameDecoder::PacketFactory newPacket);
  ClientConnectionBase(int connectedSocketHandle, bool useRC4, FrameDecoder::PacketFactory newPacket);

  // Any thread. A packet past the queue's bound is dropped and ends the connection with 3007; an
  // acknowledgement is sent in order with the packets but counts against its own bound.
  void QueueFrame(std::shared_ptr<PacketFormat> packet, bool acknowledgement = false);
  bool SendFrame(std::shared_ptr<PacketFormat> packet);

 private:
  // decoder: new, given to the socket client to own.
  ClientConnectionBase(bool useRC4, FrameDecoder* decoder);
  ClientConnectionBase(int connectedSocketHandle, bool useRC4, FrameDecoder* decoder);

  void OnNewAttempt() override;
  void DeliverKey(std::span<const std::uint8_t> key) override;
  bool AwaitingKeyFrame() const override { return m_useRC4 && !m_hasKey; }
  void SendQueuedPackets() override;

  // Under m_sendMutex: gives back `released` packets of the in-flight count, then sends the head of the
  // queue when nothing is in flight. Returns the refusal to log once the lock is released.
  engine::Result<> SendNextLocked(int released);
  // Encodes into frame and encrypts it in place; under m_sendMutex.
  engine::Result<> PrepareLocked(PacketFormat& packet, std::vector<std::uint8_t>& frame);
  // The completion of every counted send: the next queued packet goes out from here.
  SocketChannel::SendDone CountedSendDone();

  const bool m_useRC4;
  FrameDecoder& m_frameDecoder;  // the receive side, owned by the socket client
  // The send side has a lock of its own, so a worker sending is not held up while Update raises events
  // under the connection's lock. Taken after m_mutex where both are held. The in-flight count changes only
  // under it.
  alignas(64) std::mutex m_sendMutex;
  struct Queued {
    std::shared_ptr<PacketFormat> packet;
    bool acknowledgement;
  };
  // Guarded by m_sendMutex.
  std::deque<Queued> m_outQueue;
  std::size_t m_queuedAcknowledgements = 0;  // of m_outQueue
  std::shared_ptr<KeyStream> m_keyStream;    // from the key frame of the current connection
  // The frame of the queued packet in flight, reused from send to send: the queue starts a send only when
  // nothing is in flight, so the channel is done with it by then.
  std::vector<std::uint8_t> m_chainFrame;
  // The queue's size, also read without the lock; Update reads it only when nothing is in flight.
  alignas(64) std::atomic<std::size_t> m_queuedCount{0};
  std::atomic<std::size_t> m_maxQueuedAcknowledgements{DEFAULT_MAX_QUEUED_ACKNOWLEDGEMENTS};
  // Main thread: whether the current connection's key frame came, and its key stream, which Update tops up.
  bool m_hasKey = false;
  std::shared_ptr<KeyStream> m_refilling;
};

template <class PacketType>
class ClientConnection final : public ClientConnectionBase {
  static_assert(std::is_base_of_v<PacketFormat, PacketType> && std::is_default_constructible_v<PacketType>,
                "a packet type derives from PacketFormat and is default-constructible");

 public:
  explicit ClientConnection(bool useRC4) : ClientConnectionBase(useRC4, &NewPacket) {}
  // Around an already connected native socket (for example an accepted one); receives once StartReceiving
  // runs.
  ClientConnection(int connectedSocketHandle, bool useRC4)
      : ClientConnectionBase(connectedSocketHandle, useRC4, &NewPacket) {}
  // The worker stops before any part of the object goes.
  ~ClientConnection() { StopWorker(); }

  // Sent later by Update, or by the completion of the send before it. Any thread.
  void QueuePacket(std::shared_ptr<PacketType> packet) { QueueFrame(std::move(packet)); }
  // The acknowledgement of a received frame: sent in order with the packets, bounded apart from them, so
  // that a burst of frames from a peer that reads normally never ends the connection.
  void QueueAcknowledgement(std::shared_ptr<PacketType> packet) { QueueFrame(std::move(packet), true); }
  // Encodes, encrypts and starts sending at once; false, with an error line, when it cannot.
  bool SendPacket(std::shared_ptr<PacketType> packet) { return SendFrame(std::move(packet)); }

  // The same listener may be added twice; removing takes its latest entry. A listener that may go before
  // the connection keeps the connection returned in an engine::ScopedConnection, so it is never called
  // once gone.
  engine::Connection AddListener(IConnectionListener<PacketType>* listener, std::any state = {}) {
    return m_listeners.Add(Listener{listener, std::move(state)});
  }
  void RemoveListener(IConnectionListener<PacketType>* listener) {
    m_listeners.Remove(Listener{listener, {}});
  }

 private:
  struct Listener {
    IConnectionListener<PacketType>* listener;
    std::any state;
    // One listener object is one listener, whatever its state.
    friend bool operator==(const Listener& a, const Listener& b) { return a.listener == b.listener; }
  };

  static std::shared_ptr<PacketFormat> NewPacket() { return std::make_shared<PacketType>(); }

  void DeliverPacket(ConnectionEvent& event) override {
    const auto packet = std::static_pointer_cast<PacketType>(event.Packet);
    // A listener may add or remove listeners while it is called: the pass goes over the list as it began.
    m_listeners.ForEach([&](const Listener& entry) { entry.listener->PacketReceived(packet, entry.state); });
  }

  engine::ListenerList<Listener> m_listeners;
};

}  // namespace Quillon

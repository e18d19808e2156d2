#include "framework/net/socket_channel.h"

#include <sys/socket.h>

#include <asio.hpp>
#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace Quillon {

class SocketChannel::Worker {
 public:
  explicit Worker(Owner& owner) : m_owner(owner), m_receiveBuffer(RECEIVE_BUFFER_SIZE) {
    m_thread = std::thread([this] { m_io.run(); });
  }

  void Shutdown() {
    if (!m_thread.joinable()) return;
    asio::post(m_io, [this] {
      m_stopping = true;
      DropSocket();
    });
    m_guard.reset();
    m_thread.join();
  }

  void Connect(Generation socket, const std::string& address, int port, int bufferSize) {
    asio::post(m_io, [this, socket, address, port, bufferSize] {
      if (m_stopping) return;
      ReplaceSocket(socket);
      try {
        const asio::ip::tcp::endpoint endpoint(asio::ip::make_address(address),
                                               static_cast<unsigned short>(port));
        m_socket->open(endpoint.protocol());
        // The write chain's own sends must come back at once when the socket's buffer is full.
        m_socket->non_blocking(true);
        if (bufferSize > 0) {
          m_socket->set_option(asio::socket_base::send_buffer_size(bufferSize));
          m_socket->set_option(asio::socket_base::receive_buffer_size(bufferSize));
        }
        m_socket->async_connect(endpoint, [this, socket](const std::error_code& error) {
          if (m_stopping || socket != m_generation) return;
          m_owner.ConnectCompleted(socket, error);
        });
      } catch (const std::exception& failure) {
        m_owner.ConnectNotStarted(socket, failure.what());
      }
    });
  }

  void Adopt(Generation socket, int nativeHandle) {
    asio::post(m_io, [this, socket, nativeHandle] {
      if (m_stopping) return;
      ReplaceSocket(socket);
      sockaddr_storage local{};
      socklen_t length = sizeof local;
      std::error_code error;
      if (::getsockname(nativeHandle, reinterpret_cast<sockaddr*>(&local), &length) == 0) {
        m_socket->assign(local.ss_family == AF_INET6 ? asio::ip::tcp::v6() : asio::ip::tcp::v4(),
                         nativeHandle, error);
        if (!error) m_socket->non_blocking(true, error);
      }
    });
  }

  void StartReceiving(Generation socket) {
    asio::post(m_io, [this, socket] {
      if (!m_stopping && socket == m_generation && m_socket && m_socket->is_open()) ReadNext();
    });
  }

  void Close(Generation socket) {
    asio::post(m_io, [this, socket] {
      if (!m_stopping && socket == m_generation) DropSocket();
    });
  }

  // Sends go into one queue that a single write chain drains in order, whichever thread queued them. A
  // send queued from a send's completion is taken by the running chain without a trip through the io queue,
  // and without the queue's lock when no other thread's send waits: one that happened before it is counted
  // in m_queued by then, so it is never overtaken. done is never called from inside Send, so a caller may
  // hold its locks.
  void Send(Generation socket, Bytes owned, std::span<const std::uint8_t> bytes, SendDone done) {
    if (t_chainInDone == this && !m_chained && m_queued.load(std::memory_order_acquire) == 0) {
      m_chained = PendingSend{socket, std::move(owned), bytes, std::move(done)};
      return;
    }
    {
      std::lock_guard lock(m_sendMutex);
      m_sends.push_back({socket, std::move(owned), bytes, std::move(done)});
      m_queued.store(m_sends.size(), std::memory_order_release);
      if (m_writing) return;
      m_writing = true;
    }
    asio::post(m_io, [this] { WriteNext(); });
  }

 private:
  struct PendingSend {
    Generation socket;
    Bytes owned;  // keeps bytes alive when the channel owns them
    std::span<const std::uint8_t> bytes;
    SendDone done;
  };

  void ReplaceSocket(Generation socket) {
    DropSocket();
    m_generation = socket;
    m_socket.emplace(m_io);
  }

  // Pending operations of the dropped socket complete later with operation_aborted.
  void DropSocket() {
    if (m_socket) {
      std::error_code ignored;
      m_socket->close(ignored);
      m_socket.reset();
    }
  }

  void ReadNext() {
    const Generation socket = m_generation;
    m_socket->async_read_some(
        asio::buffer(m_receiveBuffer), [this, socket](const std::error_code& error, std::size_t bytes) {
          if (m_stopping || socket != m_generation) return;
          if (error || bytes == 0) {
            m_owner.ReceiveEnded(socket, error ? error : asio::error::eof);
            return;
          }
          const bool goOn =
              m_owner.Received(socket, std::span<const std::uint8_t>(m_receiveBuffer.data(), bytes));
          if (goOn && socket == m_generation && m_socket) ReadNext();
        });
  }

  // One write at a time; sends of a socket that is gone end with not_connected.
  void WriteNext() {
    for (int inlineWrites = 0;;) {
      if (m_stopping) return;
      PendingSend send;
      if (m_chained) {
        send = std::move(*m_chained);
        m_chained.reset();
      } else {
        std::lock_guard lock(m_sendMutex);
        if (m_sends.empty()) {
          m_writing = false;
          return;
        }
        send = std::move(m_sends.front());
        m_sends.pop_front();
        m_queued.store(m_sends.size(), std::memory_order_relaxed);
      }
      if (send.socket != m_generation || !m_socket) {
        Finish(send, asio::error::not_connected);
        continue;
      }
      // A small frame usually fits the socket's buffer at once: written here, its completion runs without a
      // trip through the io queue and the poll that comes with it. Only a few in a row, so that receives and
      // other work still get their turn; what does not fit goes on asynchronously.
      std::size_t sent = 0;
      if (inlineWrites < INLINE_WRITES) {
        ++inlineWrites;
        std::error_code error;
        sent = m_socket->send(asio::buffer(send.bytes.data(), send.bytes.size()), 0, error);
        if (error == asio::error::would_block || error == asio::error::try_again ||
            error == asio::error::interrupted) {
          sent = 0;
        } else if (error || sent == send.bytes.size()) {
          Finish(send, error);
          continue;
        }
      }
      m_writingNow = std::move(send);
      asio::async_write(*m_socket,
                        asio::buffer(m_writingNow.bytes.data() + sent, m_writingNow.bytes.size() - sent),
                        [this](const std::error_code& error, std::size_t) {
                          if (m_stopping) return;
                          PendingSend written = std::exchange(m_writingNow, {});
                          Finish(written, error);
                          WriteNext();
                        });
      return;
    }
  }

  // Runs done on the write chain, which goes on with WriteNext afterwards.
  void Finish(PendingSend& send, const std::error_code& error) {
    t_chainInDone = this;
    send.done(error);
    t_chainInDone = nullptr;
  }

  static constexpr int INLINE_WRITES = 16;

  // The worker whose write chain is running a done on this thread.
  static thread_local const Worker* t_chainInDone;

  Owner& m_owner;
  // Run by one thread; other threads only post to it, which stays safe.
  asio::io_context m_io{1};
  asio::executor_work_guard<asio::io_context::executor_type> m_guard = asio::make_work_guard(m_io);
  // Worker-thread state.
  std::optional<asio::ip::tcp::socket> m_socket;
  Generation m_generation = 0;
  std::vector<std::uint8_t> m_receiveBuffer;
  PendingSend m_writingNow;              // the one send being written
  std::optional<PendingSend> m_chained;  // the next send, queued from a done without the lock
  std::mutex m_sendMutex;
  std::deque<PendingSend> m_sends;       // guarded by m_sendMutex
  std::atomic<std::size_t> m_queued{0};  // its size, also read without the lock
  bool m_writing = false;                // a write chain runs or is about to; guarded by m_sendMutex
  bool m_stopping = false;
  std::thread m_thread;  // last: starts once everything above exists
};

thread_local const SocketChannel::Worker* SocketChannel::Worker::t_chainInDone = nullptr;

SocketChannel::SocketChannel(Owner& owner) : m_worker(std::make_unique<Worker>(owner)) {}

SocketChannel::~SocketChannel() { Shutdown(); }

void SocketChannel::Shutdown() { m_worker->Shutdown(); }

void SocketChannel::Connect(Generation socket, const std::string& address, int port, int bufferSize) {
  m_worker->Connect(socket, address, port, bufferSize);
}

void SocketChannel::Adopt(Generation socket, int nativeHandle) { m_worker->Adopt(socket, nativeHandle); }

void SocketChannel::StartReceiving(Generation socket) { m_worker->StartReceiving(socket); }

void SocketChannel::Close(Generation socket) { m_worker->Close(socket); }

void SocketChannel::Send(Generation socket, Bytes bytes, SendDone done) {
  const std::span<const std::uint8_t> view(*bytes);
  m_worker->Send(socket, std::move(bytes), view, std::move(done));
}

void SocketChannel::Send(Generation socket, std::span<const std::uint8_t> bytes, SendDone done) {
  m_worker->Send(socket, nullptr, bytes, std::move(done));
}

std::vector<std::string> SocketChannel::Resolve(const std::string& host, std::error_code& error) {
  asio::io_context io;
  asio::ip::tcp::resolver resolver(io);
  std::vector<std::string> addresses;
  const auto results = resolver.resolve(host, "", error);
  if (error) return addresses;
  for (const auto& entry : results) addresses.push_back(entry.endpoint().address().to_string());
  return addresses;
}

bool SocketChannel::IsAddressLiteral(const std::string& text) {
  std::error_code error;
  asio::ip::make_address(text, error);
  return !error;
}

}  // namespace Quillon

#include "framework/net/socket_channel.h"

#include <sys/socket.h>

#include <asio.hpp>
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
  // send queued from a send's completion is taken by the running chain without a trip through the io queue.
  // done is never called from inside Send, so a caller may hold its locks.
  void Send(Generation socket, Bytes bytes, SendDone done) {
    {
      std::lock_guard lock(m_sendMutex);
      m_sends.push_back({socket, std::move(bytes), std::move(done)});
      if (m_writing) return;
      m_writing = true;
    }
    asio::post(m_io, [this] { WriteNext(); });
  }

 private:
  struct PendingSend {
    Generation socket;
    Bytes bytes;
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
    for (;;) {
      if (m_stopping) return;
      PendingSend send;
      {
        std::lock_guard lock(m_sendMutex);
        if (m_sends.empty()) {
          m_writing = false;
          return;
        }
        send = std::move(m_sends.front());
        m_sends.pop_front();
      }
      if (send.socket != m_generation || !m_socket) {
        send.done(asio::error::not_connected);
        continue;
      }
      m_writingNow = std::move(send);
      asio::async_write(*m_socket, asio::buffer(*m_writingNow.bytes),
                        [this](const std::error_code& error, std::size_t) {
                          if (m_stopping) return;
                          std::exchange(m_writingNow, {}).done(error);
                          WriteNext();
                        });
      return;
    }
  }

  Owner& m_owner;
  asio::io_context m_io;
  asio::executor_work_guard<asio::io_context::executor_type> m_guard = asio::make_work_guard(m_io);
  // Worker-thread state.
  std::optional<asio::ip::tcp::socket> m_socket;
  Generation m_generation = 0;
  std::vector<std::uint8_t> m_receiveBuffer;
  PendingSend m_writingNow;  // the one send being written
  std::mutex m_sendMutex;
  std::deque<PendingSend> m_sends;  // guarded by m_sendMutex
  bool m_writing = false;           // a write chain runs or is about to; guarded by m_sendMutex
  bool m_stopping = false;
  std::thread m_thread;  // last: starts once everything above exists
};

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
  m_worker->Send(socket, std::move(bytes), std::move(done));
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

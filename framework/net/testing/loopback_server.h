// A TCP peer on 127.0.0.1 for tests and benchmarks of the clients: accepts connections one after another,
// records what the current one sends, and sends, closes or stalls on request. Every wait is bounded.
#pragma once

#include <algorithm>
#include <array>
#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Quillon::testing {

// The cap of every wait of these peers: far above what a socket needs, so that only a hang reaches it,
// however busy the machine.
inline constexpr std::chrono::seconds kWaitCap{60};

// Waits until the condition holds, at most `most`; a socket needs a little real time.
template <class Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds most = kWaitCap) {
  const auto deadline = std::chrono::steady_clock::now() + most;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return true;
}

// Runs the client's frames (its Update) until the condition holds, at most `most`.
template <class Client, class Condition>
bool PumpUntil(Client& client, Condition condition, std::chrono::milliseconds most = kWaitCap) {
  return WaitUntil(
      [&] {
        client.Update();
        return condition();
      },
      most);
}

// A listener that accepts nothing and whose queue is full, so that the next connect to it stays unanswered.
class UnansweredListener {
 public:
  UnansweredListener() : m_acceptor(m_io, {asio::ip::make_address("127.0.0.1"), 0}) {
    m_acceptor.listen(0);
    m_filler.connect(m_acceptor.local_endpoint());
  }
  int Port() const { return m_acceptor.local_endpoint().port(); }

 private:
  asio::io_context m_io;
  asio::ip::tcp::acceptor m_acceptor;
  asio::ip::tcp::socket m_filler{m_io};
};

// A connected pair of sockets on 127.0.0.1: the accepted end's native handle, for a client built around it,
// and the dialling end, which the test writes to.
class AcceptedSocket {
 public:
  AcceptedSocket() : m_acceptor(m_io, {asio::ip::make_address("127.0.0.1"), 0}) {
    m_peer.connect(m_acceptor.local_endpoint());
    m_accepted = m_acceptor.accept();
  }
  // The accepted socket's handle, given up to the caller, who closes it.
  int Release() { return m_accepted.release(); }
  void Write(const std::vector<std::uint8_t>& bytes) { asio::write(m_peer, asio::buffer(bytes)); }

 private:
  asio::io_context m_io;
  asio::ip::tcp::acceptor m_acceptor;
  asio::ip::tcp::socket m_peer{m_io};
  asio::ip::tcp::socket m_accepted{m_io};
};

class LoopbackServer {
 public:
  using Bytes = std::vector<std::uint8_t>;
  static constexpr std::chrono::seconds WAIT = kWaitCap;

  LoopbackServer() : m_acceptor(m_io, {asio::ip::make_address("127.0.0.1"), 0}) {
    Accept();
    m_thread = std::thread([this] { m_io.run(); });
  }
  ~LoopbackServer() {
    asio::post(m_io, [this] {
      std::error_code ignored;
      m_acceptor.close(ignored);
      if (m_peer) m_peer->close(ignored);
    });
    m_guard.reset();
    m_thread.join();
  }

  int Port() const { return m_acceptor.local_endpoint().port(); }

  // Waits until the n-th connection (counting from 1) has been accepted.
  bool WaitForClient(int n = 1) {
    return WaitFor([&] { return m_accepted >= n; });
  }
  // Waits until the current peer has sent at least n bytes in all; returns them all.
  Bytes WaitForBytes(std::size_t n) {
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, WAIT, [&] { return m_received.size() >= n; });
    return m_received;
  }
  // Waits until the current peer closed its end.
  bool WaitForClose() {
    return WaitFor([&] { return m_peerClosed; });
  }

  void Send(Bytes bytes) {
    auto shared = std::make_shared<Bytes>(std::move(bytes));
    auto written = std::make_shared<std::promise<void>>();
    auto done = written->get_future();
    asio::post(m_io, [this, shared, written] {
      if (!m_peer) return written->set_value();
      asio::async_write(*m_peer, asio::buffer(*shared),
                        [shared, written](std::error_code, std::size_t) { written->set_value(); });
    });
    done.wait_for(WAIT);
  }
  // Sends each piece as its own write, waiting for each to leave before the next.
  void SendPieces(const std::vector<Bytes>& pieces) {
    for (const Bytes& piece : pieces) Send(piece);
  }
  void Close() {
    auto closed = std::make_shared<std::promise<void>>();
    auto done = closed->get_future();
    asio::post(m_io, [this, closed] {
      std::error_code ignored;
      if (m_peer) {
        m_peer->shutdown(asio::socket_base::shutdown_both, ignored);
        m_peer->close(ignored);
      }
      closed->set_value();
    });
    done.wait_for(WAIT);
  }
  // Sends back everything the peer sends (the benchmark's reference and its echo peer).
  void SetEcho(bool echo) { m_echo = echo; }
  // Starts writing the bytes in pieces, each after the last has left, and returns at once. A small send
  // buffer lets the client's reading, not the kernel, decide how far the flood gets.
  void Flood(Bytes bytes, std::size_t piece = 65536) {
    auto flood = std::make_shared<const Bytes>(std::move(bytes));
    asio::post(m_io, [this, flood, piece] {
      if (!m_peer) return;
      std::error_code ignored;
      m_peer->set_option(asio::socket_base::send_buffer_size(static_cast<int>(piece)), ignored);
      FloodFrom(m_peer, flood, 0, piece);
    });
  }
  // The bytes of the flood written so far.
  std::size_t BytesFlooded() const { return m_flooded.load(); }
  // Reads nothing more from the current peer once its read under way completes.
  void StopReading() { m_reading = false; }

 private:
  template <class Predicate>
  bool WaitFor(Predicate predicate) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, WAIT, predicate);
  }

  void Accept() {
    m_acceptor.async_accept([this](std::error_code error, asio::ip::tcp::socket socket) {
      if (error) return;
      socket.set_option(asio::ip::tcp::no_delay(true));
      m_peer = std::make_shared<asio::ip::tcp::socket>(std::move(socket));
      m_reading = true;
      {
        std::lock_guard lock(m_mutex);
        m_received.clear();
        m_peerClosed = false;
        ++m_accepted;
      }
      m_changed.notify_all();
      Read(m_peer);
      Accept();
    });
  }

  void FloodFrom(std::shared_ptr<asio::ip::tcp::socket> peer, std::shared_ptr<const Bytes> flood,
                 std::size_t at, std::size_t piece) {
    if (at >= flood->size() || peer != m_peer) return;
    const std::size_t length = std::min(piece, flood->size() - at);
    asio::async_write(*peer, asio::buffer(flood->data() + at, length),
                      [this, peer, flood, at, length, piece](std::error_code error, std::size_t) {
                        if (error) return;
                        m_flooded += length;
                        FloodFrom(peer, flood, at + length, piece);
                      });
  }

  void Read(std::shared_ptr<asio::ip::tcp::socket> peer) {
    if (!m_reading) return;
    peer->async_read_some(asio::buffer(m_buffer), [this, peer](std::error_code error, std::size_t n) {
      if (peer != m_peer) return;  // an earlier connection
      if (error) {
        {
          std::lock_guard lock(m_mutex);
          m_peerClosed = true;
        }
        m_changed.notify_all();
        return;
      }
      if (m_echo) {
        auto copy = std::make_shared<Bytes>(m_buffer.begin(), m_buffer.begin() + n);
        asio::async_write(*peer, asio::buffer(*copy), [copy](std::error_code, std::size_t) {});
      } else {
        {
          std::lock_guard lock(m_mutex);
          m_received.insert(m_received.end(), m_buffer.begin(), m_buffer.begin() + n);
        }
        m_changed.notify_all();
      }
      Read(peer);
    });
  }

  asio::io_context m_io;
  asio::executor_work_guard<asio::io_context::executor_type> m_guard = asio::make_work_guard(m_io);
  asio::ip::tcp::acceptor m_acceptor;
  std::shared_ptr<asio::ip::tcp::socket> m_peer;  // io thread only
  std::array<std::uint8_t, 65536> m_buffer{};
  std::atomic<bool> m_echo{false};
  std::atomic<bool> m_reading{true};
  std::atomic<std::size_t> m_flooded{0};
  std::mutex m_mutex;
  std::condition_variable m_changed;
  Bytes m_received;
  bool m_peerClosed = false;
  int m_accepted = 0;
  std::thread m_thread;
};

}  // namespace Quillon::testing

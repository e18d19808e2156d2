// Frames per second through the client connection over loopback (queued, RC4-encrypted, sent one per
// completed send, echoed, cut into packets and delivered by Update), against a raw asio client that writes
// the same frames one after another on a socket with the same options and reads the echo, and the ratio of
// the two rates (goal: at least 0.8). The machine may be shared, so each iteration times one batch of each
// back to back, in alternating order, and the ratio reported is the median of the per-pair ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/pair_timing.h"
#include "framework/net/client_connection.h"
#include "framework/net/testing/loopback_server.h"
#include "framework/net/testing/test_frames.h"

namespace {

using Quillon::testing::Bytes;
using Quillon::testing::LoopbackServer;
using Quillon::testing::TestPacket;
constexpr int kFramesPerBatch = 1000;

// The reference: plain asio on its own thread, one write per frame, reading until every byte came back.
class RawEchoClient {
 public:
  explicit RawEchoClient(int port) : m_socket(m_io) {
    m_socket.open(asio::ip::tcp::v4());
    // The connection's socket buffer sizes, which also turn off the kernel's receive buffer tuning.
    m_socket.set_option(
        asio::socket_base::send_buffer_size(Quillon::ClientConnectionBase::SOCKET_BUFFER_SIZE));
    m_socket.set_option(
        asio::socket_base::receive_buffer_size(Quillon::ClientConnectionBase::SOCKET_BUFFER_SIZE));
    m_socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)});
    m_thread = std::thread([this] { m_io.run(); });
  }
  ~RawEchoClient() {
    asio::post(m_io, [this] { m_socket.close(); });
    m_guard.reset();
    m_thread.join();
  }

  void Echo(const std::vector<Bytes>& frames, std::size_t totalBytes) {
    m_received = 0;
    asio::post(m_io, [this, &frames, totalBytes] {
      Write(frames, 0);
      Read(totalBytes);
    });
    while (m_received.load(std::memory_order_acquire) < totalBytes) std::this_thread::yield();
  }

 private:
  void Write(const std::vector<Bytes>& frames, std::size_t next) {
    if (next == frames.size()) return;
    asio::async_write(m_socket, asio::buffer(frames[next]),
                      [this, &frames, next](std::error_code error, std::size_t) {
                        if (!error) Write(frames, next + 1);
                      });
  }
  void Read(std::size_t totalBytes) {
    m_socket.async_read_some(asio::buffer(m_buffer),
                             [this, totalBytes](std::error_code error, std::size_t n) {
                               if (error) return;
                               const std::size_t now = m_received.fetch_add(n, std::memory_order_acq_rel) + n;
                               if (now < totalBytes) Read(totalBytes);
                             });
  }

  asio::io_context m_io{1};  // one thread runs it, as the connection's
  asio::executor_work_guard<asio::io_context::executor_type> m_guard = asio::make_work_guard(m_io);
  asio::ip::tcp::socket m_socket;
  std::vector<std::uint8_t> m_buffer = std::vector<std::uint8_t>(65536);
  std::atomic<std::size_t> m_received{0};
  std::thread m_thread;
};

// The connection's owner: counts the packets that come back.
struct Counter : Quillon::IConnectionListener<TestPacket> {
  int received = 0;
  void PacketReceived(std::shared_ptr<TestPacket>, const std::any&) override { ++received; }
};

std::vector<Bytes> Frames(std::size_t payload) {
  std::vector<Bytes> frames;
  for (int i = 0; i < kFramesPerBatch; ++i)
    frames.push_back(TestPacket::Frame(std::string(payload, 'a' + i % 26)));
  return frames;
}

// The connection's side: queued packets, echoed back, delivered by Update on this thread.
class ConnectionEchoClient {
 public:
  ConnectionEchoClient(LoopbackServer& server, std::size_t payload) : m_connection(true) {
    m_connection.AddListener(&m_counter);
    m_connection.Connect("127.0.0.1", server.Port(), 10);
    while (m_connection.State() != Quillon::ClientConnectionBase::ConnectionState::Connected)
      m_connection.Update();
    server.WaitForClient();
    server.Send(Quillon::testing::KeyFrame("bench key"));
    server.SetEcho(true);
    for (int i = 0; i < kFramesPerBatch; ++i) {
      m_packets.push_back(
          std::make_shared<TestPacket>(std::string(payload, static_cast<char>('a' + i % 26))));
    }
  }
  void Echo() {
    m_counter.received = 0;
    for (const auto& packet : m_packets) m_connection.QueuePacket(packet);
    while (m_counter.received < kFramesPerBatch) {
      m_connection.Update();
      std::this_thread::yield();
    }
  }

 private:
  Quillon::ClientConnection<TestPacket> m_connection;
  Counter m_counter;
  std::vector<std::shared_ptr<TestPacket>> m_packets;
};

using bench::Median;
using bench::Seconds;

void BM_ConnectionEcho(benchmark::State& state) {
  const auto payload = static_cast<std::size_t>(state.range(0));
  LoopbackServer rawServer, connectionServer;
  rawServer.SetEcho(true);
  RawEchoClient raw(rawServer.Port());
  ConnectionEchoClient connection(connectionServer, payload);
  const std::vector<Bytes> frames = Frames(payload);
  const std::size_t total = frames.size() * frames.front().size();
  // A batch of each before timing: connection set-up, first allocations, the sockets' buffers.
  raw.Echo(frames, total);
  connection.Echo();
  double rawSeconds = 0, connectionSeconds = 0;
  std::vector<double> ratios;
  bool rawFirst = true;
  for (auto _ : state) {
    double rawBatch = 0, connectionBatch = 0;
    if (rawFirst) rawBatch = Seconds([&] { raw.Echo(frames, total); });
    connectionBatch = Seconds([&] { connection.Echo(); });
    if (!rawFirst) rawBatch = Seconds([&] { raw.Echo(frames, total); });
    rawFirst = !rawFirst;
    rawSeconds += rawBatch;
    connectionSeconds += connectionBatch;
    ratios.push_back(rawBatch / connectionBatch);
    state.SetIterationTime(connectionBatch);
  }
  const double batches = static_cast<double>(state.iterations());
  state.counters["frames_per_second"] = batches * kFramesPerBatch / connectionSeconds;
  state.counters["raw_frames_per_second"] = batches * kFramesPerBatch / rawSeconds;
  state.counters["ratio_to_raw"] = Median(std::move(ratios));
}

// Five runs of 200 pairs each; read the medians.
BENCHMARK(BM_ConnectionEcho)
    ->Arg(32)
    ->Arg(256)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(200)
    ->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();

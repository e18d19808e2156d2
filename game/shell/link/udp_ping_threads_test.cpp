// The probe against a loopback peer that answers on its own thread.
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <any>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/console.h"
#include "engine/game_object.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/link/game_packet.h"
#include "game/testing/game_test.h"
#include "protocol/core/transport.msg.h"

namespace game {
namespace {

using ::testing::HasSubstr;

// Answers every datagram on its loopback address with its first 4 bytes and a pong frame, or with garbage.
class EchoPeer {
 public:
  explicit EchoPeer(const char* address = "127.0.0.1", bool garbage = false) : m_garbage(garbage) {
    m_socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    // The port stays 0, so bind picks a free one and getsockname reads it back for port().
    sockaddr_in bound{};
    bound.sin_family = AF_INET;
    ::inet_pton(AF_INET, address, &bound.sin_addr);
    ::bind(m_socket, reinterpret_cast<sockaddr*>(&bound), sizeof bound);
    socklen_t size = sizeof bound;
    ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&bound), &size);
    m_port = ntohs(bound.sin_port);
    // Wakes recvfrom every 50 ms so that Serve sees m_stop; without it the destructor's join could
    // wait forever.
    const timeval timeOut{0, 50 * 1000};
    ::setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &timeOut, sizeof timeOut);
    m_thread = std::thread([this] { Serve(); });
  }
  // The socket is closed only after the join, since Serve uses it until it returns.
  ~EchoPeer() {
    m_stop = true;
    m_thread.join();
    ::close(m_socket);
  }
  int port() const { return m_port; }
  int received() const { return m_received; }

 private:
  void Serve() {
    const std::vector<std::uint8_t> pong = GamePacket(std::make_shared<pb::SCMsgPong>(), 1).Encode();
    while (!m_stop) {
      std::uint8_t buffer[64];
      sockaddr_in from{};
      socklen_t size = sizeof from;
      const ssize_t got =
          ::recvfrom(m_socket, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &size);
      // Also takes the -1 of a time-out. A shorter datagram has no whole stamp to echo.
      if (got < 4) continue;
      ++m_received;
      std::vector<std::uint8_t> reply(buffer, buffer + 4);
      if (m_garbage) {
        // Five bytes in all: the stamp can be read, but a single byte is no whole frame, so
        // ReadReply refuses the datagram.
        reply.push_back(0xee);
      } else {
        reply.insert(reply.end(), pong.begin(), pong.end());
      }
      ::sendto(m_socket, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), size);
    }
  }

  bool m_garbage;
  int m_socket = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_received{0};
  std::thread m_thread;
};

class UdpPingThreadsTest : public testing::GameTest {
 protected:
  UdpPingThreadsTest() {
    // The probe reports bad replies from its socket thread, so this handler can run beside the
    // test; hence the lock here and in EngineErrors.
    engine::Console::SetOutput([this](engine::LogType type, const std::string& text) {
      std::lock_guard lock(m_mutex);
      if (type == engine::LogType::Error) m_engineErrors.push_back(text);
    });
    engine::GameObject::Create("Main")->AddComponent<ConnectAPI>();
  }
  // The probe is closed before the output is reset, and the reset comes before the members go,
  // because the handler captures this.
  ~UdpPingThreadsTest() override {
    ConnectAPI::ClosePing();
    engine::Console::SetOutput(nullptr);
  }

  // Frames, each after a short real wait, until the condition holds (at most 2 s).
  bool FramesUntil(const std::function<bool()>& done) {
    // 200 waits of 10 ms make the 2 s. The condition is tested before each wait, so no frame runs
    // when it already holds.
    for (int i = 0; i < 200 && !done(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      RunFrames(1);
    }
    return done();
  }
  std::vector<std::string> EngineErrors() {
    // The list is copied under the lock, so the caller can index it while more errors arrive.
    std::lock_guard lock(m_mutex);
    return m_engineErrors;
  }

 private:
  std::mutex m_mutex;
  std::vector<std::string> m_engineErrors;
};

TEST_F(UdpPingThreadsTest, PingsUntilTheCountHasArrivedThenCallsBackOnce) {
  EchoPeer peer;
  int calls = 0;
  PingState heard;
  ConnectAPI::Ping(
      "127.0.0.1", peer.port(), 3,
      [&](PingState& state) {
        ++calls;
        // A copy, so the checks below see the state as it stood at the callback.
        heard = state;
      },
      std::any(7));
  // A later call for the host keeps the first call's values.
  ConnectAPI::Ping("127.0.0.1", peer.port(), 10, nullptr, std::any(8));

  ASSERT_TRUE(FramesUntil([&] { return calls > 0; })) << m_log.Text();
  // Further frames give a second callback the chance to show up.
  RunFrames(5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(heard.host, "127.0.0.1");
  EXPECT_EQ(std::any_cast<int>(heard.objData), 7);
  EXPECT_GE(heard.rtts.size(), 3u);
  EXPECT_GE(heard.GetAverageRTT(), 0);
  ASSERT_NE(ConnectAPI::GetPingState("127.0.0.1"), nullptr);
  EXPECT_EQ(ConnectAPI::GetPingState("127.0.0.1")->count, 3);

  ConnectAPI::ClosePing();
  EXPECT_EQ(ConnectAPI::GetPingState("127.0.0.1"), nullptr);
}

TEST_F(UdpPingThreadsTest, SendAndReceiveFailuresAreLoggedAndTheProbeGoesOn) {
  ConnectAPI::Ping("not an address", 9, 1, nullptr, {});
  // The address is parsed inside the call, so the failure is logged before any frame runs.
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Error, "UDP Ping Send Error:"));

  EchoPeer garbled("127.0.0.1", true);
  ConnectAPI::Ping("127.0.0.1", garbled.port(), 2, nullptr, {});
  ASSERT_TRUE(FramesUntil([&] { return !EngineErrors().empty(); }));
  EXPECT_THAT(EngineErrors()[0], HasSubstr("UDP Ping Receive Error:"));
  // A reply that ReadReply refuses gives no result, so the state exists without samples.
  EXPECT_TRUE(ConnectAPI::GetPingState("127.0.0.1")->rtts.empty());

  // The same probe still measures a peer that answers properly.
  EchoPeer peer("127.0.0.2");
  bool called = false;
  ConnectAPI::Ping("127.0.0.2", peer.port(), 1, [&](PingState&) { called = true; }, {});
  ASSERT_TRUE(FramesUntil([&] { return called; }));
}

}  // namespace
}  // namespace game

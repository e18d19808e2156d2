// Hostile peers against the bounds of a client connection: whatever the peer does, the connection holds a
// bounded amount of memory, and a peer that takes nothing or never opens its stream is left with the code
// that the connection manager answers with a reconnect.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/testing/allocation_counter.h"
#include "engine/time.h"
#include "framework/core/log_capture.h"
#include "framework/net/client_connection.h"
#include "framework/net/testing/connection_owner.h"
#include "framework/net/testing/loopback_server.h"
#include "framework/net/testing/test_frames.h"

namespace Quillon {
namespace {

using engine::testing::PeakAllocation;
using testing::Bytes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::KeyFrame;
using testing::TestPacket;
using testing::WaitUntil;
using Connection = ClientConnection<TestPacket>;
using State = Connection::ConnectionState;

constexpr std::size_t kPayload = 4096;

// A packet's payload: its number in front, so the owner records it without a copy of the rest.
std::string Payload(int number) {
  char head[16];
  std::snprintf(head, sizeof head, "packet %06d", number);
  std::string payload(kPayload, '.');
  payload.replace(0, 13, head);
  return payload;
}

struct HostilePeerThreadsOwner : testing::ConnectionOwner<TestPacket> {
  explicit HostilePeerThreadsOwner(Connection& owned)
      : ConnectionOwner(owned, [](const TestPacket& packet) {
          const std::string payload = packet.Payload();
          return payload.size() == kPayload ? payload.substr(0, 13) : "bad size";
        }) {}
};

class HostilePeerTest : public ::testing::Test {
 protected:
  engine::ManualClock clock;
  engine::Time time{clock};
  LogCapture log;  // every channel: the first line on "Net" reads the log settings
  testing::LoopbackServer server;
  // The owner heard the end once with that code, and nothing of the closed socket follows.
  void ExpectLeftOnceWith(NetErrors code) {
    EXPECT_THAT(owner.disconnects, ElementsAre(code));
    owner.PumpFor(std::chrono::milliseconds(20));
    EXPECT_THAT(owner.disconnects, ElementsAre(code));
    EXPECT_EQ(connection.State(), State::Disconnected);
    EXPECT_FALSE(connection.Active());
  }

  Connection connection{true};
  HostilePeerThreadsOwner owner{connection};
};

TEST_F(HostilePeerTest, AFloodWhileTheMainThreadStallsWaitsInTheSocketAndLosesNothing) {
  constexpr std::size_t kWaiting = 64 * 1024;
  constexpr int kPackets = 1024;  // 4 MiB, several times what the sockets' buffers hold
  connection.SetMaxBytesWaiting(kWaiting);
  ASSERT_TRUE(owner.Connect(server));
  Bytes flood = KeyFrame("k");
  for (int i = 0; i < kPackets; ++i) {
    const Bytes frame = TestPacket::Frame(Payload(i));
    flood.insert(flood.end(), frame.begin(), frame.end());
  }
  const std::size_t floodBytes = flood.size();
  owner.packets.reserve(kPackets);

  const PeakAllocation held;
  server.Flood(std::move(flood));
  // The main thread stalls: no Update. The worker stops once the bytes waiting reach the bound, and TCP
  // holds the peer back.
  ASSERT_TRUE(
      WaitUntil([&] { return connection.ReceivePaused() || connection.BytesReceived() == floodBytes; }));
  EXPECT_TRUE(connection.ReceivePaused());
  EXPECT_LE(connection.BytesReceived(), kWaiting + Connection::RECEIVE_BUFFER_SIZE);
  EXPECT_LT(server.BytesFlooded(), floodBytes);
  EXPECT_LT(held.Bytes(), std::size_t{1} << 20);

  // Frame after frame the rest arrives, in order and whole.
  ASSERT_TRUE(owner.PumpUntil([&] { return owner.packets.size() == kPackets; }));
  for (int i = 0; i < kPackets; ++i) ASSERT_EQ(owner.packets[i], Payload(i).substr(0, 13));
  EXPECT_EQ(connection.BytesReceived(), floodBytes);
  EXPECT_LT(held.Bytes(), std::size_t{1} << 20);
  EXPECT_THAT(owner.disconnects, IsEmpty());
  EXPECT_EQ(connection.State(), State::Connected);
}

// Tiny frames are bounded by their count too: while the main thread stalls, a flood of them holds a small
// multiple of the bytes bound, and the first Update after the stall raises at most the events bound and one
// read's frames, so it stays short. Then every frame arrives, in order.
TEST_F(HostilePeerTest, AFloodOfTinyFramesIsBoundedByItsCountAndLosesNothing) {
  constexpr std::uint32_t kPackets = 200000;  // 8 bytes each: well within the bytes that may wait
  constexpr std::size_t kMostRaised =
      Connection::DEFAULT_MAX_EVENTS_WAITING + Connection::RECEIVE_BUFFER_SIZE / 8 + 1;
  ASSERT_TRUE(owner.Connect(server));
  Bytes flood = KeyFrame("k");
  flood.reserve(flood.size() + 8 * kPackets);
  for (std::uint32_t i = 0; i < kPackets; ++i) {
    std::string number(4, '\0');
    WriteInt32BigEndian(reinterpret_cast<std::uint8_t*>(number.data()), static_cast<std::int32_t>(i));
    const Bytes frame = TestPacket::Frame(number);
    flood.insert(flood.end(), frame.begin(), frame.end());
  }
  const std::size_t floodBytes = flood.size();
  std::uint32_t next = 0;
  bool inOrder = true;
  owner.describe = [](const TestPacket&) { return std::string(); };
  owner.onPacket = [&](TestPacket& packet) {
    const std::string payload = packet.Payload();
    inOrder = inOrder && payload.size() == 4 &&
              static_cast<std::uint32_t>(
                  ReadInt32BigEndian(reinterpret_cast<const std::uint8_t*>(payload.data()))) == next;
    ++next;
  };

  const PeakAllocation held;
  server.Flood(std::move(flood));
  ASSERT_TRUE(
      WaitUntil([&] { return connection.ReceivePaused() || connection.BytesReceived() == floodBytes; }));
  EXPECT_TRUE(connection.ReceivePaused());
  EXPECT_LE(connection.EventCount(), kMostRaised);
  EXPECT_LT(held.Bytes(), 2 * Connection::DEFAULT_MAX_BYTES_WAITING);
  connection.Update();
  EXPECT_LE(owner.packets.size(), kMostRaised);
  EXPECT_GT(owner.packets.size(), 0u);

  ASSERT_TRUE(owner.PumpUntil([&] { return next == kPackets; }, std::chrono::seconds(20)));
  EXPECT_TRUE(inOrder);
  // The count follows the events of a read, so it may lag the last one raised.
  EXPECT_TRUE(WaitUntil([&] { return connection.BytesReceived() == floodBytes; }));
  EXPECT_THAT(owner.disconnects, IsEmpty());
  EXPECT_EQ(connection.State(), State::Connected);
}

// The owner's own Disconnect while reading waits: the packets read are still delivered, then the end of the
// stream, as after any Disconnect.
TEST_F(HostilePeerTest, DisconnectingWhileReadingWaitsStillReportsTheEndOnce) {
  connection.SetMaxBytesWaiting(16 * 1024);
  ASSERT_TRUE(owner.Connect(server));
  Bytes flood = KeyFrame("k");
  for (int i = 0; i < 256; ++i) {
    const Bytes frame = TestPacket::Frame(Payload(i));
    flood.insert(flood.end(), frame.begin(), frame.end());
  }
  server.Flood(std::move(flood));
  ASSERT_TRUE(WaitUntil([&] { return connection.ReceivePaused(); }));
  const std::size_t waiting = connection.EventCount() - 1;  // the key frame raises nothing
  connection.Disconnect();
  EXPECT_FALSE(connection.ReceivePaused());
  owner.PumpFor(std::chrono::milliseconds(20));
  EXPECT_EQ(owner.packets.size(), waiting);
  EXPECT_THAT(owner.disconnects, ElementsAre(NetErrors::ERROR_RPC_PEER_DISCONNECTED));
  EXPECT_EQ(connection.State(), State::Disconnected);
}

TEST_F(HostilePeerTest, APeerThatStopsReadingIsLeftOnceTheSendQueueIsFull) {
  constexpr std::size_t kQueued = 64;
  constexpr int kMostSent = 4000;  // 16 MiB: far more than the sockets' buffers hold
  connection.SetMaxQueuedPackets(kQueued);
  ASSERT_TRUE(owner.Connect(server));
  server.StopReading();
  server.Send(KeyFrame("k"));
  // One packet at a time while the sockets' buffers take them, until one does not leave (the wait is long
  // enough that a loaded machine's slow send is not taken for a full buffer).
  int sent = 0;
  for (; sent < kMostSent; ++sent) {
    connection.QueuePacket(std::make_shared<TestPacket>(Payload(sent)));
    const bool left =
        owner.PumpUntil([&] { return !connection.HasQueuedPackets() && !connection.HasOutPacketsInFlight(); },
                        std::chrono::seconds(2));
    if (!left) break;
  }
  ASSERT_LT(sent, kMostSent);

  const PeakAllocation held;
  while (connection.QueuedPacketsCount() < kQueued) {
    connection.QueuePacket(std::make_shared<TestPacket>(Payload(++sent)));
    connection.Update();
  }
  EXPECT_THAT(owner.disconnects, IsEmpty());
  EXPECT_TRUE(connection.Active());
  // One more than the bound: the connection ends, and its owner hears it once.
  connection.QueuePacket(std::make_shared<TestPacket>(Payload(++sent)));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "QueuePacket - the send queue is full!"));
  connection.Update();
  ExpectLeftOnceWith(NetErrors::ERROR_RPC_CONNECTION_TIMED_OUT);
  EXPECT_LE(connection.QueuedPacketsCount(), kQueued);
  EXPECT_LT(held.Bytes(), (kQueued + 4) * 2 * kPayload);
}

TEST_F(HostilePeerTest, APeerThatNeverSendsItsKeyFrameIsLeftAfterTheConnectTimeOut) {
  constexpr std::uint32_t kLongest = 256 * 1024;
  connection.SetMaxFrameLength(kLongest);
  ASSERT_TRUE(owner.Connect(server));
  // The longest key frame allowed, all of it but its last byte.
  Bytes almost = KeyFrame(std::string(kLongest - 4, 'k'));
  almost.pop_back();
  const PeakAllocation held;
  server.Send(std::move(almost));
  ASSERT_TRUE(owner.WaitForBytes(kLongest - 1));
  connection.QueuePacket(std::make_shared<TestPacket>("login"));

  clock.Advance(9.9);
  connection.Update();
  EXPECT_THAT(owner.disconnects, IsEmpty());
  EXPECT_EQ(connection.State(), State::Connected);
  clock.Advance(0.1);
  connection.Update();
  ExpectLeftOnceWith(NetErrors::ERROR_RPC_CONNECTION_TIMED_OUT);
  EXPECT_EQ(connection.QueuedPacketsCount(), 1u);  // kept for the connection manager's resend
  // The peer's copy of the frame, and a tail that never outgrows the longest frame and one read.
  EXPECT_LT(held.Bytes(), 2 * kLongest + Connection::RECEIVE_BUFFER_SIZE + 64 * 1024);
}

}  // namespace
}  // namespace Quillon

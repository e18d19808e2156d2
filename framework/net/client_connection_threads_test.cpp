/*
 * Exercises ClientConnection over loopback sockets, from connecting to the last report of a closed
 * connection. Socket work ends on a worker thread and its results wait as events until Update
 * raises them on the test's thread. Tests therefore wait for bytes or events first, pump or call
 * Update next, and then compare what the Owner recorded. A connection built with true holds its
 * outgoing packets until the server's key frame has come; one built with false sends clear frames
 * and needs no key. Time-outs follow the fixture's manual clock, while the pumping calls take real
 * milliseconds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/clock.h"
#include "engine/time.h"
#include "framework/core/log_capture.h"
#include "framework/net/client_connection.h"
#include "framework/net/testing/connection_owner.h"
#include "framework/net/testing/loopback_server.h"
#include "framework/net/testing/test_frames.h"

namespace Quillon {
namespace {

using testing::Bytes;
using ::testing::ElementsAre;
using testing::Hex;
using ::testing::IsEmpty;
using testing::Join;
using testing::KeyFrame;
using testing::LoopbackServer;
using testing::TestPacket;
using testing::WaitUntil;
using Connection = ClientConnection<TestPacket>;
using State = Connection::ConnectionState;

// Records packets as their payload text, so expectations can compare plain strings. It keeps a
// reference to the connection, so each test declares it after the connection and it is destroyed
// first.
struct Owner : testing::ConnectionOwner<TestPacket> {
  explicit Owner(Connection& owned)
      : ConnectionOwner(owned, [](const TestPacket& packet) { return packet.Payload(); }) {}
};
// Splits a server's stream of sent frames into the frames' clear lengths and their encrypted rest.
std::vector<Bytes> Frames(const Bytes& stream) {
  std::vector<Bytes> frames;
  for (std::size_t at = 0; at + 4 <= stream.size();) {
    // The length counts its own four bytes, so it is also the distance to the next frame: lengths
    // 13 and 16 put the frames at 0 and 13.
    const std::size_t length = static_cast<std::size_t>(ReadInt32BigEndian(&stream[at]));
    // The end is clipped to the stream, so a frame cut short comes back with the bytes that
    // arrived.
    frames.emplace_back(stream.begin() + at, stream.begin() + std::min(stream.size(), at + length));
    at += length;
  }
  return frames;
}

// GoogleTest builds a new fixture for each test, so the clock, the server and the captured log
// start fresh. A test's own connections are locals and are gone before these members are
// destroyed.
class ClientConnectionTest : public ::testing::Test {
 protected:
  engine::ManualClock clock;
  // Built on clock, which must therefore be declared before it.
  engine::Time time{clock};
  LoopbackServer server;
  LogCapture log{"Net"};
};

// The 35-byte stream is split at each offset, so the cut also falls inside length fields, inside
// the key and exactly between frames.
TEST_F(ClientConnectionTest, FramesArriveOnceEachInOrderOnTheFrameAfterTheyWereRead) {
  const Bytes stream = Join(
      {KeyFrame("Key"), TestPacket::Frame("first"), TestPacket::Frame(""), TestPacket::Frame("third frame")});
  // Cut 0 sends all in one read: the key frame and several packets together.
  for (std::size_t cut = 0; cut < stream.size(); ++cut) {
    SCOPED_TRACE("first read ends at " + std::to_string(cut));
    Connection connection(true);
    Owner owner(connection);
    // The server outlives the rounds, so the expected number of its clients grows by one with each
    // connection.
    ASSERT_TRUE(owner.Connect(server, static_cast<int>(cut) + 1));
    if (cut > 0) {
      server.Send(Bytes(stream.begin(), stream.begin() + cut));
      // Waiting here forces two separate reads; without it the socket could merge both parts and
      // the cut would test nothing.
      ASSERT_TRUE(owner.WaitForBytes(cut));
    }
    server.Send(Bytes(stream.begin() + cut, stream.end()));
    ASSERT_TRUE(owner.WaitForBytes(stream.size()));
    ASSERT_TRUE(owner.WaitForEvents(3));
    EXPECT_THAT(owner.packets, IsEmpty());  // read and decoded, not yet delivered
    // One Update delivers all that is waiting, including the packet with an empty payload.
    connection.Update();
    EXPECT_THAT(owner.packets, ElementsAre("first", "", "third frame"));
  }
}

TEST_F(ClientConnectionTest, SentFramesKeepTheirLengthClearAndShareOneKeyStream) {
  Connection connection(true);
  Owner owner(connection);
  ASSERT_TRUE(owner.Connect(server));
  connection.QueuePacket(std::make_shared<TestPacket>("Plaintext"));
  connection.QueuePacket(std::make_shared<TestPacket>("second frame"));
  // Gives a premature send time to happen before the count is checked.
  owner.PumpFor(std::chrono::milliseconds(20));
  EXPECT_EQ(connection.QueuedPacketsCount(), 2u);  // nothing leaves before the key

  server.Send(KeyFrame("Key"));
  // An empty queue is not enough, because a packet taken from it may still be on its way to the
  // socket.
  ASSERT_TRUE(
      owner.PumpUntil([&] { return !connection.HasQueuedPackets() && !connection.HasOutPacketsInFlight(); }));
  const Bytes sent = server.WaitForBytes(4 + 9 + 4 + 12);
  const std::vector<Bytes> frames = Frames(sent);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(Bytes(frames[0].begin(), frames[0].begin() + 4), (Bytes{0, 0, 0, 13}));
  // Comparing with fixed bytes pins the cipher itself; decrypting with the same RC4Crypto class
  // would not notice an error common to both directions.
  EXPECT_EQ(Bytes(frames[0].begin() + 4, frames[0].end()), Hex("BBF316E8D940AF0AD3"));
  EXPECT_EQ(Bytes(frames[1].begin(), frames[1].begin() + 4), (Bytes{0, 0, 0, 16}));
  // The second frame continues the stream where the first stopped.
  RC4Crypto server_side(Bytes{'K', 'e', 'y'});
  // The clear lengths are cut out because they use up no key stream; 9 and 12 payload bytes are
  // decrypted as one run of 21.
  Bytes both =
      Join({Bytes(frames[0].begin() + 4, frames[0].end()), Bytes(frames[1].begin() + 4, frames[1].end())});
  server_side.Output(both);
  EXPECT_EQ(std::string(both.begin(), both.end()), "Plaintextsecond frame");
}

TEST_F(ClientConnectionTest, ABurstLeavesWholeAndInOrderWhetherTheSocketTakesAFrameAtOnceOrInParts) {
  Connection connection(true);
  Owner owner(connection);
  ASSERT_TRUE(owner.Connect(server));
  server.Send(KeyFrame("Key"));
  // The key frame is 4 length bytes and 3 key bytes. It has been read here, but the send side gets
  // the key only in an Update.
  ASSERT_TRUE(owner.WaitForBytes(7));
  // Small frames, which the socket takes at once, around two far bigger than its buffer, which it takes in
  // parts; all queued before the first Update, so one chain of completions sends them.
  std::vector<std::string> payloads;
  // Lengths run from 1 to 40 and letters from a to z, at different periods, so a lost or swapped
  // frame changes the bytes: number 41 is two letters p.
  for (int i = 0; i < 200; ++i) payloads.push_back(std::string(1 + i % 40, static_cast<char>('a' + i % 26)));
  // Two payloads of 2 MiB go in at index 100, leaving 100 small frames on either side.
  payloads.insert(payloads.begin() + 100, 2, std::string(2 * 1024 * 1024, 'B'));
  Bytes expected;
  for (const std::string& payload : payloads) {
    connection.QueuePacket(std::make_shared<TestPacket>(payload));
    const Bytes frame = TestPacket::Frame(payload);
    expected.insert(expected.end(), frame.begin(), frame.end());
  }
  ASSERT_TRUE(
      owner.PumpUntil([&] { return !connection.HasQueuedPackets() && !connection.HasOutPacketsInFlight(); }));
  EXPECT_THAT(owner.disconnects, IsEmpty());

  const Bytes sent = server.WaitForBytes(expected.size());
  ASSERT_EQ(sent.size(), expected.size());
  RC4Crypto serverSide(Bytes{'K', 'e', 'y'});
  Bytes plain;
  // Each frame is taken by value because Output changes it in place. The offset 4 leaves the clear
  // length as it is, and one cipher object runs through all frames since they share a key stream.
  for (Bytes frame : Frames(sent)) {
    serverSide.Output(frame, 4);
    plain.insert(plain.end(), frame.begin(), frame.end());
  }
  EXPECT_TRUE(plain == expected);  // megabytes: no dump of both on a failure
}

TEST_F(ClientConnectionTest, ANewConnectWaitsForItsOwnKeyAndStartsAFreshKeyStream) {
  LoopbackServer other;
  Connection connection(true);
  Owner owner(connection);
  ASSERT_TRUE(owner.Connect(server));
  server.Send(KeyFrame("old"));
  ASSERT_TRUE(owner.WaitForBytes(7));
  connection.QueuePacket(std::make_shared<TestPacket>("first"));
  ASSERT_TRUE(
      owner.PumpUntil([&] { return !connection.HasQueuedPackets() && !connection.HasOutPacketsInFlight(); }));

  // Connects again with no Disconnect before it, so replacing the connection must itself clear the
  // key.
  ASSERT_TRUE(owner.Connect(other));
  connection.QueuePacket(std::make_shared<TestPacket>("Plaintext"));
  owner.PumpFor(std::chrono::milliseconds(20));
  EXPECT_EQ(connection.QueuedPacketsCount(), 1u);  // the old key is gone with the old connection
  other.Send(KeyFrame("Key"));
  ASSERT_TRUE(
      owner.PumpUntil([&] { return !connection.HasQueuedPackets() && !connection.HasOutPacketsInFlight(); }));
  // These are the bytes a key stream gives from its very start. Had the cipher kept its position
  // after the five bytes of the first packet, they would differ.
  EXPECT_EQ(other.WaitForBytes(13), Join({{0, 0, 0, 13}, Hex("BBF316E8D940AF0AD3")}));
}

// Handlers add to the send queue while Update is still raising events, so queuing must not disturb
// that loop. With RC4 off no key is needed for the packets to leave.
TEST_F(ClientConnectionTest, HandlersQueuePacketsWhileTheyAreCalled) {
  Connection connection(false);
  Owner owner(connection);
  connection.OnConnect.Add(Connection::ConnectHandler::Bind(&connection, [&](NetErrors error) {
    if (error == NetErrors::ERROR_OK) connection.QueuePacket(std::make_shared<TestPacket>("login"));
  }));
  owner.onPacket = [&](TestPacket& packet) {
    connection.QueuePacket(std::make_shared<TestPacket>("ack " + packet.Payload()));
  };
  ASSERT_TRUE(owner.Connect(server));
  server.Send(Join({TestPacket::Frame("a"), TestPacket::Frame("b")}));
  ASSERT_TRUE(owner.PumpUntil([&] { return owner.packets.size() == 2; }));
  // The login comes first because the connect event is raised before any packet, and the acks
  // follow the order of the packets they answer.
  const Bytes expected =
      Join({TestPacket::Frame("login"), TestPacket::Frame("ack a"), TestPacket::Frame("ack b")});
  EXPECT_EQ(server.WaitForBytes(expected.size()), expected);
}

TEST_F(ClientConnectionTest, ConnectTimesOutAfterTenSecondsOfRealTime) {
  testing::UnansweredListener stalled;
  Connection connection(true);
  Owner owner(connection);
  // The last argument is the time-out in seconds, measured on the manual clock.
  connection.Connect("127.0.0.1", stalled.Port(), 10);
  owner.PumpFor(std::chrono::milliseconds(20));
  // Just short of the limit: the connect must still be pending.
  clock.Advance(9.9);
  connection.Update();
  EXPECT_THAT(owner.connects, IsEmpty());
  EXPECT_EQ(connection.State(), State::Connecting);
  EXPECT_TRUE(connection.Active());
  // 9.9 and 0.1 make exactly 10, so reaching the limit already counts as timed out.
  clock.Advance(0.1);
  connection.Update();
  EXPECT_THAT(owner.connects, ElementsAre(NetErrors::ERROR_RPC_CONNECTION_TIMED_OUT));
  EXPECT_EQ(connection.State(), State::ConnectionFailed);
  EXPECT_FALSE(connection.Active());
  owner.PumpFor(std::chrono::milliseconds(20));  // the aborted connect reports nothing more
  EXPECT_THAT(owner.connects, ElementsAre(NetErrors::ERROR_RPC_CONNECTION_TIMED_OUT));
}

// The success is already queued when the clock passes the limit, so a single Update meets both. It
// must raise the success and not add a time-out to it.
TEST_F(ClientConnectionTest, ASuccessQueuedBeforeTheTimeOutIsTheOnlyResult) {
  Connection connection(true);
  Owner owner(connection);
  connection.Connect("127.0.0.1", server.Port(), 10);
  ASSERT_TRUE(owner.WaitForEvents(1));
  clock.Advance(10);
  connection.Update();
  EXPECT_THAT(owner.connects, ElementsAre(NetErrors::ERROR_OK));
  EXPECT_EQ(connection.State(), State::Connected);
}

TEST_F(ClientConnectionTest, RefusedConnectReportsUnavailable) {
  int port;
  {
    // Destroyed at the end of this block, which leaves a port number where nothing listens any
    // more.
    LoopbackServer gone;
    port = gone.Port();
  }
  Connection connection(true);
  Owner owner(connection);
  connection.Connect("127.0.0.1", port, 10);
  ASSERT_TRUE(owner.PumpUntil([&] { return !owner.connects.empty(); }));
  EXPECT_THAT(owner.connects, ElementsAre(NetErrors::ERROR_RPC_PEER_UNAVAILABLE));
  EXPECT_EQ(connection.State(), State::ConnectionFailed);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ClientConnection Exception - "));
  EXPECT_TRUE(log.Contains(LogLevel::Error, " - 127.0.0.1:" + std::to_string(port)));
}

// Hostile peers included: whatever ends the connection, the owner hears of it once and nothing crashes.
TEST_F(ClientConnectionTest, EveryEndOfAConnectionIsReportedOnce) {
  struct Case {
    const char* name;
    Bytes bytes;
    bool serverCloses, clientDisconnects;
    std::vector<std::string> packets;
    bool undecodable;
  };
  // A length of 40 followed by two bytes is merely incomplete, so that close is no decoding
  // failure and the packet before it still arrives. The lengths 0x7FFFFFFF and 2 can belong to no
  // frame: one is over the limit, the other is less than the four bytes of the length itself.
  const Case cases[] = {
      {"server closes", {}, true, false, {}, false},
      {"own disconnect", {}, false, true, {}, false},
      {"close inside a frame",
       Join({KeyFrame("k"), TestPacket::Frame("whole"), {0, 0, 0, 40, 'p', 'a'}}),
       true,
       false,
       {"whole"},
       false},
      {"oversized length", Join({KeyFrame("k"), {0x7F, 0xFF, 0xFF, 0xFF}}), false, false, {}, true},
      {"length below the header", Join({KeyFrame("k"), {0, 0, 0, 2}}), false, false, {}, true},
      {"garbage for a key frame", {0xDE, 0xAD, 0xBE, 0xEF, 0x01, 0x02}, false, false, {}, true},
  };
  int clients = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log belongs to the fixture, so a message from one case would otherwise count for the
    // next.
    log.Clear();
    Connection connection(true);
    Owner owner(connection);
    ASSERT_TRUE(owner.Connect(server, ++clients));
    if (!c.bytes.empty()) server.Send(c.bytes);
    if (c.serverCloses) server.Close();
    if (c.clientDisconnects) connection.Disconnect();
    ASSERT_TRUE(owner.PumpUntil([&] { return !owner.disconnects.empty(); }));
    // Pumps on after the first report, so that a second one would be seen.
    owner.PumpFor(std::chrono::milliseconds(20));
    EXPECT_THAT(owner.disconnects, ElementsAre(NetErrors::ERROR_RPC_PEER_DISCONNECTED));
    EXPECT_EQ(connection.State(), State::Disconnected);
    EXPECT_FALSE(connection.Active());
    EXPECT_EQ(owner.packets, c.packets);
    // Checked both ways: the message must appear for undecodable bytes and must be absent after an
    // ordinary end.
    EXPECT_EQ(log.Contains(LogLevel::Info, "sent bytes that cannot be decoded"), c.undecodable);
  }
}

TEST_F(ClientConnectionTest, CompletionsOfAReplacedSocketDoNotReachTheNewOne) {
  LoopbackServer other;
  Connection connection(false);
  Owner owner(connection);
  ASSERT_TRUE(owner.Connect(server));
  // The first socket's pending receive ends when it is replaced; that end is not the new socket's.
  ASSERT_TRUE(owner.Connect(other));
  // Sent by the replaced peer after the switch; its payload would show up in packets if the old
  // socket still fed the connection.
  server.Send(TestPacket::Frame("from the old peer"));
  other.Send(TestPacket::Frame("from the new peer"));
  ASSERT_TRUE(owner.PumpUntil([&] { return !owner.packets.empty(); }));
  owner.PumpFor(std::chrono::milliseconds(20));
  // One success for each Connect; the replaced socket ends without a disconnect report.
  EXPECT_THAT(owner.connects, ElementsAre(NetErrors::ERROR_OK, NetErrors::ERROR_OK));
  EXPECT_THAT(owner.disconnects, IsEmpty());
  EXPECT_THAT(owner.packets, ElementsAre("from the new peer"));
  EXPECT_EQ(connection.State(), State::Connected);
}

TEST_F(ClientConnectionTest, RefusedSendsSayWhy) {
  // Overrides both ways of encoding, so the frame is empty whichever one the connection uses.
  class Empty : public TestPacket {
    std::vector<std::uint8_t> Encode() override { return {}; }
    void EncodeInto(std::vector<std::uint8_t>& frame) override { frame.clear(); }
  };
  Connection connection(true);
  Owner owner(connection);
  EXPECT_FALSE(connection.SendPacket(std::make_shared<TestPacket>("x")));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "m_socket not Connected!"));
  ASSERT_TRUE(owner.Connect(server));
  struct Case {
    std::shared_ptr<TestPacket> packet;
    const char* error;
  };
  // No key frame is ever sent here, yet the first two cases report the packet, which shows that
  // the packet is checked before the cipher.
  const Case cases[] = {
      {nullptr, "SendPacket - packet is null!"},
      {std::make_shared<Empty>(), "SendPacket - buffer is null or empty!"},
      {std::make_shared<TestPacket>("x"), "SendPacket - rc4 is not init!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    log.Clear();
    EXPECT_FALSE(connection.SendPacket(c.packet));
    // Exactly one message: a refusal stops at its first reason.
    EXPECT_THAT(log.Messages(LogLevel::Error), ElementsAre(c.error));
    // A refused packet must not stay counted as in flight, or waiting for the sends to finish
    // would never end.
    EXPECT_EQ(connection.OutPacketsCount(), 0);
  }
}

TEST_F(ClientConnectionTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
  Connection connection(false);
  Owner owner(connection);
  // Throws for the first packet only, so the second shows that Update goes on with the events
  // after a failure.
  owner.onPacket = [](TestPacket& packet) {
    if (packet.Payload() == "bad") throw std::runtime_error("handler broke");
  };
  ASSERT_TRUE(owner.Connect(server));
  server.Send(Join({TestPacket::Frame("bad"), TestPacket::Frame("good")}));
  ASSERT_TRUE(owner.PumpUntil([&] { return owner.packets.size() == 2; }));
  // A failure logs two lines, the event's name and then the exception's text; the good packet adds
  // none.
  EXPECT_THAT(log.Messages(LogLevel::Error),
              ElementsAre("ConnectionEvent Error:OnPacketCompleted", "handler broke"));
}

// A connection given a socket is Connected from the start and has no connect event to wait for, so
// the test starts its reading with StartReceiving.
TEST_F(ClientConnectionTest, WrapsAnAcceptedSocket) {
  testing::AcceptedSocket accepted;
  Connection connection(accepted.Release(), false);
  Owner owner(connection);
  EXPECT_EQ(connection.HostAddress(), "local:0");
  EXPECT_EQ(connection.State(), State::Connected);
  connection.StartReceiving();
  accepted.Write(TestPacket::Frame("hello"));
  ASSERT_TRUE(owner.PumpUntil([&] { return !owner.packets.empty(); }));
  EXPECT_THAT(owner.packets, ElementsAre("hello"));

  Connection dialled(false);
  EXPECT_EQ(dialled.HostAddress(), ":0");
  // Without a socket passed to the constructor this only logs an error.
  dialled.StartReceiving();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "StartReceiving should only be called on sockets created with"));
}

}  // namespace
}  // namespace Quillon

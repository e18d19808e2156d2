/*
 * Runs GamePacket through a real client connection against a loopback server. One test covers a
 * full exchange, with the client's frames encrypted after their length field; the other shows that
 * a bad length from the server ends the connection. Both start the server's stream with a key
 * frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "framework/core/log_capture.h"
#include "framework/net/byte_order.h"
#include "framework/net/client_connection.h"
#include "framework/net/testing/connection_owner.h"
#include "framework/net/testing/test_frames.h"
#include "game/shell/link/game_packet.h"
#include "protocol/core/msgbase_writer.h"

namespace game {
namespace {

using Quillon::NetErrors;
using Quillon::testing::Bytes;
using Quillon::testing::Join;
using Quillon::testing::KeyFrame;
using Connection = Quillon::ClientConnection<GamePacket>;

struct Owner : Quillon::testing::ConnectionOwner<GamePacket> {
  // Each received packet is recorded as sequence number, type and body size, so "9/1002/2" is
  // packet 9 of type 1002 with two body bytes.
  explicit Owner(Connection& owned)
      : ConnectionOwner(owned, [](const GamePacket& p) {
          return std::to_string(p.Seq()) + "/" + std::to_string(p.Type()) + "/" +
                 std::to_string(p.ReceivedBody().size());
        }) {}
};

class GameConnectionTest : public ::testing::Test {
 protected:
  Quillon::LogCapture log{"Net"};
  Quillon::testing::LoopbackServer server;
  Connection connection{true};
  // Declared after the connection it refers to, so it is destroyed first.
  Owner owner{connection};
};

TEST_F(GameConnectionTest, ExchangesGameFramesWithRC4OnTheClientsFrames) {
  ASSERT_TRUE(owner.Connect(server));
  connection.QueuePacket(std::make_shared<GamePacket>(std::make_shared<pb::MsgbaseWriter>(1001), 1));
  // The answer is queued from inside the packet callback and carries the received sequence number,
  // 9, in field 1.
  owner.onPacket = [&](GamePacket& packet) {
    auto ack = std::make_shared<pb::MsgbaseWriter>(101);
    ack->WriteInt(1, packet.Seq());
    connection.QueuePacket(std::make_shared<GamePacket>(ack, 2));
  };
  auto result = std::make_shared<pb::MsgbaseWriter>(1002);
  result->WriteInt(1, 1);
  // Key and first game frame go out in one send, so the client has to tell them apart within the
  // same bytes.
  server.Send(Join({KeyFrame("Key"), GamePacket(result, 9).Encode()}));
  ASSERT_TRUE(owner.PumpUntil([&] { return !owner.packets.empty(); }));
  EXPECT_THAT(owner.packets, ::testing::ElementsAre("9/1002/2"));

  // The first message has no fields and makes 12 bytes; the answer adds a two-byte body and makes
  // 14.
  Bytes sent = server.WaitForBytes(12 + 14);
  ASSERT_EQ(sent.size(), 26u);
  // The lengths are compared before any decryption because they travel in plain form.
  EXPECT_EQ(Bytes(sent.begin(), sent.begin() + 4), (Bytes{0, 0, 0, 12}));
  EXPECT_EQ(Bytes(sent.begin() + 12, sent.begin() + 16), (Bytes{0, 0, 0, 14}));
  // The server's side of the key stream: bytes 4 on of each frame, one stream across both.
  Quillon::RC4Crypto cipher(Bytes{'K', 'e', 'y'});
  Bytes first(sent.begin() + 4, sent.begin() + 12), second(sent.begin() + 16, sent.end());
  // The order matters: the cipher's state runs on from the 8 bytes of the first frame into the 10
  // of the second, so swapping the calls would garble both.
  cipher.Output(first);
  cipher.Output(second);
  EXPECT_EQ(first, (Bytes{0, 0, 0, 1, 0, 0, 0x03, 0xE9}));
  EXPECT_EQ(second, (Bytes{0, 0, 0, 2, 0, 0, 0, 101, 0x08, 0x09}));
}

TEST_F(GameConnectionTest, HeaderLengthsOutOfBoundsCloseTheConnection) {
  connection.SetMaxFrameLength(1024);
  struct Case {
    const char* name;
    std::int32_t length;
  };
  const Case cases[] = {{"below the header", 11}, {"above the bound", 1025}};
  int clients = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    owner.disconnects.clear();
    log.Clear();
    ASSERT_TRUE(owner.Connect(server, ++clients));
    Bytes header(12);
    Quillon::WriteInt32BigEndian(header.data(), c.length);
    // Bytes follow the header, so the refusal comes from the length and not from a frame still
    // waiting for data.
    server.Send(Join({KeyFrame("Key"), header, Bytes(64, 0)}));
    ASSERT_TRUE(owner.PumpUntil([&] { return !owner.disconnects.empty(); }));
    EXPECT_THAT(owner.disconnects, ::testing::ElementsAre(NetErrors::ERROR_RPC_PEER_DISCONNECTED));
    EXPECT_THAT(owner.packets, ::testing::IsEmpty());
    // The disconnect code is the same for both cases; the log line tells which length was refused.
    EXPECT_TRUE(
        log.Contains(Quillon::LogLevel::Info, "GamePacket - frame length " + std::to_string(c.length)));
  }
}

}  // namespace
}  // namespace game

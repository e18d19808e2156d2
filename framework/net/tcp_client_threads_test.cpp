#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "framework/core/log_capture.h"
#include "framework/net/tcp_client.h"
#include "framework/net/testing/loopback_server.h"
#include "framework/net/testing/test_frames.h"

namespace Quillon {
namespace {

using testing::Bytes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::LoopbackServer;
using testing::Text;
using testing::WaitUntil;

class TcpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    client.OnConnect.Add(
        TcpClient::ConnectHandler::Bind(this, [this](NetErrors e) { connects.push_back(e); }));
    client.OnDisconnect.Add(
        TcpClient::DisconnectHandler::Bind(this, [this](NetErrors e) { disconnects.push_back(e); }));
    client.OnPacketReceived.Add(TcpClient::PacketReceivedHandler::Bind(
        this, [this](const Bytes& payload) { payloads.emplace_back(payload.begin(), payload.end()); }));
  }
  template <class Condition>
  bool PumpUntil(Condition condition) {
    return testing::PumpUntil(client, condition);
  }
  void Connect() {
    ASSERT_TRUE(client.Connect("127.0.0.1", server.Port()));
    ASSERT_TRUE(PumpUntil([&] { return !connects.empty(); }));
    ASSERT_THAT(connects, ElementsAre(NetErrors::ERROR_OK));
    ASSERT_TRUE(server.WaitForClient());
  }

  LogCapture log{"Net"};
  LoopbackServer server;
  TcpClient client;
  std::vector<NetErrors> connects, disconnects;
  std::vector<std::string> payloads;
};

TEST_F(TcpClientTest, KeepsEveryByteOfAnIncompleteMessageForTheNextRead) {
  Connect();
  // Two messages and half of a third, its prefix cut in the middle as well.
  server.Send({0, 2, 'a', 'b', 0, 1, 'c', 0});
  ASSERT_TRUE(PumpUntil([&] { return payloads.size() == 2; }));
  server.Send({3, 'd', 'e', 'f'});
  ASSERT_TRUE(PumpUntil([&] { return payloads.size() == 3; }));
  EXPECT_THAT(payloads, ElementsAre("ab", "c", "def"));
}

TEST_F(TcpClientTest, AFramingErrorIsAnErrorThatEndsTheConnection) {
  Connect();
  server.Send({0, 1, 'a', 0x10, 0x01, 0, 1, 'b'});  // 4097 is past the maximum
  ASSERT_TRUE(PumpUntil([&] { return !disconnects.empty(); }));
  EXPECT_THAT(payloads, ElementsAre("a"));
  EXPECT_THAT(disconnects, ElementsAre(NetErrors::ERROR_RPC_PEER_DISCONNECTED));
  EXPECT_THAT(connects, ElementsAre(NetErrors::ERROR_OK));  // no second, false success
  EXPECT_EQ(client.State(), TcpClient::ConnectionState::Disconnected);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "TcpClient Exception - Message too long - 127.0.0.1:" +
                                                std::to_string(server.Port())));
}

TEST_F(TcpClientTest, SendsFramedMessagesAndQueuedOnesAllAtOnce) {
  client.SetMsgLen(1, 0, 0);
  Connect();
  EXPECT_TRUE(client.SendString("hi"));
  client.QueueString("\xC3\xA9t\xC3\xA9");  // two characters outside ASCII
  client.QueueBytes(Text("two"));
  client.Update();
  EXPECT_FALSE(client.HasQueuedPackets());
  const Bytes expected = {2, 'h', 'i', 3, '?', 't', '?', 3, 't', 'w', 'o'};
  EXPECT_EQ(server.WaitForBytes(expected.size()), expected);
  EXPECT_TRUE(WaitUntil([&] { return !client.HasOutPacketsInFlight(); }));

  EXPECT_FALSE(client.SendBytes(Bytes(256, 'x')));  // past 255
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Message too long"));
  EXPECT_FALSE(client.SendBytes({}));
  EXPECT_EQ(client.OutPacketsCount(), 0);
}

TEST_F(TcpClientTest, ConnectFailuresAndTheServerClosing) {
  int port;
  {
    LoopbackServer gone;
    port = gone.Port();
  }
  TcpClient refused;
  std::vector<NetErrors> results;
  refused.OnConnect.Add(TcpClient::ConnectHandler::Bind(this, [&](NetErrors e) { results.push_back(e); }));
  refused.Connect("127.0.0.1", port);
  ASSERT_TRUE(testing::PumpUntil(refused, [&] { return !results.empty(); }));
  EXPECT_THAT(results, ElementsAre(NetErrors::ERROR_RPC_PEER_UNAVAILABLE));
  EXPECT_EQ(refused.State(), TcpClient::ConnectionState::ConnectionFailed);

  Connect();
  server.Close();
  ASSERT_TRUE(PumpUntil([&] { return !disconnects.empty(); }));
  EXPECT_THAT(disconnects, ElementsAre(NetErrors::ERROR_RPC_PEER_DISCONNECTED));
  EXPECT_FALSE(client.Active());
  EXPECT_THAT(payloads, IsEmpty());
}

TEST_F(TcpClientTest, APeerThatStopsReadingIsLeftOnceTooManySendsWait) {
  constexpr std::size_t kWaiting = 8;
  client.SetMaxQueuedPackets(kWaiting);
  Connect();
  server.StopReading();
  // One send at a time while the sockets' buffers take them, until one does not complete for a while: the
  // buffers are then most likely full.
  const Bytes message(4096, 'm');
  int sent = 0;
  for (; sent < 4000; ++sent) {
    ASSERT_TRUE(client.SendBytes(message));
    if (!WaitUntil([&] { return !client.HasOutPacketsInFlight(); }, std::chrono::seconds(2))) break;
  }
  ASSERT_LT(sent, 4000);
  // Then the sends pile up behind the one that waits, to the bound, and the next one ends the connection. On
  // a loaded machine the waiting send may still complete, and more sends are taken until the buffers are full
  // indeed; so the bound is checked by the count of sends in flight when the refused one came. Only this
  // thread adds to it, so the count read before the refused send is the count the send was refused at.
  int waitingWhenRefused = 0;
  for (;;) {
    waitingWhenRefused = client.OutPacketsCount();
    if (!client.SendBytes(message)) break;
  }
  EXPECT_EQ(waitingWhenRefused, static_cast<int>(kWaiting));
  client.Update();
  EXPECT_THAT(disconnects, ElementsAre(NetErrors::ERROR_RPC_CONNECTION_TIMED_OUT));
  EXPECT_FALSE(client.Active());
  EXPECT_FALSE(client.SendBytes(message));
  EXPECT_TRUE(WaitUntil([&] { return !client.HasOutPacketsInFlight(); }));
  EXPECT_THAT(disconnects, ElementsAre(NetErrors::ERROR_RPC_CONNECTION_TIMED_OUT));
}

}  // namespace
}  // namespace Quillon

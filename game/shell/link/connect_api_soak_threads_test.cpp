#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "game/shell/link/connect_api.h"
#include "game/shell/link/testing/connect_api_fixture.h"

namespace game {
namespace {

using Quillon::NetErrors;
using ::testing::Each;
using ::testing::IsEmpty;
using testing::ScriptedGameServer;

class ConnectAPISoakTest : public testing::ConnectAPITest {
 protected:
  ScriptedGameServer server;
};

// The session's road through lost connections, as the session module drives it: the loss reported, a
// reconnect, CSReconnect once connected, and SendBySeq once the server accepts. Requests keep coming
// whenever the connection counts as connected.
TEST_F(ConnectAPISoakTest, EveryRequestQueuedWhileConnectedArrivesAndIsAcknowledgedExactlyOnce) {
  constexpr int kRequests = 10000;
  constexpr int kDisconnects = 20;
  constexpr int kPerFrame = 25;
  // Each connection goes down after this many frames, part way through the stream of requests.
  server.CloseEvery(397, kDisconnects);
  std::vector<int> lostRequests;
  ConnectSession::Get().OnCheckRecvMsgErr = [&](int errCode) {
    if (errCode != 0) lostRequests.push_back(errCode);  // a request left unanswered for 15 s
    api->ReConnect();                                   // from inside the connection's own events
  };
  auto reconnected = api->onConnect.Add(engine::Callback<void(NetErrors)>::Bind(this, [&](NetErrors error) {
    if (!api->isReconnecting()) return;
    if (error != NetErrors::ERROR_OK) return api->ReConnect();
    auto reconnect = std::make_shared<pb::CSReconnect>();
    reconnect->setMsgSeqSC(api->lstSCSeq());
    ConnectAPI::QueuePacket(reconnect);
  }));
  playerData = true;  // so pings go too
  ASSERT_TRUE(ConnectTo(server));
  clock().Advance(ConnectAPI::m_sendPingInterval + 1);  // a ping on the first frame, then every 5 s

  int queued = 0;
  const auto done = [&] {
    return queued == kRequests && api->cachedMsgs().empty() && !api->isReconnecting() &&
           server.Frames(pb::MsgDef::CSClothingAddLv).size() >= static_cast<std::size_t>(kRequests);
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    // Bounded by what waits to be sent, as a player's requests are by the screens. What is sent and not
    // yet acknowledged is not: thousands may be cached when a connection goes, and all resent at once.
    for (int i = 0;
         i < kPerFrame && queued < kRequests && api->Active() && api->gameServer().QueuedPacketsCount() < 200;
         ++i) {
      ConnectAPI::QueuePacket(Request(queued++));
    }
    RunFrames(1, 0.02);
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  ASSERT_TRUE(done()) << queued << " queued, " << api->cachedMsgs().size() << " cached, "
                      << server.Frames(pb::MsgDef::CSClothingAddLv).size() << " received";

  std::map<int, int> received;
  for (const auto& frame : server.Frames(pb::MsgDef::CSClothingAddLv)) ++received[SnOf(frame)];
  ASSERT_EQ(received.size(), static_cast<std::size_t>(kRequests));
  EXPECT_EQ(received.begin()->first, 0);
  EXPECT_EQ(received.rbegin()->first, kRequests - 1);
  EXPECT_THAT(received, Each(::testing::Pair(::testing::_, 1)));
  EXPECT_EQ(server.Closed(), kDisconnects);
  EXPECT_EQ(disconnects.size(), static_cast<std::size_t>(kDisconnects));
  EXPECT_EQ(server.Connections(), kDisconnects + 1);
  EXPECT_EQ(server.Frames(pb::MsgDef::CSReconnect).size(), static_cast<std::size_t>(kDisconnects));
  EXPECT_THAT(lostRequests, IsEmpty());
  EXPECT_FALSE(server.Frames(pb::MsgDef::CSMsgPing).empty());
}

}  // namespace
}  // namespace game

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "game/shell/core/msg_handler.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/link/testing/connect_api_fixture.h"
#include "protocol/core/system.msg.h"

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
  // A quarter of the connections go down inside the reconnect handshake (the server read CSReconnect and
  // never answers); the others part way through the stream of requests, closing after what was written or
  // with a reset half way into a frame, some holding back the acknowledgements of their last frames.
  using Kind = ScriptedGameServer::Drop::Kind;
  std::vector<ScriptedGameServer::Drop> drops;
  for (int i = 0; i < kDisconnects; ++i) {
    if (i % 4 == 1) {
      drops.push_back({Kind::InHandshake, 0, 0});
    } else {
      drops.push_back(
          {i % 4 == 2 ? Kind::ResetMidFrame : Kind::AfterWriting, 211 + 23 * (i % 5), i % 4 == 3 ? 40 : 0});
    }
  }
  server.ScriptDrops(drops);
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
  // Requests go on past kRequests until the whole plan of drops is used: how many frames a connection
  // reads before its drop depends on how pings and acknowledgements fall, so a fixed count could end first.
  const auto planUsed = [&] { return server.Closed() >= kDisconnects; };
  const auto done = [&] {
    return queued >= kRequests && planUsed() && api->cachedMsgs().empty() && !api->isReconnecting() &&
           server.Frames(pb::MsgDef::CSClothingAddLv).size() >= static_cast<std::size_t>(queued);
  };
  // What the server's thread has done so far. A frame takes clock time (so that pings go) only when it has
  // moved since the frame before: a machine too loaded to run it must not let the clock's time-outs (a
  // connect's 10 s, an unacknowledged request's 15 s) run out while nothing could answer.
  const auto serverProgress = [&] {
    return server.Frames(pb::MsgDef::CSClothingAddLv).size() + server.Frames(pb::MsgDef::CSReconnect).size() +
           static_cast<std::size_t>(server.Connections() + server.Closed());
  };
  std::size_t progress = serverProgress();
  // Capped far above what the soak needs, so that only a hang reaches the cap on a loaded machine.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    // Bounded by what waits to be sent, as a player's requests are by the screens. What is sent and not
    // yet acknowledged is not: thousands may be cached when a connection goes, and all resent at once.
    for (int i = 0; i < kPerFrame && (queued < kRequests || !planUsed()) && api->Active() &&
                    api->gameServer().QueuedPacketsCount() < 200;
         ++i) {
      ConnectAPI::QueuePacket(Request(queued++));
    }
    const std::size_t now = serverProgress();
    RunFrames(1, now != progress ? 0.02 : 0);
    progress = now;
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  ASSERT_TRUE(done()) << queued << " queued, " << api->cachedMsgs().size() << " cached, "
                      << server.Frames(pb::MsgDef::CSClothingAddLv).size() << " received";

  std::map<int, int> received;
  for (const auto& frame : server.Frames(pb::MsgDef::CSClothingAddLv)) ++received[SnOf(frame)];
  ASSERT_EQ(received.size(), static_cast<std::size_t>(queued));
  EXPECT_EQ(received.begin()->first, 0);
  EXPECT_EQ(received.rbegin()->first, queued - 1);
  EXPECT_THAT(received, Each(::testing::Pair(::testing::_, 1)));
  EXPECT_EQ(server.Closed(), kDisconnects);
  EXPECT_EQ(disconnects.size(), static_cast<std::size_t>(kDisconnects));
  EXPECT_EQ(server.Connections(), kDisconnects + 1);
  EXPECT_EQ(server.Frames(pb::MsgDef::CSReconnect).size(), static_cast<std::size_t>(kDisconnects));
  EXPECT_THAT(lostRequests, IsEmpty());
  EXPECT_FALSE(server.Frames(pb::MsgDef::CSMsgPing).empty());
}

// A burst of legitimate frames in one write, far more than the packets that may wait to be sent: every
// frame is handled, and acknowledged once with its own sequence, in order, as the server expects; the
// connection stays. The same on the connection after a reconnect.
TEST_F(ConnectAPISoakTest, ABurstOfFramesIsHandledAndEachAcknowledgedOnceKeepingTheConnection) {
  constexpr int kFrames = 5000;
  server.SetAutoAck(false);  // so the server's numbers are the burst's alone
  ASSERT_TRUE(ConnectTo(server));
  int handled = 0;
  auto counting =
      MsgHandler::Reg(pb::MsgDef::SCTimeoutMsg,
                      MsgHandler::Callback::Bind(this, [&](const MsgHandler::Message&) { ++handled; }));
  auto message = std::make_shared<pb::SCTimeoutMsg>();
  message->setMsgId(1);
  for (int connection = 1; connection <= 2; ++connection) {
    SCOPED_TRACE(connection);
    if (connection == 2) {
      api->ReConnect();
      ASSERT_TRUE(PumpUntil([&] { return api->Active(); }) && server.WaitForConnections(2));
    }
    server.Send(message, kFrames);
    ASSERT_TRUE(PumpUntil([&] { return handled == connection * kFrames; })) << handled;
    ASSERT_TRUE(PumpUntil([&] {
      return server.Frames(pb::MsgDef::CSMsgSeq).size() == static_cast<std::size_t>(connection * kFrames);
    })) << server.Frames(pb::MsgDef::CSMsgSeq).size();
    EXPECT_TRUE(api->Active());
  }
  std::vector<std::int32_t> acknowledged, expected;
  for (const auto& frame : server.Frames(pb::MsgDef::CSMsgSeq)) {
    acknowledged.push_back(std::static_pointer_cast<pb::CSMsgSeq>(frame.message)->msgSeqSC());
    EXPECT_EQ(frame.connection, acknowledged.size() <= static_cast<std::size_t>(kFrames) ? 1 : 2);
  }
  for (int seq = 1; seq <= 2 * kFrames; ++seq) expected.push_back(seq);
  EXPECT_EQ(acknowledged, expected);
  EXPECT_THAT(disconnects, IsEmpty());
  PumpFor(std::chrono::milliseconds(20));
  EXPECT_EQ(server.Frames(pb::MsgDef::CSMsgSeq).size(), static_cast<std::size_t>(2 * kFrames));
}

}  // namespace
}  // namespace game

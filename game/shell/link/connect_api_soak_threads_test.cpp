#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/shell/core/msg_handler.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/link/testing/connect_api_fixture.h"
#include "protocol/core/system.msg.h"

namespace game {
namespace {

using Quillon::NetErrors;
using ::testing::IsEmpty;
using testing::ScriptedGameServer;

class ConnectAPISoakTest : public testing::ConnectAPITest {
 protected:
  ScriptedGameServer server;
};

class ConnectAPISoakSeeds : public ConnectAPISoakTest, public ::testing::WithParamInterface<unsigned> {};

// The session's road through lost connections, as the session module drives it: the loss reported, a
// reconnect, CSReconnect once connected, and SendBySeq once the server accepts. Requests keep coming
// whenever the connection counts as connected. Each seed orders the drops and their lengths.
TEST_P(ConnectAPISoakSeeds, EveryRequestQueuedWhileConnectedArrivesAndIsAcknowledgedExactlyOnce) {
  constexpr int kRequests = 10000;
  constexpr int kDisconnects = 20;
  constexpr int kPerFrame = 25;
  // A fifth of the connections go down inside the reconnect handshake (the server read CSReconnect and
  // never answers), a fifth just after it (the server took the reconnect in, its answer is lost); the
  // others part way through the stream of requests, closing after what was written or with a reset half
  // way into a frame, some holding back the acknowledgements of their last frames.
  using Kind = ScriptedGameServer::Drop::Kind;
  std::mt19937 random(GetParam());
  std::vector<ScriptedGameServer::Drop> drops;
  for (int i = 0; i < kDisconnects; ++i) {
    const int frames = 211 + static_cast<int>(random() % 120);
    switch (i % 5) {
      case 0:
        drops.push_back({Kind::AfterWriting, frames, 0});
        break;
      case 1:
        drops.push_back({Kind::InHandshake, 0, 0});
        break;
      case 2:
        drops.push_back({Kind::AnswerLost, 0, 0});
        break;
      case 3:
        drops.push_back({Kind::ResetMidFrame, frames, 0});
        break;
      default:
        drops.push_back({Kind::AfterWriting, frames, 40});
    }
  }
  std::shuffle(drops.begin() + 1, drops.end(), random);
  server.ScriptDrops(drops);
  std::vector<std::string> lostRequests;
  ConnectSession::Get().OnCheckRecvMsgErr = [&](const std::string& errCode) {
    // A request left unanswered for 15 s is reported by its id, a lost link by its error's name.
    if (errCode.rfind("ERROR_", 0) != 0) lostRequests.push_back(errCode);
    api->ReConnect();  // from inside the connection's own events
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

  // Every request arrives. One arrives again only where no reconnect answer can tell: its copy went on a
  // connection after which, before the next answered reconnect, the server took a reconnect in whose
  // answer was lost (the handshakes dropped in between read nothing but CSReconnect).
  std::map<int, std::vector<int>> received;  // sn -> the connections it arrived on
  std::map<int, bool> onlyReconnect;         // connection -> it read nothing but CSReconnect
  for (const auto& frame : server.Frames()) {
    auto [it, fresh] = onlyReconnect.try_emplace(frame.connection, true);
    if (frame.msgId != pb::MsgDef::CSReconnect) it->second = false;
    if (frame.msgId == pb::MsgDef::CSClothingAddLv) received[SnOf(frame)].push_back(frame.connection);
  }
  ASSERT_EQ(received.size(), static_cast<std::size_t>(queued));
  EXPECT_EQ(received.begin()->first, 0);
  EXPECT_EQ(received.rbegin()->first, queued - 1);
  const std::vector<int> answersLost = server.AnswersLost();
  EXPECT_EQ(answersLost.size(), static_cast<std::size_t>(kDisconnects / 5));
  const auto beforeALostAnswer = [&](int connection) {
    for (int next = connection + 1; onlyReconnect[next]; ++next) {
      if (std::find(answersLost.begin(), answersLost.end(), next) != answersLost.end()) return true;
    }
    return false;
  };
  int repeated = 0;
  for (const auto& [sn, connections] : received) {
    repeated += static_cast<int>(connections.size()) - 1;
    for (std::size_t i = 0; i + 1 < connections.size(); ++i) {
      EXPECT_TRUE(beforeALostAnswer(connections[i]))
          << "request " << sn << " repeated, first on connection " << connections[i];
    }
  }
  RecordProperty("repeated", repeated);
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

INSTANTIATE_TEST_SUITE_P(Seeds, ConnectAPISoakSeeds, ::testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace game

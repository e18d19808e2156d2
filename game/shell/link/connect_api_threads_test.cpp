#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <asio.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/log_level.h"
#include "game/shell/core/msg_handler.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/link/testing/connect_api_fixture.h"
#include "game/shell/link/time_manager.h"
#include "protocol/core/system.msg.h"

namespace game {
namespace {

using Quillon::LogLevel;
using Quillon::NetErrors;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ScriptedGameServer;
using Frame = ScriptedGameServer::Frame;

std::vector<std::int32_t> Seqs(const std::vector<Frame>& frames) {
  std::vector<std::int32_t> seqs;
  for (const Frame& frame : frames) seqs.push_back(frame.seq);
  return seqs;
}
std::vector<std::int32_t> Ids(const std::vector<Frame>& frames) {
  std::vector<std::int32_t> ids;
  for (const Frame& frame : frames) ids.push_back(frame.msgId);
  return ids;
}

class ConnectAPIScenarioTest : public testing::ConnectAPITest {
 protected:
  ScriptedGameServer server;
};

TEST_F(ConnectAPIScenarioTest, RequestsAreNumberedFromOneAndOnlyResendableOnesAreCached) {
  server.SetAutoAck(false);
  ASSERT_TRUE(ConnectTo(server));
  std::vector<int> sent;
  auto hook =
      api->OnSendMessage.Add(engine::Callback<void(int)>::Bind(this, [&](int id) { sent.push_back(id); }));
  ConnectAPI::QueuePacket(Request(1));
  ConnectAPI::QueuePacket(std::make_shared<pb::CSLogin>());
  ConnectAPI::QueuePacket(std::make_shared<pb::CSReconnect>());
  ConnectAPI::QueuePacket(std::make_shared<pb::CSLogout>());
  ConnectAPI::QueuePacket(std::make_shared<pb::CSMsgSeq>());
  ConnectAPI::QueuePacket(std::make_shared<pb::CSMsgPing>());
  ConnectAPI::QueuePacket(Request(2));
  // The server answers the reconnect message, and that answer is acknowledged (103) as the eighth frame.
  ASSERT_TRUE(ServerHasFrames(server, 8));

  EXPECT_THAT(Seqs(server.Frames()), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
  EXPECT_THAT(Ids(server.Frames()), ElementsAre(1803, 1001, 1011, 1015, 103, 999, 1803, 103));
  EXPECT_THAT(sent, ElementsAre(1803, 1001, 1011, 1015, 103, 999, 1803, 103));
  EXPECT_THAT(SeqsOf(api->cachedMsgs()), ElementsAre(1, 6, 7));
  EXPECT_THAT(IdsOf(api->cachedMsgs()), ElementsAre(1803, 999, 1803));
  EXPECT_EQ(api->sendSeq(), 8);
  EXPECT_TRUE(log().Contains(LogLevel::Info, "QueuePacket msgId=1803,seq=1"));
  EXPECT_TRUE(log().Contains(LogLevel::Info, "QueuePacket msgId=1803,seq=7"));
}

TEST_F(ConnectAPIScenarioTest, AMessageQueuedWhileNotConnectedIsDroppedWithAWarning) {
  std::vector<int> sent;
  auto hook =
      api->OnSendMessage.Add(engine::Callback<void(int)>::Bind(this, [&](int id) { sent.push_back(id); }));
  ConnectAPI::QueuePacket(Request(1));
  EXPECT_THAT(sent, ElementsAre(1803));
  EXPECT_THAT(api->cachedMsgs(), IsEmpty());
  EXPECT_EQ(api->sendSeq(), 0);
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "QueuePacket msgId=1803 dropped: not connected"));
}

TEST_F(ConnectAPIScenarioTest, AnAcknowledgementRemovesEveryCachedRequestUpToItsNumber) {
  server.SetAutoAck(false);
  ASSERT_TRUE(ConnectTo(server));
  for (int sn = 1; sn <= 10; ++sn) ConnectAPI::QueuePacket(Request(sn));
  ConnectAPI::QueuePacket(std::make_shared<pb::CSMsgPing>());
  ASSERT_TRUE(ServerHasFrames(server, 11));

  auto ack = std::make_shared<pb::SCMsgACK>();
  ack->setMsgSeqCS(7);
  ack->setMsgIdCS(1803);
  server.Send(ack);
  ASSERT_TRUE(PumpUntil([&] { return api->cachedMsgs().size() == 4; }));
  EXPECT_THAT(SeqsOf(api->cachedMsgs()), ElementsAre(8, 9, 10, 11));
  EXPECT_TRUE(log().Contains(LogLevel::Debug, "ack.msgIdCS:1803"));
  EXPECT_FALSE(log().Contains(LogLevel::Error, "服务器发送的序列号不对"));

  // An acknowledgement naming another message than the one sent with that number: logged, still removed.
  ack = std::make_shared<pb::SCMsgACK>();
  ack->setMsgSeqCS(9);
  ack->setMsgIdCS(999);
  server.Send(ack);
  ASSERT_TRUE(PumpUntil([&] { return api->cachedMsgs().size() == 2; }));
  EXPECT_THAT(SeqsOf(api->cachedMsgs()), ElementsAre(10, 11));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "服务器发送的序列号不对:9:999"));
  // Acknowledgements are not acknowledged.
  PumpFor(std::chrono::milliseconds(20));
  EXPECT_THAT(server.Frames(pb::MsgDef::CSMsgSeq), IsEmpty());
}

TEST_F(ConnectAPIScenarioTest, ReceivedMessagesReachTheirHandlersAndAreAcknowledgedUnlessExempt) {
  ASSERT_TRUE(ConnectTo(server));
  std::vector<std::string> handled;
  auto kick = MsgHandler::Reg(
      pb::MsgDef::SCHumanKick, MsgHandler::Callback::Bind(this, [&](const auto& m) {
        handled.push_back("kick " + std::to_string(MsgHandler::As<pb::SCHumanKick>(m)->reason()));
      }));
  auto failing = MsgHandler::Reg(pb::MsgDef::SCSysMsg, MsgHandler::Callback::Bind(this, [&](const auto&) {
                                   handled.push_back("sysmsg");
                                   throw std::runtime_error("the handler broke");
                                 }));

  struct Case {
    const char* what;
    std::int32_t msgId;
    std::string body;
    bool acknowledged;
  };
  pb::SCHumanKick kickMessage;
  kickMessage.setReason(42);
  pb::SCSysMsg sysMsg;
  sysMsg.setSysMsgId(7);
  const Case cases[] = {
      {"a message with a handler", pb::MsgDef::SCHumanKick, kickMessage.Serialize(), true},
      {"a handler that fails", pb::MsgDef::SCSysMsg, sysMsg.Serialize(), true},
      {"a message without a handler", pb::MsgDef::SCTimeoutMsg, "\x08\x01", true},
      {"a body that does not parse", pb::MsgDef::SCHumanKick, "\x08", true},
      {"an id without a class", 77777, "\x08\x01", true},
      {"a pong", pb::MsgDef::SCMsgPong, "", false},
      {"a fight message", pb::MsgDef::SCFightEnter, "", false},
      {"the last fight id", 9199, "", false},
      {"the first id after the fight messages", 9200, "", true},
  };
  constexpr std::int32_t kMarker = 9150;
  std::int32_t serverSeq = 1;  // the server numbers from 1; its key frame has none
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    handled.clear();
    log().Clear();
    const std::size_t acks = server.Frames(pb::MsgDef::CSMsgSeq).size();
    server.SendBody(c.msgId, c.body);
    ASSERT_TRUE(PumpUntil(
        [&] { return log().Contains(LogLevel::Info, "recv msg Type:" + std::to_string(c.msgId)); }));
    // The next message is still delivered: a marker after each case (a fight message, not acknowledged).
    server.SendBody(kMarker, "");
    ASSERT_TRUE(PumpUntil(
        [&] { return log().Contains(LogLevel::Info, "recv msg Type:" + std::to_string(kMarker)); }));
    EXPECT_EQ(api->lstSCSeq(), serverSeq + 1);
    if (c.acknowledged) {
      ASSERT_TRUE(PumpUntil([&] { return server.Frames(pb::MsgDef::CSMsgSeq).size() == acks + 1; }));
      EXPECT_EQ(std::static_pointer_cast<pb::CSMsgSeq>(server.Frames(pb::MsgDef::CSMsgSeq).back().message)
                    ->msgSeqSC(),
                serverSeq);
    } else {
      PumpFor(std::chrono::milliseconds(20));
      EXPECT_EQ(server.Frames(pb::MsgDef::CSMsgSeq).size(), acks);
    }
    serverSeq += 2;
  }
  // What the handlers saw and what was logged for the failures, case by case, is checked below in one run.
  log().Clear();
  handled.clear();
  server.SendBody(pb::MsgDef::SCSysMsg, sysMsg.Serialize());
  server.SendBody(pb::MsgDef::SCHumanKick, "\x08");
  server.SendBody(pb::MsgDef::SCHumanKick, kickMessage.Serialize());
  ASSERT_TRUE(PumpUntil([&] { return handled.size() == 2; }));
  EXPECT_THAT(handled, ElementsAre("sysmsg", "kick 42"));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "MsgCallError:1198"));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "the handler broke"));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "recv msg Type:1110 dropped"));
}

TEST_F(ConnectAPIScenarioTest, AFailingHandlersFailureGoesToTheFailureScreen) {
  ASSERT_TRUE(ConnectTo(server));
  std::vector<std::string> shown;
  ShellSeams::Get().errorMsgPanel.showInDevelopMode = [&shown](std::exception_ptr failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      shown.emplace_back(e.what());
    }
  };
  auto failing = MsgHandler::Reg(pb::MsgDef::SCSysMsg, MsgHandler::Callback::Bind(this, [](const auto&) {
                                   throw std::runtime_error("the handler broke");
                                 }));
  pb::SCSysMsg sysMsg;
  sysMsg.setSysMsgId(7);
  server.SendBody(pb::MsgDef::SCSysMsg, sysMsg.Serialize());
  ASSERT_TRUE(PumpUntil([&] { return !shown.empty(); }));
  EXPECT_THAT(shown, ElementsAre("the handler broke"));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "MsgCallError:1198"));
  // The frame is still acknowledged.
  ASSERT_TRUE(PumpUntil([&] { return !server.Frames(pb::MsgDef::CSMsgSeq).empty(); }));
  ShellSeams::Get().errorMsgPanel.showInDevelopMode = nullptr;
}

TEST_F(ConnectAPIScenarioTest, AModulesHandlersGoWhenItsRegistryIsCleared) {
  ASSERT_TRUE(ConnectTo(server));
  int kicks = 0;
  {
    EventHandler handlers;
    handlers.RegMsg(pb::MsgDef::SCHumanKick, MsgHandler::Callback::Bind(this, [&](const auto&) { ++kicks; }));
    server.Send(std::make_shared<pb::SCHumanKick>());
    ASSERT_TRUE(PumpUntil([&] { return kicks == 1; }));
  }
  server.Send(std::make_shared<pb::SCHumanKick>());
  ASSERT_TRUE(PumpUntil([&] { return server.Frames(pb::MsgDef::CSMsgSeq).size() == 2; }));
  EXPECT_EQ(kicks, 1);
}

TEST_F(ConnectAPIScenarioTest, PingsGoAfterMoreThanFiveSecondsOnceThePlayersDataAreThere) {
  ASSERT_TRUE(ConnectTo(server));
  clock().Advance(6);
  PumpFor(std::chrono::milliseconds(20));
  EXPECT_THAT(server.Frames(pb::MsgDef::CSMsgPing), IsEmpty());  // no player data yet

  playerData = true;
  ASSERT_TRUE(PumpUntil([&] { return server.Frames(pb::MsgDef::CSMsgPing).size() == 1; }));
  ASSERT_TRUE(PumpUntil([&] { return api->cachedMsgs().empty(); }));  // the server acknowledged it
  clock().Advance(5);
  PumpFor(std::chrono::milliseconds(20));
  EXPECT_EQ(server.Frames(pb::MsgDef::CSMsgPing).size(), 1u);  // exactly 5 s is not more than 5 s
  clock().Advance(0.01);
  ASSERT_TRUE(PumpUntil([&] { return server.Frames(pb::MsgDef::CSMsgPing).size() == 2; }));

  paused = true;
  clock().Advance(6);
  PumpFor(std::chrono::milliseconds(20));
  EXPECT_EQ(server.Frames(pb::MsgDef::CSMsgPing).size(), 2u);
  paused = false;
  ASSERT_TRUE(PumpUntil([&] { return server.Frames(pb::MsgDef::CSMsgPing).size() == 3; }));
}

TEST_F(ConnectAPIScenarioTest, ARequestUnacknowledgedForFifteenSecondsIsReportedEachFrameUntilPaused) {
  server.SetAutoAck(false);
  ASSERT_TRUE(ConnectTo(server));
  ConnectAPI::QueuePacket(Request(1));
  ConnectAPI::QueuePacket(std::make_shared<pb::CSLogin>());
  // Both have left: the key frame has come, so a jump of 15 s is only the requests' age, not also a missing
  // key frame's time-out on a loaded machine.
  ASSERT_TRUE(ServerHasFrames(server, 2));
  clock().Advance(15);
  RunFrames(3, 0);
  EXPECT_THAT(reports, IsEmpty());

  clock().Advance(0.01);
  RunFrames(2, 0);
  EXPECT_THAT(reports, ElementsAre("1803", "1803"));  // one report per frame, for the first stale request

  reports.clear();
  ConnectSession::Get().OnCheckRecvMsgErr = [this](const std::string& errCode) {
    reports.push_back(errCode);
    paused = true;  // as the session does when it reports the connection lost
  };
  RunFrames(3, 0);
  EXPECT_THAT(reports, ElementsAre("1803"));

  paused = false;
  reports.clear();
  api->setIsReconnecting(true);
  RunFrames(3, 0);
  EXPECT_THAT(reports, IsEmpty());
}

TEST_F(ConnectAPIScenarioTest, ARefusingAddressIsPassedOverAndATimeOutIsReportedAtOnce) {
  // The first address refuses (nothing listens there): the second is tried, and only its outcome heard.
  ConnectAPI::SetResolver([](const std::string&, std::error_code&) {
    return std::vector<std::string>{"127.0.0.3", "127.0.0.1"};
  });
  api->Connect("game.example", server.Port());
  ASSERT_TRUE(PumpUntil([&] { return !connects.empty(); }));
  EXPECT_THAT(connects, ElementsAre(NetErrors::ERROR_OK));
  EXPECT_TRUE(api->Active());
  ASSERT_TRUE(server.WaitForConnections(1));

  // The first address takes no connection (a full queue): the time-out is the outcome, the next address
  // is not tried.
  asio::io_context io;
  asio::ip::tcp::acceptor stalled(io, {asio::ip::make_address("127.0.0.2"), 0});
  stalled.listen(0);
  asio::ip::tcp::socket filler(io);
  filler.connect(stalled.local_endpoint());
  ScriptedGameServer behind("127.0.0.1", stalled.local_endpoint().port());
  ConnectAPI::SetResolver([](const std::string&, std::error_code&) {
    return std::vector<std::string>{"127.0.0.2", "127.0.0.1"};
  });
  connects.clear();
  api->Connect("game.example", behind.Port());
  PumpFor(std::chrono::milliseconds(20));
  clock().Advance(ConnectAPI::CONNECT_TIME_OUT);
  ASSERT_TRUE(PumpUntil([&] { return !connects.empty(); }));
  PumpFor(std::chrono::milliseconds(20));
  EXPECT_THAT(connects, ElementsAre(NetErrors::ERROR_RPC_CONNECTION_TIMED_OUT));
  EXPECT_EQ(behind.Connections(), 0);
}

TEST_F(ConnectAPIScenarioTest, AHostThatDoesNotResolveReportsAFailure) {
  struct Case {
    const char* what;
    ConnectAPI::Resolver resolver;
    const char* logged;
  };
  const Case cases[] = {
      {"resolution fails",
       [](const std::string&, std::error_code& error) {
         error = std::make_error_code(std::errc::host_unreachable);
         return std::vector<std::string>{};
       },
       "Resolve host(nowhere.example) failed! err:"},
      {"no address", [](const std::string&, std::error_code&) { return std::vector<std::string>{}; },
       "Resolve host(nowhere.example) failed!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    connects.clear();
    ConnectAPI::SetResolver(c.resolver);
    api->Connect("nowhere.example", 4000);
    EXPECT_THAT(connects, ElementsAre(NetErrors::ERROR_INTERNAL));
    EXPECT_TRUE(log().Contains(LogLevel::Error, c.logged));
    EXPECT_FALSE(api->Active());
  }
}

TEST_F(ConnectAPIScenarioTest, NothingIsDeliveredBeforeTheSessionModuleExists) {
  GameManager::Instance().RemoveModule(sessionModule);
  api->Connect("127.0.0.1", server.Port());
  PumpFor(std::chrono::milliseconds(30));
  EXPECT_THAT(connects, IsEmpty());
  GameManager::Instance().AddModule(sessionModule);
  ASSERT_TRUE(PumpUntil([&] { return !connects.empty(); }));
  EXPECT_THAT(connects, ElementsAre(NetErrors::ERROR_OK));
}

TEST_F(ConnectAPIScenarioTest, APeerThatLeavesIsReportedUnlessTheClientIsLeavingAndDisconnectIsQuiet) {
  ASSERT_TRUE(ConnectTo(server));
  server.Close();
  ASSERT_TRUE(PumpUntil([&] { return !disconnects.empty(); }));
  EXPECT_THAT(disconnects, ElementsAre(NetErrors::ERROR_RPC_PEER_DISCONNECTED));
  EXPECT_THAT(reports, ElementsAre("ERROR_RPC_PEER_DISCONNECTED"));
  EXPECT_TRUE(log().Contains(LogLevel::Debug, "Disconnect server!  ERROR_RPC_PEER_DISCONNECTED"));

  exiting = true;
  ASSERT_TRUE(ConnectTo(server, 2));
  server.Close();
  ASSERT_TRUE(PumpUntil([&] { return disconnects.size() == 2; }));
  EXPECT_THAT(reports, ElementsAre("ERROR_RPC_PEER_DISCONNECTED"));

  // Our own disconnect: no callback, and the cache and the numbering stay.
  server.SetAutoAck(false);
  ASSERT_TRUE(ConnectTo(server, 3));
  ConnectAPI::QueuePacket(Request(1));
  api->Disconnect();
  PumpFor(std::chrono::milliseconds(30));
  EXPECT_EQ(disconnects.size(), 2u);
  EXPECT_FALSE(api->Active());
  EXPECT_EQ(api->cachedMsgs().size(), 1u);
  EXPECT_EQ(api->sendSeq(), 1);

  // A resend asked for before the new connection is up would drop what it sends: the cache waits instead.
  api->ReConnect();
  api->SendBySeq(0);
  EXPECT_FALSE(api->isReconnecting());
  EXPECT_EQ(api->cachedMsgs().size(), 1u);
}

// The session's road after a lost connection: ReConnect, CSReconnect once connected, and SendBySeq with
// what the server says it received.
TEST_F(ConnectAPIScenarioTest, AReconnectResendsExactlyWhatTheServerMissedInOrder) {
  server.SetAutoAck(false);
  server.CloseEvery(12, 1);  // the first connection reads 12 frames, then goes down
  ASSERT_TRUE(ConnectTo(server));
  auto reconnectOnConnect =
      api->onConnect.Add(engine::Callback<void(NetErrors)>::Bind(this, [&](NetErrors e) {
        if (e != NetErrors::ERROR_OK || !api->isReconnecting()) return;
        // Before the session's reconnect message goes, a request on the new connection: it waits for the
        // server to accept the reconnect, and then goes after the old requests it missed.
        server.SetAutoAck(true);
        ConnectAPI::QueuePacket(Request(100));
      }));
  for (int sn = 1; sn <= 13; ++sn) ConnectAPI::QueuePacket(Request(sn));
  playerData = true;
  clock().Advance(6);
  ASSERT_TRUE(PumpUntil([&] { return api->sendSeq() == 14; }));  // the ping
  playerData = false;
  ConnectAPI::QueuePacket(Request(15));
  ASSERT_TRUE(PumpUntil([&] { return !disconnects.empty(); }));
  ASSERT_EQ(server.Frames().size(), 12u);

  api->ReConnect();
  EXPECT_TRUE(api->isReconnecting());
  EXPECT_EQ(api->sendSeq(), 0);
  ASSERT_TRUE(PumpUntil([&] { return connects.size() == 2 && api->cachedMsgs().size() == 16; }));
  ASSERT_EQ(connects.back(), NetErrors::ERROR_OK);
  EXPECT_THAT(SeqsOf(api->cachedMsgs()), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0));
  EXPECT_EQ(api->sendSeq(), 0);  // held, not numbered
  auto reconnect = std::make_shared<pb::CSReconnect>();
  reconnect->setMsgSeqSC(api->lstSCSeq());
  ConnectAPI::QueuePacket(reconnect);
  ASSERT_TRUE(PumpUntil([&] { return !api->isReconnecting(); }));
  ASSERT_TRUE(PumpUntil([&] { return api->cachedMsgs().empty() && server.Frames(1803).size() == 15; }));

  std::vector<Frame> second;
  for (const Frame& frame : server.Frames()) {
    if (frame.connection == 2 && frame.msgId != pb::MsgDef::CSMsgSeq) second.push_back(frame);
  }
  ASSERT_THAT(Ids(second), ElementsAre(1011, 1803, 1803, 1803));
  EXPECT_THAT(Seqs(second), ElementsAre(1, 2, 3, 4));
  EXPECT_EQ(SnOf(second[1]), 13);
  EXPECT_EQ(SnOf(second[2]), 15);
  EXPECT_EQ(SnOf(second[3]), 100);
  std::multiset<int> sns;
  for (const Frame& frame : server.Frames(1803)) sns.insert(SnOf(frame));
  EXPECT_EQ(sns, (std::multiset<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 100}));
  EXPECT_THAT(server.Frames(pb::MsgDef::CSMsgPing), IsEmpty());  // the unread ping is not sent again
}

// A server can take a reconnect in and read on while its answer never reaches the client: a reset throws
// away what the client had not read. Its next answer then gives that connection's last sequence, which the
// client cannot tell from the last accepted one's, so nothing may have been numbered there but the
// handshake: what is queued meanwhile waits for an accepted reconnect.
TEST_F(ConnectAPIScenarioTest, RequestsQueuedWhileAReconnectIsUnansweredWaitForOneTheServerAccepts) {
  using Kind = ScriptedGameServer::Drop::Kind;
  server.SetAutoAck(false);
  server.ScriptDrops({{Kind::AfterWriting, 3, 0}, {Kind::Unanswered, 0, 0}});
  ASSERT_TRUE(ConnectTo(server));
  for (int sn = 1; sn <= 6; ++sn) ConnectAPI::QueuePacket(Request(sn));
  ASSERT_TRUE(PumpUntil([&] { return !disconnects.empty(); }));
  ASSERT_EQ(server.Frames(1803).size(), 3u);  // 1-3 read, 4-6 lost with the connection

  const auto reconnect = [&](int connection) {
    api->ReConnect();
    ASSERT_TRUE(PumpUntil([&] { return api->Active(); }));
    ASSERT_TRUE(server.WaitForConnections(connection));
    auto handshake = std::make_shared<pb::CSReconnect>();
    handshake->setMsgSeqSC(api->lstSCSeq());
    ConnectAPI::QueuePacket(handshake);
  };
  reconnect(2);
  ASSERT_TRUE(PumpUntil([&] { return server.Frames(pb::MsgDef::CSReconnect).size() == 1; }));
  for (int sn = 7; sn <= 9; ++sn) ConnectAPI::QueuePacket(Request(sn));
  // A logout goes at once, so once it has arrived so has whatever went before it.
  ConnectAPI::QueuePacket(std::make_shared<pb::CSLogout>());
  ASSERT_TRUE(PumpUntil([&] { return server.Frames(pb::MsgDef::CSLogout).size() == 1; }));
  EXPECT_EQ(server.Frames(1803).size(), 3u);
  EXPECT_TRUE(api->isReconnecting());
  EXPECT_THAT(server.AnswersLost(), ElementsAre(2));

  server.Close();
  ASSERT_TRUE(PumpUntil([&] { return disconnects.size() == 2; }));
  reconnect(3);
  ASSERT_TRUE(PumpUntil([&] { return !api->isReconnecting(); }));
  ASSERT_TRUE(PumpUntil([&] { return server.Frames(1803).size() == 10; }));

  // The answer spoke of the second connection (the handshake and the logout: 2), which the client takes
  // for the first's numbering: 1 and 2 are not sent again, 3, which the server had, is, and nothing is lost.
  std::multiset<int> sns;
  for (const Frame& frame : server.Frames(1803)) sns.insert(SnOf(frame));
  EXPECT_EQ(sns, (std::multiset<int>{1, 2, 3, 3, 4, 5, 6, 7, 8, 9}));
  std::vector<int> third;
  for (const Frame& frame : server.Frames(1803))
    if (frame.connection == 3) third.push_back(SnOf(frame));
  EXPECT_THAT(third, ElementsAre(3, 4, 5, 6, 7, 8, 9));
}

TEST_F(ConnectAPIScenarioTest, TheBattleServerConnectionIsKeptReadyBesideTheGameServers) {
  ScriptedGameServer battle;
  std::vector<NetErrors> battleConnects;
  auto hook = api->onBattleServerConnect.Add(
      engine::Callback<void(NetErrors)>::Bind(this, [&](NetErrors e) { battleConnects.push_back(e); }));
  int kicks = 0;
  auto kick = MsgHandler::Reg(pb::MsgDef::SCHumanKick,
                              MsgHandler::Callback::Bind(this, [&](const auto&) { ++kicks; }));
  api->ConnectPublicServer("127.0.0.1", battle.Port());
  ASSERT_TRUE(PumpUntil([&] { return !battleConnects.empty(); }));
  EXPECT_THAT(battleConnects, ElementsAre(NetErrors::ERROR_OK));
  EXPECT_TRUE(api->BattleServerActive());
  EXPECT_FALSE(api->Active());
  ASSERT_TRUE(battle.WaitForConnections(1));
  battle.Send(std::make_shared<pb::SCHumanKick>());
  ASSERT_TRUE(PumpUntil([&] { return kicks == 1; }));
  api->DisconnectPublicServer();
  EXPECT_FALSE(api->BattleServerActive());
}

class ConnectAPISeamsTest : public testing::GameTest {};

TEST_F(ConnectAPISeamsTest, ThePreloadAttachesTheManagerOnceWithEncryptionAndInitsTheClock) {
  ShellSeams seams;
  ConnectAPI::FillSeams(seams);
  TimeManager::FillSeams(seams);
  EXPECT_FALSE(seams.connectApi.active());  // no manager yet
  ConnectAPI::enableCrypto = false;
  engine::GameObject* root = engine::GameObject::Create("Main");
  seams.connectApi.attach(*root);
  seams.connectApi.attach(*root);
  EXPECT_EQ(root->GetComponents<ConnectAPI>().size(), 1u);
  EXPECT_EQ(ConnectAPI::Instance(), root->GetComponent<ConnectAPI>());
  EXPECT_TRUE(ConnectAPI::enableCrypto);
  EXPECT_FALSE(seams.connectApi.active());
  seams.connectApi.disconnect();

  seams.timeManager.init();
  EXPECT_EQ(TimeManager::Instance().scaleList(), (std::vector<ScaleInfo>{{ScaleType::Default, 1}}));
}

}  // namespace
}  // namespace game

// A feature of the test's own on the local peer, beside the shipped ones and without a line of theirs: a
// handler in code with a push after a delay on the peer's clock, and answers as data, heard by the session
// module as a client hears a server; the client's server clock follows the peer's.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/testing/build_paths.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/account/session_services.h"
#include "game/shell/account/testing/session_fixture.h"
#include "game/shell/core/network_utils.h"
#include "game/shell/link/time_manager.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/social/mail.msg.h"
#include "tests/shipped_script.h"
#include "tools/devpeer/devpeer.h"

namespace game {
namespace {

constexpr std::int64_t kStart = 1'767'254'400'000;  // 2026-01-01T08:00:00Z

// A feature the shipped peer does not have (sending mail): a send answers at once and the list follows a
// minute later, both from the player's state.
void InstallMailbox(devpeer::AnswerRegistry& answers, devpeer::PeerContext&) {
  answers.OnMessage(pb::MsgDef::CSSendMail,
                    [](const devpeer::GameRequest& request, devpeer::PeerContext& peer) {
                      const auto sent = request.As<pb::CSSendMail>();
                      peer.state.Set("/mail/read", sent != nullptr);
                      pb::SCReadMail reply;
                      reply.setId(sent ? sent->title() : "");
                      reply.setSuccess(true);
                      peer.outbox.Send(reply);
                      auto mail = std::make_shared<pb::DMail>();
                      mail->setId(peer.state.Get("/mail/id").get<std::string>());
                      mail->setMailSn(peer.state.Get("/mail/count").get<std::int32_t>());
                      mail->setRead(peer.state.Get("/mail/read").get<bool>());
                      pb::SCMailList later;
                      later.mails().push_back(mail);
                      peer.outbox.Push(later, std::chrono::minutes(1));
                    });
}

devpeer::DevPeer::Options WithTheMailbox() {
  devpeer::DevPeer::Options options;
  options.clock = {.startMs = kStart, .rate = 0};
  options.features.push_back(InstallMailbox);
  options.answerFiles.push_back(build_paths::kFeatureAnswers);
  return options;
}

class PeerFeatureTest : public testing::SessionTest {
 protected:
  PeerFeatureTest() : peer(ShippedScript(), WithTheMailbox()) {
    const auto started = peer.Start();
    EXPECT_TRUE(started) << started.error();
    PlatformModel::Instance().UsePlatform(2);
    EXPECT_TRUE(
        PlatformModel::Instance().setCenterURL("http://127.0.0.1:" + std::to_string(peer.httpPort()) + "/"));
    SessionServices& services = SessionServices::Get();
    services.hasHumanInfo = [this] { return loggedIn; };
    playerData = MsgHandler::Reg(pb::MsgDef::SCHumanData,
                                 MsgHandler::Callback::Bind(this, [this](const MsgHandler::Message&) {
                                   loggedIn = true;
                                   module.setIsLogined(true);
                                 }));
    for (const std::int32_t msgId :
         {pb::MsgDef::SCReadMail, pb::MsgDef::SCMailList, pb::MsgDef::SCPickupItemMailResult}) {
      heard[msgId] = MsgHandler::Reg(
          msgId,
          MsgHandler::Callback::Bind(this, [this](const MsgHandler::Message& m) { messages.push_back(m); }));
    }
  }

  bool LogIn() {
    retRoleInfo role;
    role.gm_account_id = 11;
    role.gm_account_role_id = 1001;
    module.loginServer(role);
    return PumpUntil([] { return GameManager::Instance().gamePhase() != GamePhase::StartUp; });
  }

  devpeer::DevPeer peer;
  bool loggedIn = false;
  std::vector<MsgHandler::Message> messages;
  engine::ScopedConnection playerData;
  std::map<std::int32_t, engine::ScopedConnection> heard;
};

TEST_F(PeerFeatureTest, TheClientHearsTheFeaturesRepliesAndItsPushWhenThePeersClockReachesIt) {
  ASSERT_TRUE(LogIn());
  EXPECT_EQ(TimeManager::Instance().ServerTime(), kStart);  // the peer's clock, standing still
  ASSERT_TRUE(PumpUntil([&] { return !messages.empty(); }));
  messages.clear();  // the shipped mail box at login

  auto send = std::make_shared<pb::CSSendMail>();
  send->setTitle("m7");
  ConnectAPI::QueuePacket(send);
  ASSERT_TRUE(PumpUntil([&] { return messages.size() == 1; }));
  EXPECT_EQ(MsgHandler::As<pb::SCReadMail>(messages[0])->id(), "m7");
  PumpFor(std::chrono::milliseconds(30));
  EXPECT_EQ(messages.size(), 1u);  // the list waits for the peer's clock

  // The data answer changes the state that the pushed list reads.
  ConnectAPI::QueuePacket(std::make_shared<pb::CSOpenMailList>());
  ASSERT_TRUE(PumpUntil([&] { return messages.size() == 2; }));
  const auto picked = MsgHandler::As<pb::SCPickupItemMailResult>(messages[1]);
  ASSERT_TRUE(picked);
  EXPECT_THAT(picked->id(), ::testing::ElementsAre("m7"));

  peer.clock().Advance(std::chrono::minutes(1));
  ASSERT_TRUE(PumpUntil([&] { return messages.size() == 3; }));
  const auto list = MsgHandler::As<pb::SCMailList>(messages[2]);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->mails().size(), 1u);
  EXPECT_EQ(list->mails()[0]->mailSn(), 1);  // as it was when the read was answered
  EXPECT_TRUE(list->mails()[0]->read());
  EXPECT_EQ(peer.state().Get("/mail/count"), 2);
  EXPECT_EQ(peer.outbox().Waiting(), 0u);
}

// A route told to fail answers its error in place of its handler: the client shows the maintenance text.
TEST_F(PeerFeatureTest, AnAccountCentreRouteToldToFailAnswersItsError) {
  std::vector<std::string> dialogs;
  SessionServices::Get().showDialog = [&](std::string, std::string message, std::string,
                                          SessionServices::Action) { dialogs.push_back(message); };
  peer.answers().FailRoute("/role", ServerConst::ERROR_MAINTAIN, "back at nine");
  retRoleInfo role;
  role.gm_account_id = 11;
  role.gm_account_role_id = 1001;
  module.loginServer(role);
  ASSERT_TRUE(PumpUntil([&] { return !dialogs.empty(); }));
  EXPECT_THAT(dialogs, ::testing::ElementsAre("back at nine"));
  EXPECT_FALSE(loggedIn);

  peer.answers().ClearRouteFailure("/role");
  ASSERT_TRUE(LogIn());
  EXPECT_TRUE(loggedIn);
}

}  // namespace
}  // namespace game

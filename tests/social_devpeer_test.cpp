// The mail box against the local peer in one process, on a standing clock: the peer's box at login counted
// and ordered, delete-all asking for the one mail with nothing left to read or take, a mail read and its
// attachments taken, and a mail that arrives once the peer's clock has moved on a minute; the scripted
// social pushes of the login, each once the clock reaches it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_input.h"
#include "game/config/conf_languages.h"
#include "game/config/testing/load_table.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/social/mail/mail_install.h"
#include "game/social/mail/mail_module.h"
#include "game/social/mail/mail_panels.h"
#include "protocol/msg_def.h"
#include "protocol/social/friend.msg.h"
#include "tests/peer_login.h"
#include "tests/shipped_script.h"
#include "tools/devpeer/devpeer.h"

namespace game {
namespace {

using ::testing::ElementsAre;

class MailDevPeerTest : public testing::WidgetsTest {
 protected:
  MailDevPeerTest() : peer(ShippedScript(), StandingClock()) {
    EXPECT_TRUE(peer.Start());
    // The shipped state pushes nothing unasked: a friend's request is scripted here.
    peer.state().Set(
        "/social/pushes",
        nlohmann::json::array(
            {{{"afterSeconds", 3}, {"message", "SCFriendStatus"}, {"members", {{"eFriendType", 1}}}}}));
    testing::LoadTable<ConfLanguages>("Languages", SampleTable("Languages"));
    InstallMail();
    mail.Init();
    EXPECT_TRUE(LogInAtPeer(
        peer, [this](const std::function<bool()>& done) { return PumpUntil(done); },
        [this] { return mail.allMails().size() == 3; }));
  }
  ~MailDevPeerTest() override { mail.DeInit(); }

  std::vector<std::string> Ids() const {
    std::vector<std::string> ids;
    for (const auto& held : mail.allMails()) ids.push_back(held->id());
    return ids;
  }
  std::shared_ptr<pb::DMail> Held(const std::string& id) const {
    for (const auto& held : mail.allMails()) {
      if (held->id() == id) return held;
    }
    return nullptr;
  }
  std::vector<std::string> StoredIds() {
    std::vector<std::string> ids;
    for (const auto& stored : peer.state().Get("/social/mails")) ids.push_back(stored.value("id", ""));
    return ids;
  }

  devpeer::DevPeer peer;
  MailModule& mail = MailModule::Instance();
};

TEST_F(MailDevPeerTest, TheBoxAtLoginIsCountedAndDeleteAllKeepsWhatStillNeedsTheReader) {
  EXPECT_EQ(mail.GetUnReadMailCount(), 2);  // unread, and read with attachments waiting
  OpenAndShow("MailPanel");
  EXPECT_THAT(Ids(), ElementsAre("welcome", "arena", "notice"));
  Picture("social_devpeer", "box");

  auto* view = static_cast<MailPanel*>(Loaded("MailPanel"));
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->btnDeleteAll, nullptr);
  ASSERT_TRUE(engine::ui::UiInput::Click(view->btnDeleteAll->gameObject()));
  ASSERT_TRUE(PumpUntil([this] { return mail.allMails().size() == 2; }));
  Frames(2);
  EXPECT_THAT(Ids(), ElementsAre("welcome", "arena"));
  EXPECT_THAT(StoredIds(), ElementsAre("welcome", "arena", "late"));  // the late one still on its way
}

TEST_F(MailDevPeerTest, AMailIsReadAndTakenAndALateOneArrivesOnThePeersClock) {
  OpenAndShow("MailDetailPanel", Held("welcome"));
  ASSERT_TRUE(PumpUntil([this] { return Held("welcome")->read(); }));
  auto* view = static_cast<MailDetailPanel*>(Loaded("MailDetailPanel"));
  ASSERT_NE(view, nullptr);
  Picture("social_devpeer", "detail");
  ASSERT_TRUE(engine::ui::UiInput::Click(view->btnAction->gameObject()));
  ASSERT_TRUE(PumpUntil([] { return !Opened("MailDetailPanel"); }));
  EXPECT_TRUE(peer.state().Get("/social/mails/0/pickup").get<bool>());
  EXPECT_EQ(mail.GetUnReadMailCount(), 1);

  PumpFor(std::chrono::milliseconds(30));
  EXPECT_EQ(mail.allMails().size(), 3u);  // the late mail waits for the clock
  peer.clock().Advance(std::chrono::minutes(1));
  ASSERT_TRUE(PumpUntil([this] { return mail.allMails().size() == 4; }));
  ASSERT_NE(Held("late"), nullptr);
  EXPECT_EQ(mail.GetUnReadMailCount(), 2);
}

TEST_F(MailDevPeerTest, TheScriptedSocialPushesWaitForThePeersClock) {
  std::vector<MsgHandler::Message> heard;
  const engine::ScopedConnection listening = MsgHandler::Reg(
      pb::MsgDef::SCFriendStatus,
      MsgHandler::Callback::Bind(&heard, [&heard](const MsgHandler::Message& m) { heard.push_back(m); }));
  PumpFor(std::chrono::milliseconds(30));
  EXPECT_TRUE(heard.empty());
  peer.clock().Advance(std::chrono::seconds(3));
  ASSERT_TRUE(PumpUntil([&heard] { return heard.size() == 1; }));
  EXPECT_EQ(MsgHandler::As<pb::SCFriendStatus>(heard[0])->eFriendType(), pb::EFriend::FriendApply);
}

}  // namespace
}  // namespace game

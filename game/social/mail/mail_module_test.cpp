/*
 * Drives the mail module and its screens together: server messages are delivered to the module,
 * screens are opened and pressed, and the packets sent are checked. The fixture installs and
 * starts the module for each test. Mails are built by Mail, wrapped into a server message by Box,
 * and compared by id through Ids.
 */
#include "game/social/mail/mail_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/ui_input.h"
#include "game/social/chat/testing/social_test.h"
#include "game/social/mail/mail_install.h"
#include "game/social/mail/mail_panels.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/core/reward.msg.h"
#include "protocol/msg_def.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds a mail whose flags are set independently, so a mail without attachments can be given
// either pickup value. With attachments it carries a single produce.
std::shared_ptr<pb::DMail> Mail(const std::string& id, bool read, bool attachments, bool pickup,
                                std::int64_t at) {
  auto mail = std::make_shared<pb::DMail>();
  mail->setId(id);
  mail->setTitle("title " + id);
  mail->setRead(read);
  mail->setPickup(pickup);
  mail->setAcceptTimestamp(at);
  if (attachments) {
    auto produce = std::make_shared<pb::DProduce>();
    produce->setSn(1);
    produce->setNum(100);
    mail->produces().push_back(produce);
  }
  return mail;
}

std::shared_ptr<pb::SCMailList> Box(std::vector<std::shared_ptr<pb::DMail>> mails) {
  auto box = std::make_shared<pb::SCMailList>();
  box->mails() = std::move(mails);
  return box;
}

std::vector<std::string> Ids(const MailModule::Mails& mails) {
  std::vector<std::string> ids;
  for (const auto& mail : mails) ids.push_back(mail->id());
  return ids;
}

class MailTest : public testing::SocialTest {
 protected:
  // The two texts are the button labels that the detail test tells apart.
  MailTest() {
    Texts({{"UI_MailDetail_2", "Delete"}, {"UI_MailDetail_3", "Take"}});
    InstallMail();
    mail.Init();
  }
  // The module is a singleton that outlives the fixture, so each test has to end what its Init
  // began.
  ~MailTest() override { mail.DeInit(); }

  std::vector<std::string> Deleted() {
    std::vector<std::string> ids;
    for (const auto& msg : Sent<pb::CSDeleteMail>(pb::MsgDef::CSDeleteMail)) ids.push_back(msg->id());
    return ids;
  }
  // False when the screen is not loaded, so a missing screen fails the assertion instead of
  // crashing.
  static bool Press(const std::string& screen, const std::string& object) {
    BasePanel* view = Loaded(screen);
    return view && engine::ui::UiInput::Click(view->FindObject(object));
  }

  MailModule& mail = MailModule::Instance();
};

TEST_F(MailTest, TheBoxCountsWhatNeedsAttentionAndDeleteAllKeepsIt) {
  // (unread, read untaken, read plain).
  Deliver(Box({Mail("plain", true, false, false, 100), Mail("untaken", true, true, false, 300),
               Mail("unread", false, true, false, 200)}));
  // "unread" counts for being unread and "untaken" for its attachment; "plain" is read and has
  // nothing to take.
  EXPECT_EQ(mail.GetUnReadMailCount(), 2);
  EXPECT_EQ(RedPointManager::Instance().Find(RedPointType::MailUnread)->m_selfNoticeNum, 2);

  Open("Mail");
  Frames(2);
  // Opening the list sorts the module's own vector, so the new order shows up in allMails.
  EXPECT_THAT(Ids(mail.allMails()), ElementsAre("unread", "untaken", "plain"));
  // The UI test bundles carry a mail template of their own, without the button: the press goes to the
  // controller.
  auto* view = static_cast<MailPanel*>(Loaded("Mail"));
  ASSERT_NE(view, nullptr);
  static_cast<MailCtrl*>(view->ctrl())->OnDeleteAllClick();
  EXPECT_THAT(Deleted(), ElementsAre("plain"));

  // Read, its attachments still wait: it still counts; a result for a mail not in the box changes nothing.
  auto read = std::make_shared<pb::SCReadMail>();
  read->setId("unread");
  read->setSuccess(true);
  Deliver(read);
  read = std::make_shared<pb::SCReadMail>();
  read->setId("gone");
  read->setSuccess(true);
  Deliver(read);
  EXPECT_TRUE(mail.allMails()[0]->read());
  // Still two: "unread" is now read, but its attachment has not been taken.
  EXPECT_EQ(mail.GetUnReadMailCount(), 2);

  mail.Reset();
  EXPECT_THAT(mail.allMails(), IsEmpty());
}

// The timestamps lie trillions apart, beyond what 32 bits hold, so an order based on a narrowed
// difference would fail here. "read-new" has no attachments and pickup false, which ranks it with
// the untaken mails, ahead of both taken ones; within each group the larger timestamp comes first.
TEST_F(MailTest, SortingIsUnreadThenUntakenThenNewestWhateverTheDistance) {
  Deliver(
      Box({Mail("taken-old", true, true, true, 1), Mail("read-new", true, false, false, 9'000'000'000'000),
           Mail("unread-old", false, false, false, 2), Mail("taken-new", true, true, true, 5'000'000'000'000),
           Mail("unread-new", false, false, false, 8'000'000'000'000)}));
  Open("Mail");
  Frames(2);
  EXPECT_THAT(Ids(mail.allMails()),
              ElementsAre("unread-new", "unread-old", "read-new", "taken-new", "taken-old"));
}

TEST_F(MailTest, TheDetailReadsTakesAndDeletes) {
  const auto gift = Mail("gift", false, true, false, 1);
  Deliver(Box({gift, Mail("note", true, false, false, 2)}));
  Manager().Open(Type("MailDetail"), gift);
  Frames(2);
  auto* view = static_cast<MailDetailPanel*>(Loaded("MailDetail"));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->txtAction->text(), "Take");
  // Showing the unread mail is enough to send the read request.
  EXPECT_EQ(Sent<pb::CSReadMail>(pb::MsgDef::CSReadMail).size(), 1u);
  ASSERT_TRUE(Press("MailDetail", "btnAction"));
  EXPECT_EQ(Sent<pb::CSPickupMailItem>(pb::MsgDef::CSPickupMailItem).size(), 1u);
  // Taking only sends the request; the screen waits for the server's result.
  EXPECT_TRUE(Opened("MailDetail"));

  // A result naming another mail must leave the open one alone.
  auto other = std::make_shared<pb::SCPickupItemMailResult>();
  other->id().push_back("note");
  Deliver(other);
  EXPECT_TRUE(Opened("MailDetail"));
  auto taken = std::make_shared<pb::SCPickupItemMailResult>();
  taken->id().push_back("gift");
  Deliver(taken);
  Frames(2);
  EXPECT_FALSE(Opened("MailDetail"));

  // The last entry is "note", which is read and has no attachments, so the button offers deletion.
  Manager().Open(Type("MailDetail"), mail.allMails().back());
  Frames(2);
  EXPECT_EQ(static_cast<MailDetailPanel*>(Loaded("MailDetail"))->txtAction->text(), "Delete");
  ASSERT_TRUE(Press("MailDetail", "btnAction"));
  Frames(2);
  // Deleting closes the screen without any answer being delivered.
  EXPECT_FALSE(Opened("MailDetail"));
  EXPECT_THAT(Deleted(), ElementsAre("note"));
}

}  // namespace
}  // namespace game

/*
 * Drives the binding of a guest account from the reminder against a recording account centre.
 * SignIn broadcasts the login event directly, in place of the login screen, and the controller's
 * handler starts the requests. The tests then pump frames until the tip appears and compare the
 * requests, the channel and the account code.
 */
#include "game/shell/screens/guest_remind_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/ui_input.h"
#include "game/player/player_module.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/screens/testing/screens_test.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class GuestRemindTest : public testing::ScreensTest {
 protected:
  // The guest's identity is set before the panel opens. Account 5 must return as oldAid in the
  // binding request, and "guest-device" is the code that a failed binding has to leave in place.
  GuestRemindTest() {
    UsePlatform(0);
    PlatformModel::Instance().setChannel(0);
    PlayerModule::Instance().setAccountID(5);
    PlayerModule::Instance().setAccountCode("guest-device");
    OpenAndShow("GuestRemindPanel");
  }

  void SignIn(const std::string& accountName) { Messenger::Broadcast(GameEvent::Account_Login, accountName); }
};

TEST_F(GuestRemindTest, APasswordAccountWithoutRolesTakesTheGuestsPlace) {
  centre.Reply("/server", R"({"retcode":0,"aid":77,"roleList":[]})");
  centre.Reply("/server/bindAccount", R"({"retcode":0})");
  SignIn("player@mail");
  ASSERT_TRUE(PumpUntil([&] { return centre.Seen().size() == 2; }));
  // Seeing the second request does not mean that its reply has been handled; the tip marks that
  // point.
  ASSERT_TRUE(PumpUntil([&] { return !Tip().empty(); }));

  const std::vector<std::string> seen = centre.Seen();
  // The code is percent-encoded in the form, so "@" arrives as %40.
  EXPECT_THAT(seen[0], HasSubstr("/server?code=player%40mail&mac="));
  EXPECT_THAT(seen[0], HasSubstr("&source=0&channel=0&ver="));
  EXPECT_THAT(seen[0], HasSubstr("&token=&isLogin=0"));
  EXPECT_THAT(seen[0], ::testing::Not(HasSubstr("deviceName")));
  EXPECT_EQ(seen[1], "/server/bindAccount?newAid=77&oldAid=5");
  EXPECT_EQ(Tip(), "UI_GameSetting_14");
  EXPECT_EQ(PlatformModel::Instance().Channel(), 1);
  EXPECT_EQ(PlayerModule::Instance().AccountCode(), "player@mail");
  EXPECT_TRUE(Opened("GuestRemindPanel"));
}

TEST_F(GuestRemindTest, EveryOtherOutcomeKeepsTheGuestAccount) {
  struct Case {
    std::string account;  // the reply of "server"
    std::string bind;     // of "server/bindAccount"; empty: not asked
    std::string tip;
  };
  // Each row stops at another point: roles on the account, a refused binding, a binding code of 7
  // (tip "UI_GameSetting_15" with "7" behind it), an unreadable reply counted as -1, and a failure
  // of the account request itself.
  const std::vector<Case> cases = {
      {R"({"retcode":0,"aid":77,"roleList":[{"name":"Old"}]})", "", "UI_GameSetting_13"},
      {R"({"retcode":0,"aid":77})", R"({"retcode":5213})", "UI_GameSetting_13"},
      {R"({"retcode":0,"aid":77})", R"({"retcode":7})", "UI_GameSetting_157"},
      {R"({"retcode":0,"aid":77})", "not json", "UI_GameSetting_15-1"},
      {R"({"retcode":5205})", "", "[str_14003]5205"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.account + " " + c.bind);
    PlatformModel::Instance().setChannel(0);
    centre.Reply("/server", c.account);
    centre.Reply("/server/bindAccount", c.bind);
    // Seen keeps growing over the rows, so each row counts from here: one request when the binding
    // is not asked for, else two.
    const std::size_t before = centre.Seen().size();
    // The first two rows expect the same tip, so the old one is closed first; left open, it would
    // end the second row's wait at once.
    Manager().Close(Type("TipsPanel"), false);
    Frames(1);
    SignIn("player@mail");
    ASSERT_TRUE(PumpUntil([&] { return Tip() == c.tip && Opened("TipsPanel"); }));
    EXPECT_THAT(centre.Seen(), SizeIs(before + (c.bind.empty() ? 1 : 2)));
    EXPECT_EQ(PlatformModel::Instance().Channel(), 0);
    EXPECT_EQ(PlayerModule::Instance().AccountCode(), "guest-device");
  }
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Error, "onGetVersionInfo retcode error!!! retCode:5205"));
  m_log.Clear();
}

TEST_F(GuestRemindTest, AnEmptyAccountCodeAsksNothing) {
  SignIn("");
  // There is no event to wait for, so a few frames give an unwanted request time to go out.
  Frames(5, 0);
  EXPECT_THAT(centre.Seen(), IsEmpty());
}

TEST_F(GuestRemindTest, TheReminderTextIsTheRegionsAndItsButtonOpensTheBindingSignIn) {
  auto* view = Shown<GuestRemindPanel>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->txtRemind->text(), "Code_GuestRemind_2");
  // The text is chosen when the panel is shown, so a change of platform takes effect only after
  // closing and opening it again.
  Manager().Close(Type("GuestRemindPanel"), false);
  Frames(1);
  PlatformModel::Instance().UsePlatform(1);
  OpenAndShow("GuestRemindPanel");
  EXPECT_EQ(Shown<GuestRemindPanel>()->txtRemind->text(), "Code_GuestRemind_1");

  EXPECT_TRUE(engine::ui::UiInput::Click(Shown<GuestRemindPanel>()->btnLogin->gameObject()));
  EXPECT_TRUE(Manager().IsPanelOpen(Type("AccountLoginPanel")));
  Frames(2);
  m_log.Clear();  // the sample content may not have that screen's template
}

}  // namespace
}  // namespace game

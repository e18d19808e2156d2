/*
 * Checks the login screen from its first showing to the opening of the next screen. Each test
 * prepares preferences, platform and replies before ShowLogin, because showing the screen already
 * reads them and may sign in by itself. The posted forms and the screens recorded in
 * testing::Next() then tell what happened. Tests that loop over rows close their panels at the end
 * of each row, so that the next row gets a fresh showing.
 */
#include "game/shell/screens/login_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/player/player_module.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/account/sign_in_providers.h"
#include "game/shell/screens/testing/login_test.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The two replies differ in more than their roles: the second has no birthday or recharge values,
// which lets a test see what becomes of those of the account before.
constexpr const char* kLoginPanelOneRole =
    R"({"retcode":0,"aid":11,"channel":3,"birthdayTime":946684800000,"monthRecharge":6,"lastRechargeTime":9,)"
    R"("roleList":[{"gm_account_id":11,"gm_account_role_id":1001}]})";
constexpr const char* kNoRole = R"({"retcode":0,"aid":12,"channel":0,"roleList":[]})";

class LoginPanelTest : public testing::LoginTest {
 protected:
  LoginPanelTest() {
    // Counts the login events through the shared hook, so a test can tell one event for each
    // successful sign-in.
    ShellSeams::Get().attribution.trackLoginEvent = [this] { ++loginEvents; };
    // Marks the first start as done; a test that wants the agreement sets the value back to 0.
    engine::Preferences::Instance().SetInt("IsFirstPlayGame", 1);
  }

  void ShowLogin() {
    Open("LoginPanel");
    ASSERT_TRUE(PumpUntil([] { return Opened("LoginPanel"); }));
  }

  int loginEvents = 0;
};

TEST_F(LoginPanelTest, ShowingFitsTheScreenToTheBuildAndOffersTheFirstStartAgreement) {
  struct Row {
    int platform;
    bool typedCode, guest, mainland;
    const char* agreement;
  };
  // Platform 0 is the develop build with a typed code, 1 the mainland one, and 2 neither, so it
  // shows the guest button with the other region's group.
  for (const Row& row :
       {Row{0, true, false, false, "TestAgreementPanel"}, Row{1, false, true, true, "ServiceAgreementPanel"},
        Row{2, false, true, false, "TestAgreementPanel"}}) {
    SCOPED_TRACE(row.platform);
    UsePlatform(row.platform);
    // A channel other than 0, so the later check proves that showing the screen reset it.
    PlatformModel::Instance().setChannel(2);
    engine::Preferences::Instance().SetString("PreUserAccount", "last-code");
    engine::Preferences::Instance().SetInt("IsFirstPlayGame", 0);
    // Forgets the screens opened in the row before, so opened[0] belongs to this one.
    testing::Next() = {};
    ShowLogin();
    Settle([] { return !testing::Next().opened.empty(); });
    EXPECT_EQ(Showing("LoginPanel", "btnLogin"), row.typedCode);
    EXPECT_EQ(Showing("LoginPanel", "btnGuest"), row.guest);
    EXPECT_EQ(Showing("LoginPanel", "goMainland"), row.mainland);
    EXPECT_EQ(Showing("LoginPanel", "goOther"), !row.mainland);
    EXPECT_TRUE(Showing("LoginPanel", "btnGoogle"));
    EXPECT_EQ(Widget<engine::ui::InputField>("LoginPanel", "txtAccount")->text(), "last-code");
    EXPECT_EQ(PlatformModel::Instance().Channel(), 0);
    ASSERT_THAT(NextOpened(), ElementsAre(row.agreement));
    // The agreement receives 1 as its data, the controller's kFirstStart.
    EXPECT_EQ(std::any_cast<int>(testing::Next().opened[0].second), 1);
    Manager().Close(Type("LoginPanel"), false);
    Manager().Close(PanelRegistry::Find(row.agreement), false);
    Frames(2);
  }
}

TEST_F(LoginPanelTest, GuestSignInSendsTheDeviceIdAndGoesOnByTheAccountsRoles) {
  struct Row {
    const char* reply;
    const char* next;
    std::int32_t aid, channel;
  };
  for (const Row& row :
       {Row{kLoginPanelOneRole, "RoleListPanel", 11, 3}, Row{kNoRole, "CreateRolePanel", 12, 0}}) {
    SCOPED_TRACE(row.next);
    testing::Next() = {};
    // Posted keeps the requests of earlier rows, so the wait below is for one more than there
    // were.
    const std::size_t posted = Posted().size();
    Reply("/server", {row.reply});
    ShowLogin();
    ASSERT_TRUE(Click("LoginPanel", "btnGuest"));
    ASSERT_TRUE(PumpPosts(posted + 1));
    // The next screen opens only when the mask is up, some frames after the reply.
    ASSERT_TRUE(Settle([] { return !testing::Next().opened.empty(); }));

    const std::string device = PlatformModel::Instance().deviceUniqueIdentifier();
    const testing::RecordingAccountCentre::Request form = Posted().back();
    EXPECT_EQ(form.path, "/server");
    EXPECT_THAT(form.Keys(),
                ElementsAre("code", "mac", "source", "channel", "ver", "token", "deviceName", "isLogin"));
    EXPECT_EQ(form["code"], device);
    EXPECT_EQ(form["mac"], device);
    EXPECT_EQ(form["source"], "2");
    // The first row leaves channel 3 behind, so in the second row this holds only because showing
    // the screen set it back to 0.
    EXPECT_EQ(form["channel"], "0");
    EXPECT_EQ(form["isLogin"], "0");
    EXPECT_EQ(engine::Preferences::Instance().GetString("PreUserAccount"), device);

    PlayerModule& player = PlayerModule::Instance();
    EXPECT_EQ(player.AccountCode(), device);
    EXPECT_EQ(player.AccountID(), row.aid);
    EXPECT_EQ(PlatformModel::Instance().Channel(), row.channel);
    ASSERT_THAT(NextOpened(), ElementsAre(row.next));
    EXPECT_EQ(std::any_cast<retGetAccount>(testing::Next().opened[0].second).aid, row.aid);
    // A success leaves the button disabled, so the login cannot be pressed again while the role
    // screen opens.
    EXPECT_FALSE(Widget<engine::ui::Button>("LoginPanel", "btnLogin")->interactable());
    // The account code of a guest is the device id: it stays out of the log.
    EXPECT_THAT(m_log.Text(), Not(HasSubstr(device)));
    Manager().Close(Type("LoginPanel"), false);
    Manager().Close(PanelRegistry::Find(row.next), false);
    Frames(2);
  }
  // The first account set 946684800000; the second reply had no birthday and overwrote it with 0.
  EXPECT_EQ(PlayerModule::Instance().BirthdayTime(), 0);  // the second account has none
  EXPECT_EQ(loginEvents, 2);
}

TEST_F(LoginPanelTest, AFailedAccountReplyShowsWhyAndLeavesTheButtonUsable) {
  // Only this platform shows btnLogin; the others offer the guest button in its place.
  UsePlatform(0);  // the typed code of a develop build
  struct Row {
    std::vector<std::string> reply;  // none: no answer
    const char* tip;
    const char* dialog;
  };
  // The three failures show differently: no answer gives the tip with nothing after the colon,
  // 5206 gives a dialog with the server's text and no tip, and 1001 is appended to the tip.
  for (const Row& row :
       {Row{{}, "No answer:", ""}, Row{{R"({"retcode":5206,"desc":"Back at noon"})"}, "", " | Back at noon"},
        Row{{R"({"retcode":1001})"}, "No answer:1001", ""}}) {
    SCOPED_TRACE(row.tip);
    Reply("/server", row.reply);
    const std::size_t posted = Posted().size();
    ShowLogin();
    Enter("LoginPanel", "txtAccount", "tester");
    ASSERT_TRUE(Click("LoginPanel", "btnLogin"));
    ASSERT_TRUE(PumpPosts(posted + 1));
    EXPECT_EQ(Posted().back()["code"], "tester");
    EXPECT_EQ(Tip(), row.tip);
    EXPECT_THAT(DialogText(), HasSubstr(row.dialog));
    EXPECT_TRUE(Widget<engine::ui::Button>("LoginPanel", "btnLogin")->interactable());
    EXPECT_THAT(NextOpened(), IsEmpty());
    Manager().Close(Type("LoginPanel"), false);
    Manager().Close(Type("DialogPanel"), false);
    // An open tip or dialog would otherwise be read as the result of the next row.
    Manager().Close(Type("TipsPanel"), false);
    Frames(2);
  }
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Error, "onGetVersionInfo retcode error!!! retCode:1001"));
}

TEST_F(LoginPanelTest, TheLastProviderSignsInAgainWhenTheScreenShows) {
  SignInProviders::Get().gameServices = MakeStandInGameServices("ann@example.org");
  SignInProviders::Get().socialNetwork = MakeStandInSocialNetwork("bob@example.org");
  // Both values are set on purpose: the Google branch is tested first, so a single request must go
  // out.
  engine::Preferences::Instance().SetInt("IsLoginWithGoogle", 1);
  engine::Preferences::Instance().SetInt("IsLoginWithFacebook", 1);
  Reply("/server", {kLoginPanelOneRole});
  ShowLogin();
  ASSERT_TRUE(PumpPosts(1));
  ASSERT_EQ(Posted().size(), 1u);  // the game services only
  EXPECT_EQ(Posted()[0]["code"], "Google|ann@example.org");
  // Showing the screen sets the channel to 0, so the 1 here must come from the provider sign-in
  // that follows it.
  EXPECT_EQ(Posted()[0]["channel"], "1");
  EXPECT_THAT(waits, ElementsAre(true, false));
  EXPECT_THAT(m_log.Text(), Not(HasSubstr("ann@example.org")));
}

TEST_F(LoginPanelTest, AProviderAnswerWithoutAnEmailSignsTheProviderOutAndSendsNothing) {
  SignInProviders::Get().socialNetwork = MakeStandInSocialNetwork("");
  engine::Preferences::Instance().SetInt("IsLoginWithFacebook", 1);
  ShowLogin();
  ASSERT_TRUE(Click("LoginPanel", "btnFacebook"));
  // No request is expected, so there is nothing to wait for but a few frames.
  Frames(5);
  EXPECT_FALSE(SignInProviders::Get().socialNetwork->IsLoggedIn());
  // The default of -1 tells a stored 0 from a missing key: the value must have been written back,
  // which ends the automatic sign-in at later showings.
  EXPECT_EQ(engine::Preferences::Instance().GetInt("IsLoginWithFacebook", -1), 0);
  EXPECT_EQ(Tip(), "UI_Login_6");
  EXPECT_EQ(PlatformModel::Instance().Channel(), 0);
  EXPECT_THAT(Posted(), IsEmpty());
}

TEST_F(LoginPanelTest, ARoleChangeSignsInAgainWithoutAClick) {
  engine::Preferences::Instance().SetString("PreUserAccount", "tester");
  // This would normally bring up the agreement, so its absence below shows that a role change
  // returns before that step.
  engine::Preferences::Instance().SetInt("IsFirstPlayGame", 0);
  GameCenterModule::Instance().setIsChangeRole(true);
  Reply("/server", {kLoginPanelOneRole});
  ShowLogin();
  ASSERT_TRUE(PumpPosts(1));
  EXPECT_EQ(Posted()[0]["code"], "tester");
  // Used up by this showing; a flag left on would sign in again each time the screen appears.
  EXPECT_FALSE(GameCenterModule::Instance().isChangeRole());
  ASSERT_TRUE(Settle([] { return !testing::Next().opened.empty(); }));
  EXPECT_THAT(NextOpened(), ElementsAre("RoleListPanel"));  // no agreement in between
}

}  // namespace
}  // namespace game

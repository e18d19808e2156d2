#include "game/shell/screens/account_login_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/player/player_module.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/screens/testing/login_test.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr const char* kOneRole =
    R"({"retcode":0,"aid":11,"channel":1,"roleList":[{"gm_account_id":11,"gm_account_role_id":1001}]})";

class AccountLoginPanelTest : public testing::LoginTest {
 protected:
  AccountLoginPanelTest() {
    signedIn = Messenger::AddListener(GameEvent::Account_Login,
                                      MessengerCallback<std::string>::Bind(
                                          this, [this](std::string name) { accountLogins.push_back(name); }));
  }

  void SignIn(const std::string& name, const std::string& pwd, std::any mode = {}) {
    Manager().Open(Type("AccountLoginPanel"), std::move(mode));
    ASSERT_TRUE(PumpUntil([] { return Opened("AccountLoginPanel"); }));
    Enter("AccountLoginPanel", "ifCode", name);
    Enter("AccountLoginPanel", "ifPwd", pwd);
    ASSERT_TRUE(Click("AccountLoginPanel", "btnOK"));
  }

  std::vector<std::string> accountLogins;
  engine::ScopedConnection signedIn;
};

TEST_F(AccountLoginPanelTest, ABlankNameOrAnEmptyPasswordIsRefusedBeforeSending) {
  for (const auto& [name, pwd, tip] :
       {std::tuple{"   ", "pw", "Code_AccountReg_9"}, std::tuple{"ann", "", "Code_AccountReg_4"}}) {
    SCOPED_TRACE(tip);
    SignIn(name, pwd);
    Frames(3);
    EXPECT_EQ(Tip(), tip);
    Manager().Close(Type("TipsPanel"), false);
  }
  EXPECT_THAT(Posted(), IsEmpty());
}

TEST_F(AccountLoginPanelTest, APasswordLoginSendsTheNameAsTypedAndGoesOnToTheRoles) {
  Reply("/server", {kOneRole});
  SignIn("  ann", "secret");
  ASSERT_TRUE(PumpPosts(1));
  ASSERT_TRUE(Settle([] { return !testing::Next().opened.empty(); }));
  const testing::RecordingAccountCentre::Request form = Posted()[0];
  EXPECT_THAT(form.Keys(), ElementsAre("code", "mac", "source", "channel", "ver", "pwd", "token",
                                       "deviceName", "isLogin"));
  EXPECT_EQ(form["code"], "  ann");
  EXPECT_EQ(form["pwd"], "secret");
  EXPECT_EQ(form["channel"], "1");
  EXPECT_EQ(form["isLogin"], "1");
  EXPECT_FALSE(Opened("AccountLoginPanel"));
  EXPECT_EQ(engine::Preferences::Instance().GetString("PreUserAccount"), "  ann");
  EXPECT_EQ(PlayerModule::Instance().AccountID(), 11);
  EXPECT_EQ(PlayerModule::Instance().AccountCode(), "  ann");
  EXPECT_THAT(NextOpened(), ElementsAre("RoleListPanel"));
  EXPECT_THAT(accountLogins, IsEmpty());
  EXPECT_THAT(m_log.Text(), Not(HasSubstr("secret")));
}

TEST_F(AccountLoginPanelTest, ARefusedLoginNamesTheReasonAndLetsThePlayerTryAgain) {
  struct Row {
    const char* reply;
    const char* tip;
  };
  for (const Row& row :
       {Row{R"({"retcode":5201})", "Code_AccountLogin_1"}, Row{R"({"retcode":5205})", "Code_AccountLogin_2"},
        Row{R"({"retcode":1001})", "No answer:1001"}}) {
    SCOPED_TRACE(row.tip);
    Reply("/server", {row.reply});
    const std::size_t posted = Posted().size();
    SignIn("ann", "wrong");
    ASSERT_TRUE(PumpPosts(posted + 1));
    EXPECT_EQ(Tip(), row.tip);
    EXPECT_TRUE(Opened("AccountLoginPanel"));
    EXPECT_TRUE(Widget<engine::ui::Button>("AccountLoginPanel", "btnOK")->interactable());
    Manager().Close(Type("TipsPanel"), false);
  }
  EXPECT_THAT(NextOpened(), IsEmpty());
}

TEST_F(AccountLoginPanelTest, TheBindModeAnnouncesTheAccountInsteadOfGoingOn) {
  PlayerModule::Instance().setAccountID(5);
  Manager().Open(Type("AccountLoginPanel"), 1);
  ASSERT_TRUE(PumpUntil([] { return Opened("AccountLoginPanel"); }));
  EXPECT_TRUE(Showing("AccountLoginPanel", "btnClosePanel"));
  Manager().Close(Type("AccountLoginPanel"), false);
  Frames(2);

  Reply("/server", {kOneRole});
  SignIn("neo", "pw", AccountLoginCtrl::kBindWithoutClose);
  EXPECT_FALSE(Showing("AccountLoginPanel", "btnClosePanel"));
  ASSERT_TRUE(PumpPosts(1));
  EXPECT_THAT(accountLogins, ElementsAre("neo"));
  EXPECT_EQ(PlayerModule::Instance().AccountID(), 5);
  EXPECT_FALSE(Opened("AccountLoginPanel"));
  EXPECT_THAT(NextOpened(), IsEmpty());
}

}  // namespace
}  // namespace game

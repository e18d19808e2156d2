#include "game/shell/screens/account_reg_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/shell/screens/testing/login_test.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

TEST(CheckIDCard, WantsSeventeenDigitsAndTheirCheckCharacterAndIgnoresWhatFollows) {
  struct Row {
    const char* number;
    bool valid;
  };
  for (const Row& row :
       {Row{"11010519491200003x", true}, Row{"11010519491200003X", true}, Row{"110105194912000021", true},
        Row{"110105194912000022", false}, Row{"11010519491200003", false}, Row{"1101051949120000a1", false},
        Row{"1101051949120000211", true}, Row{"110105194912000021 ", true}, Row{"11010519491200003Xz", true},
        Row{"1101051949120000221", false}, Row{" 110105194912000021", false}}) {
    SCOPED_TRACE(row.number);
    EXPECT_EQ(AccountRegCtrl::CheckIDCard(row.number), row.valid);
  }
}

class AccountRegPanelTest : public testing::LoginTest {
 protected:
  struct Form {
    std::string code = "ann", pwd = "secret", pwd2 = "secret", name = "Ann Lee",
                idCard = "11010519491200003X";
  };

  void Fill(const Form& form) {
    Open("AccountRegPanel");
    ASSERT_TRUE(PumpUntil([] { return Opened("AccountRegPanel"); }));
    Enter("AccountRegPanel", "ifCode", form.code);
    Enter("AccountRegPanel", "ifPwd", form.pwd);
    Enter("AccountRegPanel", "ifPwd2", form.pwd2);
    Enter("AccountRegPanel", "ifName", form.name);
    Enter("AccountRegPanel", "ifIDCard", form.idCard);
  }
};

TEST_F(AccountRegPanelTest, TheFirstFailingCheckIsShownAndNothingIsSent) {
  struct Row {
    Form form;
    const char* tip;
  };
  for (const Row& row :
       {Row{{" ", "", "x", "", ""}, "Code_AccountReg_9"}, Row{{"ann", "", "", "", ""}, "Code_AccountReg_4"},
        Row{{"ann", "secret", "Secret", "", ""}, "Code_AccountReg_5"},
        Row{{"ann", "secret", "secret", "  ", ""}, "Code_AccountReg_6"},
        Row{{"ann", "secret", "secret", "Ann", " "}, "Code_AccountReg_7"},
        Row{{"ann", "secret", "secret", "Ann", "110105194912000022"}, "Code_AccountReg_8"}}) {
    SCOPED_TRACE(row.tip);
    Fill(row.form);
    ASSERT_TRUE(Click("AccountRegPanel", "btnOK"));
    Frames(3);
    EXPECT_EQ(Tip(), row.tip);
    Manager().Close(Type("TipsPanel"), false);
  }
  EXPECT_THAT(Posted(), IsEmpty());
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Error, "身份证最后一位应该是：1"));
}

TEST_F(AccountRegPanelTest, ARegistrationSendsTheFormAndShowsTheCentresAnswer) {
  struct Row {
    std::vector<std::string> reply;
    const char* tip;
    bool closes;
  };
  for (const Row& row : {Row{{R"({"retcode":5203})"}, "Code_AccountReg_1", false},
                         Row{{R"({"retcode":7})"}, "Code_AccountReg_2", false}, Row{{}, "No answer:", false},
                         Row{{R"({"retcode":0})"}, "Code_AccountReg_3", true}}) {
    SCOPED_TRACE(row.tip);
    Reply("/Account/regAccount", row.reply);
    const std::size_t posted = Posted().size();
    Fill(Form{" ann"});
    ASSERT_TRUE(Click("AccountRegPanel", "btnOK"));
    ASSERT_TRUE(PumpPosts(posted + 1));
    EXPECT_EQ(Tip(), row.tip);
    EXPECT_EQ(Opened("AccountRegPanel"), !row.closes);
    Manager().Close(Type("TipsPanel"), false);
  }
  const testing::RecordingAccountCentre::Request form = Posted().back();
  EXPECT_EQ(form.path, "/Account/regAccount");
  EXPECT_THAT(form.Keys(),
              ElementsAre("code", "pwd", "name", "IDCard", "mac", "source", "channel", "ver", "resVer"));
  EXPECT_EQ(form["code"], " ann");
  EXPECT_EQ(form["IDCard"], "11010519491200003X");
  EXPECT_EQ(form["channel"], "1");
  for (const char* secret : {"secret", "11010519491200003X", "Ann Lee"})
    EXPECT_THAT(m_log.Text(), Not(HasSubstr(secret)));
}

}  // namespace
}  // namespace game

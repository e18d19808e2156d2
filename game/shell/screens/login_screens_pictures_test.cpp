// Pictures of the sign-in screens at the moments that show their behaviour, drawn from the canvases as the
// headless client would show them, with the sample content's templates and texts, into the test's build
// folder ("login-screens/<moment>.png").
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/preferences.h"
#include "engine/ui/ui_input.h"
#include "framework/l10n/localization.h"
#include "game/config/conf_languages.h"
#include "game/config/conf_sys_msg.h"
#include "game/config/config_factory.h"
#include "game/player/player_module.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/core/msg_handler.h"
#include "game/shell/core/network_utils.h"
#include "game/shell/screens/account_reg_panel.h"
#include "game/shell/screens/testing/login_test.h"
#include "game/shell/screens/testing/screens_test.h"
#include "protocol/core/system.msg.h"
#include "protocol/msg_def.h"

namespace game {
namespace {

// The constructor prepares what the tests need before a screen opens: canned replies of the
// account centre, English texts, loaded config and platform 2. A test then opens a screen,
// presses, waits with TipShown and takes the picture.
class LoginScreensPictureTest : public testing::ScreensTest {
 protected:
  LoginScreensPictureTest() {
    // This reply carries channel 1, the value the binding test expects after it started from
    // channel 0.
    centre.Reply("/server", R"({"retcode":0,"aid":77,"channel":1,"roleList":[]})");
    centre.Reply("/server/bindAccount", R"({"retcode":0})");
    centre.Reply("/Account/regAccount", R"({"retcode":0})");
    Quillon::Localization::SetLocaleName("enUS");
    // The sample content's texts, as the client reads them.
    ConfigFactory::LoadAsync();
    // The config loads asynchronously, so the wait covers one interface text and system message
    // 42, the one the binding test delivers.
    EXPECT_TRUE(PumpUntil([] { return ConfLanguages::Get("UI_Login_4") && ConfSysMsg::Get(42); }));
    engine::Preferences::Instance().SetInt("IsFirstPlayGame", 1);
    UsePlatform(2);
  }

  static void Picture(const std::string& moment) { ScreensTest::Picture("login-screens", moment); }
  static void Press(const std::string& className, const std::string& button) {
    EXPECT_TRUE(Click(className, button)) << className << "/" << button;
  }
  // A picture taken right after a press could miss the tip: the reply must be in first, then four
  // frames let the screens settle. A press that sends no request goes straight on to the frames.
  void TipShown() {
    PumpUntil([] { return NetWorkUtils::Pending() == 0; });
    Frames(4);
  }
};

TEST_F(LoginScreensPictureTest, TheLoginScreenOfEachBuild) {
  OpenAndShow("LoginPanel");
  ASSERT_TRUE(Opened("LoginPanel"));
  Picture("login-regional");
  Manager().Close(Type("LoginPanel"), false);
  UsePlatform(0);
  OpenAndShow("LoginPanel");
  Picture("login-develop");
}

TEST_F(LoginScreensPictureTest, TheIdentityCardTable) {
  OpenAndShow("AccountRegPanel");
  ASSERT_TRUE(Opened("AccountRegPanel"));
  Enter("AccountRegPanel", "ifCode", "ann");
  Enter("AccountRegPanel", "ifPwd", "secret");
  Enter("AccountRegPanel", "ifPwd2", "secret");
  Enter("AccountRegPanel", "ifName", "Ann Lee");
  struct Row {
    const char* moment;
    const char* number;
  };
  // The check character comes from the weighted sum of the first 17 digits. For 11010519491200002
  // the sum is 132, remainder 0 by 11, so it must be 1 and the given 2 is wrong. For
  // 11010519491200003 it is 134, remainder 2, which gives check 10, written X. The valid number
  // stays last because its success closes the panel the other rows type into.
  for (const Row& row : {Row{"id-card-wrong-check-character", "110105194912000022"},
                         Row{"id-card-17-characters", "11010519491200002"},
                         Row{"id-card-letter-among-the-digits", "1101051949120000a1"},
                         Row{"id-card-check-10-as-upper-case-x", "11010519491200003X"}}) {
    SCOPED_TRACE(row.moment);
    // The tip of the row before must be gone, or it could appear in this row's picture.
    Manager().Close(Type("TipsPanel"), false);
    Frames(2);
    Enter("AccountRegPanel", "ifIDCard", row.number);
    Press("AccountRegPanel", "btnOK");
    TipShown();
    Picture(row.moment);
  }
  EXPECT_EQ(Tip(), "Registered: please log in");
  EXPECT_FALSE(Opened("AccountRegPanel"));
}

TEST_F(LoginScreensPictureTest, TheBindingOnTheServersRequest) {
  PlayerModule::Instance().Init();
  testing::DeliverPlayerSnapshot();
  PlayerModule::Instance().setAccountID(11);
  PlatformModel::Instance().setChannel(0);

  auto request = std::make_shared<pb::SCSysMsg>();
  request->setSysMsgId(42);
  MsgHandler::Call(pb::MsgDef::SCSysMsg, request);
  Frames(4);
  Picture("bind-request-channel-0");
  // Cancelling the dialog is the way to the sign-in screen here; the button is found by its widget
  // name in the open panel.
  EXPECT_TRUE(engine::ui::UiInput::Click(
      Manager().FindOpenedPanel("DialogPanel")->FindWidget<engine::ui::Button>("m_cancelBtn")->gameObject()));
  Frames(4);
  ASSERT_TRUE(Opened("AccountLoginPanel"));
  Picture("bind-sign-in-without-close-button");
  Enter("AccountLoginPanel", "ifCode", "neo");
  Enter("AccountLoginPanel", "ifPwd", "pw");
  Press("AccountLoginPanel", "btnOK");
  TipShown();
  // The second wait covers a request that starts only in the frames after the first one was
  // answered.
  TipShown();
  EXPECT_EQ(Tip(), "Account bound");
  EXPECT_EQ(PlatformModel::Instance().Channel(), 1);
  EXPECT_EQ(PlayerModule::Instance().AccountCode(), "neo");
  Picture("bound-channel-1");
  // The player module is a singleton that outlives the test, so the Init above is undone here.
  PlayerModule::Instance().DeInit();
}

}  // namespace
}  // namespace game

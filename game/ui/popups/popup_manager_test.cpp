/*
 * Drives the pop-ups through PopupManager and the panel manager, then checks widgets, log and
 * recorded actions. The fixture supplies system messages, language rows and a card-name lookup. A
 * test opens a pop-up, clicks or presses Back, steps frames where time matters, and compares what
 * shows. Functions made by Action write their name to one shared list, so the order of calls and
 * the absence of a call can both be checked.
 */
#include "game/ui/popups/popup_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>

#include "game/config/conf_languages.h"
#include "game/config/testing/load_table.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/text/testing/sys_msg_rows.h"
#include "game/ui/panels/testing/panel_test.h"
#include "game/ui/popups/popup_panels.h"
#include "game/ui/widgets/text_widgets.h"

namespace game {
namespace {

using Quillon::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PopupTest : public testing::PanelTest {
 protected:
  // Each row from 100 on stands for one case: 100 has a placeholder and no button names, 101 two
  // names and btnType 3, 102 one name, 103 two empty names. Messages 28 and 29 supply the fallback
  // labels. The numbers 555, 998 and 999 must stay without a row, because the failure cases use
  // them.
  PopupTest() {
    testing::SysMsgRows::Add({{28, {"", "Confirm", 0, {}}},
                              {29, {"", "Cancel", 0, {}}},
                              {100, {"Notice", "Server {0} restarts", 0, {}}},
                              {101, {"Leave", "Leave {0}?", 3, {"Yes", "No"}}},
                              {102, {"One", "Only one", 0, {"Sure"}}},
                              {103, {"Empty", "No names", 0, {"", ""}}},
                              {-1, {"", "no such message", 0, {}}}});
    // The tests expect the zhCN column, so a looked-up label (确定) cannot be mistaken for a literal
    // "OK" passed by a test.
    testing::LoadTable<ConfLanguages>("Languages", R"([
        {"sn": "Code_Common_OK", "zhCN": "确定", "zhTW": "確定", "enUS": "OK"},
        {"sn": "UI_Dialog_1", "zhCN": "提示", "zhTW": "提示", "enUS": "Notice"},
        {"sn": "Code_ChooseConfirm_1", "zhCN": "选择{0}？", "zhTW": "選擇{0}？", "enUS": "Choose {0}?"}])");
    // Only card 7 has a name, and its angle brackets reveal whether the name is escaped before it
    // enters rich text.
    Services().findCardName = [](int sn) -> std::optional<std::string> {
      return sn == 7 ? std::optional<std::string>("<Hero>") : std::nullopt;
    };
  }

  // The dialog as shown: title, message, the active buttons with their labels.
  static std::string Dialog() {
    BasePanel* dialog = Loaded("Dialog");
    std::string shown = dialog->FindWidget<engine::ui::Text>("m_title")->text() + " | " +
                        dialog->FindWidget<engine::ui::Text>("m_message")->text();
    for (const char* name : {"m_okBtn", "m_confirmBtn", "m_cancelBtn", "m_closeBtn"}) {
      engine::GameObject* button = dialog->FindObject(name);
      // Hidden buttons are left out, so the string checks the layout as well as the labels.
      if (!button->activeSelf()) continue;
      engine::ui::Text* label = button->GetComponentInChildren<engine::ui::Text>(true);
      shown += std::string(" | ") + name + "=" + label->text();
    }
    return shown;
  }
  static bool Click(const std::string& path) { return engine::ui::UiInput::Click("UIRoot/" + path); }

 public:
  // This and Action are public because lambdas in the tests reach them through a PopupTest&, and a
  // derived class may not use protected members through a reference to its base.
  std::vector<std::string> m_actions;
  std::function<void()> Action(std::string name) {
    // The name is copied into the function, but the fixture is held by pointer, so the function
    // must not run after the test has ended.
    return [this, name] { m_actions.push_back(name); };
  }
};

TEST_F(PopupTest, EachDialogFormFillsTheDialog) {
  struct Case {
    const char* name;
    std::function<void()> show;
    const char* shown;
  };
  // The second and third rows separate empty from null: empty gives the default title 提示 and label
  // 确定, null leaves both blank.
  const Case cases[] = {
      {"texts, one button", [] { PopupManager::ShowDialog("Hi", "Body", "Go", nullptr); },
       "Hi | Body | m_okBtn=Go"},
      {"texts, empty OK and title", [] { PopupManager::ShowDialog("", "Body", "", nullptr); },
       "提示 | Body | m_okBtn=确定"},
      {"texts, null OK and title",
       [] { PopupManager::ShowDialog(std::nullopt, "Body", std::nullopt, nullptr); }, " | Body | m_okBtn="},
      {"system message, one button", [] { PopupManager::ShowDialog(100, "Fine", nullptr); },
       "Notice | Server {0} restarts | m_okBtn=Fine"},
      {"system message, two names and btnType 3",
       [] { PopupManager::ShowDialog(101, nullptr, nullptr, {"town"}); },
       "Leave | Leave town? | m_confirmBtn=Yes | m_cancelBtn=No | m_closeBtn=X"},
      {"system message, one name", [] { PopupManager::ShowDialog(102, nullptr, nullptr, {}); },
       "One | Only one | m_okBtn=Sure"},
      {"system message, empty names", [] { PopupManager::ShowDialog(103, nullptr, nullptr, {}); },
       "Empty | No names | m_confirmBtn=Confirm | m_cancelBtn=Cancel"},
      {"texts, two buttons",
       [] { PopupManager::ShowDialog("Q", "Sure?", "", std::nullopt, nullptr, nullptr); },
       "Q | Sure? | m_confirmBtn=Confirm | m_cancelBtn=Cancel"},
  };
  // The dialog is not closed between rows, so each row also checks that nothing is left from the
  // one before: the close button of message 101 must be gone when 102 shows.
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    row.show();
    EXPECT_TRUE(Opened("Dialog"));
    EXPECT_EQ(Dialog(), row.shown);
  }
  // A system message without record shows nothing, and the log names the number.
  Manager().Close(Type("Dialog"), false);
  // Clearing the log keeps errors of the rows above from satisfying the checks below.
  m_log.Clear();
  // 999 goes through the form with two actions and 998 through the one-button form, as each looks
  // up its row itself.
  PopupManager::ShowDialog(999, nullptr, nullptr, {});
  PopupManager::ShowDialog(998, "x", nullptr);
  EXPECT_FALSE(Opened("Dialog"));
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "No system message 999: its dialog is not shown"));
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "No system message 998"));
}

TEST_F(PopupTest, TheDialogsButtonsAndTheBackKeyChooseTheAction) {
  struct Case {
    const char* name;
    std::function<void(PopupTest&)> show;
    std::function<void(PopupTest&)> answer;
    std::vector<std::string> actions;
  };
  auto twoButtons = [](PopupTest& t) {
    PopupManager::ShowDialog("Q", "?", "Yes", "No", t.Action("yes"), t.Action("no"));
  };
  auto oneButton = [](PopupTest& t) { PopupManager::ShowDialog("Q", "!", "OK", t.Action("ok")); };
  auto withClose = [](PopupTest& t) {
    PopupManager::ShowDialog(101, t.Action("yes"), t.Action("no"), {"x"});
  };
  auto back = [](PopupTest&) { BackKey(); };
  // Back and the close button differ. A click on the close button only closes, while Back goes
  // through DialogCtrl::CancelPanel and always picks an action: cancel with two buttons, confirm
  // with one. So message 101 records nothing for the click and "no" for Back.
  const Case cases[] = {
      {"confirm",
       twoButtons,
       [](PopupTest&) { Click("CanvasTop/Dialog(Clone)/Frame/m_confirmBtn"); },
       {"yes"}},
      {"cancel", twoButtons, [](PopupTest&) { Click("CanvasTop/Dialog(Clone)/Frame/m_cancelBtn"); }, {"no"}},
      {"the close button runs nothing",
       withClose,
       [](PopupTest&) { Click("CanvasTop/Dialog(Clone)/Frame/m_closeBtn"); },
       {}},
      {"back on two buttons", twoButtons, back, {"no"}},
      {"back on one button", oneButton, back, {"ok"}},
      {"back with the close button shown", withClose, back, {"no"}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    m_actions.clear();
    row.show(*this);
    Frames(1);
    row.answer(*this);
    Frames(2);
    EXPECT_EQ(m_actions, row.actions);
    EXPECT_FALSE(Opened("Dialog"));
  }
}

TEST_F(PopupTest, AReplacedDialogsActionsNeverRunButOneThatMustBeAnsweredWaits) {
  PopupManager::ShowDialog("First", "1", "OK", Action("first"));
  // The first dialog is unanswered but not marked mustAnswer, so the second overwrites its request
  // and "first" can no longer run.
  PopupManager::ShowDialog("Second", "2", "OK", Action("second"));
  EXPECT_EQ(Dialog(), "Second | 2 | m_okBtn=OK");
  Click("CanvasTop/Dialog(Clone)/Frame/m_okBtn");
  EXPECT_THAT(m_actions, ElementsAre("second"));

  DialogCtrl::MsgInfo kick;
  kick.title = "Kicked";
  kick.message = "Log in again";
  kick.confirmText = "OK";
  kick.confirmFunc = Action("relogin");
  // Without this flag the "Later" dialog would overwrite this one and "relogin" would be lost.
  kick.mustAnswer = true;
  PopupManager::ShowDialog(kick);
  PopupManager::ShowDialog("Later", "3", "OK", Action("later"));
  EXPECT_EQ(Dialog(), "Kicked | Log in again | m_okBtn=OK");
  // One click does three things in turn: it closes the dialog, runs "relogin" and opens the queued
  // "Later" dialog, which is why it is already there without a frame step.
  Click("CanvasTop/Dialog(Clone)/Frame/m_okBtn");
  EXPECT_THAT(m_actions, ElementsAre("second", "relogin"));
  EXPECT_TRUE(Opened("Dialog"));
  EXPECT_EQ(Dialog(), "Later | 3 | m_okBtn=OK");
}

TEST_F(PopupTest, ASecondTipReplacesTheFirstAndShowsForTheFullTime) {
  PopupManager::ShowTips("first");
  Frames(50, 0.02);  // 1 s of the 1.5 s
  PopupManager::ShowTips("second");
  EXPECT_EQ(Loaded("Tips")->FindWidget<engine::ui::Text>("m_txt")->text(), "second");
  // By now 2.4 s have passed since the first tip and 1.4 s since the second, so the panel is open
  // only if the second tip restarted the tween. Ten more frames make 1.6 s, past the 1.5 s.
  Frames(70, 0.02);  // 1.4 s
  EXPECT_TRUE(Opened("Tips"));
  Frames(10, 0.02);
  EXPECT_FALSE(Opened("Tips"));

  PopupManager::ShowTips(-1);
  EXPECT_FALSE(Opened("Tips"));
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "no such message"));
  PopupManager::ShowTips(555);
  EXPECT_EQ(Loaded("Tips")->FindWidget<engine::ui::Text>("m_txt")->text(), "[str_555]");
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "No system message 555"));
  // A server's argument shows as it is, not as markup.
  PopupManager::ShowTips(100, {"<color=red>A</color>"});
  // VisibleText is compared here because the tags must be seen by the player as plain characters.
  EXPECT_EQ(Loaded("Tips")->FindWidget<engine::ui::Text>("m_txt")->VisibleText(),
            "Server <color=red>A</color> restarts");
}

TEST_F(PopupTest, TheMaskRunsItsWaitingActionsWhenItsOpeningEnds) {
  PopupManager::ShowMask(true, Action("a"));
  Frames(15, 0.02);  // 0.3 s
  // The second request joins the wait already running, yet it returns the full 0.6 and not the 0.3
  // s that are left.
  EXPECT_FLOAT_EQ(PopupManager::ShowMask(true, Action("b")), 0.6f);
  EXPECT_THAT(m_actions, IsEmpty());
  // Together with the first 15 frames this makes 0.62 s, just past the animation time, and both
  // actions run in the order they were given.
  Frames(16, 0.02);
  EXPECT_THAT(m_actions, ElementsAre("a", "b"));
  // The opening has ended, so "c" runs inside the call, with no frame step needed.
  PopupManager::ShowMask(true, Action("c"));
  EXPECT_THAT(m_actions, ElementsAre("a", "b", "c"));

  PopupManager::ShowMask(false, nullptr);
  // After 0.4 s the mask is still playing backwards and counts as open; the next 15 frames bring
  // it to 0.7 s, past the 0.6 s.
  Frames(20, 0.02);
  EXPECT_TRUE(Opened("Mask"));
  Frames(15, 0.02);
  EXPECT_FALSE(Opened("Mask"));
  BackKey();  // nothing while no screen takes it
  Frames(1, 0.02);
}

TEST_F(PopupTest, AMaskStillLoadingCallsBackOnlyOnceItHasShown) {
  // With the panel destroyed, ShowMask has to load the screen first, which sends the callback
  // through the list in PopupManager.
  Manager().Destory(Type("Mask"));
  Frames(1, 0.02);
  PopupManager::ShowMask(true, Action("shown"));
  EXPECT_THAT(m_actions, IsEmpty());
  Frames(3, 0.02);  // loaded and showing
  EXPECT_TRUE(Opened("Mask"));
  EXPECT_THAT(m_actions, IsEmpty());
  // The wait is counted from the moment the mask shows, not from the request, so a full 0.62 s is
  // stepped after loading.
  Frames(31, 0.02);
  EXPECT_THAT(m_actions, ElementsAre("shown"));
}

TEST_F(PopupTest, TheInputDialogHandsOverTheTextOnlyOnOk) {
  std::vector<std::string> entered;
  InputDialogCtrl::MsgInfo info;
  info.title = "Name";
  info.emptyText = "Type a name";
  info.characterLimit = 5;
  info.okFunc = [&](const std::string& text) { entered.push_back(text); };
  PopupManager::ShowInputDialog(info);
  Frames(3);
  ASSERT_TRUE(Opened("InputDialog"));
  BasePanel* dialog = Loaded("InputDialog");
  // okText was left empty in info, so the label comes from message 28.
  EXPECT_EQ(dialog->FindObject("m_okBtn")->GetComponentInChildren<engine::ui::Text>(true)->text(), "Confirm");
  auto* input = dialog->FindWidget<engine::ui::InputField>("m_input");
  EXPECT_EQ(input->placeholder()->text(), "Type a name");
  // The limit of 5 characters cuts "Alexander" to "Alexa".
  input->Type("Alexander");
  Click("CanvasTop/InputDialog(Clone)/Frame/m_okBtn");
  Frames(1);
  EXPECT_THAT(entered, ElementsAre("Alexa"));
  EXPECT_FALSE(Opened("InputDialog"));

  PopupManager::ShowInputDialog(info);
  Frames(1);
  // Back closes the input dialog without calling okFunc, so the list keeps its single entry.
  BackKey();
  Frames(2);
  EXPECT_FALSE(Opened("InputDialog"));
  EXPECT_THAT(entered, ElementsAre("Alexa"));
}

TEST_F(PopupTest, TheCardConfirmationAndTheFailureScreen) {
  int confirmed = 0;
  engine::ScopedConnection listening = Messenger::AddListener(
      GameEvent::Card_OnLotteryChooseConfirm, MessengerCallback<>::Bind(this, [&] { ++confirmed; }));
  Open("ChooseConfirm");
  Manager().Open(Type("ChooseConfirm"), 7);
  Frames(3);
  EXPECT_EQ(Loaded("ChooseConfirm")->FindWidget<TextEx>("txtTips")->VisibleText(), "选择<Hero>？");
  Click("CanvasWindow/ChooseConfirm(Clone)/Frame/btnConfirm");
  // The broadcast reaches the listener during the click, so no frame step is needed before this
  // check.
  EXPECT_EQ(confirmed, 1);

  struct Case {
    const char* mode;
    const char* shown;
  };
  // Both rows open the same report; only Internal mode adds the stack trace, after a line break.
  const Case cases[] = {{"Public", "bad packet"}, {"Internal", "bad packet\r\nat Handler"}};
  for (const Case& row : cases) {
    SCOPED_TRACE(row.mode);
    UseClientConfig(std::string("[Application]\nMode = ") + row.mode + "\n");
    Manager().Open(Type("ErrorMsg"), FailureReport{"bad packet", "at Handler"});
    Frames(3);
    EXPECT_EQ(Loaded("ErrorMsg")->FindWidget<engine::ui::Text>("txtMsg")->text(), row.shown);
  }

  // A failure that the shell hands on: shown in development mode only.
  UseClientConfig("[Application]\nMode = Public\n");
  // Platform 0 comes last so that the panel is still open for the text check after the loop.
  for (const int platform : {2, 0}) {
    SCOPED_TRACE(platform);
    // The panel left from the step before must be gone, or the check for platform 2 would find it
    // open.
    Manager().Close(Type("ErrorMsg"), false);
    Frames(3);
    ASSERT_FALSE(Manager().IsPanelOpen(Type("ErrorMsg")));
    PlatformModel::Instance().UsePlatform(platform);
    ShowFailureInDevelopMode(std::make_exception_ptr(std::runtime_error("the handler broke")));
    Frames(3);
    EXPECT_EQ(Manager().IsPanelOpened(Type("ErrorMsg")), platform == 0);
  }
  EXPECT_EQ(Loaded("ErrorMsg")->FindWidget<engine::ui::Text>("txtMsg")->text(), "the handler broke");
}

}  // namespace
}  // namespace game

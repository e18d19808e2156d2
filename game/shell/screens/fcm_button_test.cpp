/*
 * Exercises the FCM button's limits and the whole path of a send: Check decides whether the button
 * shows, a click opens the SendMessage screen, a ticked text is posted to a recording account
 * centre, and the reply decides whether a record is written. The record is a time and a count in
 * the preferences, and a later Check reads them back. The fixture sets the wall clock by hand, so
 * a cool-down passes without waiting. Requests finish only while frames are pumped, so
 * FinishRequests must come between a press and the checks on its outcome.
 */
#include "game/shell/screens/fcm_button.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "engine/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_template.h"
#include "engine/ui/widgets.h"
#include "engine/wall_clock.h"
#include "game/config/conf_message.h"
#include "game/player/player_module.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/core/network_utils.h"
#include "game/shell/screens/messaging_manager.h"
#include "game/shell/screens/send_message_panel.h"
#include "game/shell/screens/testing/test_data.h"
#include "game/testing/recording_account_centre.h"
#include "game/ui/panels/testing/panel_test.h"

namespace game {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr std::int64_t kHour = 3'600'000;
constexpr std::int64_t kMinute = 60'000;
constexpr std::int64_t kSecond = 1'000;
// A whole number of days, so adding hours gives a plain time of day: At(0, 12, 10, 1) is kDay0 +
// 43,801,000 ms.
constexpr std::int64_t kDay0 = 20'000LL * 24 * kHour;  // a day's midnight on the device clock
constexpr std::int64_t kWallClockOffset = 8 * kHour;   // the record counts from 1970-01-01 08:00

// A device-clock time of day `day` after kDay0.
constexpr std::int64_t At(int day, int hours, int minutes, int seconds = 0) {
  return kDay0 + day * 24 * kHour + hours * kHour + minutes * kMinute + seconds * kSecond;
}
// The form in which the preferences keep a send's time: text, eight hours behind the device clock.
// Noon of day 0 is 1,728,043,200,000 on the clock and "1728014400000" in the record.
std::string Stored(std::int64_t deviceTime) { return std::to_string(deviceTime - kWallClockOffset); }

class FCMButtonTest : public testing::PanelTest {
 protected:
  // The order matters: the fcmbutton kind must be registered before a template naming it is built,
  // and the message row loaded before MakeButton, because the button takes its caption from the
  // row.
  FCMButtonTest() {
    centre.Reply("/FCM/batchSend", R"({"retcode":0})");
    RegisterSendMessagePanel();
    FCMButton::RegisterTemplateKind();
    // The row the expected values rest on: at most 3 sends a day, a cool-down of 10 minutes, and
    // two texts divided by "|". {0} becomes the player's name, so the first text reads "Help
    // Bob!".
    testing::LoadConfRows<ConfMessage>("Message", R"([
      {"sn": 1, "maxTimes": 3, "CD": 10, "icon": 7, "btnName": "Nudge", "title": "{0} needs you",
       "msg": "Help {0}!|Come, {0}"}])");
    EXPECT_TRUE(PlatformModel::Instance().setCenterURL(centre.Url()));
    testing::SendOwnHumanData(1001, 501, "Bob");
    SetNow(At(0, 12, 0));
    button = MakeButton(1);
  }
  // The clock and the player module are shared by the whole process, so a test's fixed time and
  // its Bob must not reach the next test.
  ~FCMButtonTest() override {
    engine::WallClock::Reset();
    PlayerModule::Instance().DeInit();
  }

  static void SetNow(std::int64_t deviceTime) { engine::WallClock::Set(deviceTime); }

  // A button as a template makes it (the caption is its child), on a canvas of its own above the screens so
  // that the player can press it.
  static FCMButton* MakeButton(std::int32_t sn) {
    auto built = engine::ui::UiTemplate::Build(
        "Nudge fcmbutton sn=" + std::to_string(sn) + " at=300,600,150,80\n  txtBtnName text \"Send\"\n",
        engine::ui::Canvas::Create("CanvasNudge", 100)->gameObject());
    EXPECT_TRUE(built) << built.error();
    built.value()->SetActive(true);
    return built.value()->GetComponent<FCMButton>();
  }

  static void Click(FCMButton* fcm) { EXPECT_TRUE(engine::ui::UiInput::Click(fcm->gameObject())); }

  // Null when the loaded panel is of another type; callers first make sure that the screen is
  // open.
  SendMessagePanel* Screen() { return dynamic_cast<SendMessagePanel*>(Loaded("SendMessage")); }
  // Opens the screen from the button and ticks the rows given.
  void OpenAndTick(FCMButton* fcm, std::initializer_list<int> rows) {
    // The click only starts the opening; the frames let the screen load before its list is used.
    Click(fcm);
    Frames(3);
    ASSERT_TRUE(Opened("SendMessage"));
    for (int row : rows) Screen()->lstAllMsg->GetChild<SendMessageItem>(row)->tglItem->setIsOn(true);
  }
  void PressSend() { EXPECT_TRUE(engine::ui::UiInput::Click(Screen()->btnSend->gameObject())); }

  // Frames until every request is answered.
  void FinishRequests() {
    // An answered request can still have effects to play out, such as the closing screen and the
    // tip, so two more frames run before a test looks at them.
    EXPECT_TRUE(PumpUntil([] { return NetWorkUtils::Pending() == 0; }));
    Frames(2);
  }

  static engine::Preferences& Prefs() { return engine::Preferences::Instance(); }
  // The bodies the account centre was sent, in order.
  std::vector<std::string> Bodies() const {
    std::vector<std::string> bodies;
    for (const auto& request : centre.Requests()) bodies.push_back(request.body);
    return bodies;
  }

  testing::RecordingAccountCentre centre;
  FCMButton* button = nullptr;
};

TEST_F(FCMButtonTest, TheButtonFollowsTheDaysCountAndTheCoolDown) {
  struct Case {
    const char* name;
    std::optional<std::string> time;  // none: a fresh device
    int count;
    std::int64_t now;
    bool shown;
    int countAfter;
  };
  // The cool-down compares strictly: 600,000 ms after a send the button is still hidden, at
  // 601,000 ms it shows. The day's count and the cool-down are separate rules: from 23:59 to 00:01
  // the count falls back to 0, yet the button stays hidden because only two minutes have passed.
  const Case cases[] = {
      {"a fresh device", std::nullopt, 0, At(0, 12, 0), true, 0},
      {"10 minutes after a send", Stored(At(0, 12, 0)), 1, At(0, 12, 10), false, 1},
      {"10 minutes and a second after", Stored(At(0, 12, 0)), 1, At(0, 12, 10, 1), true, 1},
      {"after the third send of the day", Stored(At(0, 12, 0)), 3, At(0, 23, 0), false, 3},
      {"the next day the count starts again", Stored(At(0, 12, 0)), 3, At(1, 8, 0), true, 0},
      {"the cool-down goes on over midnight", Stored(At(0, 23, 59)), 3, At(1, 0, 1), false, 0},
      {"a stored time that is no number", std::string("soon"), 0, At(0, 12, 0), true, 0},
  };
  const std::string timeKey = "MessageLastSend_1001_Time_1";
  const std::string countKey = "MessageLastSend_1001_Count_1";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.time) {
      Prefs().SetString(timeKey, *c.time);
    } else {
      // The rows share one set of preferences, so a row without a time must remove what is stored
      // rather than leave it.
      Prefs().DeleteKey(timeKey);
    }
    Prefs().SetInt(countKey, c.count);
    SetNow(c.now);
    // Starts from the opposite state, so the activeSelf check passes only if Check itself switched
    // the object.
    button->gameObject()->SetActive(!c.shown);
    EXPECT_EQ(button->Check(""), c.shown);
    EXPECT_EQ(button->gameObject()->activeSelf(), c.shown);
    EXPECT_EQ(Prefs().GetInt(countKey), c.countAfter);
  }
}

TEST_F(FCMButtonTest, ASendPostsTheChosenTextAndItsRecordHidesTheButtonForTheCoolDown) {
  EXPECT_EQ(button->txtBtnName->text(), "Nudge");
  button->SetAids({1001, 1002});
  ASSERT_TRUE(button->Check(""));
  // Ticks nothing yet: both texts are looked at first, and then the second is chosen, so that a
  // send which took the first row by default would show up in the body.
  OpenAndTick(button, {});
  EXPECT_EQ(Screen()->lstAllMsg->Count(), 2);
  EXPECT_EQ(Screen()->lstAllMsg->GetChild<SendMessageItem>(0)->shownText(), "Help Bob!");
  EXPECT_EQ(Screen()->lstAllMsg->GetChild<SendMessageItem>(1)->shownText(), "Come, Bob");
  Screen()->lstAllMsg->GetChild<SendMessageItem>(1)->tglItem->setIsOn(true);
  PressSend();
  FinishRequests();

  EXPECT_THAT(Bodies(), ::testing::ElementsAre(NetWorkUtils::FormBody(
                            {"aids", "senderAid", "senderId", "title", "msg", "icon"},
                            {std::string("1001,1002"), std::int64_t{501}, std::int64_t{1001},
                             std::string("Bob needs you"), std::string("Come, Bob"), std::int64_t{7}})));
  EXPECT_FALSE(Opened("SendMessage"));
  EXPECT_THAT(Drawn(), HasSubstr("UI_ChatBox_40"));
  EXPECT_FALSE(button->gameObject()->activeSelf());  // every listening button hides
  EXPECT_FALSE(button->listening());
  EXPECT_EQ(Prefs().GetString("MessageLastSend_1001_Time_1"), Stored(At(0, 12, 0)));
  EXPECT_EQ(Prefs().GetInt("MessageLastSend_1001_Count_1"), 1);

  SetNow(At(0, 12, 5));
  EXPECT_FALSE(button->Check(""));
  SetNow(At(0, 12, 10, 1));
  EXPECT_TRUE(button->Check(""));
}

// A check with a key (the target of a rescue) reads the records under that key, so its sends must count
// there for the limit to apply.
TEST_F(FCMButtonTest, AButtonCheckedWithAKeyIsLimitedByItsOwnSends) {
  // Shares message 1 with the first button but is checked without a key, which shows that the
  // limit belongs to the key and not to the message.
  FCMButton* other = MakeButton(1);
  ASSERT_TRUE(button->Check("2002"));
  OpenAndTick(button, {0});
  PressSend();
  FinishRequests();
  // The key stands in front of the usual record name, and the plain record stays absent. That is
  // why the other button may still show one minute later, while this one is cooling down.
  EXPECT_EQ(Prefs().GetInt("2002MessageLastSend_1001_Count_1"), 1);
  EXPECT_FALSE(Prefs().HasKey("MessageLastSend_1001_Count_1"));

  SetNow(At(0, 12, 1));
  EXPECT_FALSE(button->Check("2002"));
  EXPECT_TRUE(other->Check(""));
}

TEST_F(FCMButtonTest, WithNoTextTickedTheScreenTipsAndSendsNothing) {
  OpenAndTick(button, {});
  PressSend();
  Frames(2);
  EXPECT_THAT(Drawn(), HasSubstr("Code_SendMessage_Tips"));
  EXPECT_TRUE(Opened("SendMessage"));
  // Both checks are needed: Pending shows that no request is on its way, Bodies that none has
  // arrived.
  EXPECT_EQ(NetWorkUtils::Pending(), 0u);
  EXPECT_TRUE(Bodies().empty());
}

TEST_F(FCMButtonTest, AFailedSendRecordsNothingAndTheButtonStaysUsable) {
  // Replaces the success reply which the constructor set for the same path.
  centre.Reply("/FCM/batchSend", R"({"retcode":5213})");
  ASSERT_TRUE(button->Check(""));
  OpenAndTick(button, {0});
  PressSend();
  FinishRequests();
  EXPECT_EQ(Bodies().size(), 1u);
  EXPECT_FALSE(Prefs().HasKey("MessageLastSend_1001_Time_1"));
  EXPECT_EQ(Prefs().GetInt("MessageLastSend_1001_Count_1"), 0);
  EXPECT_THAT(Drawn(), Not(HasSubstr("UI_ChatBox_40")));
  EXPECT_TRUE(button->gameObject()->activeSelf());
  // The clock has not moved since the send, so a recorded time would hide the button here.
  EXPECT_TRUE(button->Check(""));
}

TEST_F(FCMButtonTest, ATemplateWithoutARowMakesTheButtonInert) {
  // No row has sn 99, so the caption keeps the template's own "Send".
  FCMButton* inert = MakeButton(99);
  EXPECT_EQ(inert->txtBtnName->text(), "Send");
  inert->gameObject()->SetActive(true);
  EXPECT_FALSE(inert->Check(""));
  // Check returns false here without hiding the object, unlike a refusal for the cool-down or the
  // day's count.
  EXPECT_TRUE(inert->gameObject()->activeSelf());
  Click(inert);
  Frames(3);
  EXPECT_FALSE(Opened("SendMessage"));
  EXPECT_FALSE(inert->listening());

  inert->SetMessageSn(1);  // a template set later brings the caption
  EXPECT_EQ(inert->txtBtnName->text(), "Nudge");
}

}  // namespace
}  // namespace game

/*
 * Opens the push message screen on a template of three texts and checks that they appear in order,
 * unticked and with the player's name filled in. The fixture prepares what the screen reads: its
 * registration, the Message row and the player's own human data, all before the panel opens.
 */
#include "game/shell/screens/send_message_panel.h"

#include <gtest/gtest.h>

#include "engine/ui/widgets.h"
#include "game/config/conf_message.h"
#include "game/player/player_module.h"
#include "game/shell/screens/testing/screens_test.h"
#include "game/shell/screens/testing/test_data.h"

namespace game {
namespace {

class SendMessagePanelTest : public testing::ScreensTest {
 protected:
  SendMessagePanelTest() {
    RegisterSendMessagePanel();
    // The "|" signs split "msg" into three texts, with {0} placed in the middle, at the end and at
    // the start.
    testing::LoadConfRows<ConfMessage>("Message", R"([
      {"sn": 1, "maxTimes": 3, "CD": 10, "icon": 7, "btnName": "Nudge", "title": "{0} needs you",
       "msg": "Help {0} with the boss!|Come to the union hall, {0}|{0}, your order is waiting"}])");
    testing::SendOwnHumanData(1001, 501, "Mei Li");
  }
  // The player module is shared by the whole process, so the name set here is cleared before
  // another test can see it.
  ~SendMessagePanelTest() override { PlayerModule::Instance().DeInit(); }
};

// The sample content's template: one row a text, from its own row template, in the template's order.
TEST_F(SendMessagePanelTest, TheSampleScreenListsTheTemplatesTextsWithThePlayersName) {
  OpenAndShow("SendMessagePanel", SendMessageData{ConfMessage::Get(1), {1002}, ""});
  auto* view = Shown<SendMessagePanel>();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->lstAllMsg->Count(), 3);
  EXPECT_EQ(view->lstAllMsg->GetChild<SendMessageItem>(0)->shownText(), "Help Mei Li with the boss!");
  EXPECT_EQ(view->lstAllMsg->GetChild<SendMessageItem>(2)->shownText(), "Mei Li, your order is waiting");
  for (int row = 0; row < 3; ++row) EXPECT_FALSE(view->lstAllMsg->GetChild<SendMessageItem>(row)->selected());
  // The middle row is ticked only for the picture; nothing is sent.
  view->lstAllMsg->GetChild<SendMessageItem>(1)->tglItem->setIsOn(true);
  Picture("send-message", "one-text-ticked");
}

}  // namespace
}  // namespace game

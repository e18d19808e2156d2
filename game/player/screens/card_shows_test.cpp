/*
 * Tests both shows by stepping frames of a set length and reading which objects are visible, what
 * the texts and pictures hold and what reached the test server. The fixture builds merge records;
 * the timing checks place their looks before and after the half-second reveal.
 */
#include "game/player/screens/card_shows.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/player/screens/testing/card_screens_test.h"
#include "game/player/testing/player_screens_test.h"
#include "protocol/msg_def.h"

namespace game {
namespace {

class CardShowsTest : public testing::CardScreensTest {
 protected:
  // Without isNew the result stays unset too, which leaves a record holding the card sn alone.
  static std::shared_ptr<pb::SCCardMerge> Merged(std::int32_t cardSn, std::optional<bool> isNew) {
    auto msg = std::make_shared<pb::SCCardMerge>();
    msg->setCardSn(cardSn);
    if (isNew) {
      msg->setResult(true);
      msg->setIsNew(*isNew);
    }
    return msg;
  }
  static bool Shows(const char* object) { return Showing("CardMergeResultPanel", object); }
};

TEST_F(CardShowsTest, TheRevealImageAloneFillsForHalfASecondThenTheDetailsAndEffectShowTogether) {
  Deliver(Merged(kHealer, true));  // the server's merge reply opens the show
  Frames(4);
  ASSERT_TRUE(Opened("CardMergeResultPanel"));
  // These ten frames of 0.02 s make 0.2 s, still inside the 0.5 s fill; the twenty after them
  // bring it to 0.6 s, past its end.
  Frames(10, 0.02);
  EXPECT_TRUE(Shows("imgAni"));
  EXPECT_FALSE(Shows("goInfo"));
  EXPECT_FALSE(Shows("goEffect"));
  Picture("card_lottery", "merge_reveal");
  Frames(20, 0.02);
  EXPECT_FALSE(Shows("imgAni"));
  EXPECT_TRUE(Shows("goInfo"));
  EXPECT_TRUE(Shows("goEffect"));
  EXPECT_TRUE(Shows("goIsNew"));
  EXPECT_EQ(TextOf("CardMergeResultPanel", "txtName"), "Healer");
  EXPECT_EQ(TextOf("CardMergeResultPanel", "txtCardSkillCD"), "5");
  EXPECT_EQ(Widget<engine::ui::Image>("CardMergeResultPanel", "imgIcon")->sprite(), "healer_1");
  // The sect icon was asked for last, and stays.
  EXPECT_EQ(Widget<engine::ui::Image>("CardMergeResultPanel", "imgSeries")->sprite(), "sect_dawn");
  Picture("card_lottery", "merge_shown");

  // A reward screen's show of the card sn alone never marks it new, and reveals anew.
  Open("CardMergeResultPanel", Merged(kMender, std::nullopt));
  Frames(4);
  EXPECT_TRUE(Shows("imgAni"));
  EXPECT_FALSE(Shows("goInfo"));
  Frames(30, 0.02);
  EXPECT_EQ(TextOf("CardMergeResultPanel", "txtName"), "Mender");
  EXPECT_FALSE(Shows("goIsNew"));
}

TEST_F(CardShowsTest, ACardWithoutItsRowsIsNotDrawn) {
  OpenAndShow("CardMergeResultPanel", Merged(kStriker, true));  // no star-1 row
  // Waits 0.6 s, longer than a reveal, so one started by mistake would have shown goInfo by now.
  Frames(30, 0.02);
  EXPECT_EQ(TextOf("CardMergeResultPanel", "txtName"), "");
  EXPECT_FALSE(Shows("goInfo"));
  EXPECT_FALSE(Shows("imgAni"));
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Error, "Card 23 has no card row or star-1 row"));
}

TEST_F(CardShowsTest, EachPairingShowClosesTheChatBoxAndConfirmsOnceAndEachHideTellsOnce) {
  testing::StandInScreens chat({"ChatBoxPanel"});
  int closed = 0;
  // Declared after the counter, so it disconnects before the counter it refers to is gone.
  const engine::ScopedConnection heard =
      Messenger::AddListener(GameEvent::Player_SynthesizedSuccessPanelClosed,
                             MessengerCallback<>::Bind(this, [&closed] { ++closed; }));
  for (int show = 1; show <= 2; ++show) {
    SCOPED_TRACE(show);
    OpenAndShow("ChatBoxPanel");
    ASSERT_TRUE(Opened("ChatBoxPanel"));
    // Raised again in each round, so the check below proves that this very show lowered it.
    player.Partner().setNeedShowSyncInfo(true);
    OpenAndShow("SynthesizedSuccessPanel");
    EXPECT_FALSE(Opened("ChatBoxPanel"));
    EXPECT_FALSE(player.Partner().NeedShowSyncInfo());
    if (show == 1) Picture("card_lottery", "pairing");
    // Frames need time to reach the server, so this waits for at least as many as shows so far;
    // the exact count after the loop catches a surplus one.
    EXPECT_TRUE(PumpUntil(
        [&] { return server.Frames(pb::MsgDef::CSBroCPOk).size() >= static_cast<std::size_t>(show); }));
    EXPECT_EQ(closed, show - 1);
    ASSERT_TRUE(Click("SynthesizedSuccessPanel", "m_closeBtn"));
    Frames(3);
    EXPECT_EQ(closed, show);
  }
  Frames(5);
  EXPECT_EQ(server.Frames(pb::MsgDef::CSBroCPOk).size(), 2u);
}

}  // namespace
}  // namespace game

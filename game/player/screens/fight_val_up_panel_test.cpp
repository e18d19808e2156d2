#include "game/player/screens/fight_val_up_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time.h"
#include "game/player/screens/player_screens_install.h"
#include "game/shell/screens/testing/screens_test.h"

namespace game {
namespace {

using Values = std::vector<std::int32_t>;

// The popup on the sample content's template: a 0.3 s slide-in ("MoveDown") and slide-out ("MoveUp"), both
// in real time.
class FightValUpTest : public testing::ScreensTest {
 protected:
  FightValUpTest() { InstallPlayerScreens(); }

  void Show(Values values) { Open("FightValUpPanel", std::move(values)); }
  FightValUpCtrl* Ctrl() { return CtrlOf<FightValUpCtrl, FightValUpPanel>(); }
  std::string Number() { return Shown<FightValUpPanel>()->txtFightVal->text(); }
  // Steps of 50 ms until the popup reaches the status; false after the cap.
  bool RunUntil(FightValUpStatus status, int cap = 40) {
    for (int i = 0; i < cap; ++i) {
      if (Ctrl() && Ctrl()->status() == status) return true;
      Frames(1, 0.05);
    }
    return false;
  }
};

TEST_F(FightValUpTest, SlidesInCountsInHalfASecondOfRealTimeSlidesOutAndCloses) {
  // A paused fight does not slow the count.
  engine::Time::setTimeScale(0);
  Show({500, 800});
  Frames(4);
  ASSERT_NE(Ctrl(), nullptr);
  EXPECT_EQ(Shown<FightValUpPanel>()->Layer(), PanelLayer::TopSec);
  EXPECT_EQ(Number(), "500");
  EXPECT_EQ(Ctrl()->status(), FightValUpStatus::GoDowning);
  ASSERT_TRUE(RunUntil(FightValUpStatus::Jumping));
  Frames(5, 0.05);
  EXPECT_EQ(Number(), "650");
  Picture("fight_val_up", "counting");
  Frames(5, 0.05);
  EXPECT_EQ(Number(), "800");
  ASSERT_TRUE(RunUntil(FightValUpStatus::GoUping));
  EXPECT_EQ(Number(), "800");
  // The slide-out's end closes it.
  Frames(8, 0.05);
  EXPECT_FALSE(Opened("FightValUpPanel"));
  engine::Time::setTimeScale(1);
}

TEST_F(FightValUpTest, ARiseWhileItSlidesOutSlidesItInAgainWithTheNewNumbers) {
  Show({500, 800});
  Frames(4);
  ASSERT_TRUE(RunUntil(FightValUpStatus::GoUping));
  Frames(1, 0.05);
  Show({800, 900});
  Frames(1);
  EXPECT_EQ(Ctrl()->status(), FightValUpStatus::GoDowning);
  EXPECT_EQ(Number(), "800");
  ASSERT_TRUE(RunUntil(FightValUpStatus::GoUping));
  EXPECT_EQ(Number(), "900");
  EXPECT_TRUE(Opened("FightValUpPanel"));

  // While it counts, a rise carries on to the new number; data that is no pair is ignored.
  Show({900, 1000});
  ASSERT_TRUE(RunUntil(FightValUpStatus::Jumping));
  Show({1000, 1400});
  Show(Values{7});
  ASSERT_TRUE(RunUntil(FightValUpStatus::GoUping));
  EXPECT_EQ(Number(), "1400");
}

}  // namespace
}  // namespace game

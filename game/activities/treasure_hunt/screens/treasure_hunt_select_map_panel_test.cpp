// The hunt's entrance and the task notice: the levels listed, the locked one entering nothing, the dot on
// the latest; the leader's walk at 2 s and the close at 3 s.
#include "game/activities/treasure_hunt/screens/treasure_hunt_select_map_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/ui_input.h"
#include "game/activities/treasure_hunt/screens/testing/hunt_screens_test.h"
#include "game/ui/widgets/red_point_manager.h"

namespace game {
namespace {

using ::testing::ElementsAre;

class SelectMapPanelTest : public testing::HuntScreensTest {
 protected:
  // Collects the list's items in the order Foreach visits them, which the test takes as the order
  // on screen. The pointers are borrowed from the list.
  std::vector<TreasureHuntSelectMapItem*> Levels() {
    std::vector<TreasureHuntSelectMapItem*> levels;
    Shown<TreasureHuntSelectMapPanel>()->m_list->Foreach<TreasureHuntSelectMapItem>(
        [&levels](TreasureHuntSelectMapItem* item) { levels.push_back(item); });
    return levels;
  }
};

TEST_F(SelectMapPanelTest, TheLockedLevelComesFirstAndEntersNothing) {
  // With the hunt's red point on, the dot on an item depends on isLatest alone, so the two levels
  // can be told apart by it.
  RedPointManager::Instance().UpdateStatus(RedPointType::TreasureHunt, true, 0);
  OpenAndShow("TreasureHuntSelectMapPanel");
  const auto levels = Levels();
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0]->m_nameLb->text(), "Desert");
  EXPECT_TRUE(levels[0]->m_lockGo->activeSelf());
  EXPECT_EQ(levels[0]->m_unlockInfoLb->text(), "after ");
  EXPECT_FALSE(levels[0]->m_redPointGo->activeSelf());
  EXPECT_EQ(levels[1]->m_nameLb->text(), "Meadow");
  EXPECT_TRUE(levels[1]->m_infoGo->activeSelf());
  EXPECT_TRUE(levels[1]->m_redPointGo->activeSelf());
  Picture("treasure_hunt", "TreasureEntrance");

  // A template that lets the locked level's button be pressed still enters nothing.
  levels[0]->m_gotoBtn->onClick.Invoke();
  EXPECT_FALSE(hunt.IsEnterHunt());
  // This press goes through the input system and has to be accepted, unlike the direct Invoke
  // above.
  ASSERT_TRUE(engine::ui::UiInput::Click(levels[1]->m_gotoBtn->gameObject()));
  EXPECT_TRUE(hunt.IsEnterHunt());
  ASSERT_NE(hunt.CfgDig(), nullptr);
  EXPECT_EQ(hunt.CfgDig()->sn(), kHunt);
}

TEST_F(SelectMapPanelTest, TheLeadersNoticeWalksAtTwoSecondsAndEveryNoticeClosesAtThree) {
  for (const bool leader : {true, false}) {
    SCOPED_TRACE(leader ? "leader" : "member");
    EnterHunt();
    // Exactly one of the two members leads, and the player's own role alternates between the
    // passes.
    Deliver(DigTeam({{kMate, !leader}, {kOwnId, leader}}));
    OpenAndShow("TreasureHuntAcceptTaskPanel");
    auto* notice = CtrlOf<TreasureHuntAcceptTaskCtrl, TreasureHuntAcceptTaskPanel>();
    ASSERT_NE(notice, nullptr);
    if (leader) Picture("treasure_hunt", "NewMission");
    // Brings the clock to about 1.5 s, before the walk is due for anyone.
    Frames(15, 0.1f);
    EXPECT_FALSE(notice->MovedToNext());
    // Now at about 2.1 s, past the walk but short of the close. Staying off the exact 2 s keeps
    // rounding in the summed 0.1 s frames from deciding the result.
    Frames(6, 0.1f);
    EXPECT_EQ(notice->MovedToNext(), leader);
    EXPECT_TRUE(Opened("TreasureHuntAcceptTaskPanel"));
    // Ends at about 3.3 s, beyond the close time for leader and member alike.
    Frames(12, 0.1f);
    EXPECT_FALSE(Opened("TreasureHuntAcceptTaskPanel"));
  }
}

}  // namespace
}  // namespace game

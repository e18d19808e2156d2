// The member's reward times: the steps within the level's maximum, the free digs and costs they preview,
// and OK checking coins before gold.
#include "game/activities/treasure_hunt/screens/treasure_hunt_reward_times_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/activities/treasure_hunt/screens/testing/hunt_screens_test.h"
#include "protocol/fight/team.msg.h"

namespace game {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* kRewardTimesScreen = "TreasureHuntRewardTimesSettingPanel";

// Opens the screen on a team whose delivered state agrees with the opening pair, and flattens what
// the screen displays into one string, so that a single comparison covers counts, maximum mark,
// costs and free digs.
class RewardTimesPanelTest : public testing::HuntScreensTest {
 protected:
  void OpenWith(std::int32_t teamTimes, std::int32_t own) {
    EnterHunt();
    Deliver(DigTeam({{kOwnId, true, pb::EMemberStatus::EMS_Null, own}}, teamTimes));
    OpenAndShow(kRewardTimesScreen, TreasureHuntRewardTimesSettingCtrl::Opening{teamTimes, own});
  }
  // Reads as "5/2 max coin 200 gold 80": team times, own times, then the costs. The "max" and
  // "free" parts appear only while their objects are showing.
  std::string Shown() {
    return TextOf(kRewardTimesScreen, "m_teamTimesLb") + "/" + TextOf(kRewardTimesScreen, "m_myTimesLb") +
           (Showing(kRewardTimesScreen, "m_maxTeamTimesGo") ? " max" : "") + " coin " +
           TextOf(kRewardTimesScreen, "m_costCoinLb") + " gold " +
           TextOf(kRewardTimesScreen, "m_costGoldLb") +
           (Showing(kRewardTimesScreen, "m_freeNumGo") ? " free " + TextOf(kRewardTimesScreen, "m_freeNumLb")
                                                       : "");
  }
};

TEST_F(RewardTimesPanelTest, StepsStayWithinTheLevelsMaximumAndThePreviewFollows) {
  CoinsAndGold(10000, 10000);
  OpenWith(3, 0);
  // 3 team times: 12 digs of 10 coins; no own times, no gold.
  EXPECT_EQ(Shown(), "3/0 coin 120 gold 0");
  // The level allows 5 team times, so two presses reach 4/1 and 5/2 and the third must change
  // nothing. Two own times at 40 gold make 80.
  for (int i = 0; i < 3; ++i) Press(kRewardTimesScreen, "m_incBtn");
  EXPECT_EQ(Shown(), "5/2 max coin 200 gold 80");
  EXPECT_FLOAT_EQ(Widget<engine::ui::Slider>(kRewardTimesScreen, "m_teamTimesProgress")->value(), 1.0f);
  // Again one press too many: 4/1, 3/0, then a refusal because no own times are left to take back,
  // although the team still has 3.
  for (int i = 0; i < 3; ++i) Press(kRewardTimesScreen, "m_decBtn");
  EXPECT_EQ(Shown(), "3/0 coin 120 gold 0");
  Press(kRewardTimesScreen, "m_maxBtn");
  EXPECT_EQ(Shown(), "5/2 max coin 200 gold 80");
}

TEST_F(RewardTimesPanelTest, FreeDigsCoverTheTeamsDigsFirst) {
  CoinsAndGold(10000, 10000);
  FreeDigs(10);
  OpenWith(2, 0);
  // 2 team times are 8 digs, all of them free.
  EXPECT_EQ(Shown(), "2/0 coin 0 gold 0 free 8");
  // The third team time raises the need to 12 digs. The 10 free ones go first and the other 2 cost
  // 10 coins each, which gives 20; the one own time costs 40 gold.
  Press(kRewardTimesScreen, "m_incBtn");
  EXPECT_EQ(Shown(), "3/1 coin 20 gold 40 free 10");
  Picture("treasure_hunt", "RewardTimesSetting");
}

TEST_F(RewardTimesPanelTest, OkShortOfCoinsAndGoldAsksForCoinsOnlyAndSendsNothing) {
  // Three team times cost 120 coins and one own time 40 gold, so this purse falls short on both
  // sides.
  CoinsAndGold(50, 0);
  OpenWith(3, 1);
  // Both costs are shown red: the player holds less of each.
  EXPECT_THAT(TextOf(kRewardTimesScreen, "m_costCoinLb"), HasSubstr("<color="));
  EXPECT_THAT(TextOf(kRewardTimesScreen, "m_costGoldLb"), HasSubstr("<color="));
  Press(kRewardTimesScreen, "m_okBtn");
  EXPECT_THAT(DialogText(), HasSubstr("msg 41006"));
  Answer();
  EXPECT_THAT(ShownNames(), ::testing::Contains("AddCoinPanel"));
  EXPECT_THAT(Sent<pb::CSTeamMemberTimes>(0), IsEmpty());

  // The screen is still open after the coin dialog, so the same pick is tried again with a purse
  // that now covers the 120 coins but none of the gold.
  CoinsAndGold(1000, 0);
  Press(kRewardTimesScreen, "m_okBtn");
  EXPECT_THAT(DialogText(), HasSubstr("msg 41007"));
  Answer();
  EXPECT_THAT(ShownNames(), ::testing::Contains("BankPanel"));

  CoinsAndGold(1000, 1000);
  Press(kRewardTimesScreen, "m_okBtn");
  const auto sent = Sent<pb::CSTeamMemberTimes>();
  // One message over the whole test: the two presses that ended in a dialog added none.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->rewardTimes(), 1);
  EXPECT_FALSE(Opened(kRewardTimesScreen));
}

}  // namespace
}  // namespace game

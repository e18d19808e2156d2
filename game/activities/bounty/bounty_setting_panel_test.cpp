// The member's counts on the setting screen: the opening from the record, choices refused for money (action
// points before gold), the bounds of the steps, the two maximum walks, and the request on OK.
#include "game/activities/bounty/bounty_setting_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/activities/bounty/testing/bounty_test.h"
#include "game/config/conf_month_card.h"
#include "protocol/cards/pay.msg.h"

namespace game {
namespace {

class BountySettingPanelTest : public testing::BountyTest {
 protected:
  // The player in a bounty team (1: 10 act per fight and multiple, 3 fights, 5 multiples, 30 gold a paid
  // multiple) with those counts on the record and that money.
  void OpenWith(std::int32_t fight, std::int32_t reward, std::int64_t act, std::int64_t gold) {
    auto own = BountyTeam({kOwnId}, {true, true});
    own->dTeamData()->dMemberInfo()[0]->setFightTimes(fight);
    own->dTeamData()->dMemberInfo()[0]->setRewardTimes(reward);
    Deliver(own);
    Money(act, gold);
    OpenAndShow("BountySettingPanel");
  }
  BountySettingCtrl* Ctrl() { return CtrlOf<BountySettingCtrl, BountySettingPanel>(); }
  std::string Shown() {
    const auto text = [](const char* name) {
      return Widget<engine::ui::Text>("BountySettingPanel", name)->text();
    };
    return text("m_fightTimesLb") + "x" + text("m_rewardTimesLb") + " act " + text("m_consumeActLb") +
           " gold " + text("m_consumeGoldLb");
  }
  void Press(const char* button) {
    ASSERT_TRUE(Click("BountySettingPanel", button)) << button;
    Frames(1);
  }
  void FreeMultiples(std::int32_t count) {
    testing::LoadTable<ConfMonthCard>(
        "MonthCard", R"([{"sn": 1, "monthCardType": 2, "value": )" + std::to_string(count) + "}]");
    auto card = std::make_shared<pb::SCMonthCardInfo>();
    card->setEPlayer(pb::EPlayer::MonthCard);
    Deliver(card);
  }
};

TEST_F(BountySettingPanelTest, AMemberWithoutFightsStartsAtTheLeastMultipleAndAFreeOneCostsNoGold) {
  OpenWith(0, 0, 1000, 0);
  EXPECT_EQ(Shown(), "0x1 act 0 gold 0");
  Manager().Close(Type("BountySettingPanel"), false);
  Frames(2);

  FreeMultiples(1);
  OpenAndShow("BountySettingPanel");
  EXPECT_EQ(Shown(), "0x2 act 0 gold 0");
  Press("m_fightTimesIncBtn");
  EXPECT_EQ(Shown(), "1x2 act 20 gold 0");
  // Below the free multiples no gold is due, not a negative amount.
  Press("m_rewardTimesDecBtn");
  EXPECT_EQ(Shown(), "1x1 act 10 gold 0");
}

TEST_F(BountySettingPanelTest, AChoiceThePlayerCannotPayIsRefusedActionPointsFirst) {
  OpenWith(1, 1, 20, 0);
  EXPECT_EQ(Shown(), "1x1 act 10 gold 0");
  // 1 x 2: 20 act is there, the 30 gold is not.
  Press("m_rewardTimesIncBtn");
  EXPECT_EQ(ShownTip(), "msg 5002");
  EXPECT_EQ(Shown(), "1x1 act 10 gold 0");
  // 2 x 1 is paid; 3 x 1 needs 30 act.
  Press("m_fightTimesIncBtn");
  Press("m_fightTimesIncBtn");
  EXPECT_EQ(ShownTip(), "msg 5003");
  EXPECT_EQ(Shown(), "2x1 act 20 gold 0");
  EXPECT_EQ(Ctrl()->FightTimes(), 2);
}

TEST_F(BountySettingPanelTest, TheStepsStopAtTheirBounds) {
  OpenWith(0, 1, 1000, 1000);
  Press("m_fightTimesDecBtn");
  Press("m_rewardTimesDecBtn");
  EXPECT_EQ(Shown(), "0x1 act 0 gold 0");
  for (int press = 0; press < 7; ++press) {
    Press("m_fightTimesIncBtn");
    Press("m_rewardTimesIncBtn");
  }
  EXPECT_EQ(Shown(), "3x5 act 150 gold 360");
}

TEST_F(BountySettingPanelTest, TheMaximumWalksStopAtTheFirstChoiceThePlayerCanPay) {
  // The record's 2 x 3 (60 act) cannot be paid from 50: the opening tips and shows nothing new, the
  // controller holds the record's counts.
  OpenWith(2, 3, 50, 0);
  EXPECT_EQ(ShownTip(), "msg 5003");
  EXPECT_EQ(Ctrl()->RewardTimes(), 3);
  // 5, 4 and 3 need more than 50 act, 2 needs gold for one paid multiple a fight.
  Press("btnMaxRewardTimes");
  EXPECT_EQ(Shown(), "2x1 act 20 gold 0");
  Press("btnMaxFightTimes");
  EXPECT_EQ(Shown(), "3x1 act 30 gold 0");
  Picture("bounty", "BountySetting");
}

TEST_F(BountySettingPanelTest, OkSendsBothCountsAndCloses) {
  OpenWith(1, 1, 1000, 1000);
  Press("m_rewardTimesIncBtn");
  Press("m_okBtn");
  const auto sent = Sent<pb::CSTeamBountyTimes>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->fightTimes(), 1);
  EXPECT_EQ(sent[0]->rewardTimes(), 2);
  Frames(2);
  EXPECT_FALSE(Opened("BountySettingPanel"));
}

}  // namespace
}  // namespace game

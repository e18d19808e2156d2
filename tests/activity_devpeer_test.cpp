// A home challenge fight against the local peer in one process, as the client composes it and a player
// presses it: the login's activity record brings its progress and ranking; the activity list (opened as the
// home's activity item opens it) leads to the home challenge screen, where the first chest is bought and
// whose first stage starts the deploy staging; the setup screen asks the peer for the activity's partner (an
// NPC, named from its table) and the challenge enters the stage's fight; the peer wins it with two stars,
// and the result screen, once the fresh progress and ranking are in, marks both stars new, the time and the
// second place; its retry stages the same stage again. The client's frames and the peer's clock move on
// together, 50 ms a step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/activities/challenge/activity_fight_result_panel.h"
#include "game/activities/challenge/activity_list_panel.h"
#include "game/activities/challenge/activity_module.h"
#include "game/activities/challenge/home_challenge_panel.h"
#include "game/activities/challenge/home_challenge_rewards_panel.h"
#include "game/battle/screens/fight_setup_panel.h"
#include "game/config/conf_activity_progress_reward.h"
#include "game/config/conf_activity_type.h"
#include "game/config/conf_monster.h"
#include "game/config/conf_npc.h"
#include "game/config/conf_param.h"
#include "game/config/conf_player.h"
#include "game/config/conf_stage_buff_extract.h"
#include "game/config/conf_stage_monster.h"
#include "game/player/screens/card_cells.h"
#include "game/player/screens/card_group.h"
#include "game/player/screens/card_screens_support.h"
#include "protocol/cards/activity.msg.h"
#include "protocol/core/login.msg.h"
#include "tests/fight_peer_test.h"

namespace game {
namespace {

class ActivityDevPeerTest : public testing::FightPeerTest {
 protected:
  ActivityDevPeerTest() {
    Rows<ConfMonster>(R"([{"sn": 1, "modelSn": "Fighter"}, {"sn": 2, "modelSn": "Fighter"}])");
    Rows<ConfPlayer>(R"([{"sn": 1, "modelSn": "Fighter", "nakedBodyParts": []}])");
    Rows<ConfStageMonster>(SampleTable("StageMonster"));
    Rows<ConfActivityType>(SampleTable("ActivityType"));
    Rows<ConfActivityProgressReward>(SampleTable("ActivityProgressReward"));
    Rows<ConfStageBuffExtract>(SampleTable("StageBuffExtract"));
    Rows<ConfNpc>(SampleTable("Npc"));
    Rows<ConfParam>(SampleTable("Param"));
    Start();
    activities.Init();
  }
  ~ActivityDevPeerTest() override { activities.DeInit(); }

  template <class Row>
  static Row* FirstRow(UIList* list) {
    return list ? list->Find<Row>([](Row*) { return true; }) : nullptr;
  }

  ActivityModule& activities = ActivityModule::Instance();
};

TEST_F(ActivityDevPeerTest, LoginListChallengeDeployWithThePartnerFightResultAndRetry) {
  constexpr auto kHome = pb::EActivity::Activ_HomeChallenge;
  // The login's server time, as the game centre takes it from the login's result.
  TimeManager::Instance().SetServerTime(peer.clock().NowMs());
  ConnectAPI::QueuePacket(std::make_shared<pb::CSLogin>());
  ASSERT_TRUE(PlayUntil([this] { return activities.GetProgress(kHome) && activities.GetRank(kHome); }))
      << m_log.Text();
  ASSERT_TRUE(PlayUntil([this] { return battle.HasEnterFight() && battle.HasRecvBattlePos(); }))
      << m_log.Text();
  ASSERT_TRUE(PlayUntil([this] { return battle.IsStartFight(); }, 60)) << m_log.Text();

  // The list's open home challenge leads to its screen once the screen's own answers are in.
  PanelManager::Instance().Open<ActivityListPanel>();
  ASSERT_TRUE(PlayUntil([] { return Showing("ActivityListPanel"); }, 10)) << m_log.Text();
  ASSERT_TRUE(
      Press(FirstRow<ActivityItem>(Screen<ActivityListPanel>("ActivityListPanel")->lstActivitis), "btnItem"));
  ASSERT_TRUE(PlayUntil([] { return Showing("HomeChallengePanel"); }, 3)) << m_log.Text();
  EXPECT_EQ(activities.curActivity(), kHome);
  auto* challenge = Screen<HomeChallengePanel>("HomeChallengePanel");
  EXPECT_EQ(challenge->lstAllItems->Count(), 3);
  EXPECT_EQ(challenge->txtProgress->text(), "0/3");

  // The first chest, not reached yet, bought for its price after the dialog.
  ASSERT_TRUE(Press("HomeChallengePanel", "btnRewards"));
  ASSERT_TRUE(PlayUntil([] { return Showing("HomeChallengeRewardsPanel"); }, 3)) << m_log.Text();
  HomeChallengeRewardItem* first = nullptr;
  Screen<HomeChallengeRewardsPanel>("HomeChallengeRewardsPanel")
      ->lstAllRewards->Foreach<HomeChallengeRewardItem>([&first](HomeChallengeRewardItem* row) {
        if (row->Data().idx == 0) first = row;
      });
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(Press(first, "btnBuy"));
  ASSERT_TRUE(PlayUntil([] { return Showing("DialogPanel"); }, 2)) << m_log.Text();
  ASSERT_TRUE(Press("DialogPanel", "m_confirmBtn"));
  ASSERT_TRUE(PlayUntil([&first] { return first->goReceived->activeSelf(); }, 3)) << m_log.Text();
  EXPECT_EQ(activities.GetProgress(kHome)->dActivProgress()->starBoxs().front(), 2);
  ASSERT_TRUE(Press("HomeChallengeRewardsPanel", "btnClosePanel"));
  ASSERT_TRUE(PlayUntil([] { return !Opened("HomeChallengeRewardsPanel"); }, 3)) << m_log.Text();

  // The first stage's staging: the setup screen asks for the partner, the peer's NPC partner.
  ASSERT_TRUE(Press(FirstRow<HomeChallengeItem>(challenge->lstAllItems), "btnFight"));
  ASSERT_TRUE(PlayUntil([] { return Showing("FightSetupPanel"); })) << m_log.Text();
  EXPECT_EQ(deploy.StageSn(), 6);
  ASSERT_TRUE(PlayUntil([this] { return activities.HasActivityDeploy(); }, 3)) << m_log.Text();
  EXPECT_EQ(activities.ActivityDeploy()->dBro()->dHumanBase()->name(), ConfNpc::Get(1)->name());
  EXPECT_EQ(activities.HomeChallengeFightIdx(), 0);
  EXPECT_TRUE(activities.BakProgress()->dActivProgress()->passStars().empty());

  // The stored group of the activity's fight, and the challenge enters the stage's fight, which the peer
  // wins with two of three stars.
  CardGroup* own = Screen<FightSetupPanel>("FightSetupPanel")->m_selfCardGroup;
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->cards()[0]->Data() && own->cards()[0]->Data()->info
                ? cards::SnOf(*own->cards()[0]->Data()->info)
                : 0,
            3);
  ASSERT_TRUE(Press("FightSetupPanel", "m_challengeBtn"));
  ASSERT_TRUE(PlayUntil([this] { return battle.HasEnterFight() && battle.StageSn() == 6; })) << m_log.Text();
  EXPECT_EQ(battle.StageType(), 401);
  ASSERT_TRUE(PlayUntil([this] { return battle.MsgFightEnd() != nullptr; }, 60)) << m_log.Text();

  // The result waits for the fresh answers: two new stars, 41 s, the second place behind 8 stars.
  ASSERT_TRUE(PlayUntil([] { return Showing("ActivityFightResultPanel"); }, 15)) << m_log.Text();
  auto* result = Screen<ActivityFightResultPanel>("ActivityFightResultPanel");
  std::vector<bool> stars, marked;
  result->lstStars->Foreach<ActivityFightResultItem>([&](ActivityFightResultItem* row) {
    stars.push_back(row->Data().isStar);
    marked.push_back(row->Data().isNew);
  });
  EXPECT_THAT(stars, ::testing::ElementsAre(true, true, false));
  EXPECT_THAT(marked, ::testing::ElementsAre(true, true, false));
  EXPECT_EQ(result->txtTimes->text(), "41s");
  EXPECT_EQ(result->txtRank->text(), "2nd");
  EXPECT_EQ(result->txtStar->text(), "2/9");
  EXPECT_TRUE(result->goRankNew->activeSelf());
  EXPECT_THAT(activities.curProgress()->dActivProgress()->starBoxs(), ::testing::ElementsAre(2, 0, 0));

  // Again: the same stage's staging, the snapshot still the first attempt's.
  ASSERT_TRUE(Press("ActivityFightResultPanel", "btnRetry"));
  ASSERT_TRUE(PlayUntil([] { return Showing("FightSetupPanel"); })) << m_log.Text();
  EXPECT_FALSE(Opened("ActivityFightResultPanel"));
  EXPECT_EQ(deploy.StageSn(), 6);
  EXPECT_EQ(deploy.DeployType(), pb::ECardDeploy::activChallenge);
  EXPECT_TRUE(activities.BakProgress()->dActivProgress()->passStars().empty());
}

}  // namespace
}  // namespace game

// A home challenge fight against the local peer in one process, as the client composes it and a player
// presses it: the login's activity record brings its progress and ranking; the activity list (opened as the
// home's activity item opens it) leads to the home challenge screen, where the first chest is bought and
// whose first stage starts the deploy staging; the setup screen asks the peer for the activity's partner (an
// NPC, named from its table) and the challenge enters the stage's fight; the peer wins it with two stars,
// and the result screen, once the fresh progress and ranking are in, marks both stars new, the time and the
// second place; its retry stages the same stage again. A reached chest is opened and a claimable rank chest,
// shown over the ranking, taken; in the home, the player walks to its activity item for the list, and after
// the fight the result's OK shows the home, which reopens the challenge.
// The client's frames and the peer's clock move on together, 50 ms a step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/activities/challenge/activity_fight_result_panel.h"
#include "game/activities/challenge/activity_list_panel.h"
#include "game/activities/challenge/activity_module.h"
#include "game/activities/challenge/home_challenge_panel.h"
#include "game/activities/challenge/home_challenge_rank_panel.h"
#include "game/activities/challenge/home_challenge_rewards_panel.h"
#include "game/battle/screens/fight_setup_panel.h"
#include "game/config/conf_activity_progress_reward.h"
#include "game/config/conf_activity_rank_reward.h"
#include "game/config/conf_activity_type.h"
#include "game/config/conf_home_furniture.h"
#include "game/config/conf_home_level.h"
#include "game/config/conf_home_suite.h"
#include "game/config/conf_monster.h"
#include "game/config/conf_npc.h"
#include "game/config/conf_param.h"
#include "game/config/conf_player.h"
#include "game/config/conf_stage_buff_extract.h"
#include "game/config/conf_stage_monster.h"
#include "game/home/core/home_module.h"
#include "game/player/screens/card_cells.h"
#include "game/player/screens/card_group.h"
#include "game/player/screens/card_screens_support.h"
#include "game/scene/scene_item_kinds.h"
#include "game/screens/main_screen_hooks.h"
#include "game/screens/main_ui_panel.h"
#include "game/ui/widgets/red_point_manager.h"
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
    Rows<ConfActivityRankReward>(SampleTable("ActivityRankReward"));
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

  // Logs in until the activity's progress and ranking are in and the login's place fight has started.
  void LogIn() {
    // The login's server time, as the game centre takes it from the login's result.
    TimeManager::Instance().SetServerTime(peer.clock().NowMs());
    ConnectAPI::QueuePacket(std::make_shared<pb::CSLogin>());
    ASSERT_TRUE(PlayUntil([this] { return activities.GetProgress(kHome) && activities.GetRank(kHome); }))
        << m_log.Text();
    ASSERT_TRUE(PlayUntil([this] { return battle.HasEnterFight() && battle.HasRecvBattlePos(); }))
        << m_log.Text();
    ASSERT_TRUE(PlayUntil([this] { return battle.IsStartFight(); }, 60)) << m_log.Text();
  }
  // The list (opened by `openList`) leads by its open home challenge to its screen once the screen's own
  // answers are in.
  HomeChallengePanel* OpenChallenge(const std::function<void()>& openList = [] {
    PanelManager::Instance().Open<ActivityListPanel>();
  }) {
    openList();
    EXPECT_TRUE(PlayUntil([] { return Showing("ActivityListPanel"); }, 10)) << m_log.Text();
    EXPECT_TRUE(Press(FirstRow<ActivityItem>(Screen<ActivityListPanel>("ActivityListPanel")->lstActivitis),
                      "btnItem"));
    EXPECT_TRUE(PlayUntil([] { return Showing("HomeChallengePanel"); }, 3)) << m_log.Text();
    return Screen<HomeChallengePanel>("HomeChallengePanel");
  }
  // The first stage staged and fought (the peer wins it) until the result screen shows.
  void FightTheFirstStage(HomeChallengePanel* challenge) {
    ASSERT_TRUE(Press(FirstRow<HomeChallengeItem>(challenge->lstAllItems), "btnFight"));
    ASSERT_TRUE(PlayUntil([] { return Showing("FightSetupPanel"); })) << m_log.Text();
    ASSERT_TRUE(PlayUntil([this] { return activities.HasActivityDeploy(); }, 3)) << m_log.Text();
    ASSERT_TRUE(Press("FightSetupPanel", "m_challengeBtn"));
    ASSERT_TRUE(PlayUntil([this] { return battle.HasEnterFight() && battle.StageSn() == 6; }))
        << m_log.Text();
    ASSERT_TRUE(PlayUntil([this] { return battle.MsgFightEnd() != nullptr; }, 60)) << m_log.Text();
    ASSERT_TRUE(PlayUntil([] { return Showing("ActivityFightResultPanel"); }, 15)) << m_log.Text();
  }

  // The challenge screen's chests, opened by its rewards button: the row of chest `index`; null when the
  // screen or the row does not come.
  HomeChallengeRewardItem* OpenChestsAt(std::int32_t index) {
    if (!Press("HomeChallengePanel", "btnRewards") ||
        !PlayUntil([] { return Showing("HomeChallengeRewardsPanel"); }, 3))
      return nullptr;
    HomeChallengeRewardItem* found = nullptr;
    Screen<HomeChallengeRewardsPanel>("HomeChallengeRewardsPanel")
        ->lstAllRewards->Foreach<HomeChallengeRewardItem>([&found, index](HomeChallengeRewardItem* row) {
          if (row->Data().idx == index) found = row;
        });
    return found;
  }

  static constexpr auto kHome = pb::EActivity::Activ_HomeChallenge;

  ActivityModule& activities = ActivityModule::Instance();
};

TEST_F(ActivityDevPeerTest, LoginListChallengeDeployWithThePartnerFightResultAndRetry) {
  LogIn();
  auto* challenge = OpenChallenge();
  ASSERT_NE(challenge, nullptr);
  EXPECT_EQ(activities.curActivity(), kHome);
  EXPECT_EQ(challenge->lstAllItems->Count(), 3);
  EXPECT_EQ(challenge->txtProgress->text(), "0/3");

  // The first chest, not reached yet, bought for its price after the dialog.
  HomeChallengeRewardItem* first = OpenChestsAt(0);
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(Press(first, "btnBuy"));
  ASSERT_TRUE(PlayUntil([] { return Showing("DialogPanel"); }, 2)) << m_log.Text();
  ASSERT_TRUE(Press("DialogPanel", "m_confirmBtn"));
  // The chest's answer marks the row; the progress after it holds the chest as taken.
  ASSERT_TRUE(PlayUntil([&first] { return first->goReceived->activeSelf(); }, 3)) << m_log.Text();
  EXPECT_TRUE(PlayUntil(
      [this] { return activities.GetProgress(kHome)->dActivProgress()->starBoxs().front() == 2; }, 3))
      << m_log.Text();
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

TEST_F(ActivityDevPeerTest, AReachedChestOpensAndAClaimableRankChestOpensOverTheRankingAndIsTaken) {
  // Five stars from the first two stages: the first chest (3 stars) reached, the second place behind 8, and
  // the rank chest ready.
  peer.state().Update([](nlohmann::json& all) {
    nlohmann::json& activity = all["activity"];
    activity["progress"]["passStars"] = {3, 2, 0};
    activity["progress"]["passTimes"] = {40000, 50000, 0};
    activity["progress"]["starBoxs"] = {1, 0, 0};
    activity["ranking"]["rankBox"] = 1;
    for (nlohmann::json& entry : activity["ranking"]["entries"]) {
      if (entry.value("self", false)) entry.update({{"starTotal", 5}, {"timeTotal", 90000}});
    }
  });
  LogIn();
  EXPECT_TRUE(RedPointManager::Instance().IsShowRed(RedPointType::HomeChallengeRankRewards));
  auto* challenge = OpenChallenge();
  ASSERT_NE(challenge, nullptr);

  // The reached chest opened: its rewards, then the peer's progress marks it taken.
  HomeChallengeRewardItem* first = OpenChestsAt(0);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->btnReceive->gameObject()->activeSelf());
  const std::int64_t gold = peer.state().Get("/money/gold").get<std::int64_t>();
  ASSERT_TRUE(Press(first, "btnReceive"));
  ASSERT_TRUE(PlayUntil([] { return Showing("GetBootyPanel"); }, 3)) << m_log.Text();
  ASSERT_TRUE(PlayUntil([&first] { return first->goReceived->activeSelf(); }, 3)) << m_log.Text();
  EXPECT_FALSE(first->btnReceive->gameObject()->activeSelf());
  ASSERT_TRUE(PlayUntil([this] {
    return activities.GetProgress(kHome)->dActivProgress()->starBoxs().front() == 2;
  })) << m_log.Text();
  EXPECT_EQ(peer.state().Get("/money/gold").get<std::int64_t>(), gold);  // opened, not bought
  PanelManager::Instance().Close(PanelRegistry::Find("GetBootyPanel"), false);
  ASSERT_TRUE(Press("HomeChallengeRewardsPanel", "btnClosePanel"));
  ASSERT_TRUE(PlayUntil([] { return !Opened("HomeChallengeRewardsPanel"); }, 3)) << m_log.Text();

  // The ranking, with the rank chest on top of it: the own second place and its reward, claimed.
  ASSERT_TRUE(Press("HomeChallengePanel", "btnRank"));
  ASSERT_TRUE(PlayUntil(
      [] { return Showing("HomeChallengeRankPanel") && Showing("HomeChallengeRankRewardPanel"); }, 3))
      << m_log.Text();
  auto* chest = Screen<HomeChallengeRankRewardPanel>("HomeChallengeRankRewardPanel");
  EXPECT_EQ(chest->rank->text(), "2");
  EXPECT_GT(chest->allItems->Count(), 0);
  ASSERT_TRUE(Press("HomeChallengeRankRewardPanel", "btnOK"));
  ASSERT_TRUE(PlayUntil([] { return Showing("GetBootyPanel"); }, 3)) << m_log.Text();
  ASSERT_TRUE(PlayUntil([] { return !Opened("HomeChallengeRankRewardPanel"); }, 3)) << m_log.Text();
  EXPECT_FALSE(RedPointManager::Instance().IsShowRed(RedPointType::HomeChallengeRankRewards));
  EXPECT_EQ(peer.state().Get("/activity/ranking/rankBox").get<int>(), 2);
  ASSERT_TRUE(PlayUntil([this] { return activities.GetRank(kHome)->rankBox() == 2; })) << m_log.Text();

  // Taken: the ranking shown again opens no chest.
  ASSERT_TRUE(Press("HomeChallengeRankPanel", "btnClosePanel"));
  ASSERT_TRUE(PlayUntil([] { return !Opened("HomeChallengeRankPanel"); }, 3)) << m_log.Text();
  ASSERT_TRUE(Press("HomeChallengePanel", "btnRank"));
  ASSERT_TRUE(PlayUntil([] { return Showing("HomeChallengeRankPanel"); }, 3)) << m_log.Text();
  PlayUntil([] { return false; }, 0.5);
  EXPECT_FALSE(Opened("HomeChallengeRankRewardPanel"));
}

// With the home in play: a home of level 1, whose scenes the client loads.
class ActivityHomeDevPeerTest : public ActivityDevPeerTest {
 protected:
  ActivityHomeDevPeerTest() {
    Rows<ConfHomeFurniture>(SampleTable("HomeFurniture"));
    Rows<ConfHomeLevel>(SampleTable("HomeLevel"));
    Rows<ConfHomeSuite>(SampleTable("HomeSuite"));
    peer.state().Update([](nlohmann::json& all) { all["home"]["info"]["meHomeLv"] = 1; });
    home.Init();
    loop.AddFrameService([this] { home.Update(); });
  }
  ~ActivityHomeDevPeerTest() override {
    home.Hide(false);
    home.DeInit();
  }

  // The home's scene shown with its objects, the loading behind.
  bool InTheHome() const { return home.IsShow() && home.RoomLoaded() && !scenes.IsLoadingMap(); }

  HomeModule& home = HomeModule::Instance();
};

TEST_F(ActivityHomeDevPeerTest, TheResultsOKShowsTheHomeWhichReopensTheHomeChallenge) {
  LogIn();
  // The player goes home by the main screen's home tab.
  MainScreenHooks::Get().tabs[main_ui::kHomeTab].show();
  ASSERT_TRUE(PlayUntil([this] { return InTheHome() && Showing("Home.HomePanel"); })) << m_log.Text();
  PlayUntil([] { return false; }, 1);  // the place fight left behind winds down
  // The player walks to the home's activity item, which opens the list.
  auto* challenge = OpenChallenge([this] { home.MoveToSceneItem(SceneItemType::HomeActivity); });
  ASSERT_NE(challenge, nullptr);
  FightTheFirstStage(challenge);
  ASSERT_FALSE(home.IsShow());

  ASSERT_TRUE(Press("ActivityFightResultPanel", "btnOK"));
  ASSERT_TRUE(PlayUntil([this] { return InTheHome() && Showing("HomeChallengePanel"); })) << m_log.Text();
  EXPECT_FALSE(Opened("ActivityFightResultPanel"));
  EXPECT_EQ(home.eHomeScene(), HomeModule::EHomeScene::HomeSceneShare);
  // The screen asked afresh: the fight's two stars are in its progress.
  challenge = Screen<HomeChallengePanel>("HomeChallengePanel");
  ASSERT_TRUE(PlayUntil([challenge] { return challenge->txtProgress->text() == "2/3"; }, 3))
      << challenge->txtProgress->text();
}

}  // namespace
}  // namespace game

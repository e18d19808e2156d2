// The activity list and the home challenge's screens on the sample templates, pressed through the UI's
// input against a scripted game server with the server clock set by hand; each drawn as a picture.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/ui_input.h"
#include "game/activities/challenge/activity_fight_result_panel.h"
#include "game/activities/challenge/activity_list_panel.h"
#include "game/activities/challenge/activity_module.h"
#include "game/activities/challenge/challenge_hooks.h"
#include "game/activities/challenge/challenge_install.h"
#include "game/activities/challenge/home_challenge_panel.h"
#include "game/activities/challenge/home_challenge_rank_panel.h"
#include "game/activities/challenge/home_challenge_rewards_panel.h"
#include "game/activities/challenge/testing/challenge_test_data.h"
#include "game/battle/battle_deploy_module.h"
#include "game/config/conf_activity_type.h"
#include "game/config/conf_level_up.h"
#include "game/config/conf_param.h"
#include "game/config/conf_stage.h"
#include "game/config/loc_text.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/text/common_utils.h"
#include "game/shell/text/sys_msg_manager.h"
#include "game/shell/text/testing/sys_msg_rows.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/core/reward.msg.h"
#include "protocol/fight/fight.msg.h"

namespace game {
namespace {

namespace t = testing;
using t::Entry;
using t::kChallengeNow;
using ::testing::ElementsAre;

constexpr std::int64_t kChallengeScreensPlayerId = 1001;
constexpr std::int64_t kMinute = 60'000;

// Each test starts from freshly loaded tables, a level 10 player and a fixed server clock. The
// tables and the player snapshot are in place before the module's Init runs, and the destructor
// undoes what a test may leave in the singletons, so that no test sees another's state.
class ChallengeScreensTest : public t::WidgetsTest {
 protected:
  ChallengeScreensTest() {
    InstallChallenge();
    // The end margin in seconds: a fight may not be started this close to the end of the fighting
    // time. The stage click test works out its two clock settings from this 300.
    t::LoadTable<ConfParam>("Param", R"([{"sn": "activEndForwardSec", "value": "300"}])");
    t::SysMsgRows::Add(
        {{HomeChallengeRewardItem::kBuyDialog, {"Chest", "Buy it for {0}?", 2, {"Buy", "Cancel"}}}});
    t::LoadChallengeRewards();
    t::LoadTable<ConfActivityType>("ActivityType", R"([
      {"sn": 1, "name": "Home challenge", "timeDesc": "Weekends", "unlockLevel": 30, "unlockStage": 40}])");
    // Row 30 holds level 31 on purpose. The lock text is expected to show 31, which proves that
    // the label goes through this table and does not print the unlockLevel of 30 directly.
    t::LoadTable<ConfLevelUp>("LevelUp", R"([{"sn": 30, "level": 31}])");
    Deliver(t::Snapshot(kChallengeScreensPlayerId, 10));
    TimeManager::Instance().SetServerTime(kChallengeNow);
    activities.Init();
  }
  // A stage click may leave a deploy running, so that is stopped first, while the module still
  // exists. The module is shut down before its singleton is dropped. The hooks are emptied because
  // a test may have stored a lambda that refers to one of its own local variables, which is gone
  // by now.
  ~ChallengeScreensTest() override {
    BattleDeployModule::Instance().ForceStop();
    activities.DeInit();
    activities.ResetSingleton();
    ChallengeHooks::Get().Reset();
  }

  // Open for an hour of fights, then an hour more to look.
  void OpenActivity(bool unlocked = true) {
    // The window began one minute ago, so the activity is already running at kChallengeNow. Tests
    // that need another state move the clock and leave the window alone.
    Deliver(t::Activities({t::Window(kChallengeNow - kMinute, kChallengeNow + 60 * kMinute,
                                     kChallengeNow + 120 * kMinute, unlocked)}));
  }
  // Opens the challenge screen and supplies both answers it waits for. The frames before the first
  // answer let the screen load and send its requests; the frames after the last one let it become
  // visible and build its rows.
  void ShowChallenge(std::shared_ptr<pb::SCActivityProgress> progress,
                     std::shared_ptr<pb::SCActivityRank> rank) {
    OpenActivity();
    WidgetsTest::Open("HomeChallengePanel");
    Frames(3);
    Deliver(std::move(progress));
    Deliver(std::move(rank));
    Frames(4);
  }
  // Collects the rows in the order the list visits them, which the tests use as the order on
  // screen. A null list gives an empty vector, so a missing list fails a test's size check instead
  // of crashing.
  template <class Row>
  static std::vector<Row*> Rows(UIList* list) {
    std::vector<Row*> rows;
    if (list) list->Foreach<Row>([&rows](Row* row) { rows.push_back(row); });
    return rows;
  }
  // Loaded and visible differ here: a screen that still waits for the server is loaded but hidden.
  static bool Visible(const std::string& screen) { return Loaded(screen) && Loaded(screen)->Visible(); }
  static std::string Sprite(const engine::ui::Image* image) { return image ? image->sprite() : ""; }
  // Goes through the UI's input instead of calling the handler, so a result of true only says that
  // the widget took the click. Whether the game accepted the action has to be checked separately.
  static bool Press(engine::Component* widget) {
    return widget && engine::ui::UiInput::Click(widget->gameObject());
  }

  ActivityModule& activities = ActivityModule::Instance();
};

TEST_F(ChallengeScreensTest, TheListRowShowsTheActivitysStateAndTimeAgainstTheServerClock) {
  // The now field is an offset from kChallengeNow, where the window runs from -1 to 60 minutes for
  // fights and to 120 for looking. At -2 minutes, one minute is left until the start. At exactly
  // 60 the fights are over, both marks show, and the text counts the 60 minutes to the close. At
  // exactly 120 the activity already counts as closed and no time is shown.
  const struct {
    const char* name;
    std::int64_t now;
    bool opened, closed;
    std::string time;
  } cases[] = {
      {"before the start", -2 * kMinute, false, true,
       LocText::GetLocString("UI_ActivityList_4", CommonUtils::TimeToDisplay(kMinute, true))},
      {"open", 0, true, false,
       LocText::GetLocString("UI_ActivityList_5", CommonUtils::TimeToDisplay(60 * kMinute, true))},
      {"at the end both", 60 * kMinute, true, true,
       LocText::GetLocString("UI_ActivityList_6", CommonUtils::TimeToDisplay(60 * kMinute, true))},
      {"after the close", 120 * kMinute, false, true, ""},
  };
  OpenActivity();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The clock is moved before the panel opens, so the row is built against the time of this
    // case.
    TimeManager::Instance().SetServerTime(kChallengeNow + c.now);
    OpenAndShow("ActivityListPanel");
    const auto rows = Rows<ActivityItem>(Shown<ActivityListPanel>()->lstActivitis);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->txtName->text(), "Home challenge");
    EXPECT_EQ(rows[0]->goOpened->activeSelf(), c.opened);
    EXPECT_EQ(rows[0]->goClosed->activeSelf(), c.closed);
    EXPECT_EQ(rows[0]->txtTime->text(), c.time);
    EXPECT_EQ(rows[0]->txtStar->text(), "0") << "no ranking held";
    // Closing the panel at the end of each round makes the next case build its row anew.
    Manager().Close<ActivityListPanel>();
    Frames(2);
  }
}

TEST_F(ChallengeScreensTest, TheListRowsRankStarsAndLockAndItsClickOpensTheChallengeOnlyWhenOpenAndUnlocked) {
  OpenActivity(false);
  Deliver(t::Progress({11}, {}, {}, {}, 5, 2));
  // Two entries list the same player, with 9 and 4 stars, to fix which one wins: the later entry,
  // so the row must show 4.
  Deliver(t::Ranking(
      {Entry(2, 9, 1000, {kChallengeScreensPlayerId}), Entry(3, 4, 1000, {kChallengeScreensPlayerId})}));
  OpenAndShow("ActivityListPanel");
  auto* row = Rows<ActivityItem>(Shown<ActivityListPanel>()->lstActivitis).at(0);
  EXPECT_TRUE(row->goLock->activeSelf());
  EXPECT_EQ(row->txtLock->text(), LocText::GetLocString("UI_ActivityItem_1", 31)) << "level 10 below 30";
  EXPECT_EQ(row->txtRank->text(), "2nd");
  EXPECT_EQ(Sprite(row->imgRank), "home_img_0061");
  EXPECT_EQ(row->txtStar->text(), "4") << "the last entry that lists the player";
  ASSERT_TRUE(Press(row->btnItem));
  Frames(3);
  EXPECT_FALSE(Opened("HomeChallengePanel")) << "locked";

  OpenActivity(true);
  // Only the progress is sent again, with rank 5 in place of 2, while the ranking stays as it was.
  // The row changing from "2nd" to "5" therefore shows that its rank comes from the progress,
  // whereas its stars come from the ranking.
  Deliver(t::Progress({11}, {}, {}, {}, 5, 5));
  Manager().Close<ActivityListPanel>();
  Frames(2);
  OpenAndShow("ActivityListPanel");
  // The earlier pointer belonged to the closed panel, so the row is fetched again from the new
  // one.
  row = Rows<ActivityItem>(Shown<ActivityListPanel>()->lstActivitis).at(0);
  EXPECT_FALSE(row->goLock->activeSelf());
  EXPECT_EQ(row->txtRank->text(), "5");
  EXPECT_EQ(Sprite(row->imgRank), "home_img_0064");
  Picture("activities", "ActivityList");
  ASSERT_TRUE(Press(row->btnItem));
  Frames(3);
  EXPECT_EQ(Sent<pb::CSActivityProgress>(3).size(), 3u) << "two records' asks, then the challenge screen's";
}

TEST_F(ChallengeScreensTest, TheChallengeWaitsForBothAnswersThenShowsItsStagesProgressAndRank) {
  OpenActivity();
  WidgetsTest::Open("HomeChallengePanel");
  Frames(3);
  EXPECT_EQ(Sent<pb::CSActivityProgress>(2).size(), 2u) << "the activity record's ask, then the screen's";
  EXPECT_EQ(Sent<pb::CSActivityRank>(2).size(), 2u);
  EXPECT_FALSE(Visible("HomeChallengePanel"));
  Deliver(t::Progress({11, 12, 13}, {3, 0, 0}, {2, 0, 0}, {41'000}));
  Frames(3);
  EXPECT_FALSE(Visible("HomeChallengePanel")) << "the ranking is still to come";
  // The player's entry carries 14 stars while the stages in the progress add up to 3, so the total
  // of 14 on the screen can only come from the ranking. Chest 0 is already received, hence the
  // progress text is in the second segment and reads 4/10.
  Deliver(t::Ranking({Entry(0, 14, 41'000, {kChallengeScreensPlayerId, 2002})}));
  Frames(4);
  auto* view = Shown<HomeChallengePanel>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(activities.curActivity(), pb::EActivity::Activ_HomeChallenge);
  EXPECT_EQ(view->txtRank->text(), LocText::GetLocString("UI_HomeChallenge_4", "-"));
  EXPECT_EQ(view->txtStars->text(), "14");
  EXPECT_EQ(view->txtProgress->text(), "4/10");
  const auto rows = Rows<HomeChallengeItem>(view->lstAllItems);
  ASSERT_EQ(rows.size(), 3u);
  // Stage 11 is first in line and has stars, and its stars open stage 12. Stage 12 has none yet,
  // so stage 13 stays shut and hides its fight button. Only stage 11 has a time in the progress,
  // so only its row shows one.
  EXPECT_TRUE(rows[0]->Data().canFight);
  EXPECT_TRUE(rows[1]->Data().canFight);
  EXPECT_FALSE(rows[2]->Data().canFight);
  EXPECT_EQ(rows[2]->imgIcon->color(), engine::Color(0, 0, 1, 1));
  EXPECT_FALSE(rows[2]->btnFight->gameObject()->activeSelf());
  EXPECT_TRUE(rows[0]->txtTime->gameObject()->activeSelf());
  EXPECT_FALSE(rows[1]->txtTime->gameObject()->activeSelf());
  Picture("activities", "HomeChallenge");

  // A new progress while shown redraws: a passed middle stage opens the last one.
  Deliver(t::Progress({11, 12, 13}, {0, 2, 0}, {2, 0, 0}));
  Frames(2);
  // The stars are now 0, 2, 0. Stage 12 has to stay open although stage 11 before it has none, and
  // its own 2 stars open stage 13. The rows are collected again so that the check runs on what the
  // list holds after the redraw.
  for (auto* row : Rows<HomeChallengeItem>(view->lstAllItems)) EXPECT_TRUE(row->Data().canFight);
}

TEST_F(ChallengeScreensTest, TheProgressTextIsTheSegmentToTheFirstChestThatWaitsOrMax) {
  // Status 2 means a received chest and 1 a chest that is earned but not yet taken. A chest with 1
  // still waits, so 14 stars stay in the first segment and read 14/10, beyond its length. Once
  // that chest is at 2, the same 14 stars read 4/10 in the next segment. When every chest is at 2
  // no segment is left and the text is MAX.
  const struct {
    std::vector<std::int32_t> starBoxs;
    std::int32_t total;
    std::string text;
  } cases[] = {
      {{2, 0, 0}, 14, "4/10"},  {{2, 2, 2}, 14, "MAX"}, {{2, 2, 0}, 35, "35/35"},
      {{1, 0, 0}, 14, "14/10"}, {{0, 0, 0}, 3, "3/10"}, {{2, 0}, 25, "5/10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.starBoxs) + " " + std::to_string(c.total));
    EXPECT_EQ(HomeChallengeCtrl::ProgressText(*t::Progress({}, {}, c.starBoxs), c.total), c.text);
  }
}

TEST_F(ChallengeScreensTest, AStageClickInsideTheEndMarginIsRefusedAndOtherwiseStartsTheDeploy) {
  ShowChallenge(t::Progress({11, 12, 13}, {3, 0, 0}, {0, 0, 0}),
                t::Ranking({Entry(1, 3, 9000, {kChallengeScreensPlayerId})}));
  auto* view = Shown<HomeChallengePanel>();
  ASSERT_NE(view, nullptr);
  const auto rows = Rows<HomeChallengeItem>(view->lstAllItems);
  ASSERT_EQ(rows.size(), 3u);
  // A margin of 300 s, and 10 s more.
  TimeManager::Instance().SetServerTime(kChallengeNow + 60 * kMinute - 310'000);
  // The click itself succeeds even though the fight is refused; the refusal shows in the tip and
  // in the deploy module staying inactive.
  ASSERT_TRUE(Press(rows[1]->btnFight));
  Frames(2);
  EXPECT_EQ(Tip(), LocText::GetLocString("UI_HomeChallenge_3"));
  EXPECT_FALSE(BattleDeployModule::Instance().IsActive());

  // One second makes the difference: with 310 s left the click is still refused, with 311 s left
  // it passes. The pair pins the exact edge of the margin.
  TimeManager::Instance().SetServerTime(kChallengeNow + 60 * kMinute - 311'000);
  ASSERT_TRUE(Press(rows[1]->btnFight));
  EXPECT_TRUE(BattleDeployModule::Instance().IsActive());
  EXPECT_EQ(BattleDeployModule::Instance().StageSn(), 12);
  EXPECT_EQ(BattleDeployModule::Instance().DeployType(), pb::ECardDeploy::activChallenge);
  EXPECT_EQ(activities.HomeChallengeFightIdx(), 1);
  // Starting the fight stores the progress as it was before it. The result screen later compares
  // against this snapshot, so right after the click the two must still be equal.
  EXPECT_EQ(activities.BakProgress(), activities.curProgress());
}

TEST_F(ChallengeScreensTest, TheRankingSortsUnrankedAsFifthOpensTheChestAndShowsARanksRewards) {
  auto ranking = t::Ranking(
      {Entry(0, 1, 9000, {3003}), Entry(3, 5, 9000, {4004}), Entry(1, 9, 9000, {kChallengeScreensPlayerId}),
       Entry(7, 1, 9000, {5005}), Entry(5, 2, 9000, {6006, 7007})},
      1);
  // The ranking is handed to the screen as its opening argument and is not delivered as a server
  // answer.
  OpenAndShow("HomeChallengeRankPanel", ranking);
  Frames(2);
  auto* view = Shown<HomeChallengeRankPanel>();
  ASSERT_NE(view, nullptr);
  std::vector<std::int32_t> order;
  const auto rows = Rows<HomeChallengeRankItem>(view->lstRanks);
  for (auto* row : rows) order.push_back(row->Data()->rank());
  ASSERT_EQ(order.size(), 5u);
  EXPECT_THAT(std::vector(order.begin(), order.begin() + 2), ElementsAre(1, 3));
  // Rank 0 sorts as if it were 5, so it ties with the real rank 5 and lands between 3 and 7. The
  // order within the tie is not fixed, which is why these two places are compared without regard
  // to order.
  EXPECT_THAT(std::vector(order.begin() + 2, order.begin() + 4), ::testing::UnorderedElementsAre(0, 5));
  EXPECT_EQ(order[4], 7);
  EXPECT_EQ(Sprite(rows[0]->imgRank), "home_img_0060");
  EXPECT_TRUE(Opened("HomeChallengeRankRewardPanel")) << "rankBox 1";
  Manager().Close<HomeChallengeRankRewardPanel>();
  Frames(2);

  // The unranked entry's button shows nothing; a ranked one's the bubble with its rank's rewards.
  auto* unranked =
      *std::find_if(rows.begin(), rows.end(), [](auto* row) { return row->Data()->rank() == 0; });
  // This row is looked up by its rank because its place beside rank 5 may vary. The order checks
  // above have already found a rank 0, so the search cannot come back empty.
  EXPECT_FALSE(unranked->goRewards->activeSelf());
  ASSERT_TRUE(Press(rows[1]->btnRewards));
  Frames(2);
  EXPECT_TRUE(view->goRewards->activeSelf());
  EXPECT_EQ(view->txtRewardRank->text(), LocText::GetLocString("UI_HomeChallengeRank_2", 3));
  EXPECT_EQ(view->lstRewards->Count(), 1);
  Picture("activities", "HomeChallengeRank");
  ASSERT_TRUE(Press(view->btnCloseReward));
  EXPECT_FALSE(view->goRewards->activeSelf());
}

TEST_F(ChallengeScreensTest, TheRankChestClaimsAndOnlyASuccessTurnsItsDotOffAndClosesIt) {
  // The claim request carries the current activity, so it has to be set before the button is
  // pressed.
  activities.setCurActivity(pb::EActivity::Activ_HomeChallenge);
  Deliver(t::Ranking({Entry(2, 9, 9000, {kChallengeScreensPlayerId})}, 1));
  EXPECT_TRUE(t::Dot(RedPointType::HomeChallengeRankRewards));
  OpenAndShow("HomeChallengeRankRewardPanel", activities.curRank());
  auto* view = Shown<HomeChallengeRankRewardPanel>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->rank->text(), "2");
  EXPECT_EQ(view->allItems->Count(), 1);
  auto* chest = CtrlOf<HomeChallengeRankRewardCtrl, HomeChallengeRankRewardPanel>();
  ASSERT_EQ(chest->RewardItems().size(), 1u);
  Picture("activities", "HomeChallengeRankReward");

  ASSERT_TRUE(Press(view->btnOK));
  ASSERT_EQ(Sent<pb::CSActivityRankBox>().size(), 1u);
  EXPECT_EQ(Sent<pb::CSActivityRankBox>()[0]->eActivity(), pb::EActivity::Activ_HomeChallenge);
  auto refused = std::make_shared<pb::SCActivityRankBox>();
  refused->setResultCode(32001);
  Deliver(refused);
  Frames(2);
  EXPECT_EQ(Tip(), SysMsgManager::Instance().GetMsg(32001));
  EXPECT_TRUE(Opened("HomeChallengeRankRewardPanel"));
  EXPECT_TRUE(t::Dot(RedPointType::HomeChallengeRankRewards));

  // The result code is left at its default, which stands for success. The button is not pressed a
  // second time: the screen must still act on this answer after the refusal before it.
  auto claimed = std::make_shared<pb::SCActivityRankBox>();
  auto drop = std::make_shared<pb::DProduce>();
  drop->setSn(2);
  drop->setNum(20);
  claimed->drops().push_back(drop);
  Deliver(claimed);
  Frames(3);
  EXPECT_FALSE(t::Dot(RedPointType::HomeChallengeRankRewards));
  EXPECT_FALSE(Opened("HomeChallengeRankRewardPanel"));
  EXPECT_TRUE(Opened("GetBootyPanel"));
}

TEST_F(ChallengeScreensTest, TheChestsListHighestFirstScrolledToTheFirstOpenOneWithTheirBarsAndStates) {
  activities.setCurActivity(pb::EActivity::Activ_HomeChallenge);
  // Four chests: the sample's three and one more at 40.
  t::LoadTable<ConfActivityProgressReward>("ActivityProgressReward", R"([
    {"sn": 1, "seq": 1, "minLV": 1, "maxLV": 20, "star": 10, "costItemSn": 2, "costItemNum": 50},
    {"sn": 1, "seq": 2, "minLV": 1, "maxLV": 20, "star": 20, "costItemSn": 2, "costItemNum": 80},
    {"sn": 1, "seq": 3, "minLV": 1, "maxLV": 20, "star": 20, "costItemSn": 2, "costItemNum": 90},
    {"sn": 1, "seq": 4, "minLV": 1, "maxLV": 20, "star": 40, "costItemSn": 2, "costItemNum": 120,
     "confActivityProgressRewardsub": [{"rewardItemSn": 2, "rewardItemNum": 5}]}])");
  // The stage stars 9 and 5 make the total of 14 that the bars are measured against. The third
  // list holds the state of each chest from the lowest up: two received, one ready to take, one
  // not reached.
  OpenAndShow("HomeChallengeRewardsPanel", t::Progress({11, 12}, {9, 5}, {2, 2, 1, 0}));
  auto* view = Shown<HomeChallengeRewardsPanel>();
  ASSERT_NE(view, nullptr);
  const auto rows = Rows<HomeChallengeRewardItem>(view->lstAllRewards);
  ASSERT_EQ(rows.size(), 4u);
  std::vector<std::int32_t> chests, status;
  for (auto* row : rows) {
    chests.push_back(row->Data().idx);
    if (row->goStatus->activeSelf()) status.push_back(row->Data().idx);
  }
  // The list runs from the highest chest down, so row r holds chest 3 - r; rows[1], for instance,
  // is chest 2. The checks below rely on this when they pick a row. The status mark is missing
  // only on chest 3, whose state is 0 and which offers the purchase instead.
  EXPECT_THAT(chests, ElementsAre(3, 2, 1, 0));
  EXPECT_THAT(status, ElementsAre(2, 1, 0));
  EXPECT_TRUE(rows[0]->btnBuy->gameObject()->activeSelf());
  EXPECT_TRUE(rows[1]->btnReceive->gameObject()->activeSelf());
  EXPECT_TRUE(rows[2]->goReceived->activeSelf());
  EXPECT_TRUE(rows[3]->goFirst->activeSelf());
  // 14 stars: chest 1 (10 to 20) 0.4, chest 0 full; chest 2 needs the same 20 as chest 1: empty, not 0/0.
  EXPECT_FLOAT_EQ(rows[2]->imgPro->fillAmount(), 0.4f);
  EXPECT_FLOAT_EQ(rows[3]->imgPro->fillAmount(), 1.f);
  EXPECT_FLOAT_EQ(rows[1]->imgPro->fillAmount(), 0.f);
  EXPECT_FLOAT_EQ(rows[0]->imgPro->fillAmount(), 0.f);
  EXPECT_NE(view->srRewards->normalizedPosition().y, 0.5f) << "not before 0.1 s";
  // Five frames of 0.05 s make 0.25 s, well past the 0.1 s delay before the list scrolls. Chest 2
  // is the first one not yet received, and 2 of 4 gives the position 0.5.
  Frames(5, 0.05);
  EXPECT_FLOAT_EQ(view->srRewards->normalizedPosition().y, 0.5f) << "chest 2 of 4";
  Picture("activities", "HomeChallengeRewards");

  // The fill is the share of the way from the previous chest's stars to this one's: (14 - 10) /
  // (20 - 10) = 0.4. Below the previous chest it is 0, and 30 stars are capped at 1. When both
  // chests need 20 there is no distance to divide by, so the bar is full from 20 stars on and
  // empty at 19.
  const struct {
    std::int32_t ttl, pre, star;
    float fill;
  } bars[] = {{14, 10, 20, 0.4f}, {5, 10, 20, 0}, {20, 20, 20, 1}, {19, 20, 20, 0}, {30, 10, 20, 1}};
  for (const auto& bar : bars)
    EXPECT_FLOAT_EQ(HomeChallengeRewardItem::BarFill(bar.ttl, bar.pre, bar.star), bar.fill) << bar.ttl;
  // With every chest received there is none to scroll to, and the share falls back to 0.
  EXPECT_FLOAT_EQ(HomeChallengeRewardsCtrl::ScrollShare({2, 2, 2}), 0);
}

TEST_F(ChallengeScreensTest, ChestAnswersGoToTheRowsInTheOrderTheyAskedAndARefusedPurchaseKeepsItsButton) {
  OpenAndShow("HomeChallengeRewardsPanel", t::Progress({11}, {9}, {1, 1, 0}));
  auto* view = Shown<HomeChallengeRewardsPanel>();
  ASSERT_NE(view, nullptr);
  const auto rows = Rows<HomeChallengeRewardItem>(view->lstAllRewards);  // chests 2, 1, 0
  ASSERT_EQ(rows.size(), 3u);
  ASSERT_TRUE(Press(rows[2]->btnReceive));
  // The second chest is asked for before the first answer arrives, so two requests are open at
  // once. That is the situation in which an answer could reach the wrong row.
  ASSERT_TRUE(Press(rows[1]->btnReceive));
  const auto opens = Sent<pb::CSActivityBoxOpen>(2);
  ASSERT_EQ(opens.size(), 2u);
  EXPECT_EQ(opens[0]->boxIndex(), 0);
  // The two numbers count differently: boxIndex starts at 0, while seq is the number of the table
  // row and starts at 1.
  EXPECT_EQ(opens[0]->seq(), 1);
  EXPECT_EQ(opens[1]->boxIndex(), 1);
  // The answer is built without naming a chest, so the order of the requests is all that can tell
  // which row it belongs to.
  auto opened = std::make_shared<pb::SCActivityBoxOpen>();
  Deliver(opened);
  Frames(2);
  EXPECT_TRUE(rows[2]->goReceived->activeSelf()) << "chest 0 asked first";
  EXPECT_TRUE(rows[1]->btnReceive->gameObject()->activeSelf()) << "chest 1 still waits";
  Deliver(std::make_shared<pb::SCActivityBoxOpen>());
  Frames(2);
  EXPECT_TRUE(rows[1]->goReceived->activeSelf());

  // Buying asks first, with the cost and the item's name.
  ASSERT_TRUE(Press(rows[0]->btnBuy));
  Frames(3);
  // The cost takes the place of {0} in the dialog text loaded by the fixture. The purchase is sent
  // once the dialog is confirmed.
  EXPECT_THAT(DialogText(), ::testing::HasSubstr("120"));
  ASSERT_TRUE(Click("DialogPanel", "m_confirmBtn"));
  Frames(2);
  const auto buys = Sent<pb::CSActivityBoxBuy>();
  ASSERT_EQ(buys.size(), 1u);
  EXPECT_EQ(buys[0]->boxIndex(), 2);
  EXPECT_EQ(buys[0]->seq(), 3);
  auto refused = std::make_shared<pb::SCActivityBoxBuy>();
  refused->setResultCode(32001);
  Deliver(refused);
  Frames(2);
  EXPECT_EQ(Tip(), SysMsgManager::Instance().GetMsg(32001));
  EXPECT_TRUE(rows[0]->btnBuy->gameObject()->activeSelf());
}

TEST_F(ChallengeScreensTest, TheResultMarksStarsTimeAndRankAgainstTheSnapshot) {
  t::LoadTable<ConfStage>("Stage", R"([{"sn": 12, "type": 401, "confStagesub2": [
    {"conditionDesc": "Win"}, {"conditionDesc": "Lose nobody"}, {"conditionDesc": "In 60 s"}]}])");
  // The row is kept in a local because the calls below pass its raw pointer.
  const auto stage = ConfStage::Get(12);
  pb::SCFightEnd end;
  end.stars() = {true, true, false};
  end.setTimes(59'999);
  // The snapshot has 1 star for stage 12 and the new progress 2. So the first star is earned but
  // not new, the second is new, and the third was missed in this fight.
  const auto bak = t::Progress({11, 12}, {3, 1}, {}, {0, 70'000}, 5, 4);
  const auto cur = t::Progress({11, 12}, {3, 2}, {}, {0, 59'999}, 5, 2);
  const auto bakRank = t::Ranking({Entry(4, 4, 80'000, {kChallengeScreensPlayerId})});
  const auto curRank = t::Ranking({Entry(2, 5, 69'999, {kChallengeScreensPlayerId})});
  // The current progress and ranking come before their snapshots. Each pair has the same type, so
  // a swap would compile and turn the marks around. The 3 is the number of star images and the 1
  // the index of stage 12.
  const auto out = ActivityFightOutcome::Of(
      {&end, stage.get(), 3, cur, bak, 1, curRank, bakRank, kChallengeScreensPlayerId});
  ASSERT_EQ(out.rows.size(), 3u);
  EXPECT_TRUE(out.rows[0].isStar && !out.rows[0].isNew);
  EXPECT_TRUE(out.rows[1].isStar && out.rows[1].isNew);
  EXPECT_FALSE(out.rows[2].isStar || out.rows[2].isNew);
  EXPECT_EQ(out.rows[1].desc, "Lose nobody");
  // Milliseconds are cut and not rounded: 59'999 gives 59 s.
  EXPECT_EQ(out.times, "59s");
  EXPECT_EQ(out.rankText, "2nd");
  EXPECT_EQ(out.rankSprite, "home_img_0061");
  EXPECT_TRUE(out.rankNew && out.curTimeNew && out.starNew && out.ttlTimeNew);
  EXPECT_EQ(out.star, "5/30");
  EXPECT_EQ(out.ttlTime, CommonUtils::TimeToDisplay(69'999, true));

  // As many stars as before: the time mark only for a faster fight; fewer star images cut the rows.
  const auto same = t::Progress({11, 12}, {3, 1}, {}, {0, 50'000}, 5, 7);
  // The same progress serves as current and snapshot, so no star is gained and the time alone
  // decides: 59'999 against 50'000 is slower and earns no mark. Without rankings the rank text
  // still reads 7, taken from the progress, while the star total has no source and stays empty.
  const auto slower = ActivityFightOutcome::Of(
      {&end, stage.get(), 2, same, same, 1, nullptr, nullptr, kChallengeScreensPlayerId});
  EXPECT_FALSE(slower.curTimeNew);
  EXPECT_EQ(slower.rows.size(), 2u);
  EXPECT_EQ(slower.rankText, "7");
  EXPECT_FALSE(slower.star) << "no own entry";
  // The same fight at 40'000 beats the stored 50'000, so the mark appears without any new star.
  end.setTimes(40'000);
  EXPECT_TRUE(ActivityFightOutcome::Of(
                  {&end, stage.get(), 3, same, same, 1, nullptr, nullptr, kChallengeScreensPlayerId})
                  .curTimeNew);
}

TEST_F(ChallengeScreensTest, TheResultWaitsForProgressAndRankingUnlessNoActivityIsOpenAndOkGoesHome) {
  // Counts calls of the home hook, which stands in for the home screen in this test.
  int homes = 0;
  ChallengeHooks::Get().showHomeActivity = [&homes] { ++homes; };
  // Nothing inside its window: the screen opens at once with what the module holds.
  OpenAndShow("ActivityFightResultPanel");
  auto* view = Shown<ActivityFightResultPanel>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Layer(), PanelLayer::DesktopSec);
  EXPECT_EQ(view->imgStars.size(), 3u);
  ASSERT_TRUE(Press(view->btnOK));
  Frames(3);
  EXPECT_EQ(homes, 1);
  EXPECT_FALSE(Opened("ActivityFightResultPanel"));

  // From here on an activity is inside its window, so the same screen now has to ask for fresh
  // data and stay hidden until it arrives.
  OpenActivity();
  activities.setCurActivity(pb::EActivity::Activ_HomeChallenge);
  WidgetsTest::Open("ActivityFightResultPanel");
  Frames(3);
  EXPECT_FALSE(Visible("ActivityFightResultPanel"));
  EXPECT_EQ(Sent<pb::CSActivityProgress>(2).size(), 2u);
  // Progress alone is not enough; the screen appears only after the ranking has come as well.
  Deliver(t::Progress({11, 12}, {3, 2}, {2, 0, 0}, {0, 59'999}, 5, 2));
  Frames(2);
  EXPECT_FALSE(Visible("ActivityFightResultPanel"));
  Deliver(t::Ranking({Entry(2, 5, 69'999, {kChallengeScreensPlayerId})}));
  Frames(4);
  // The first panel was closed by its button, so the pointer is fetched again before it is used.
  view = Shown<ActivityFightResultPanel>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->txtRank->text(), "2nd");
  EXPECT_EQ(view->txtStar->text(), "5/30");
  Picture("activities", "ActivityFightResult");
}

}  // namespace
}  // namespace game

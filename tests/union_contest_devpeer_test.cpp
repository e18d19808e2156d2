// The union contest against the local peer in one process, as the client composes it and a player presses
// it: the login's schedules, boxes and flags; the contest screen opened as a resource link opens it, on the
// regular tab of the open contest with the union's ranking; its challenge through the setup screen; the
// peer's fight of the contest's stage and the contest's result counted up from its damage, with the new best.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/config/conf_monster.h"
#include "game/config/conf_param.h"
#include "game/config/conf_player.h"
#include "game/config/conf_stage_monster.h"
#include "game/config/conf_union_contest_award.h"
#include "game/config/conf_union_level.h"
#include "game/player/player_hooks.h"
#include "game/shell/text/common_utils.h"
#include "game/social/notice/notice_module.h"
#include "game/social/union/faction_module.h"
#include "game/social/unioncontest/contest_result_panels.h"
#include "game/social/unioncontest/union_contest_module.h"
#include "game/social/unioncontest/union_contest_panel.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/core/login.msg.h"
#include "protocol/social/union_contest.msg.h"
#include "tests/fight_peer_test.h"

namespace game {
namespace {

class UnionContestDevPeerTest : public testing::FightPeerTest {
 protected:
  UnionContestDevPeerTest() {
    Rows<ConfMonster>(R"([{"sn": 1, "modelSn": "Fighter"}, {"sn": 2, "modelSn": "Fighter"}])");
    Rows<ConfPlayer>(R"([{"sn": 1, "modelSn": "Fighter", "nakedBodyParts": []}])");
    Rows<ConfStageMonster>(SampleTable("StageMonster"));
    Rows<ConfParam>(SampleTable("Param"));
    Rows<ConfUnionLevel>(SampleTable("UnionLevel"));
    Rows<ConfUnionContestAward>(SampleTable("UnionContestAward"));
    Start();
    faction.Init();
    notices.Init();
    contest.Init();
    loop.AddFrameService([this] {
      contest.Update();
      notices.Update();
    });
  }
  ~UnionContestDevPeerTest() override {
    contest.Reset();
    contest.DeInit();
    notices.DeInit();
    faction.Reset();
    faction.DeInit();
  }

  FactionModule& faction = FactionModule::Instance();
  NoticeModule& notices = NoticeModule::Instance();
  UnionContestModule& contest = UnionContestModule::Instance();
};

TEST_F(UnionContestDevPeerTest, LoginScreenChallengeFightAndTheContestsResult) {
  TimeManager::Instance().SetServerTime(peer.clock().NowMs());
  ConnectAPI::QueuePacket(std::make_shared<pb::CSLogin>());
  ASSERT_TRUE(PlayUntil([this] {
    return contest.FinalInfo() && contest.RegularCount() == 3 && faction.UnionId() == 7 &&
           contest.CanAcceptRegularRankAward(0);
  })) << m_log.Text();
  // Contest 1 is over, 2 open, 3 to come; the final's first leg is settled and its second prepares.
  std::int32_t latestSn = 0;
  EXPECT_EQ(contest.GetLatestRegularContest(latestSn), 1);
  EXPECT_EQ(latestSn, 7402);
  EXPECT_EQ(contest.FinalLegCount(), 3);
  EXPECT_TRUE(contest.IsFinalContestStarted(0));
  EXPECT_TRUE(contest.IsFinalPreparing(1));
  EXPECT_EQ(contest.GetMaxHurtByContestSn(7401), 180000);
  // Once a second: contest 1 has a box and a rank reward waiting, contest 2 is open and not fought.
  ASSERT_TRUE(
      PlayUntil([] { return RedPointManager::Instance().IsShowRed(RedPointType::UnionContestRegular2); }, 2));
  EXPECT_TRUE(RedPointManager::Instance().IsShowRed(RedPointType::UnionContestRegular1));

  // The login's place fight runs on.
  ASSERT_TRUE(PlayUntil([this] {
    return battle.HasEnterFight() && battle.HasRecvBattlePos() && !scenes.IsLoadingMap();
  })) << m_log.Text();
  ASSERT_TRUE(PlayUntil([this] { return battle.IsStartFight(); }, 60)) << m_log.Text();

  // Opened as a resource link opens it: on the final's tab, the final having started; the regular tab then
  // shows once both of its answers are in, on the open contest 2.
  PlayerHooks::Get().faction.openContestPanel();
  ASSERT_TRUE(PlayUntil([] { return Showing(UnionContest::UnionContestPanel::kClassName); }, 5))
      << m_log.Text();
  auto* screen = Screen<UnionContest::UnionContestPanel>(UnionContest::UnionContestPanel::kClassName);
  EXPECT_TRUE(screen->FindObject("finalView")->activeSelf());
  EXPECT_FALSE(screen->FindObject("regularView")->activeSelf());
  ASSERT_TRUE(Press(UnionContest::UnionContestPanel::kClassName, "btnRegular"));
  ASSERT_TRUE(PlayUntil([screen] { return screen->FindObject("regularView")->activeSelf(); }, 2))
      << m_log.Text();
  EXPECT_FALSE(screen->FindObject("finalView")->activeSelf());
  EXPECT_EQ(
      FindNamedWidget<engine::ui::Text>(screen->FindObject("regularView")->transform(), "txtRank")->text(),
      "2.");
  EXPECT_TRUE(screen->FindObject("btnChallenge")->activeSelf());

  // The challenge stages contest 2's stage as the contest's second deploy kind; the setup screen's challenge
  // asks the peer, which fights it.
  ASSERT_TRUE(Press(UnionContest::UnionContestPanel::kClassName, "btnChallenge"));
  ASSERT_TRUE(PlayUntil([] { return Showing("FightSetupPanel"); })) << m_log.Text();
  EXPECT_EQ(deploy.StageSn(), 7402);
  EXPECT_EQ(deploy.DeployType(), pb::ECardDeploy::unionContest2);
  ASSERT_TRUE(Press("FightSetupPanel", "m_challengeBtn"));
  ASSERT_TRUE(PlayUntil([this] { return battle.HasEnterFight() && battle.StageSn() == 7402; }))
      << m_log.Text();
  EXPECT_EQ(battle.StageType(), 502);
  ASSERT_TRUE(PlayUntil([this] { return battle.MsgFightEnd() != nullptr; }, 60)) << m_log.Text();

  // The win waits for the contest's end message, then the result counts 250,000 damage up in bars of 1,000.
  ASSERT_TRUE(PlayUntil([] { return Showing(UnionContest::FightResultPanel::kClassName); }, 15))
      << m_log.Text();
  EXPECT_TRUE(contest.HasReceiveFightEndMsg());
  EXPECT_EQ(contest.GetMaxHurtByContestSn(7402), 250000);
  auto* result = Screen<UnionContest::FightResultPanel>(UnionContest::FightResultPanel::kClassName);
  ASSERT_TRUE(PlayUntil([result] { return result->txtBars->text() == "250"; }, 4)) << m_log.Text();
  EXPECT_EQ(result->txtProgress->text(), "0/1000");
  EXPECT_TRUE(result->goNewBest->activeSelf());
  EXPECT_EQ(result->txtBest->text(), CommonUtils::FormatNumber(250000));
  // Fought, the contest keeps its dot for the box that the peer's push (20 s after the login) opened.
  std::int32_t reached = 0;
  EXPECT_EQ(contest.GetRegularAwardLevel(7402, reached), 0);
  EXPECT_EQ(reached, 1);
  ASSERT_TRUE(
      PlayUntil([] { return RedPointManager::Instance().IsShowRed(RedPointType::UnionContestRegular2); }, 2));

  // Closed, the result takes the player to the union hall with the contest screen to open there.
  ASSERT_TRUE(Press(UnionContest::FightResultPanel::kClassName, "btnClose"));
  EXPECT_EQ(faction.openPanelType(), FactionModule::OpenPanelType::Contest);
}

TEST_F(UnionContestDevPeerTest, ThePeerGrantsEachClaimOnceAndRefusesAClosedContest) {
  TimeManager::Instance().SetServerTime(peer.clock().NowMs());
  ConnectAPI::QueuePacket(std::make_shared<pb::CSLogin>());
  ASSERT_TRUE(PlayUntil([this] { return contest.CanAcceptRegularRankAward(0); })) << m_log.Text();
  std::int32_t reached = 0;
  ASSERT_EQ(contest.GetRegularAwardLevel(7401, reached), 1);
  ASSERT_EQ(reached, 2);
  // Claimed once the player is in the login's place, as a player claims: entering it closes the screens that
  // were open, the produce screen of an earlier answer among them.
  ASSERT_TRUE(PlayUntil([this] {
    return battle.HasEnterFight() && battle.HasRecvBattlePos() && !scenes.IsLoadingMap();
  })) << m_log.Text();

  // The box of contest 1: granted once with its drops, then refused.
  for (int claim = 0; claim < 2; ++claim) {
    auto draw = std::make_shared<pb::CSUnionContestDraw>();
    draw->setContestSn(7401);
    ConnectAPI::QueuePacket(draw);
  }
  ASSERT_TRUE(PlayUntil([] { return Opened("GetProducePanel"); }, 3)) << m_log.Text();
  PlayUntil([] { return false; }, 0.5);
  EXPECT_EQ(contest.GetRegularAwardLevel(7401, reached), 2);
  EXPECT_EQ(peer.state().Integer("/unionContest/awards/0/drawIndex"), 2);

  // Its rank reward: the flag goes off here and at the peer.
  auto rank = std::make_shared<pb::CSUnionContestDrawRank>();
  rank->setContestSn(7401);
  ConnectAPI::QueuePacket(rank);
  ASSERT_TRUE(PlayUntil([this] { return !contest.CanAcceptRegularRankAward(0); }, 3)) << m_log.Text();
  EXPECT_FALSE(peer.state().Get("/unionContest/rankAwards/0/isCanDraw").get<bool>());

  // Contest 1 is over: the peer enters no fight for it.
  auto enter = std::make_shared<pb::CSUnionContestEnter>();
  enter->setContestSn(7401);
  ConnectAPI::QueuePacket(enter);
  PlayUntil([] { return false; }, 1);
  EXPECT_TRUE(peer.state().Get("/unionContest/fighting").is_null());
  EXPECT_FALSE(battle.StageSn() == 7401);
}

}  // namespace
}  // namespace game

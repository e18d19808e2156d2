// The stage rankings as a player pulls them: the server's pages, one request at a time and none for a second
// after an answer, each page replacing the rows; the boot camp's local ranking with the player always in it;
// the rank's medal or number.
#include "game/activities/campaign/stage_ranking_panels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/activities/campaign/campaign_install.h"
#include "game/config/conf_stage.h"
#include "game/config/testing/load_table.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "protocol/core/role_records.msg.h"
#include "protocol/social/rank.msg.h"

namespace game {
namespace {

namespace t = testing;
using ::testing::ElementsAre;

constexpr std::int64_t kSelf = 7001;

std::shared_ptr<pb::SCRankStage> Page(std::int32_t page, std::int32_t maxPage, int rows) {
  auto msg = std::make_shared<pb::SCRankStage>();
  msg->setRankPage(page);
  msg->setMaxPage(maxPage);
  for (int i = 0; i < rows; ++i) {
    auto entry = std::make_shared<pb::DStageRank>();
    entry->dHumanBase().push_back(t::HumanBase(9000 + page * 10 + i));
    entry->setRank((page - 1) * 10 + i + 1);
    entry->setStageSn(2);
    msg->dStageRank().push_back(entry);
  }
  return msg;
}

std::shared_ptr<pb::SCRankStageProgress> StagePage(std::int32_t page, std::int32_t maxPage, int rows) {
  auto msg = std::make_shared<pb::SCRankStageProgress>();
  const auto ranking = Page(page, maxPage, rows);
  msg->setRankPage(page);
  msg->setMaxPage(maxPage);
  msg->dStageRank() = ranking->dStageRank();
  return msg;
}

retFriend Mate(std::int64_t id, std::int32_t maxStage, std::int32_t fight, std::int64_t partner = 0,
               std::int32_t partnerStage = 0) {
  retFriend mate;
  mate.friend_role_id = id;
  mate.friend_name = "mate " + std::to_string(id);
  mate.max_stage = maxStage;
  mate.fight_val = fight;
  mate.cp_role_id = partner;
  mate.cp_max_stage = partnerStage;
  return mate;
}

class StageRankingTest : public t::WidgetsTest {
 protected:
  StageRankingTest() {
    InstallCampaign();
    t::LoadTable<ConfStage>("Stage", R"([
        {"sn": 1, "name": "S1", "stageChapterSn": 1, "type": 101}, {"sn": 2, "name": "S2", "stageChapterSn": 1, "type": 102},
        {"sn": 3, "name": "S3", "stageChapterSn": 1, "type": 103}, {"sn": 4, "name": "S4", "stageChapterSn": 1, "type": 104}])");
    Deliver(t::Snapshot(kSelf, 10));
    auto progress = std::make_shared<pb::SCInstPlace>();
    progress->setStageSnPlace(3);
    progress->setStageSnChallenge(3);
    Deliver(progress);
  }
  MapRankingPanel* Ranking() { return static_cast<MapRankingPanel*>(Loaded("MapRankingPanel")); }
  PointListPanel* Players() { return static_cast<PointListPanel*>(Loaded("PointListPanel")); }
  void Pull() { Ranking()->m_scrollRect->onValueChanged.Invoke({0, -0.1f}); }
};

TEST_F(StageRankingTest, ServerPagesComeOneAtATimeAndEachReplacesTheRows) {
  Open("MapRankingPanel");
  Frames(4);
  auto asked = Sent<pb::CSRankStage>();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->rankPage(), 1);
  EXPECT_FALSE(Ranking() && Ranking()->Visible());

  Deliver(Page(1, 2, 10));
  Frames(4);
  ASSERT_TRUE(Ranking()->Visible());
  EXPECT_EQ(Ranking()->lstRanks->Count(), 10);
  EXPECT_FALSE(Ranking()->selfItem->gameObject()->activeSelf());

  // Within a second of the answer two pulls ask for nothing; after it one pull asks for page 2.
  Pull();
  Pull();
  EXPECT_EQ(Sent<pb::CSRankStage>(2).size(), 1u);
  Frames(11, 0.1);
  Pull();
  Pull();
  asked = Sent<pb::CSRankStage>(2);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1]->rankPage(), 2);

  auto last = Page(2, 2, 3);
  last->setSelfRank(last->dStageRank()[0]);
  Deliver(last);
  Frames(2);
  EXPECT_EQ(Ranking()->lstRanks->Count(), 3);
  EXPECT_TRUE(Ranking()->selfItem->gameObject()->activeSelf());
  EXPECT_EQ(Ranking()->selfItem->txtRank->text(), "11.");
  Picture("campaign", "MapRanking");

  // At the last page a pull asks for the last page again.
  Frames(11, 0.1);
  Pull();
  asked = Sent<pb::CSRankStage>(3);
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[2]->rankPage(), 2);
}

TEST_F(StageRankingTest, AStagesPlayersComePageByPageForThatStageAndAReopeningStartsAgain) {
  Open("PointListPanel", std::int32_t{3});
  Frames(4);
  auto asked = Sent<pb::CSRankStageProgress>();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->rankPage(), 1);
  EXPECT_EQ(asked[0]->stageSn(), 3);
  EXPECT_FALSE(Players() && Players()->Visible());

  // An error code is not read: the page shows as it came.
  auto first = StagePage(1, 2, 2);
  first->setResultCode(35001);
  Deliver(first);
  Frames(4);
  ASSERT_TRUE(Players()->Visible());
  EXPECT_EQ(Players()->lstFriends->Count(), 2);
  Picture("campaign", "PointList");
  auto pull = [this] { Players()->m_scrollRect->onValueChanged.Invoke({0, -0.1f}); };
  pull();
  EXPECT_EQ(Sent<pb::CSRankStageProgress>(2).size(), 1u);
  Frames(11, 0.1);
  pull();
  pull();
  asked = Sent<pb::CSRankStageProgress>(2);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1]->rankPage(), 2);
  EXPECT_EQ(asked[1]->stageSn(), 3);
  Deliver(StagePage(2, 2, 1));
  Frames(2);
  EXPECT_EQ(Players()->lstFriends->Count(), 1);
  Frames(11, 0.1);
  pull();
  asked = Sent<pb::CSRankStageProgress>(3);
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[2]->rankPage(), 2);

  // Hidden and opened for another stage: page 1 of that stage, whatever came before.
  Manager().Close(PanelRegistry::Find("PointListPanel"), false);
  Frames(2);
  EXPECT_EQ(Players()->lstFriends->Count(), 0);
  Open("PointListPanel", std::int32_t{4});
  Frames(4);
  asked = Sent<pb::CSRankStageProgress>(4);
  ASSERT_EQ(asked.size(), 4u);
  EXPECT_EQ(asked[3]->rankPage(), 1);
  EXPECT_EQ(asked[3]->stageSn(), 4);
  EXPECT_FALSE(Players()->Visible());
}

TEST_F(StageRankingTest, TheLocalRankingListsThePlayerByPairStageThenCombat) {
  // Without a mate naming the player, the player's own record (challenge stage 3, combat of the snapshot).
  auto ranking = MapRankingCtrl::RankLocally({Mate(11, 4, 100), Mate(12, 2, 900), Mate(13, 3, 999999)});
  std::vector<std::int64_t> order;
  for (const retFriend& record : ranking.list) order.push_back(record.friend_role_id);
  ASSERT_EQ(order.size(), 4u);
  EXPECT_EQ(order[0], 11);
  EXPECT_EQ(order[1], 13);  // stage 3 with more combat than the player
  EXPECT_EQ(order[3], 12);
  EXPECT_EQ(ranking.selfIndex, 2u);
  EXPECT_EQ(ranking.list[2].max_stage, 3);

  // A mate whose partner is the player stands for the player: the pair's stage is the lower one.
  ranking = MapRankingCtrl::RankLocally({Mate(11, 4, 100), Mate(14, 4, 50, kSelf, 3)});
  ASSERT_EQ(ranking.list.size(), 2u);
  EXPECT_EQ(ranking.list[ranking.selfIndex].friend_role_id, 14);
  EXPECT_EQ(ranking.selfIndex, 1u);
}

TEST_F(StageRankingTest, ALocalRankingShowsAtOnceWithThePlayersRowPinned) {
  OpenAndShow("MapRankingPanel", std::vector<retFriend>{Mate(11, 4, 100)});
  ASSERT_TRUE(Ranking()->Visible());
  EXPECT_TRUE(Sent<pb::CSRankStage>(0).empty());
  EXPECT_EQ(Ranking()->lstRanks->Count(), 2);
  EXPECT_EQ(Ranking()->selfItem->txtRank->text(), "");
  EXPECT_EQ(Ranking()->selfItem->imgRank->sprite(), "rank_img_0011");
  EXPECT_EQ(Ranking()->selfItem->txtStageName->text(), "S3");
}

TEST_F(StageRankingTest, RanksOneToThreeShowMedalsAndLaterRanksANumber) {
  OpenAndShow("MapRankingPanel", std::vector<retFriend>{});
  MapRankingItem* row = Ranking()->selfItem;
  const std::pair<std::int32_t, const char*> cases[] = {
      {1, "rank_img_0010"}, {3, "rank_img_0012"}, {4, "4."}};
  for (const auto& [rank, shown] : cases) {
    SCOPED_TRACE(rank);
    row->ShowRank(rank);
    if (rank < 4) {
      EXPECT_TRUE(row->imgRank->gameObject()->activeSelf());
      EXPECT_FALSE(row->txtRank->gameObject()->activeSelf());
      EXPECT_EQ(row->imgRank->sprite(), shown);
    } else {
      EXPECT_FALSE(row->imgRank->gameObject()->activeSelf());
      EXPECT_EQ(row->txtRank->text(), shown);
    }
  }
}

}  // namespace
}  // namespace game

// The chapter map against the local peer in one process, as the client composes it and a player presses it:
// after the login's place fight the map opens ranked, asks for the percentile and the players at the
// chapter's stages and shows them; the reward button claims the first stage's reward, which flies in the
// reward popup while the peer moves the claimed stage on; the fight button closes the map and stages the
// challenge of the current stage on the setup screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/activities/boot_camp/boot_camp_module.h"
#include "game/activities/campaign/chapter_board_panels.h"
#include "game/activities/campaign/chapter_map_panel.h"
#include "game/activities/campaign/idle_result_panels.h"
#include "game/activities/campaign/stage_item.h"
#include "game/activities/campaign/stage_ranking_panels.h"
#include "game/config/conf_level_up.h"
#include "game/config/conf_monster.h"
#include "game/config/conf_param.h"
#include "game/config/conf_player.h"
#include "game/config/conf_stage_chapter.h"
#include "game/config/conf_stage_monster.h"
#include "game/config/testing/load_table.h"
#include "game/screens/main_ui_panel.h"
#include "game/screens/widgets/produce_item.h"
#include "game/shell/account/platform_model.h"
#include "protocol/core/login.msg.h"
#include "tests/fight_peer_test.h"

namespace game {
namespace {

using ::testing::ElementsAre;

class CampaignDevPeerTest : public testing::FightPeerTest {
 protected:
  // The stage ranking opens at that stage ("rankStageSn"): the sample's 5, by default here the first.
  explicit CampaignDevPeerTest(const char* rankStageSn = "1") {
    // The sample's fighters on the fixture's model, so that the place fight plays.
    Rows<ConfMonster>(R"([{"sn": 1, "modelSn": "Fighter"}, {"sn": 2, "modelSn": "Fighter"}])");
    Rows<ConfPlayer>(R"([{"sn": 1, "modelSn": "Fighter", "nakedBodyParts": []}])");
    Rows<ConfStageMonster>(R"([
      {"sn": 1, "type": 2, "num": 1, "numAll": 2,
       "confStageMonstersub": [{"pos": 1, "monsterSn": 1}, {"pos": 2, "monsterSn": 2}]},
      {"sn": 1, "type": 2, "num": 2, "numAll": 2, "confStageMonstersub": [{"pos": 1, "monsterSn": 2}]}])");
    Rows<ConfStageChapter>(SampleTable("StageChapter"));
    nlohmann::json params = nlohmann::json::parse(SampleTable("Param"));
    for (nlohmann::json& row : params) {
      if (row.value("sn", "") == "rankStageSn") row["value"] = rankStageSn;
    }
    Rows<ConfParam>(params.dump());
    Rows<ConfLevelUp>(SampleTable("LevelUp"));
    // The instant earnings unlocked from the login on.
    nlohmann::json unlocks = peer.state().Get("/playerProgress/unlocks");
    unlocks.push_back({{"sn", 38}, {"order", 0}});
    peer.state().Set("/playerProgress/unlocks", unlocks);
    Start();
  }

  // The login's place fight, whose scene entered clears the screens before the player opens the map.
  void LogInAndPlayThePlaceFight() {
    ConnectAPI::QueuePacket(std::make_shared<pb::CSLogin>());
    ASSERT_TRUE(PlayUntil([this] { return battle.HasEnterFight() && battle.HasRecvBattlePos(); }))
        << m_log.Text();
    ASSERT_TRUE(PlayUntil([this] { return !scenes.IsLoadingMap() && battle.IsInMainLineStage(); }, 10))
        << m_log.Text();
  }
  // The map as the main screen's fight button opens it, once the players at its stages arrived.
  std::vector<StageItem*> OpenTheMap() {
    PanelManager::Instance().Open(PanelRegistry::Find("ChapterMapPanel"), {});
    EXPECT_TRUE(PlayUntil([] { return Showing("ChapterMapPanel"); })) << m_log.Text();
    auto* map = Screen<ChapterMapPanel>("ChapterMapPanel");
    auto* ctrl = map ? static_cast<ChapterMapCtrl*>(map->ctrl()) : nullptr;
    if (!ctrl || !ctrl->mapRoot()) return {};
    auto markers = ctrl->mapRoot()->GetComponentsInChildren<StageItem>(true);
    EXPECT_TRUE(markers.size() >= 2 &&
                PlayUntil([&] { return markers[1]->btnFriends->gameObject()->activeSelf(); }, 5))
        << m_log.Text();
    return markers;
  }
  // A list pulled past its end, once the pause after the last answer is over.
  bool PullPastTheEnd(engine::ui::ScrollRect* list) {
    PlayUntil([] { return false; }, 1.2);
    if (!list) return false;
    list->onValueChanged.Invoke({0, -0.1f});
    return true;
  }
  // The rank each shown row reads: its number, or "medal" for ranks 1 to 3.
  static std::vector<std::string> RanksShown(UIList* list) {
    std::vector<std::string> ranks;
    list->Foreach<MapRankingItem>([&ranks](MapRankingItem* row) {
      ranks.push_back(row->txtRank->gameObject()->activeSelf() ? row->txtRank->text() : "medal");
    });
    return ranks;
  }
  template <class Row>
  static std::vector<std::string> StageNames(UIList* list) {
    std::vector<std::string> names;
    if (list) list->Foreach<Row>([&names](Row* row) { names.push_back(row->txtStageName->text()); });
    return names;
  }
};

TEST_F(CampaignDevPeerTest, OpenRankedClaimTheFirstStageAndFightFromTheMap) {
  ASSERT_NO_FATAL_FAILURE(LogInAndPlayThePlaceFight());
  PlayerModule& player = PlayerModule::Instance();
  ASSERT_EQ(player.CurRepSn(), 1);
  ASSERT_TRUE(player.IsStageRankUnlock());

  // Opened as the main screen's fight button opens it: the percentile and stage 2's players arrive.
  PanelManager::Instance().Open(PanelRegistry::Find("ChapterMapPanel"), {});
  ASSERT_TRUE(PlayUntil([] { return Showing("ChapterMapPanel"); })) << m_log.Text();
  auto* map = Screen<ChapterMapPanel>("ChapterMapPanel");
  auto* ctrl = static_cast<ChapterMapCtrl*>(map->ctrl());
  ASSERT_NE(ctrl->mapRoot(), nullptr);
  const auto markers = ctrl->mapRoot()->GetComponentsInChildren<StageItem>(true);
  ASSERT_GE(markers.size(), 2u);
  ASSERT_TRUE(PlayUntil([&] { return markers[1]->btnFriends->gameObject()->activeSelf(); }, 5))
      << m_log.Text();
  EXPECT_EQ(markers[1]->txtFriendNums->text(), "3");
  EXPECT_TRUE(map->m_stageRankGo->activeSelf());
  EXPECT_EQ(map->m_stageRankPctLb->text(), "42.5%");
  EXPECT_TRUE(map->goMyPos->activeSelf());

  // The first stage's reward: the popup flies it, and the peer's progress moves the claim on.
  ASSERT_TRUE(Press("ChapterMapPanel", "btnReward"));
  ASSERT_TRUE(PlayUntil([this] { return Opened("GetBootyPanel"); }, 5)) << m_log.Text();
  // The claimed stage's marker plays the sample's coin effect for its moment.
  ASSERT_TRUE(PlayUntil([&] { return markers[0]->aniEffect() != nullptr; }, 1)) << m_log.Text();
  ASSERT_TRUE(PlayUntil([&] { return player.CurAwardRepSn() == 1; }, 5)) << m_log.Text();
  ASSERT_TRUE(PlayUntil([&] { return markers[0]->aniEffect() == nullptr; }, 2)) << m_log.Text();
  EXPECT_EQ(peer.state().Get("/playerProgress/stage/award"), 1);
  ASSERT_TRUE(PlayUntil([this] { return !Opened("GetBootyPanel"); })) << m_log.Text();

  // The fight: the map closes and the challenge of the current stage is staged.
  ASSERT_TRUE(Press("ChapterMapPanel", "btnFight"));
  ASSERT_TRUE(PlayUntil([this] { return Showing("FightSetupPanel"); })) << m_log.Text();
  EXPECT_FALSE(Showing("ChapterMapPanel"));
  EXPECT_TRUE(deploy.IsActive());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(CampaignDevPeerTest, TheMapsRankingAndAStagesPlayersComeFromThePeerAPageAtATime) {
  ASSERT_NO_FATAL_FAILURE(LogInAndPlayThePlaceFight());
  const std::vector<StageItem*> markers = OpenTheMap();
  ASSERT_GE(markers.size(), 2u);

  // The ranking: page 1 of 3 with the player's own pair pinned at rank 3; each pull shows the next page
  // alone.
  ASSERT_TRUE(Press("ChapterMapPanel", "m_stageRankBtn"));
  ASSERT_TRUE(PlayUntil([] { return Showing("MapRankingPanel"); })) << m_log.Text();
  auto* ranking = Screen<MapRankingPanel>("MapRankingPanel");
  EXPECT_EQ(ranking->lstRanks->Count(), 2);
  ASSERT_TRUE(ranking->selfItem->gameObject()->activeSelf());
  EXPECT_EQ(ranking->selfItem->imgRank->sprite(), "rank_img_0012");
  EXPECT_THAT(RanksShown(ranking->lstRanks), ElementsAre("medal", "medal"));
  for (const auto& page : {std::vector<std::string>{"medal", "4."}, std::vector<std::string>{"5."}}) {
    ASSERT_TRUE(PullPastTheEnd(ranking->m_scrollRect));
    ASSERT_TRUE(PlayUntil([&] { return RanksShown(ranking->lstRanks) == page; }, 3)) << page.back();
  }
  // The last page again.
  ASSERT_TRUE(PullPastTheEnd(ranking->m_scrollRect));
  PlayUntil([] { return false; }, 0.5);
  EXPECT_THAT(RanksShown(ranking->lstRanks), ElementsAre("5."));
  ASSERT_TRUE(Press("MapRankingPanel", "m_closeBtn"));
  ASSERT_TRUE(PlayUntil([] { return !Showing("MapRankingPanel"); })) << m_log.Text();

  // Stage 2's players, asked of the server as no boot camp mates stand there: two pages.
  ASSERT_TRUE(Press(markers[1], "btnFriends"));
  ASSERT_TRUE(PlayUntil([] { return Showing("PointListPanel"); })) << m_log.Text();
  auto* players = Screen<PointListPanel>("PointListPanel");
  EXPECT_EQ(players->lstFriends->Count(), 2);
  const std::string stageName = ConfStage::Get(2)->name();
  EXPECT_THAT(StageNames<MapRankingItem>(players->lstFriends), ::testing::Each(stageName));
  ASSERT_TRUE(PullPastTheEnd(players->m_scrollRect));
  ASSERT_TRUE(PlayUntil([&] { return players->lstFriends->Count() == 1; }, 3)) << m_log.Text();
}

TEST_F(CampaignDevPeerTest, TheBoardOpensFromTheMapAndItsCurrentCardLeadsBackToTheMap) {
  ASSERT_NO_FATAL_FAILURE(LogInAndPlayThePlaceFight());
  ASSERT_GE(OpenTheMap().size(), 2u);
  ASSERT_TRUE(Press("ChapterMapPanel", "btnItem"));
  ASSERT_TRUE(PlayUntil([] { return Showing("BlacklistPanel"); })) << m_log.Text();
  auto* board = Screen<BlacklistPanel>("BlacklistPanel");
  const auto chapter = ConfStageChapter::Get(1);
  EXPECT_EQ(board->txtName->text(), chapter->groupName());
  BlackListItem* current = board->lstAllChapters->Find<BlackListItem>(
      [](BlackListItem* card) { return card->btnItem->gameObject()->activeSelf(); });
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->imgBG->sprite(), chapter->imgBG());
  EXPECT_EQ(current->imgIcon->sprite(), chapter->imgBoss());

  ASSERT_TRUE(Press(current, "btnItem"));
  ASSERT_TRUE(PlayUntil([] { return !Showing("BlacklistPanel") && Showing("ChapterMapPanel"); }))
      << m_log.Text();
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The counts the reward rows show, in the rows' order.
std::vector<std::string> IdleDropCounts(UIList* list) {
  std::vector<std::string> counts;
  if (list) {
    list->Foreach<ProduceItem>([&counts](ProduceItem* row) {
      if (row->gameObject()->activeSelf() && row->m_numLb) counts.push_back(row->m_numLb->text());
    });
  }
  return counts;
}

TEST_F(CampaignDevPeerTest, TheMainScreensIdleBoxCollectsAndItsQuickButtonBuysFreeThenPriced) {
  ASSERT_NO_FATAL_FAILURE(LogInAndPlayThePlaceFight());
  PanelManager::Instance().Open<MainUIPanel>(std::int32_t{main_ui::kStageTab});
  ASSERT_TRUE(PlayUntil([] { return Showing("MainUIPanel"); })) << m_log.Text();

  // The idle box, once its first stage has filled (the sample's 11 s at level 1): the gathered drops by item
  // type, then collected; the overlay flies what was shown.
  ASSERT_TRUE(PlayUntil([] { return Press("MainUIPanel", "btnReward"); }, 15)) << m_log.Text();
  ASSERT_TRUE(PlayUntil([] { return Showing("IdleResultPanel"); }, 5)) << m_log.Text();
  auto* idle = Screen<IdleResultPanel>("IdleResultPanel");
  // Items 3, 1 and 2 are of the types 0, 1 and 2.
  EXPECT_THAT(IdleDropCounts(idle->lstAllItems), ::testing::ElementsAre("2", "300", "5"));
  ASSERT_TRUE(Press("IdleResultPanel", "m_closeBtn"));
  ASSERT_TRUE(PlayUntil([] { return Opened("GetBootyPanel"); }, 5)) << m_log.Text();
  EXPECT_FALSE(Showing("IdleResultPanel"));
  EXPECT_GT(PlayerModule::Instance().PreGetRewardTime(), 0);
  EXPECT_EQ(peer.state().Get("/campaign/idle/drops"), nlohmann::json::array());
  ASSERT_TRUE(PlayUntil([this] { return !Opened("GetBootyPanel"); })) << m_log.Text();

  // Two free purchases, each showing its batch, then the third priced.
  ASSERT_TRUE(PlayUntil([] { return Press("MainUIPanel", "btnQuickPlace"); }, 5)) << m_log.Text();
  ASSERT_TRUE(PlayUntil([] { return Showing("AddIdleResultPanel"); }, 5)) << m_log.Text();
  auto* buy = Screen<AddIdleResultPanel>("AddIdleResultPanel");
  EXPECT_EQ(buy->txtFreeTimes->text(), "2");
  for (int bought = 1; bought <= 2; ++bought) {
    SCOPED_TRACE(bought);
    ASSERT_TRUE(Press("AddIdleResultPanel", "btnFree"));
    ASSERT_TRUE(PlayUntil([] { return Showing("IdleResult_buyPanel"); }, 5)) << m_log.Text();
    auto* batch = Screen<IdleResult_buyPanel>("IdleResult_buyPanel");
    EXPECT_EQ(batch->txtTimes->text(), std::to_string(bought));
    EXPECT_FALSE(batch->goPro->activeSelf());
    EXPECT_THAT(IdleDropCounts(batch->lstAllItems), ::testing::ElementsAre("600", "10"));
    ASSERT_TRUE(Press("IdleResult_buyPanel", "btnRecv"));
    ASSERT_TRUE(PlayUntil([] { return !Showing("IdleResult_buyPanel") && Opened("GetBootyPanel"); }, 5))
        << m_log.Text();
    ASSERT_TRUE(PlayUntil([this] { return !Opened("GetBootyPanel"); })) << m_log.Text();
  }
  EXPECT_FALSE(buy->btnFree->gameObject()->activeSelf());
  EXPECT_TRUE(buy->btnBuy->gameObject()->activeSelf());
  EXPECT_EQ(buy->txtCost->text(), "20");
  EXPECT_EQ(buy->txtMyTimes->text(), "2");
  EXPECT_EQ(buy->txtCPTimes->text(), "1");
  ASSERT_TRUE(Press("AddIdleResultPanel", "m_closeBtn"));
  ASSERT_TRUE(PlayUntil([] { return !Showing("AddIdleResultPanel"); }, 2)) << m_log.Text();

  // The partner's batch that the login announced: drawn as the first claim of the day, it flies once the peer
  // takes it, and the button goes.
  ASSERT_TRUE(PlayUntil([] { return Press("MainUIPanel", "btnQuickPlaceReward"); }, 5)) << m_log.Text();
  ASSERT_TRUE(PlayUntil([] { return Showing("IdleResult_buyPanel"); }, 5)) << m_log.Text();
  auto* batch = Screen<IdleResult_buyPanel>("IdleResult_buyPanel");
  EXPECT_EQ(batch->txtName->text(), "Quorra");
  EXPECT_EQ(batch->txtTimes->text(), "1");
  EXPECT_TRUE(batch->goPro->activeSelf());
  ASSERT_TRUE(Press("IdleResult_buyPanel", "btnRecv"));
  ASSERT_TRUE(PlayUntil([this] { return Opened("GetBootyPanel"); }, 5)) << m_log.Text();
  EXPECT_EQ(peer.state().Get("/campaign/idle/partnerBatches"), nlohmann::json::array());
  ASSERT_TRUE(
      PlayUntil([] { return !View("MainUIPanel")->FindObject("btnQuickPlaceReward")->activeSelf(); }, 5))
      << m_log.Text();
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// In the boot camp, before the stage ranking opens: the map asks the camp's percentile of the game server and
// the camp's ranked mates of the account centre, whose friend records stand at their stages.
class CampCampaignDevPeerTest : public CampaignDevPeerTest {
 protected:
  CampCampaignDevPeerTest() : CampaignDevPeerTest("5") {
    PlatformModel::Instance().UsePlatform(2);
    EXPECT_TRUE(
        PlatformModel::Instance().setCenterURL("http://127.0.0.1:" + std::to_string(peer.httpPort()) + "/"));
    camp.Init();
    loop.AddFrameService([this] { camp.Update(); });
  }
  ~CampCampaignDevPeerTest() override { camp.DeInit(); }

  BootCampModule& camp = BootCampModule::Instance();
};

TEST_F(CampCampaignDevPeerTest, TheCampsMatesStandAtTheirStagesAndRankWithThePlayer) {
  ASSERT_NO_FATAL_FAILURE(LogInAndPlayThePlaceFight());
  ASSERT_TRUE(PlayUntil([this] { return camp.NewbieRankMsg() != nullptr && camp.StageRankPct() > 0; }))
      << m_log.Text();
  ASSERT_FALSE(PlayerModule::Instance().IsStageRankUnlock());
  const std::vector<StageItem*> markers = OpenTheMap();
  ASSERT_GE(markers.size(), 2u);
  auto* map = Screen<ChapterMapPanel>("ChapterMapPanel");
  EXPECT_FALSE(map->m_stageRankGo->activeSelf());
  EXPECT_TRUE(map->m_newbieRankGo->activeSelf());
  EXPECT_EQ(map->m_newbieRankPctLb->text(), "33%");
  // Rowan stands at stage 2, alone.
  EXPECT_FALSE(markers[1]->goFriendNum->activeSelf());

  // The marker's players are the mates there, listed without asking the game server.
  ASSERT_TRUE(Press(markers[1], "btnFriends"));
  ASSERT_TRUE(PlayUntil([] { return Showing("PointListPanel"); }, 2)) << m_log.Text();
  EXPECT_EQ(Screen<PointListPanel>("PointListPanel")->lstFriends->Count(), 1);
  ASSERT_TRUE(Press("PointListPanel", "m_closeBtn"));
  ASSERT_TRUE(PlayUntil([] { return !Showing("PointListPanel"); }, 2)) << m_log.Text();

  // The camp's ranking: the mates and the player, by pair stage, the player's own row pinned.
  ASSERT_TRUE(Press("ChapterMapPanel", "btnRank"));
  ASSERT_TRUE(PlayUntil([] { return Showing("MapRankingPanel"); }, 2)) << m_log.Text();
  auto* ranking = Screen<MapRankingPanel>("MapRankingPanel");
  const auto& mates = static_cast<ChapterMapCtrl*>(map->ctrl())->friends();
  ASSERT_TRUE(mates.has_value());
  EXPECT_EQ(ranking->lstRanks->Count(), static_cast<int>(mates->size()) + 1);
  EXPECT_EQ(StageNames<MapRankingItem>(ranking->lstRanks).front(), ConfStage::Get(2)->name());
  EXPECT_TRUE(ranking->selfItem->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game

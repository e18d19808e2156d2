// The chapter map against the local peer in one process, as the client composes it and a player presses it:
// after the login's place fight the map opens ranked, asks for the percentile and the players at the
// chapter's stages and shows them; the reward button claims the first stage's reward, which flies in the
// reward popup while the peer moves the claimed stage on; the fight button closes the map and stages the
// challenge of the current stage on the setup screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/activities/campaign/chapter_map_panel.h"
#include "game/activities/campaign/stage_item.h"
#include "game/config/conf_monster.h"
#include "game/config/conf_param.h"
#include "game/config/conf_player.h"
#include "game/config/conf_stage_chapter.h"
#include "game/config/conf_stage_monster.h"
#include "game/config/testing/load_table.h"
#include "protocol/core/login.msg.h"
#include "tests/fight_peer_test.h"

namespace game {
namespace {

class CampaignDevPeerTest : public testing::FightPeerTest {
 protected:
  CampaignDevPeerTest() {
    // The sample's fighters on the fixture's model, so that the place fight plays.
    Rows<ConfMonster>(R"([{"sn": 1, "modelSn": "Fighter"}, {"sn": 2, "modelSn": "Fighter"}])");
    Rows<ConfPlayer>(R"([{"sn": 1, "modelSn": "Fighter", "nakedBodyParts": []}])");
    Rows<ConfStageMonster>(R"([
      {"sn": 1, "type": 2, "num": 1, "numAll": 2,
       "confStageMonstersub": [{"pos": 1, "monsterSn": 1}, {"pos": 2, "monsterSn": 2}]},
      {"sn": 1, "type": 2, "num": 2, "numAll": 2, "confStageMonstersub": [{"pos": 1, "monsterSn": 2}]}])");
    Rows<ConfStageChapter>(SampleTable("StageChapter"));
    // The sample's stage ranking opens at stage 5; here from the first stage on.
    Rows<ConfParam>(R"([{"sn": "rankStageSn", "value": "1"}])");
    Start();
  }
};

TEST_F(CampaignDevPeerTest, OpenRankedClaimTheFirstStageAndFightFromTheMap) {
  ConnectAPI::QueuePacket(std::make_shared<pb::CSLogin>());
  ASSERT_TRUE(PlayUntil([this] { return battle.HasEnterFight() && battle.HasRecvBattlePos(); }))
      << m_log.Text();
  // The place fight's scene is entered, which clears the screens, before the player opens the map.
  ASSERT_TRUE(PlayUntil([this] { return !scenes.IsLoadingMap() && battle.IsInMainLineStage(); }, 10))
      << m_log.Text();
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
  ASSERT_TRUE(PlayUntil([&] { return player.CurAwardRepSn() == 1; }, 5)) << m_log.Text();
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

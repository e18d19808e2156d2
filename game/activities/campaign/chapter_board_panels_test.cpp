// The chapter board as a player sees it: the region of the board chapter with its cards' states and clues,
// and the opening of a new chapter, at a region's end with the new-region popup and the next region.
#include "game/activities/campaign/chapter_board_panels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/activities/campaign/campaign_install.h"
#include "game/config/conf_stage.h"
#include "game/config/conf_stage_chapter.h"
#include "game/config/testing/load_table.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "protocol/fight/instance.msg.h"

namespace game {
namespace {

namespace t = testing;

bool On(const engine::GameObject* object) { return object && object->activeSelf(); }
bool On(const engine::Component* widget) { return widget && widget->gameObject()->activeSelf(); }

class ChapterBoardTest : public t::WidgetsTest {
 protected:
  ChapterBoardTest() {
    InstallCampaign();
    // Region 1: chapters 1 and 2; region 2: chapter 3. Two stages a chapter.
    t::LoadTable<ConfStage>("Stage", R"([
        {"sn": 1, "name": "S1", "stageChapterSn": 1, "type": 101}, {"sn": 2, "name": "S2", "stageChapterSn": 1, "type": 104},
        {"sn": 3, "name": "S3", "stageChapterSn": 2, "type": 101}, {"sn": 4, "name": "S4", "stageChapterSn": 2, "type": 104},
        {"sn": 5, "name": "S5", "stageChapterSn": 3, "type": 101}, {"sn": 6, "name": "S6", "stageChapterSn": 3, "type": 104}])");
    t::LoadTable<ConfStageChapter>("StageChapter", R"([
        {"sn": 1, "name": "One", "group": 1, "groupName": "Outskirts", "startStageSN": 1, "endStageSN": 2,
         "confStageChaptersub": [{"clue": "Tracks", "unlockStage": 1}, {"clue": "Map", "unlockStage": 2}]},
        {"sn": 2, "name": "Two", "group": 1, "groupName": "Outskirts", "startStageSN": 3, "endStageSN": 4,
         "confStageChaptersub": [{"clue": "Bridge", "unlockStage": 3}, {"clue": "Gate", "unlockStage": 4}]},
        {"sn": 3, "name": "Three", "group": 2, "groupName": "Riverside", "startStageSN": 5, "endStageSN": 6,
         "confStageChaptersub": []}])");
    Deliver(t::Snapshot(7001, 10));
  }

  void Progress(std::int32_t place, std::int32_t challenge, std::int32_t award, std::int32_t boardChapter) {
    player.setCurStageChapter(boardChapter);
    auto msg = std::make_shared<pb::SCInstPlace>();
    msg->setStageSnPlace(place);
    msg->setStageSnChallenge(challenge);
    msg->setStageSnAward(award);
    Deliver(msg);
  }
  BlacklistPanel* Board() { return static_cast<BlacklistPanel*>(Loaded("BlacklistPanel")); }
  BlacklistCtrl* Ctrl() { return static_cast<BlacklistCtrl*>(Board()->ctrl()); }
  static std::vector<std::string> Clues(BlackListItem* card) {
    std::vector<std::string> texts;
    card->lstAllClue->Foreach<ChapterClueItem>(
        [&texts](ChapterClueItem* row) { texts.push_back(row->txtDesc->text()); });
    return texts;
  }
};

TEST_F(ChapterBoardTest, TheBoardShowsTheBoardChaptersRegionWithPassedCurrentAndLockedCards) {
  Progress(/*place=*/3, /*challenge=*/3, /*award=*/2, /*boardChapter=*/2);
  OpenAndShow("BlacklistPanel");
  ASSERT_TRUE(Board()->Visible());
  EXPECT_EQ(Board()->txtName->text(), "Outskirts");
  EXPECT_FALSE(On(Board()->btnLeft));
  EXPECT_FALSE(On(Board()->btnRight));
  EXPECT_TRUE(On(Board()->btnClosePanel));
  BlackListItem* one = Ctrl()->Card(0);
  BlackListItem* two = Ctrl()->Card(1);
  ASSERT_NE(two, nullptr);
  EXPECT_TRUE(On(one->goPassed));
  EXPECT_FALSE(On(one->btnItem));
  EXPECT_FALSE(On(two->goPassed));
  EXPECT_FALSE(On(two->goLocked));
  EXPECT_TRUE(On(two->btnItem));
  // Clue progress 2: chapter one's clues all show; chapter two's first is still hidden, named by its stage.
  EXPECT_EQ(Clues(one), (std::vector<std::string>{"Tracks", "Map"}));
  ASSERT_EQ(Clues(two).size(), 1u);
  EXPECT_NE(Clues(two)[0], "Bridge");

  // The current chapter's card leads to the map.
  ASSERT_TRUE(engine::ui::UiInput::Click(two->btnItem->gameObject()));
  Frames(4);
  ASSERT_NE(Loaded("ChapterMapPanel"), nullptr);
  EXPECT_TRUE(Loaded("ChapterMapPanel")->Visible());
  EXPECT_FALSE(Board()->Visible());
}

TEST_F(ChapterBoardTest, ANewChapterAtARegionsEndRaisesTheChapterShowsTheRegionPopupThenTheNextRegion) {
  // The current stage is in chapter 3, but the board has opened chapter 2 only.
  Progress(/*place=*/5, /*challenge=*/5, /*award=*/4, /*boardChapter=*/2);
  ASSERT_TRUE(player.HasNewChapter());
  OpenAndShow("BlacklistPanel");
  EXPECT_EQ(player.CurStageChapter(), 3);
  EXPECT_FALSE(On(Board()->btnClosePanel));
  EXPECT_TRUE(On(Ctrl()->Card(1)->goPassed));
  EXPECT_FALSE(On(Ctrl()->Card(1)->btnItem));

  Frames(10, 0.05);
  BasePanel* popup = Loaded("NewRegionPanel");
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->Visible());
  Picture("campaign", "NewRegion");
  ASSERT_TRUE(Click("NewRegionPanel", "m_closeBtn"));
  Frames(4);
  EXPECT_EQ(Ctrl()->curGroup(), 2);
  EXPECT_EQ(Board()->txtName->text(), "Riverside");
  BlackListItem* three = Ctrl()->Card(0);
  ASSERT_NE(three, nullptr);
  EXPECT_TRUE(On(three->goNew));
  // The scroll to the top takes 1.2 s, then the card unlocks and its button shows.
  Frames(40, 0.05);
  EXPECT_TRUE(On(three->goInfo));
  EXPECT_FALSE(On(three->goLocked));
  EXPECT_TRUE(On(three->btnItem));
  EXPECT_TRUE(On(Board()->btnLeft));
  EXPECT_FALSE(On(Board()->btnRight));
}

TEST_F(ChapterBoardTest, ANewCluesPopupLeadsToTheBoardWhichPlaysTheClueAndFadesInTheNext) {
  // Clue progress 3: chapter two's "Bridge" is newly uncovered, its "Gate" still hidden.
  Progress(/*place=*/4, /*challenge=*/4, /*award=*/3, /*boardChapter=*/2);
  t::HeardEvents heard;
  heard.Hear({GameEvent::Map_NewClueClose});
  OpenAndShow("NewCluePanel", std::int32_t{0});
  ASSERT_TRUE(Loaded("NewCluePanel")->Visible());
  Picture("campaign", "NewClue");
  ASSERT_TRUE(Click("NewCluePanel", "btnGoto"));
  Frames(2);
  EXPECT_THAT(heard.events, ::testing::ElementsAre(GameEvent::Map_NewClueClose));
  EXPECT_FALSE(Loaded("NewCluePanel")->Visible());
  ASSERT_TRUE(Board() && Board()->Visible());
  BlackListItem* two = Ctrl()->Card(1);
  ASSERT_NE(two, nullptr);
  // The next clue row waits for the played one, then fades in.
  EXPECT_EQ(Clues(two).size(), 1u);
  Frames(10, 0.05);
  EXPECT_EQ(Clues(two).size(), 2u);
  EXPECT_EQ(Clues(two)[0], "Bridge");
  Picture("campaign", "Blacklist");
}

TEST(ChapterBoardCentreTest, TheCentringIsNotClampedAndAShortListDoesNotScroll) {
  EXPECT_FLOAT_EQ(*BlacklistCtrl::CentrePosition(-100, 2000, 1000), 1.4f);
  EXPECT_FLOAT_EQ(*BlacklistCtrl::CentrePosition(-1900, 2000, 1000), -0.4f);
  EXPECT_FALSE(BlacklistCtrl::CentrePosition(-100, 1000, 1000).has_value());
}

}  // namespace
}  // namespace game

// The chapter map as a player presses it: the chapter and marks of the campaign progress, the markers'
// states, the scroll to the next node, the clue shown once, the fight's checks and the reward claim; the
// first-pass preview's order.
#include "game/activities/campaign/chapter_map_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/ui_input.h"
#include "game/activities/campaign/campaign_hooks.h"
#include "game/activities/campaign/campaign_install.h"
#include "game/activities/campaign/stage_item.h"
#include "game/activities/campaign/stage_ranking_panels.h"
#include "game/activities/campaign/stage_reward_panel.h"
#include "game/config/conf_function.h"
#include "game/config/conf_item.h"
#include "game/config/conf_param.h"
#include "game/config/conf_stage.h"
#include "game/config/conf_stage_chapter.h"
#include "game/config/loc_text.h"
#include "game/config/testing/load_table.h"
#include "game/player/player_hooks.h"
#include "game/player/player_saved_data.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/ui/loaders/prefab_loader.h"
#include "protocol/core/reward.msg.h"
#include "protocol/fight/instance.msg.h"
#include "protocol/social/rank.msg.h"

namespace game {
namespace {

namespace t = testing;
using pb::EDropConfType;
using ::testing::ElementsAre;

bool ChapterMapPanelOn(const engine::GameObject* object) { return object && object->activeSelf(); }
bool ChapterMapPanelOn(const engine::Component* widget) {
  return widget && widget->gameObject()->activeSelf();
}

std::shared_ptr<pb::SCInstPlace> Progress(std::int32_t place, std::int32_t challenge, std::int32_t award) {
  auto msg = std::make_shared<pb::SCInstPlace>();
  msg->setStageSnPlace(place);
  msg->setStageSnChallenge(challenge);
  msg->setStageSnAward(award);
  return msg;
}

class ChapterMapTest : public t::WidgetsTest {
 protected:
  static std::vector<std::string> StandIns() {
    std::vector<std::string> screens = kTouchedScreens;
    for (const char* screen :
         {"NewCluePanel", "BlacklistPanel", "MapRankingPanel", "PointListPanel", "FunctioninfoPanel"})
      screens.emplace_back(screen);
    return screens;
  }

  ChapterMapTest() : WidgetsTest(StandIns()) {
    InstallCampaign();
    // The instance pool the chapter maps come from, as the preload makes it.
    PrefabLoader::Init();
    // Chapter 1: a small, a big, a node and a chapter stage; chapter 2 without a node.
    t::LoadTable<ConfStage>("Stage", R"([
      {"sn": 1, "name": "S1", "stageChapterSn": 1, "nextSN": 2, "level": 1, "type": 101},
      {"sn": 2, "name": "S2", "stageChapterSn": 1, "nextSN": 3, "level": 1, "type": 102},
      {"sn": 3, "name": "S3", "stageChapterSn": 1, "nextSN": 4, "level": 5, "type": 103},
      {"sn": 4, "name": "S4", "stageChapterSn": 1, "nextSN": 5, "level": 1, "type": 104},
      {"sn": 5, "name": "S5", "stageChapterSn": 2, "nextSN": 6, "level": 1, "type": 101},
      {"sn": 6, "name": "S6", "stageChapterSn": 2, "nextSN": 0, "level": 1, "type": 102}])");
    t::LoadTable<ConfStageChapter>("StageChapter", R"([
      {"sn": 1, "name": "Chapter one", "res": "ChapterMap_1", "startStageSN": 1, "endStageSN": 4, "group": 1,
       "stageNames": "North|South",
       "confStageChaptersub": [{"clue": "Tracks", "unlockStage": 2}, {"clue": "Map", "unlockStage": 4}]},
      {"sn": 2, "name": "Chapter two", "res": "ChapterMap_1", "startStageSN": 5, "endStageSN": 6, "group": 1,
       "stageNames": "River", "confStageChaptersub": []}])");
    Deliver(t::Snapshot(7001, 3));
  }

  ChapterMapPanel* Map() { return static_cast<ChapterMapPanel*>(Loaded("ChapterMapPanel")); }
  ChapterMapCtrl* Ctrl() { return static_cast<ChapterMapCtrl*>(Map()->ctrl()); }
  std::vector<StageItem*> Markers() { return Ctrl()->mapRoot()->GetComponentsInChildren<StageItem>(true); }

  void ShowMap(std::int32_t place, std::int32_t challenge, std::int32_t award,
               std::int32_t boardChapter = 1) {
    player.setCurStageChapter(boardChapter);
    Deliver(Progress(place, challenge, award));
    OpenAndShow("ChapterMapPanel");
    ASSERT_NE(Map(), nullptr);
    ASSERT_TRUE(Map()->Visible());
    // The scroll follows 0.1 s after the map is drawn.
    Frames(5, 0.05);
  }
  std::size_t Shown(const std::string& screen) {
    const auto names = ShownNames();
    return static_cast<std::size_t>(std::count(names.begin(), names.end(), screen));
  }
};

TEST_F(ChapterMapTest, AClaimableRewardPutsTheRewardMarkOnItsStageAndShowsThatStagesChapter) {
  ShowMap(/*place=*/5, /*challenge=*/5, /*award=*/1, /*boardChapter=*/2);
  ChapterMapPanel* map = Map();
  EXPECT_EQ(Ctrl()->curStageChapterSn(), 1);
  EXPECT_EQ(map->txtChapterName->text(), "Chapter one");
  EXPECT_FALSE(ChapterMapPanelOn(map->goMyPos));
  ASSERT_TRUE(ChapterMapPanelOn(map->goMyRewardPos));
  const std::vector<StageItem*> markers = Markers();
  ASSERT_EQ(markers.size(), 4u);
  EXPECT_EQ(map->goMyRewardPos->transform()->parent(), Ctrl()->mapRoot()->transform());
  const engine::Rect mark = engine::ui::RectTransform::Of(map->goMyRewardPos)->WorldRect();
  const engine::Rect stage2 = engine::ui::RectTransform::Of(markers[1]->gameObject())->WorldRect();
  EXPECT_FLOAT_EQ(mark.x + mark.width / 2, stage2.x + stage2.width / 2);
  EXPECT_FLOAT_EQ(mark.y + mark.height / 2, stage2.y + stage2.height / 2);
  // The node stage 3 is the first node from stage 2 on: the view leaves the top.
  EXPECT_LT(map->slrView->normalizedPosition().y, 1.0f);
  // The template's two names take the chapter's names last first.
  auto names = Ctrl()->mapRoot()->GetComponentsInChildren<SmallStageName>();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0]->txtName()->text(), "South");
  EXPECT_EQ(names[1]->txtName()->text(), "North");
  Picture("campaign", "ChapterMap");
}

TEST_F(ChapterMapTest, WithoutANodeOrChapterStageFromTheTargetOnTheMapScrollsToTheTop) {
  ShowMap(/*place=*/6, /*challenge=*/6, /*award=*/6, /*boardChapter=*/2);
  EXPECT_EQ(Ctrl()->curStageChapterSn(), 2);
  EXPECT_TRUE(ChapterMapPanelOn(Map()->goMyPos));
  EXPECT_FALSE(ChapterMapPanelOn(Map()->goMyRewardPos));
  EXPECT_FLOAT_EQ(Map()->slrView->normalizedPosition().y, 1.0f);
  // The chapter has one name for two name labels: none is written.
  for (SmallStageName* name : Ctrl()->mapRoot()->GetComponentsInChildren<SmallStageName>())
    EXPECT_EQ(name->txtName()->text(), "");
}

TEST_F(ChapterMapTest, EachMarkerShowsItsStagesStateFromTheProgress) {
  // Current stage 4, stages 1 and 2 claimed up to 1: stage 2 and 3 wait for their rewards.
  ShowMap(/*place=*/4, /*challenge=*/4, /*award=*/1);
  struct Row {
    std::int32_t sn;
    bool shown, number, unclaimed, flag, preview;
  };
  const Row rows[] = {
      {1, false, false, false, true, false},  // a passed small stage disappears
      {2, true, true, true, false, false},    // big: passed, reward not claimed
      {3, true, true, true, false, true},     // node: passed, reward not claimed, preview
      {4, true, true, false, false, true},    // chapter: the current stage
  };
  const std::vector<StageItem*> markers = Markers();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.sn);
    StageItem* marker = markers[static_cast<std::size_t>(row.sn - 1)];
    const std::size_t k = static_cast<std::size_t>(marker->cfgStage()->type() - 101);
    EXPECT_EQ(marker->gameObject()->activeSelf(), row.shown);
    EXPECT_EQ(ChapterMapPanelOn(marker->txtNames[k]), row.number);
    EXPECT_EQ(marker->txtNames[k]->text(), std::to_string(row.sn));
    EXPECT_EQ(ChapterMapPanelOn(marker->goAwards[k]), row.unclaimed);
    EXPECT_EQ(ChapterMapPanelOn(marker->goFlags[0]), row.flag);
    EXPECT_EQ(ChapterMapPanelOn(marker->goLights[0]), !row.flag);
    EXPECT_EQ(ChapterMapPanelOn(marker->btnReawrd), row.preview);
  }
  EXPECT_FALSE(ChapterMapPanelOn(Map()->goMyPos));
}

TEST_F(ChapterMapTest, AClueOpensItsPopupOnceAcrossShows) {
  ShowMap(/*place=*/3, /*challenge=*/3, /*award=*/2);
  ASSERT_NE(Loaded("NewCluePanel"), nullptr);
  EXPECT_TRUE(Loaded("NewCluePanel")->Visible());
  EXPECT_EQ(player.GetPlayerData<std::int32_t>(PlayerSavedData::PlayerSavedData_LastPlayedStageClue, 0), 2);
  // The map's hide closes the popup; the next show leaves it closed.
  Manager().Close(PanelRegistry::Find("ChapterMapPanel"), false);
  Frames(4);
  EXPECT_FALSE(Loaded("NewCluePanel")->Visible());
  OpenAndShow("ChapterMapPanel");
  EXPECT_FALSE(Loaded("NewCluePanel")->Visible());
}

TEST_F(ChapterMapTest, TheFightButtonChecksTheLastStageAndTheLevel) {
  ShowMap(/*place=*/6, /*challenge=*/6, /*award=*/6, /*boardChapter=*/2);
  ASSERT_TRUE(Click("ChapterMapPanel", "btnFight"));
  Frames(2);
  EXPECT_EQ(Tip(), "[str_33501]");
  EXPECT_TRUE(Map()->Visible());

  // Stage 3 asks for level 5; the player has 3.
  Deliver(Progress(3, 3, 2));
  ASSERT_TRUE(Click("ChapterMapPanel", "btnFight"));
  Frames(2);
  EXPECT_EQ(Tip(), "[str_32504]");
  EXPECT_TRUE(Map()->Visible());
}

TEST_F(ChapterMapTest, ARewardClaimAsksForTheNextStageAndShowsTheOverlayAndTheCard) {
  ShowMap(/*place=*/4, /*challenge=*/4, /*award=*/1);
  ASSERT_TRUE(Click("ChapterMapPanel", "btnReward"));
  const auto asked = Sent<pb::CSGetStageSnAward>();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->stageSn(), 2);

  auto reply = std::make_shared<pb::SCGetStageSnAward>();
  for (const auto& [sn, type] :
       {std::pair{1, EDropConfType::ConfTypeItem}, {31, EDropConfType::ConfTypeCard}}) {
    auto drop = std::make_shared<pb::DProduce>();
    drop->setSn(sn);
    drop->setNum(1);
    drop->setType(type);
    reply->drops().push_back(drop);
  }
  Deliver(reply);
  Frames(2);
  BasePanel* booty = Loaded("GetBootyPanel");
  ASSERT_NE(booty, nullptr);
  EXPECT_TRUE(booty->Visible());
  ASSERT_EQ(Shown("CardMergeResultPanel"), 1u);
  const auto card = std::any_cast<std::shared_ptr<pb::SCCardMerge>>(t::ShownScreens().back().data);
  EXPECT_EQ(card->cardSn(), 31);
}

TEST_F(ChapterMapTest, AMarkersButtonsOpenThePreviewThePlayersAtItsStageAndTheFunction) {
  t::LoadTable<ConfFunction>("Function", R"([
      {"sn": 40, "name": "Hidden", "showUnlock": false, "confFunctionsub": [{"openType": 2, "openValue": 3}]},
      {"sn": 41, "name": "Dig", "showUnlock": true, "unlockIcon": "unlock_dig",
       "confFunctionsub": [{"openType": 2, "openValue": 3}]}])");
  // Nothing claimed and the place at stage 2: the function of stage 3 shows above it.
  ShowMap(/*place=*/2, /*challenge=*/2, /*award=*/0);
  StageItem* node = Markers()[2];
  ASSERT_TRUE(ChapterMapPanelOn(node->goFunUnlock));
  auto press = [this](engine::ui::Button* button) {
    t::ShownScreens().clear();
    const bool pressed = button && engine::ui::UiInput::Click(button->gameObject());
    Frames(3);
    return pressed;
  };

  // The first-pass preview, over the marker.
  ASSERT_TRUE(press(node->btnReawrd));
  auto* preview = static_cast<StageRewardPanel*>(Loaded("StageRewardPanel"));
  ASSERT_TRUE(preview && preview->Visible());
  EXPECT_EQ(preview->goPos->transform()->position(), node->transform()->position());
  Picture("campaign", "StageReward");
  Manager().Close(PanelRegistry::Find("StageRewardPanel"), false);

  ASSERT_TRUE(press(node->btnFunUnlock));
  ASSERT_EQ(t::ShownScreens().size(), 1u);
  EXPECT_EQ(t::ShownScreens()[0].screen, "FunctioninfoPanel");
  EXPECT_EQ(std::any_cast<std::shared_ptr<const ConfFunction>>(t::ShownScreens()[0].data)->sn(), 41);

  // Without the camp's mates the players' button asks the server's list of the stage; with them, shows
  // theirs.
  auto progress = std::make_shared<pb::DChapterProgress>();
  progress->setStageSn(3);
  progress->setNum(1);
  progress->dHumanBase().push_back(t::HumanBase(9001));
  node->SetPlayerInfos(progress);
  ASSERT_TRUE(press(node->btnFriends));
  const auto asked = Sent<pb::CSRankStageProgress>();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->stageSn(), 3);
  Manager().Close(PanelRegistry::Find("PointListPanel"), false);
  Frames(2);
  retFriend mate;
  mate.friend_role_id = 2001;
  node->SetPlayerInfos(std::optional<std::vector<retFriend>>{{mate}});
  ASSERT_TRUE(press(node->btnFriends));
  auto* players = static_cast<PointListPanel*>(Loaded("PointListPanel"));
  ASSERT_TRUE(players && players->Visible());
  EXPECT_EQ(players->lstFriends->Count(), 1);
  EXPECT_EQ(Sent<pb::CSRankStageProgress>(0).size(), 1u);
}

// The effects showing under a marker; one returned to the pool stays there, inactive.
int ActiveEffects(const StageItem* marker) {
  int active = 0;
  for (const engine::Transform* child : marker->goEffect->transform()->children())
    active += child->gameObject()->activeSelf() ? 1 : 0;
  return active;
}

TEST_F(ChapterMapTest, AClaimEffectStaysItsMomentUnderTheMarkerAndGoesBackToThePool) {
  ShowMap(/*place=*/4, /*challenge=*/4, /*award=*/1);
  const std::vector<StageItem*> markers = Markers();
  struct Case {
    std::size_t marker;
    bool activeSelf;
    float scale;
  };
  // A small stage's effect is drawn smaller; a hidden marker's effect hides the marker's interface.
  for (const Case& c : {Case{1, true, 75}, Case{0, false, 50}}) {
    SCOPED_TRACE(c.marker);
    StageItem* marker = markers[c.marker];
    marker->PlayAni(c.activeSelf);
    int frames = 0;
    for (; frames < 10 && !marker->aniEffect(); ++frames) Frames(1, 0.05);
    ASSERT_NE(marker->aniEffect(), nullptr);
    EXPECT_EQ(marker->aniEffect()->transform()->parent(), marker->goEffect->transform());
    EXPECT_EQ(marker->aniEffect()->transform()->localPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_FLOAT_EQ(marker->goEffect->transform()->localScale().x, c.scale);
    EXPECT_EQ(ChapterMapPanelOn(marker->goUI), c.activeSelf);
    // 1.2 s from the call, not from the load.
    Frames(22 - frames, 0.05);
    EXPECT_NE(marker->aniEffect(), nullptr);
    Frames(3, 0.05);
    EXPECT_EQ(marker->aniEffect(), nullptr);
    EXPECT_EQ(ActiveEffects(marker), 0);
  }
}

TEST_F(ChapterMapTest, AClaimEffectThatArrivesAfterItsMomentGoesBackAtOnce) {
  ShowMap(/*place=*/4, /*challenge=*/4, /*award=*/1);
  StageItem* late = Markers()[2];
  // The effect's first load takes longer than no time at all.
  late->aniDisplayTime = 0;
  late->PlayAni(true);
  for (int frame = 0; frame < 10; ++frame) {
    Frames(1, 0.05);
    EXPECT_EQ(late->aniEffect(), nullptr) << frame;
  }
  EXPECT_EQ(ActiveEffects(late), 0);
}

TEST(ChapterMapScrollTest, TheMarkersHeightOverTheSpanIsClampedAndAShortMapDoesNotScroll) {
  struct Case {
    float y, contentHeight, viewHeight;
    std::optional<float> position;
  };
  const Case cases[] = {
      {-400, 1600, 1000, 0.666667f},    {0, 1600, 1000, 1.0f},           {-1500, 1600, 1000, 0.0f},
      {-100, 1000, 1000, std::nullopt}, {-100, 800, 1000, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    const auto position = ChapterMapCtrl::ScrollPosition(c.y, c.contentHeight, c.viewHeight);
    ASSERT_EQ(position.has_value(), c.position.has_value());
    if (position) {
      EXPECT_NEAR(*position, *c.position, 1e-4);
    }
  }
}

TEST_F(ChapterMapTest, TheFirstPassPreviewListsCardsThenFurnitureThenItemsByOrder) {
  t::LoadTable<ConfItem>("Item", R"([{"sn": 1, "order": 5}, {"sn": 7, "order": 2}, {"sn": 8, "order": 9}])");
  t::LoadTable<ConfStage>("Stage", R"([
      {"sn": 9, "stageChapterSn": 1, "type": 103, "firstPassMoney": 50,
       "firstPassItems": ["8;3", "7;2", "x;1", "9"], "firstAddCardSn": [0, 12], "firstAddFurnitureSn": [13]}])");
  const auto drops = StageRewardCtrl::FirstPassRewards(*ConfStage::Get(9));
  std::vector<std::pair<std::int32_t, std::int32_t>> got;
  for (const auto& drop : drops) got.emplace_back(drop->sn(), drop->num());
  EXPECT_THAT(got, ElementsAre(std::pair{12, 0}, std::pair{13, 0}, std::pair{7, 2}, std::pair{1, 50},
                               std::pair{8, 3}));
  EXPECT_EQ(drops[0]->type(), EDropConfType::ConfTypeCard);
  EXPECT_EQ(drops[1]->type(), EDropConfType::ConfTypeFurniture);
  EXPECT_EQ(drops[1]->eQuality(), pb::EQuality::QualityPurple);

  t::LoadTable<ConfStage>("Stage", R"([{"sn": 9, "stageChapterSn": 1, "type": 103}])");
  EXPECT_TRUE(StageRewardCtrl::FirstPassRewards(*ConfStage::Get(9)).empty());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// In the boot camp, before the stage ranking opens: the camp's percentile, and the camp's ranked mates but
// the player asked of the account centre, whose answer puts them at their stages.
class CampChapterMapTest : public ChapterMapTest {
 protected:
  CampChapterMapTest() {
    t::LoadTable<ConfParam>("Param", R"([{"sn": "rankStageSn", "value": "5"}])");
    UsePlatform(0);
    PlayerHooks& hooks = PlayerHooks::Get();
    hooks.bootCamp.isActive = [] { return true; };
    hooks.bootCamp.requestStageProgressRate = [this] { ++campRateAsked; };
    CampaignHooks::Get().bootCamp.rankRoles = [] {
      return std::vector<NewbieRankRole>{{201, 2001}, {1, 7001}, {203, 5000000001}};
    };
    CampaignHooks::Get().bootCamp.stageRankPct = [] { return 0.6f; };
  }
  int campRateAsked = 0;
};

TEST_F(CampChapterMapTest, TheCampsMatesAreAskedForAndStandAtTheirStages) {
  centre.Reply(
      "/Newbie/GetRoleInfoAsFriend",
      std::string(
          R"({"retcode": 0, "friends": [{"friend_role_id": 2001, "max_stage": 1, "friend_name": "Rowan"},
                                {"friend_role_id": 5000000001, "max_stage": 1, "friend_name": "Ilse"}]})"));
  ShowMap(/*place=*/3, /*challenge=*/3, /*award=*/2);
  EXPECT_EQ(campRateAsked, 1);
  EXPECT_TRUE(ChapterMapPanelOn(Map()->m_newbieRankGo));
  EXPECT_FALSE(ChapterMapPanelOn(Map()->m_stageRankGo));
  EXPECT_EQ(Map()->m_newbieRankPctLb->text(), "60%");
  ASSERT_TRUE(PumpUntil([this] { return Ctrl()->friends().has_value(); }));
  const auto asked = centre.Requests();
  ASSERT_FALSE(asked.empty());
  EXPECT_THAT(asked.back().Keys(), ElementsAre("aid", "rid", "accountIds", "humanIds"));
  EXPECT_EQ(asked.back()["accountIds"], "201|203");
  EXPECT_EQ(asked.back()["humanIds"], "2001|5000000001");
  // Both mates passed stage 1: they stand at stage 2, the pair's count shown.
  Frames(2);
  StageItem* stage2 = Markers()[1];
  EXPECT_TRUE(ChapterMapPanelOn(stage2->btnFriends));
  EXPECT_EQ(stage2->txtFriendNums->text(), "2");
}

TEST_F(CampChapterMapTest, AnAnswerThatIsNoJsonIsTheTransportFailuresTip) {
  centre.Reply("/Newbie/GetRoleInfoAsFriend", std::string("<html>busy</html>"));
  ShowMap(/*place=*/3, /*challenge=*/3, /*award=*/2);
  ASSERT_TRUE(PumpUntil([] { return !Tip().empty(); }));
  EXPECT_EQ(Tip(), LocText::GetLocString("UI_FriendModule_1"));
  EXPECT_FALSE(Ctrl()->friends().has_value());
}

}  // namespace
}  // namespace game

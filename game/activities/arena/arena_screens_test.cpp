// The arena's screens on the sample templates, as a player presses them: the ladder around the current
// arena, the stage result's track, the final win's rank group and shortcut, yesterday's ranking with its own
// entry, and the challenger list's paging.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/activities/arena/arena_fight_screens.h"
#include "game/activities/arena/arena_install.h"
#include "game/activities/arena/arena_list_screens.h"
#include "game/activities/arena/arena_module.h"
#include "game/activities/arena/testing/arena_test_data.h"
#include "game/activities/hall/hall_install.h"
#include "game/config/conf_arena_rank_reward.h"
#include "game/config/conf_item.h"
#include "game/config/conf_languages.h"
#include "game/config/loc_text.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/text/common_utils.h"
#include "protocol/core/reward.msg.h"
#include "protocol/fight/arena.msg.h"

namespace game {
namespace {

namespace t = testing;

// A null widget counts as off, so a check that something is on also proves that it was found.
bool On(const engine::Component* widget) { return widget && widget->gameObject()->activeSelf(); }
bool On(const engine::GameObject* object) { return object && object->activeSelf(); }
// A missing label reads as "-", which keeps it apart from a label that exists and is empty.
std::string Text(const engine::ui::Text* text) { return text ? text->text() : "-"; }

std::shared_ptr<pb::DProduce> ArenaScreensReward(std::int32_t sn, std::int32_t num) {
  auto produce = std::make_shared<pb::DProduce>();
  produce->setSn(sn);
  produce->setNum(num);
  return produce;
}

// Sets up the hall and the arena with the sample tables for each test. ArenaModule is one shared
// instance, so the destructor's DeInit undoes the constructor's Init before the next test starts.
class ArenaScreensTest : public t::WidgetsTest {
 protected:
  ArenaScreensTest() {
    InstallHall();
    InstallArena();
    t::LoadArenaTables();
    // The same template in all three languages keeps the expected text the same whichever language
    // is active; with 500+ filled in it reads "Rank 500+".
    t::LoadTable<ConfLanguages>(
        "Languages",
        R"([{"sn": "Code_Arena_1", "zhCN": "Rank {0}", "zhTW": "Rank {0}", "enUS": "Rank {0}"}])");
    arena.Init();
  }
  ~ArenaScreensTest() override { arena.DeInit(); }

  // Bound by its initialiser before the constructor's body runs, so the body can already call Init
  // through it.
  ArenaModule& arena = ArenaModule::Instance();
};

TEST_F(ArenaScreensTest, TheLadderShowsTheArenasAroundTheCurrentOne) {
  // Rank 0 puts the player outside the ranking, which is why the rank label below falls back to
  // "500+".
  auto info = t::Info(3, 0, false, 1000);  // settled long ago: no negative time
  // Gives arena 2 a featured player and a count of 7, while arena 3 gets none, so the two rows can
  // be compared. The DArenaHuman is taken from a rank entry, which saves building one by hand.
  auto featured = std::make_shared<pb::DArenaProgress>();
  featured->setArenaSn(2);
  featured->setNum(7);
  featured->setDArenaHuman(t::Rank(1, 1002)->dArenaHuman());
  info->dArenaProgress().push_back(featured);
  Deliver(info);
  OpenAndShow(ArenaMainPanel::kClassName);
  auto* ladder = Shown<ArenaMainPanel>();
  ASSERT_NE(ladder, nullptr);
  // From 3 + 10 down to 1 there are 13 rows.
  ASSERT_EQ(ladder->m_arenaList->Count(), 13);
  std::vector<std::int32_t> arenas;
  ladder->m_arenaList->Foreach<ArenaItem>([&](ArenaItem* row) { arenas.push_back(row->Data()->arenaSn()); });
  EXPECT_EQ(arenas.front(), 13);
  EXPECT_EQ(arenas.back(), 1);
  // Rows are looked up by arena number because the list runs downwards, so a row's index is not
  // its arena.
  const auto row = [&](std::int32_t sn) {
    return ladder->m_arenaList->Find<ArenaItem>([sn](ArenaItem* r) { return r->Data()->arenaSn() == sn; });
  };
  // Arena 3 is the current one and offers the fight with its rewards. Arena 2 lies below it, so it
  // carries the attacked mark and no fight button.
  EXPECT_TRUE(On(row(3)->m_fightBtn));
  EXPECT_TRUE(On(row(3)->m_rewardList));
  EXPECT_FALSE(On(row(3)->m_playersGo)) << "no featured player: no group";
  EXPECT_TRUE(On(row(2)->m_playersGo));
  EXPECT_EQ(Text(row(2)->m_playerCountLb), "7");
  EXPECT_TRUE(On(row(2)->m_hasAttackedGo));
  EXPECT_FALSE(On(row(2)->m_fightBtn));
  EXPECT_EQ(Text(ladder->m_arenaRankLb), "Rank 500+");
  // The settlement time is long past, so the label must equal the text for zero time left.
  EXPECT_EQ(Text(ladder->m_leftTimeLb), CommonUtils::TimeToDisplay(0, true));
  // The current arena, near the ladder's end, is scrolled to.
  const float scrolled = ladder->m_scrollRect->normalizedPosition().y;
  // Arena 3 is the eleventh of 13 rows. A height of 0 is the bottom of the list, so a value
  // between 0 and 0.5 means the lower half is in view without standing at the very end.
  EXPECT_GT(scrolled, 0.f);
  EXPECT_LT(scrolled, 0.5f);
  Picture("arena", "ladder");

  // The current row's fight asks for the partners of the current arena.
  ASSERT_TRUE(engine::ui::UiInput::Click(row(3)->m_fightBtn->gameObject()));
  const auto deploys = Sent<pb::CSArenaFightDeploy>();
  ASSERT_EQ(deploys.size(), 1u);
  EXPECT_EQ(deploys[0]->arenaSn(), 3);
}

TEST_F(ArenaScreensTest, TheStageResultTracksTheStagesFoughtAndOffersWhatComesNext) {
  // Stage indexes count from 0, so this is the second of arena 3's three stages.
  Deliver(t::Entered(3, 1));
  OpenAndShow(ArenaFightResultPanel::kClassName);
  auto* result = Shown<ArenaFightResultPanel>();
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->m_toggles.size(), 3u);
  // The toggles are lit up to and including the stage of the message: 0 and 1 for index 1, with 2
  // still dark.
  EXPECT_TRUE(result->m_toggles[0]->isOn());
  EXPECT_TRUE(result->m_toggles[1]->isOn());
  EXPECT_FALSE(result->m_toggles[2]->isOn());
  // The earlier stage has its still flag, while the stage just fought has the animated flag in
  // place of the still one.
  EXPECT_TRUE(On(result->m_fightedFlagGo[0]));
  EXPECT_FALSE(On(result->m_fightedFlagGo[1]));
  EXPECT_TRUE(On(result->m_animFightedFlagGo[1]));
  EXPECT_TRUE(On(result->m_linesGo[0]));
  EXPECT_TRUE(On(result->m_linesGo[1]));
  // One stage remains after index 1, so the next fight is offered and the reward is held back.
  EXPECT_TRUE(On(result->m_nextFightBtn));
  EXPECT_FALSE(On(result->m_rewardBtn));
  Picture("arena", "stage_result");
  // The panel is closed and given two frames, so the second case looks at a new opening.
  Manager().Close(PanelRegistry::Of<ArenaFightResultPanel>(), false);
  Frames(2);

  // A one-stage arena: only its toggle, no link, the reward.
  Deliver(t::Entered(1, 0));
  OpenAndShow(ArenaFightResultPanel::kClassName);
  result = Shown<ArenaFightResultPanel>();
  // On asks whether the toggle is shown at all, unlike isOn above, which asks whether it is lit.
  EXPECT_TRUE(On(result->m_toggles[0]));
  EXPECT_FALSE(On(result->m_toggles[1]));
  EXPECT_FALSE(On(result->m_linesGo[0]));
  EXPECT_TRUE(On(result->m_rewardBtn));
  EXPECT_FALSE(On(result->m_nextFightBtn));
}

TEST_F(ArenaScreensTest, TheFightStartBannerNamesTheStageAndClosesAfterThreeRealSeconds) {
  TimeManager::Instance().SetScale(ScaleType::SpeedUp, 3);  // the fight runs faster; the banner does not
  // Index 2 is the final stage of arena 3, so it must skip the third of the four banners and take
  // the fourth.
  Deliver(t::Entered(3, 2));
  OpenAndShow(ArenaFightStartPanel::kClassName);
  auto* banner = Shown<ArenaFightStartPanel>();
  ASSERT_NE(banner, nullptr);
  ASSERT_EQ(banner->m_fightGo.size(), 4u);
  EXPECT_FALSE(On(banner->m_fightGo[2]));
  EXPECT_TRUE(On(banner->m_fightGo[3])) << "the final stage takes the last banner";
  // 125 frames of 0.02 s make 2.5 s, so the banner must still be up; on the fight's tripled clock
  // 7.5 s would have passed and it would be gone. The next 30 frames bring the total to 3.1 s,
  // past the three seconds.
  Frames(125, 0.02);
  EXPECT_NE(Shown<ArenaFightStartPanel>(), nullptr);
  Frames(30, 0.02);
  EXPECT_EQ(Shown<ArenaFightStartPanel>(), nullptr);
  // TimeManager is shared, so the speed-up is taken off again before anything else runs on its
  // clock.
  TimeManager::Instance().RemoveScale(ScaleType::SpeedUp);

  // A single-stage arena shows no banner.
  Deliver(t::Entered(1, 0));
  OpenAndShow(ArenaFightStartPanel::kClassName);
  EXPECT_EQ(Shown<ArenaFightStartPanel>(), nullptr);
}

TEST_F(ArenaScreensTest, TheFinalWinShowsTheRankChangeAndOneShortcut) {
  // Each case sets one of the three rank groups and at most one of the two shortcuts. The label is
  // the text expected in the group that is shown.
  struct Case {
    const char* name;
    std::int32_t from, to;
    std::vector<std::shared_ptr<pb::DProduce>> rewards;
    bool notInRank, unchanged, changed, lottery, orders;
    const char* label;
  };
  // 30 of item 14 reaches the orders' limit and 20 of item 10020 the lottery's. The last case
  // reaches both and must show the lottery alone.
  const std::vector<Case> cases = {
      {"0 to 0", 0, 0, {}, true, false, false, false, false, "500+"},
      {"15 to 15", 15, 15, {ArenaScreensReward(14, 30)}, false, true, false, false, true, "15"},
      {"0 to 37, both counts",
       0,
       37,
       {ArenaScreensReward(14, 30), ArenaScreensReward(10020, 20)},
       false,
       false,
       true,
       true,
       false,
       "37"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto award = std::make_shared<pb::SCArenaPassAward>();
    award->setRankFrom(c.from);
    award->setRankTo(c.to);
    award->dProduce() = c.rewards;
    Deliver(award);
    OpenAndShow(ArenaFightFinalWinPanel::kClassName);
    auto* win = Shown<ArenaFightFinalWinPanel>();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(On(win->m_notInRankGo), c.notInRank);
    EXPECT_EQ(On(win->m_unchangeGo), c.unchanged);
    EXPECT_EQ(On(win->m_changeGo), c.changed);
    EXPECT_EQ(On(win->m_gotoLotteryBtn), c.lottery);
    EXPECT_EQ(On(win->m_gotoAssistantOrderBtn), c.orders);
    // Each rank group has a text of its own, so the label is read from the group this case shows.
    const engine::ui::Text* label = c.notInRank   ? win->m_notInRankLb
                                    : c.unchanged ? win->m_unchangeLb
                                                  : win->m_changeToLb;
    EXPECT_EQ(Text(label), c.label);
    if (c.changed) Picture("arena", "final_win");
    // Closed after each case, so the next award is shown by a new opening and not by a panel left
    // up.
    Manager().Close(PanelRegistry::Of<ArenaFightFinalWinPanel>(), false);
    Frames(2);
  }
}

TEST_F(ArenaScreensTest, YesterdaysRankingShowsTheOwnEntryAndClosesOnAnEmptyPage) {
  auto info = t::Info(3, 12);
  // Replaces the rank 12 that Info also put into yesterday's copy. With -1 there the panel is
  // expected to show its not-fought group in place of the own row.
  info->setSelfRankCopy(t::Rank(-1));
  Deliver(info);
  // Opened without the showing step, because the panel first asks for page 1 and the test has to
  // deliver that answer itself.
  Open(ArenaRankCopyPanel::kClassName);
  Frames(2);
  const auto asked = Sent<pb::CSArenaRankCopy>();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->rankPage(), 1);
  auto page = std::make_shared<pb::SCArenaRankCopy>();
  page->setRankPage(1);
  // A second page is announced, so pulling the list to its end has something left to ask for.
  page->setMaxPage(2);
  page->dArenaRank().push_back(t::Rank(1, 1002));
  page->dArenaRank().push_back(t::Rank(4, 1003));
  Deliver(page);
  Frames(3);
  auto* copy = Shown<ArenaRankCopyPanel>();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(On(copy->m_havenotFightGo));
  EXPECT_FALSE(On(copy->m_selfRankItem));
  EXPECT_TRUE(On(copy->m_rewardGo));
  EXPECT_EQ(copy->m_list->Count(), 2);
  // The second row is used because rank 4 is the first with a written label; ranks 1 to 3 have
  // sprites.
  EXPECT_EQ(Text(copy->m_list->GetChild<ArenaRankItem>(1)->m_rankLb), "4.");
  Picture("arena", "rank_copy");

  // The next page is empty: its tip, and the screen closes.
  ASSERT_NE(copy->m_scrollRect, nullptr);
  // Height 0 is the end of the list, and reaching it sends the request for page 2.
  copy->m_scrollRect->setNormalizedPosition({0, 0});
  ASSERT_EQ(Sent<pb::CSArenaRankCopy>(2).size(), 2u);
  auto empty = std::make_shared<pb::SCArenaRankCopy>();
  empty->setRankPage(2);
  empty->setMaxPage(2);
  Deliver(empty);
  Frames(3);
  EXPECT_THAT(Tip(), ::testing::HasSubstr("44001"));
  EXPECT_EQ(Shown<ArenaRankCopyPanel>(), nullptr);

  // An empty first page: the screen never shows.
  Frames(120, 0.05);
  Open(ArenaRankCopyPanel::kClassName);
  Frames(2);
  ASSERT_EQ(Sent<pb::CSArenaRankCopy>(3).size(), 3u);
  // The empty message is used again, now as page 1, so this opening has no row to show from the
  // start.
  empty->setRankPage(1);
  Deliver(empty);
  Frames(6);
  EXPECT_THAT(Tip(), ::testing::HasSubstr("44001"));
  EXPECT_EQ(Shown<ArenaRankCopyPanel>(), nullptr);
  // Not being shown is not enough here: the manager must also no longer count the panel as open.
  EXPECT_FALSE(Manager().IsPanelOpen(PanelRegistry::Of<ArenaRankCopyPanel>()));
}

TEST_F(ArenaScreensTest, TheIntroductionListsTheRankBandsAndThePreviewAnArenasReward) {
  // The second band has no "rankShow" on purpose, to check that its label stays empty. The first
  // band has two rewards, which gives the reward count of 2 expected below.
  t::LoadTable<ConfArenaRankReward>("ArenaRankReward", R"([
    {"sn": 1, "minRank": 1, "maxRank": 1, "rankShow": "1st",
     "confArenaRankRewardsub": [{"rewardItemSn": 10020, "rewardItemNum": 30}, {"rewardItemSn": 14, "rewardItemNum": 5}]},
    {"sn": 2, "minRank": 2, "maxRank": 10, "confArenaRankRewardsub": [{"rewardItemSn": 14, "rewardItemNum": 2}]}])");
  OpenAndShow(IntroducePanel::kClassName);
  auto* intro = Shown<IntroducePanel>();
  ASSERT_NE(intro, nullptr);
  ASSERT_EQ(intro->m_list->Count(), 2);
  EXPECT_EQ(Text(intro->m_list->GetChild<IntroduceItem>(0)->m_rankLb), "1st");
  EXPECT_EQ(intro->m_list->GetChild<IntroduceItem>(0)->m_rewardList->Count(), 2);
  EXPECT_EQ(Text(intro->m_list->GetChild<IntroduceItem>(1)->m_rankLb), "") << "a band without its text";

  auto* anchor = engine::GameObject::Create("Anchor");
  // A place away from the origin, so that the position check below cannot pass on a default
  // position.
  anchor->transform()->setPosition({3, 4, 0});
  // Arena 3 has a single pass reward in the sample table, hence the one row. The anchor's
  // transform tells the preview where to stand.
  OpenAndShow(PreviewRewardPanel::kClassName, PreviewRewardCtrl::Data{3, anchor->transform()});
  auto* preview = Shown<PreviewRewardPanel>();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->m_list->Count(), 1);
  EXPECT_EQ(preview->m_posGo->transform()->position(), anchor->transform()->position());
}

TEST_F(ArenaScreensTest, ARankRewardShowsTheItemsIconAndItsCount) {
  t::LoadTable<ConfItem>("Item", R"([{"sn": 14, "icon": "icon_gold"}])");
  // The sprite loader is shared by the whole shell, so the one in place is kept and put back at
  // the end. The checks in between are EXPECTs, which carry on after a failure, so the line that
  // puts it back is still reached.
  auto& load = ShellSeams::Get().imageLoader.loadSprite;
  const auto kept = load;
  // Writes the sprite's name straight into the image, so the test can read it at once without
  // loading an asset.
  load = [](const std::string& name, engine::ui::Image* image) { image->setSprite(name); };
  auto* row = engine::GameObject::Create("RankRewardItem");
  // The row is built by hand with just the two children that the checks read.
  auto* icon = engine::GameObject::Create("m_icon", row->transform())->AddComponent<engine::ui::Image>();
  auto* num = engine::GameObject::Create("m_numLb", row->transform())->AddComponent<engine::ui::Text>();
  auto* reward = row->AddComponent<RankRewardItem>();
  reward->UpdateData(RankRewardItem::Data{14, 5});
  EXPECT_EQ(icon->sprite(), "icon_gold");
  EXPECT_EQ(num->text(), "x5");
  // Item 99 has no row in the table. The same widget is used again, so this also proves that the
  // icon of item 14 is cleared and not left over.
  reward->UpdateData(RankRewardItem::Data{99, 2});
  EXPECT_EQ(icon->sprite(), "") << "an item without its row shows no icon";
  EXPECT_EQ(num->text(), "x2");
  load = kept;
  engine::Object::Destroy(row);
}

TEST_F(ArenaScreensTest, TheChallengerListPagesOneRequestAtATime) {
  Deliver(t::Info(3, 12));
  Open(ChallengerListPanel::kClassName, std::int32_t{2});
  Frames(2);
  ASSERT_EQ(Sent<pb::CSArenaProgress>().size(), 1u);
  // The list was opened for arena 2, so the request must name that arena and not the player's
  // current arena 3.
  EXPECT_EQ(Sent<pb::CSArenaProgress>()[0]->nowArenaSn(), 2);
  auto page = std::make_shared<pb::SCArenaProgress>();
  page->setNowArenaSn(2);
  page->setRankPage(1);
  // Three pages leave room for both later requests, one for page 2 and one for page 3.
  page->setMaxPage(3);
  for (int rank = 1; rank <= 10; ++rank) page->dArenaRank().push_back(t::Rank(rank, 2000 + rank));
  Deliver(page);
  Frames(3);
  auto* list = Shown<ChallengerListPanel>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->m_list->Count(), 10);
  Picture("arena", "challengers");

  // Pulled to the end twice while the second page is on its way: one request.
  list->m_scrollRect->setNormalizedPosition({0, 0});
  list->m_scrollRect->setNormalizedPosition({0, 0.5f});
  list->m_scrollRect->setNormalizedPosition({0, 0});
  Frames(2);
  const auto sent = Sent<pb::CSArenaProgress>(2);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1]->rankPage(), 2);
  // The first page's message is turned into page 2 and cut to three entries; 10 rows plus 3 make
  // the 13 expected.
  page->setRankPage(2);
  page->dArenaRank().resize(3);
  Deliver(page);
  Frames(3);
  EXPECT_EQ(list->m_list->Count(), 13) << "the second page goes below the first";

  // Closed, the list is forgotten; a late answer is held but not shown, and the next opening starts again.
  list->m_scrollRect->setNormalizedPosition({0, 0.5f});
  list->m_scrollRect->setNormalizedPosition({0, 0});
  ASSERT_EQ(Sent<pb::CSArenaProgress>(3).size(), 3u);
  Manager().Close(PanelRegistry::Of<ChallengerListPanel>(), false);
  Frames(2);
  // Page 3 arrives after the panel was closed. The list is read again through the old pointer, so
  // this test relies on the panel object outliving its closing.
  page->setRankPage(3);
  Deliver(page);
  Frames(2);
  std::vector<std::int32_t> shownRows;
  // Adds one element for each row visited, so an empty vector means that no row is left.
  list->m_list->Foreach<ChallengerItem>([&](ChallengerItem*) { shownRows.push_back(0); });
  EXPECT_TRUE(shownRows.empty());
  Open(ChallengerListPanel::kClassName, std::int32_t{2});
  Frames(2);
  const auto again = Sent<pb::CSArenaProgress>(4);
  ASSERT_EQ(again.size(), 4u);
  // The fourth request asks for page 1 again, which shows that the page count did not survive the
  // closing.
  EXPECT_EQ(again[3]->rankPage(), 1);
}

}  // namespace
}  // namespace game

// The contest's screens on the sample content's templates: the tabs that change after their data, the ranking
// pages with their lock, the progress box, the final's phases, the leg ranking's groups, the fight result's
// count-up and the introduction rows.
#include "game/social/unioncontest/union_contest_screens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/ui_input.h"
#include "game/config/conf_param.h"
#include "game/config/conf_union_contest_award.h"
#include "game/config/conf_union_contest_rank_award.h"
#include "game/config/loc_text.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/text/common_utils.h"
#include "game/social/unioncontest/contest_rank_panels.h"
#include "game/social/unioncontest/contest_result_panels.h"
#include "game/social/unioncontest/final_view.h"
#include "game/social/unioncontest/regular_view.h"
#include "game/social/unioncontest/testing/contest_test.h"
#include "game/social/unioncontest/union_contest_panel.h"

namespace game {
namespace {

using ::testing::ElementsAre;
namespace t = testing;
namespace uc = UnionContest;

// A ranking page as the server would answer it. A negative ownHurt leaves out the own union's
// entry, while 0 gives an entry without damage.
std::shared_ptr<pb::SCRankContestNormal> RegularPage(std::int32_t contestSn, std::int32_t page,
                                                     std::int32_t maxPage, int rows,
                                                     std::int64_t ownHurt = -1) {
  auto msg = std::make_shared<pb::SCRankContestNormal>();
  msg->setContestSn(contestSn);
  msg->setRankPage(page);
  msg->setMaxPage(maxPage);
  for (int i = 0; i < rows; ++i) {
    auto row = std::make_shared<pb::DContestNormal>();
    // Ranks run on over pages of two rows, the page length the fixture configures: the first row
    // of page 2 gets (2 - 1) * 2 + 0 + 1 = 3.
    row->setRank((page - 1) * 2 + i + 1);
    row->setUnionId(50 + i);
    row->setUnionName("U" + std::to_string(row->rank()));
    msg->dContestNormal().push_back(row);
  }
  if (ownHurt >= 0) {
    auto own = std::make_shared<pb::DContestNormal>();
    own->setRank(4);
    own->setUnionId(7);
    own->setJoinCount(3);
    own->setMaxCount(20);
    own->setHurtTotal(ownHurt);
    msg->setMyData(own);
  }
  return msg;
}

// The own union is the page's only row, and the same object also serves as its own entry. Scores
// are listed in leg order, and a leg that has none yet is simply not in the list.
std::shared_ptr<pb::SCRankContestFinal> FinalPage(std::int32_t page, std::int32_t maxPage,
                                                  std::vector<std::int32_t> scores = {}) {
  auto msg = std::make_shared<pb::SCRankContestFinal>();
  msg->setContestSn(900);
  msg->setRankPage(page);
  msg->setMaxPage(maxPage);
  auto own = std::make_shared<pb::DContestFinal>();
  own->setUnionId(7);
  own->setRank(2);
  own->scores() = std::move(scores);
  msg->setMyData(own);
  msg->dContestFinal().push_back(own);
  return msg;
}

class UnionContestScreensTest : public t::ContestTest {
 protected:
  UnionContestScreensTest() : ContestTest({"NoticePanel", "TreasureBoxPreviewPanel", "MainUIPanel"}) {
    // Two rows per page and 100,000 damage per bar. The page positions and the count-up numbers
    // expected in the tests follow from these values.
    t::LoadTable<ConfParam>("Param", R"([{"sn": "arenaRankPageNum", "value": "2"},
                                         {"sn": "unionContestHurtValuePerBar", "value": "100000"}])");
    RegisterUnionContestScreens();
    JoinUnion();
  }

  template <class TPanel>
  static TPanel* Screen() {
    // The cast is not checked. It relies on the panel registered under this class name being a
    // TPanel.
    return static_cast<TPanel*>(Loaded(TPanel::kClassName));
  }
  uc::UnionContestPanel* Main() { return Screen<uc::UnionContestPanel>(); }
  static bool Active(const engine::Component* widget) {
    // A null widget counts as inactive, so a check for inactive also passes when the widget does
    // not exist.
    return widget && widget->gameObject()->activeInHierarchy();
  }
  static bool Active(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
  template <class T = engine::ui::Text>
  T* In(const char* screen, const char* name) {
    return Widget<T>(screen, name);
  }
  // The regular tab opened on the latest contest with its first answers.
  void OpenRegular(std::shared_ptr<pb::SCRankContestNormal> page) {
    // The regular tab waits for two answers, the own ranks and the first ranking page. Both are
    // delivered here, and the screen has to be visible afterwards.
    contest.OpenContestPanel();
    Frames(2);
    ASSERT_EQ(Sent<pb::CSRankContestNormalRank>().size(), 1u);
    Deliver(std::make_shared<pb::SCRankContestNormalRank>());
    Deliver(std::move(page));
    Frames(3);
    ASSERT_TRUE(Main() && Main()->Visible());
  }
  void Pull(const char* scroll = "srRank", const char* screen = "UnionContest.UnionContestPanel") {
    // The shown view's scroll area: the first active one of that name.
    BasePanel* panel = Loaded(screen);
    // Searches depth first and tests a parent before its children. It is a std::function because
    // the lambda has to call itself, and the inactive view is passed over so that its scroll area
    // of the same name is not taken.
    std::function<engine::ui::ScrollRect*(const engine::Transform*)> find =
        [&](const engine::Transform* root) -> engine::ui::ScrollRect* {
      if (root->gameObject()->name() == scroll && root->gameObject()->activeInHierarchy())
        return root->gameObject()->GetComponent<engine::ui::ScrollRect>();
      for (const engine::Transform* child : root->children())
        if (auto* sr = find(child)) return sr;
      return nullptr;
    };
    engine::ui::ScrollRect* sr = find(panel->transform());
    ASSERT_NE(sr, nullptr);
    // Raises the scroll's change event by hand with a vertical value of -0.2, which stands in for
    // a player's pull at the end of the list.
    sr->onValueChanged.Invoke({0, -0.2f});
  }
};

TEST_F(UnionContestScreensTest, TheScreenOpensOnTheFinalOnceItStartedAndATabChangesOnlyAfterItsData) {
  Schedules();
  At(Prepare(0) + 1);
  contest.OpenContestPanel();
  Frames(2);
  const auto finals = Sent<pb::CSRankContestFinal>();
  // A single request for page 1 of the final: the screen goes straight to the tab it was opened
  // with.
  ASSERT_EQ(finals.size(), 1u);
  EXPECT_EQ(finals[0]->rankPage(), 1);
  EXPECT_EQ(finals[0]->contestSn(), kFinalSn);
  Deliver(FinalPage(1, 1));
  Frames(3);
  ASSERT_TRUE(Main()->Visible());
  EXPECT_TRUE(Active(Main()->m_finalView));
  EXPECT_FALSE(Active(Main()->m_regularView));

  Click("UnionContest.UnionContestPanel", "btnRegular");
  Frames(2);
  const auto asked = Sent<pb::CSRankContestNormal>();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->contestSn(), 102);  // the latest started
  Deliver(std::make_shared<pb::SCRankContestNormalRank>());
  Frames(2);
  EXPECT_TRUE(Active(Main()->m_finalView));  // still waiting for the ranking
  // This is the second of the two answers, so the regular tab's data is complete. The controller's
  // next update then flips the toggles and the views change places.
  Deliver(RegularPage(102, 1, 1, 2));
  Frames(2);
  EXPECT_TRUE(Active(Main()->m_regularView));
  EXPECT_FALSE(Active(Main()->m_finalView));
}

TEST_F(UnionContestScreensTest, TheFinalTabBeforeTheFinalIsATip) {
  Schedules();
  At(Open(0) + 1);
  OpenRegular(RegularPage(100, 1, 1, 1));
  Click("UnionContest.UnionContestPanel", "btnFinal");
  EXPECT_EQ(Tip(), "msg 42007");
  // The tip ends the click before any request is made, so the server is not asked about a final
  // that has not begun.
  EXPECT_TRUE(Sent<pb::CSRankContestFinal>(0).empty());
}

TEST_F(UnionContestScreensTest, PagesAccumulateAndAPullWaitsASecondAfterEachAnswer) {
  Schedules();
  At(Open(0) + 1);
  OpenRegular(RegularPage(100, 1, 2, 2));
  auto* list = Main()->m_regularView;
  ASSERT_NE(list, nullptr);
  Pull();  // within a second of the answer
  EXPECT_EQ(Sent<pb::CSRankContestNormal>(2).size(), 1u);
  // Eleven frames of 0.1 s make 1.1 s, just past the one-second lock that follows an answer.
  Frames(11, 0.1);
  Pull();
  Pull();  // the request is on its way
  auto asked = Sent<pb::CSRankContestNormal>(2);
  // The first request came from opening the tab. Of the three pulls only the second sent one: the
  // first fell in the lock and the third found a request already waiting.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1]->rankPage(), 2);
  // The last page holds one row, so the list should grow from two rows to three rather than start
  // again with one.
  Deliver(RegularPage(100, 2, 2, 1));
  Frames(2);
  // Page 2 placed after page 1's two rows.
  EXPECT_EQ(FindNamed(list->transform(), "lstRank")->GetComponent<UIList>()->Count(), 3);
  // Each answer starts the lock anew, so the second page's answer has to be waited out as well.
  Frames(11, 0.1);
  Pull();  // the last page again
  asked = Sent<pb::CSRankContestNormal>(3);
  ASSERT_EQ(asked.size(), 3u);
  // At the last page the number stays at 2 instead of rising to a page 3 that does not exist, so a
  // pull there refreshes the page.
  EXPECT_EQ(asked[2]->rankPage(), 2);
}

TEST_F(UnionContestScreensTest, APointSelectsAStartedContestAndALatePageOfTheOldOneIsNotDrawn) {
  Schedules();
  At(Open(2) + 1);
  OpenRegular(RegularPage(102, 1, 1, 2));
  UIList* rows = FindNamed(Main()->m_regularView->transform(), "lstRank")->GetComponent<UIList>();
  ASSERT_EQ(rows->Count(), 2);
  // The button has the same name in every point, so the point is found first and the button looked
  // up beneath it.
  const auto press = [this](const char* point) {
    return engine::ui::UiInput::Click(
        FindNamed(FindNamed(Main()->m_regularView->transform(), point)->transform(), "btnPoint"));
  };
  ASSERT_TRUE(press("Point4"));  // no fourth contest in the schedule
  EXPECT_EQ(Tip(), "msg 42005");
  ASSERT_TRUE(press("Point1"));
  auto asked = Sent<pb::CSRankContestNormal>(2);
  ASSERT_EQ(asked.size(), 2u);
  // Selecting a point asks for that contest from page 1. Point names count from 1, so Point1 is
  // index 0 and sn 100.
  EXPECT_EQ(asked[1]->contestSn(), 100);
  EXPECT_EQ(asked[1]->rankPage(), 1);
  EXPECT_EQ(Main()->m_regularView->currContestIndex(), 0);
  // A page of the contest selected before comes late: kept, not drawn.
  Deliver(RegularPage(102, 1, 1, 1));
  Frames(2);
  // The two rows of contest 102 were cleared by the selection, and its late page must not bring
  // any back.
  EXPECT_EQ(rows->Count(), 0);
  Deliver(RegularPage(100, 1, 1, 1));
  Frames(2);
  EXPECT_EQ(rows->Count(), 1);
  ASSERT_TRUE(press("Point1"));  // the selected point does nothing
  // Still two requests: pressing the point that is already selected asks for nothing again.
  EXPECT_EQ(Sent<pb::CSRankContestNormal>(3).size(), 2u);
}

TEST_F(UnionContestScreensTest, TheProgressBoxShowsTheNextLevelOrTheTopOne) {
  // The shown level is the one after the claimed, capped at the top: 3 claimed of 3 stays at 3,
  // and 3 claimed of 8 gives 4. A claim is possible when the reached level is above the claimed
  // one, as with 5 against 3.
  struct Case {
    const char* name;
    int levels, claimed, reached;
    int shown;
    bool canClaim, atTop;
  };
  const Case cases[] = {
      {"claimed 3 of 3 levels: the top, no claim", 3, 3, 3, 3, false, true},
      {"claimed 3, reached 5 of 8: level 4 to claim", 8, 3, 5, 4, true, false},
  };
  Schedules();
  At(Open(0) + 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string rows = "[";
    for (int level = 1; level <= c.levels; ++level)
      rows +=
          (level > 1 ? "," : "") + std::string(R"({"sn": )") + std::to_string(level) +
          R"(, "hurt": 30000, "icon": "icon_1", "confUnionContestAwardsub": [{"itemSn": 1, "itemNum": 2}]})";
    // The table is built anew for each row, because the number of its levels decides where the top
    // is.
    t::LoadTable<ConfUnionContestAward>("UnionContestAward", rows + "]");
    auto info = std::make_shared<pb::SCUnionContestInfo>();
    auto box = std::make_shared<pb::DUnionContestAwardInfo>();
    box->setContestSn(100);
    box->setDrawIndex(c.claimed);
    box->setDrawIndexMax(c.reached);
    info->info() = {box};
    Deliver(info);
    // 300,000 of 30,000 × 10,000: far from the goal, which takes 64 bits.
    OpenRegular(RegularPage(100, 1, 1, 1, 300'000));
    const char* screen = "UnionContest.UnionContestPanel";
    EXPECT_EQ(In(screen, "txtBoxLevel")->text(), "Lv." + std::to_string(c.shown));
    EXPECT_EQ(Showing(screen, "goBoxCanClaim"), c.canClaim);
    EXPECT_EQ(Showing(screen, "goBoxMax"), c.atTop);
    EXPECT_EQ(In(screen, "txtBox")->text(),
              CommonUtils::FormatNumber(300'000) + "/" + CommonUtils::FormatNumber(300'000'000));
    Click(screen, "btnBox");
    // The same button does two things. With a box to claim it sends the claim, otherwise it would
    // open the preview and has to explain why it cannot.
    if (c.canClaim) {
      ASSERT_EQ(Sent<pb::CSUnionContestDraw>().size(), 1u);
    } else {
      EXPECT_EQ(Tip(), "msg 42010");  // not fought yet: nothing to preview
    }
    // Closed before the next row, so that the screen opens again and reads that row's table and
    // levels.
    Manager().Close(Type(uc::UnionContestPanel::kClassName), false);
    Frames(2);
  }
}

TEST_F(UnionContestScreensTest, TheEndOfALegsSettlementAsksForPageOneOnce) {
  Schedules(3, 3);
  // One second before the second leg's entry opens. The first leg is already settled, so the view
  // shows the preparing phase of the second.
  At(Enter(1) - 1000);
  contest.OpenContestPanel();
  Frames(2);
  Deliver(FinalPage(1, 1, {7, 0}));
  Frames(3);
  ASSERT_TRUE(Main()->Visible());
  auto* view = Main()->m_finalView;
  EXPECT_EQ(view->phase(), 1);
  // Leg 1 done with 7 points; leg 2 preparing.
  At(Enter(1));  // entry opens: 1 → 2, the points only
  Frames(2);
  EXPECT_EQ(view->phase(), 2);
  At(Fight(1));
  Frames(2);
  EXPECT_EQ(view->phase(), 3);
  // Neither the opening of the entry nor the start of the settlement asked for the ranking again.
  // Only the first request has gone out so far.
  EXPECT_EQ(Sent<pb::CSRankContestFinal>(2).size(), 1u);
  At(Rank(1));  // the settlement ends: 3 → 1, page 1 again, once
  Frames(3);
  EXPECT_EQ(Sent<pb::CSRankContestFinal>(3).size(), 2u);
  Deliver(FinalPage(1, 1, {7, 0}));
  Frames(3);
  // The phase is unchanged after the answer, so it must not set off another request. A view that
  // asked on every frame in this phase would show more than two here.
  EXPECT_EQ(Sent<pb::CSRankContestFinal>(3).size(), 2u);
  // Settled legs show the own union's score: 7, then none for a 0.
  const auto point = [&](const char* leg) {
    return FindNamedWidget<engine::ui::Text>(FindNamed(view->transform(), leg)->transform(), "txtContent")
        ->text();
  };
  // The scores were 7 and 0. The first gives the signed number, the second the text for no points,
  // and the third leg, which has no score yet, stays empty.
  EXPECT_EQ(point("FinalLeg1"), "+7");
  EXPECT_EQ(point("FinalLeg2"), LocText::GetLocString("Code_UnionContest_10"));
  EXPECT_EQ(point("FinalLeg3"), "");
}

TEST_F(UnionContestScreensTest, ALatePageOfAnotherGroupIsNotDrawn) {
  Schedules(3, 2);
  At(Rank(0));
  // The panel is opened with the leg's number counted from 1, and the request below carries the
  // same number.
  widgets::OpenScreen("UnionContest.FinalHurtRankPanel", std::int32_t{1});
  Frames(2);
  auto asked = Sent<pb::CSRankContestFinalHuman>();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->contestIdx(), 1);
  EXPECT_EQ(asked[0]->eContest(), pb::EContest::ECScoreCaptain);
  // The damage differs by group, 111 for captains and 222 for the elite, so pages can be told
  // apart. With mine set, the page's row is also the own entry.
  const auto page = [](pb::EContest group, bool mine) {
    auto msg = std::make_shared<pb::SCRankContestFinalHuman>();
    msg->setContestSn(900);
    msg->setContestIdx(1);
    msg->setEContest(group);
    msg->setRankPage(1);
    msg->setMaxPage(1);
    auto row = std::make_shared<pb::DContestFinalHuman>();
    row->setRank(1);
    row->setHurt(group == pb::EContest::ECScoreCaptain ? 111 : 222);
    msg->dContestFinalHuman().push_back(row);
    if (mine) msg->setMyData(row);
    return msg;
  };
  Deliver(page(pb::EContest::ECScoreCaptain, true));
  Frames(3);
  auto* screen = Screen<uc::FinalHurtRankPanel>();
  ASSERT_TRUE(screen && screen->Visible());
  EXPECT_EQ(In("UnionContest.FinalHurtRankPanel", "txtTitle")->text(),
            LocText::GetLocString("Code_UnionContest_5", std::int64_t{1}));
  EXPECT_TRUE(Active(screen->myItem));

  // The click only asks for the other group. Its toggle changes when that group's page arrives, as
  // the tabs of the main screen do.
  Click("UnionContest.FinalHurtRankPanel", "btnElite");
  asked = Sent<pb::CSRankContestFinalHuman>(2);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1]->eContest(), pb::EContest::ECScoreElite);
  // The captain page arrives late: kept, not drawn, the toggle still on the captains.
  Deliver(page(pb::EContest::ECScoreCaptain, true));
  Frames(2);
  // Toggle 0 belongs to the captains and toggle 1 to the elite. The late captain page must not be
  // taken for the answer to the elite request.
  EXPECT_TRUE(screen->tglGroups[0]->isOn());
  Deliver(page(pb::EContest::ECScoreElite, false));
  Frames(2);
  EXPECT_TRUE(screen->tglGroups[1]->isOn());
  EXPECT_FALSE(Active(screen->myItem));  // no own entry in this group
}

TEST_F(UnionContestScreensTest, TheResultCountsTheDamageUpInBars) {
  Schedules();
  Deliver(FightEnd(100, 250'000, 250'000, 0, 1));
  widgets::OpenScreen("UnionContest.FightResultPanel");
  Frames(2);
  const char* screen = "UnionContest.FightResultPanel";
  ASSERT_TRUE(Screen<uc::FightResultPanel>() && Screen<uc::FightResultPanel>()->Visible());
  // Before the count-up starts the progress stands at zero of one bar, and the number of full bars
  // stays hidden.
  EXPECT_EQ(In(screen, "txtProgress")->text(), "0/100000");
  EXPECT_FALSE(Showing(screen, "goBars"));
  Frames(4, 0.1);  // within the delay
  EXPECT_FALSE(Showing(screen, "goBars"));
  // Together with the four frames before, 1.1 s have passed: the delay and then the whole
  // count-up.
  Frames(7, 0.1);  // 0.6 s of count-up
  EXPECT_TRUE(Showing(screen, "goBars"));
  // 250,000 is two full bars of 100,000 with 50,000 left over. The leftover fills the slider to
  // 50,000 / 100,000 = 0.5.
  EXPECT_EQ(In(screen, "txtBars")->text(), "2");
  EXPECT_EQ(In(screen, "txtProgress")->text(), "50000/100000");
  EXPECT_FLOAT_EQ(In<engine::ui::Slider>(screen, "sldProgress")->value(), 0.5f);
  EXPECT_EQ(In(screen, "txtTitle")->text(), LocText::GetLocString("Code_UnionContest_4", std::int64_t{1}));
  EXPECT_TRUE(Showing(screen, "goNewBest"));
  EXPECT_FALSE(Showing(screen, "txtRefused"));

  Picture("union-contest-screens", "fight-result");

  // Damage just short of one bar still takes 0.2 s to count up, and nine full bars take 2 s.
  EXPECT_FLOAT_EQ(uc::CountUpSeconds(99'999, 100'000), 0.2f);
  EXPECT_FLOAT_EQ(uc::CountUpSeconds(900'000, 100'000), 2.0f);
  // Bars are counted only when full, so 99,999 of 100,000 is still bar 0.
  EXPECT_EQ(uc::BarsAt(99'999, 100'000).bars, 0);
}

TEST_F(UnionContestScreensTest, ARefusedFightShowsTheRefusalAndTheKeptBest) {
  Schedules();
  Deliver(FightEnd(100, 400, 400));
  // The refused end replaces the counted one as the result on show, while the best damage keeps
  // the 400 of the fight before.
  Deliver(FightEnd(100, 900, 900, 42103));
  widgets::OpenScreen("UnionContest.FightResultPanel");
  Frames(2);
  const char* screen = "UnionContest.FightResultPanel";
  EXPECT_TRUE(Showing(screen, "txtRefused"));
  // The damage of 900 did not count, so its whole block is hidden and only the refusal and the
  // kept best remain.
  EXPECT_FALSE(Showing(screen, "goHurt"));
  EXPECT_EQ(In(screen, "txtBest")->text(), "400");
  EXPECT_FALSE(Showing(screen, "goNewBest"));
  Picture("union-contest-screens", "fight-refused");
}

TEST_F(UnionContestScreensTest, WithoutABarSizeTheDamageShowsAlone) {
  // A bar size of 0 has to be caught before the damage is divided by it. The screen then leaves
  // out the bars and the goal and shows the plain number.
  t::LoadTable<ConfParam>("Param", R"([{"sn": "unionContestHurtValuePerBar", "value": "0"}])");
  Schedules();
  Deliver(FightEnd(100, 2500, 2500));
  widgets::OpenScreen("UnionContest.FightResultPanel");
  // Two seconds of frames, so that the text is read after the delay and not at its starting value.
  Frames(20, 0.1);
  const char* screen = "UnionContest.FightResultPanel";
  EXPECT_FALSE(Showing(screen, "goBars"));
  EXPECT_EQ(In(screen, "txtProgress")->text(), "2500");
}

TEST_F(UnionContestScreensTest, TheIntroductionHasARowPerFinalRowAndARegularPartnerWhenThereIsOne) {
  // Rows of type 2 are the final's and make the list, and rows of type 1 are the regular
  // contests'. They are paired by their order within the type: the first final row goes with the
  // only regular one, and the second has no partner.
  t::LoadTable<ConfUnionContestRankAward>("UnionContestRankAward", R"([
    {"sn": 1, "type": 2, "rankShow": "1", "confUnionContestRankAwardsub1": [{"captainItemSn": 11, "captainItemNum": 1}]},
    {"sn": 2, "type": 1, "rankShow": "r1", "confUnionContestRankAwardsub3": [{"itemSn": 31, "itemNum": 3}]},
    {"sn": 3, "type": 2, "rankShow": "2-5"}])");
  widgets::OpenScreen("UnionContest.IntroducePanel");
  Frames(2);
  auto* screen = Screen<uc::IntroducePanel>();
  ASSERT_TRUE(screen && screen->Visible());
  // Three rows in the table but two in the list, as the regular row only lends its rewards to its
  // partner.
  ASSERT_EQ(screen->lstIntroduce->Count(), 2);
  const auto rowText = [&](int i) {
    return FindNamedWidget<engine::ui::Text>(screen->lstIntroduce->GetItem(i)->transform(), "txtRank")
        ->text();
  };
  EXPECT_EQ(rowText(0), "1");
  EXPECT_EQ(rowText(1), "2-5");
  // The second row has no regular partner: its regular button previews nothing.
  t::ShownScreens().clear();
  // Two frames follow the click so that a screen it opens has been recorded before the test looks.
  const auto press = [&](int row, const char* button) {
    engine::ui::UiInput::Click(FindNamed(screen->lstIntroduce->GetItem(row)->transform(), button));
    Frames(2);
  };
  press(1, "btnRegular");
  EXPECT_TRUE(t::ShownScreens().empty());
  press(0, "btnRegular");
  press(0, "btnChief");
  ASSERT_EQ(t::ShownScreens().size(), 2u);
  // The preview gets its rewards as a vector of shared pointers. The cast throws for any other
  // type, so the test also fixes the type handed over.
  const auto& regular =
      std::any_cast<const std::vector<std::shared_ptr<pb::DProduce>>&>(t::ShownScreens()[0].data);
  ASSERT_EQ(regular.size(), 1u);
  // Item 31 comes from the regular row and item 11 from the final row's captain reward, so each
  // button reads its own half of the pair.
  EXPECT_EQ(regular[0]->sn(), 31);
  const auto& chief =
      std::any_cast<const std::vector<std::shared_ptr<pb::DProduce>>&>(t::ShownScreens()[1].data);
  EXPECT_EQ(chief[0]->sn(), 11);
}

}  // namespace
}  // namespace game

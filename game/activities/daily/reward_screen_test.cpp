// The reward screen as a player presses it: the tab chosen by the dots or the link, the locked tabs, the
// daily and weekly boxes and task rows, the achievement rows, and the pass tab with its level strip.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_input.h"
#include "game/activities/daily/achievement_module.h"
#include "game/activities/daily/achievement_panel.h"
#include "game/activities/daily/achievement_view.h"
#include "game/activities/daily/daily_install.h"
#include "game/activities/daily/daily_module.h"
#include "game/activities/daily/daily_views.h"
#include "game/activities/daily/testing/daily_test_data.h"
#include "game/activities/pass_and_offers/pass_and_offers_install.h"
#include "game/activities/pass_and_offers/passport_module.h"
#include "game/activities/pass_and_offers/passport_view.h"
#include "game/activities/pass_and_offers/testing/pass_test_data.h"
#include "game/config/conf_function.h"
#include "game/config/loc_text.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/shell/link/time_manager.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/cards/active.msg.h"
#include "protocol/cards/permit.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::IsEmpty;
namespace t = testing;
using pb::EMod;
using pb::EStatus;

constexpr std::int64_t kPlayerId = 7001;

// A missing or hidden label reads as "-", so text left over in a hidden widget can't satisfy an
// expectation. The object's own flag is tested, not those of its parents.
std::string Text(const engine::ui::Text* text) {
  return text && text->gameObject()->activeSelf() ? text->text() : "-";
}
// Null counts as off, so an expectation of "off" also passes for a widget that was never found.
bool On(const engine::Component* widget) { return widget && widget->gameObject()->activeSelf(); }
bool On(const engine::GameObject* object) { return object && object->activeSelf(); }
float Alpha(const engine::Component* row) { return engine::ui::CanvasGroup::AlphaOf(*row->gameObject()); }
std::string Done() { return LocText::GetLocString("Code_Achievement_1"); }

// Runs the real modules and panels against small tables. Tests deliver server messages, open a
// panel, press its widgets and then look at the widgets and at the packets sent.
class RewardScreenTest : public t::WidgetsTest {
 protected:
  // The order matters: the tables are in place before the modules' Init, and the modules are
  // initialised before the player's snapshot arrives.
  RewardScreenTest() {
    InstallPassAndOffers();
    InstallDaily();
    t::LoadDailyTables();
    t::LoadPassTables();
    // Each function opens at a different value, 5 to 8, so the number in an unlock tip tells which
    // function was found locked.
    t::LoadTable<ConfFunction>("Function", R"([
      {"sn": 40, "order": 0, "name": "Daily", "confFunctionsub": [{"openType": 1, "openValue": 5}]},
      {"sn": 41, "order": 0, "name": "Weekly", "confFunctionsub": [{"openType": 1, "openValue": 6}]},
      {"sn": 42, "order": 0, "name": "Achievements", "confFunctionsub": [{"openType": 1, "openValue": 7}]},
      {"sn": 43, "order": 0, "name": "Pass", "confFunctionsub": [{"openType": 1, "openValue": 8}]}])");
    daily.Init();
    achievements.Init();
    pass.Init();
    Deliver(t::Snapshot(kPlayerId, 30));
  }
  // The modules are singletons that outlive the fixture, so each Init is matched by a DeInit, in
  // reverse order.
  ~RewardScreenTest() override {
    pass.DeInit();
    achievements.DeInit();
    daily.DeInit();
  }

  // Sends all the given functions in one message, each at step 0, the order its row has in the
  // Function table above.
  void Unlock(std::initializer_list<EMod> mods) {
    std::vector<std::pair<EMod, int>> steps;
    for (EMod mod : mods) steps.emplace_back(mod, 0);
    auto msg = std::make_shared<pb::SCModUnlockAll>();
    msg->setHumanId(kPlayerId);
    for (const auto& [mod, order] : steps) msg->snList().push_back(t::Step(mod, order));
    Deliver(msg);
  }
  void UnlockAllTabs() {
    Unlock({EMod::ModAchievement, EMod::ModActiveDaily, EMod::ModActiveWeek, EMod::ModPermit});
  }
  // The cast is unchecked and the callers use the result without a null test, so the panel has to
  // be opened first.
  AchievementPanel* Screen() { return static_cast<AchievementPanel*>(Loaded("AchievementPanel")); }
  // The tab shown, as its index; -1 when none or more than one shows.
  int ShownTab() {
    AchievementPanel* screen = Screen();
    // The position in this array is the tab's index, the same number the tests pass when they open
    // the panel: 0 achievements, 1 daily, 2 weekly, 3 pass.
    const bool shown[] = {On(screen->m_achievementView), On(screen->m_dailyView), On(screen->m_weeklyView),
                          On(screen->m_passportView)};
    int tab = -1;
    for (int i = 0; i < 4; ++i) {
      // A second visible view turns the result into -2 rather than back into -1; otherwise a third
      // one would be taken for the first and returned as a valid tab.
      if (shown[i]) tab = tab == -1 ? i : -2;
    }
    return tab < 0 ? -1 : tab;
  }
  template <class Row>
  std::vector<Row*> Rows(UIList* list) {
    // The pointers belong to the list. Tests that deliver a push collect the rows again before
    // looking at them.
    std::vector<Row*> rows;
    list->Foreach<Row>([&rows](Row* row) { rows.push_back(row); });
    return rows;
  }
  // Returns whether the click reached the widget, then lets three frames pass so that its effects
  // are there when the caller checks. The frames run after a failed click as well.
  bool Press(engine::Component* widget) {
    const bool pressed = widget && engine::ui::UiInput::Click(widget->gameObject());
    Frames(3);
    return pressed;
  }

  DailyModule& daily = DailyModule::Instance();
  AchievementModule& achievements = AchievementModule::Instance();
  PassportModule& pass = PassportModule::Instance();
};

TEST_F(RewardScreenTest, WithoutATabTheFirstLitDotChoosesIt) {
  UnlockAllTabs();
  struct Case {
    const char* name;
    std::vector<RedPointType> lit;
    int tab;
  };
  // The second case lights the pass dot before the daily one and still expects tab 1: the order of
  // the tabs decides, not the order in which the dots were lit.
  const Case cases[] = {
      {"only the weekly dot", {RedPointType::WeeklyReward}, 2},
      {"the daily and the pass dots", {RedPointType::PassportReward, RedPointType::DailyReward}, 1},
      {"no dot", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The manager keeps its state from case to case, so all five dots are put out before the case
    // lights its own.
    for (RedPointType dot : {RedPointType::Achievement, RedPointType::DailyReward, RedPointType::WeeklyReward,
                             RedPointType::PassportReward, RedPointType::PassportNew})
      RedPointManager::Instance().UpdateStatus(dot, false, 0);
    for (RedPointType dot : c.lit) RedPointManager::Instance().UpdateStatus(dot, true, 0);
    OpenAndShow("AchievementPanel");
    EXPECT_EQ(ShownTab(), c.tab);
    // Closing the panel makes the next case open it anew and choose its tab again.
    Manager().Close(Type("AchievementPanel"), false);
    Frames(2);
  }
}

TEST_F(RewardScreenTest, ALockedTabShowsItsUnlockTipAndTheAchievements) {
  // Leaves the weekly and pass tabs locked, so asking for tab 3 below has to fall back to tab 0.
  Unlock({EMod::ModAchievement, EMod::ModActiveDaily});
  OpenAndShow("AchievementPanel", std::int32_t{3});
  EXPECT_EQ(ShownTab(), 0);
  // 8 is the open value of the pass function, the tab asked for, not of the achievements shown in
  // its place.
  EXPECT_EQ(Tip(), LocText::GetLocString("Code_UnlockDesc_2", 8));
  EXPECT_TRUE(Screen()->m_achievementTgl->isOn());

  // An open tab asked for by the link shows, and the toggles stay one at a time.
  OpenAndShow("AchievementPanel", std::int32_t{1});
  EXPECT_EQ(ShownTab(), 1);
  EXPECT_FALSE(Screen()->m_achievementTgl->isOn());
}

TEST_F(RewardScreenTest, OnlyTheFirstOpenBoxCanBeClaimedTheOthersShowTheirRewards) {
  UnlockAllTabs();
  // 13 units of the fight would be 195; 4 claimed make 60, 5 claimed runs 25: 65 in all.
  Deliver(t::ActiveInfo({t::Task(t::kFight, 4, 3), t::Task(t::kRun, 5, 4)}, 0, 0));
  // Claimed units count, not finished ones: 3 fights at 15 and 4 runs at 5 make 45 + 20 = 65. The
  // expectations below rest on this sum, so the test stops here if it is wrong.
  ASSERT_EQ(daily.CurrDailyActiveValue(), 65);
  OpenAndShow("AchievementPanel", std::int32_t{1});
  DailyView* view = Screen()->m_dailyView;

  const auto boxes = Rows<DailyTreasureBoxItem>(view->m_treasureBoxList);
  ASSERT_EQ(boxes.size(), 3u);
  std::vector<bool> claimable;
  for (DailyTreasureBoxItem* box : boxes) claimable.push_back(box->Data().canAccept);
  // 65 lies above the highest threshold, 60, and no box has been claimed, so all three are open;
  // still just the first may be claimed.
  EXPECT_THAT(claimable, ElementsAre(true, false, false));
  EXPECT_TRUE(On(boxes[0]->m_canAcceptGo));
  EXPECT_EQ(Text(view->m_activeLb), "65");
  // 65 / 60 is more than a full bar, so the slider is expected to stop at 1 while the label keeps
  // the true 65.
  EXPECT_THAT(view->m_activeSld->value(), FloatEq(65.0f / 60.0f > 1 ? 1.0f : 65.0f / 60.0f));

  ASSERT_TRUE(Press(boxes[0]->m_btn));
  const auto claims = Sent<pb::CSActiveAward>();
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(claims[0]->type(), pb::EActiveType::EADaily);
  EXPECT_EQ(claims[0]->needValue(), 20);

  // This box has its threshold reached too, but it isn't the claimable one, so the press shows its
  // rewards.
  ASSERT_TRUE(Press(boxes[1]->m_btn));
  EXPECT_TRUE(Opened("DailyTreasureBoxPreviewPanel"));
  auto* preview = Widget<UIList>("DailyTreasureBoxPreviewPanel", "m_list");
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->Count(), 2);
  // The claim of the first box is still the single one; opening the preview sent none.
  EXPECT_EQ(Sent<pb::CSActiveAward>(1).size(), 1u);
}

TEST_F(RewardScreenTest, BoxesSitAtEqualStepsAlongTheBarWhateverTheirThresholds) {
  // Thresholds this uneven tell equal steps from proportional ones: a box placed by its value
  // would stand at 5 / 90, about 0.06, instead of 0.25.
  t::LoadTable<ConfActive>("Active", R"([{"sn": 2, "needValue": 5, "icon": "boxICON_1"},
    {"sn": 2, "needValue": 10, "icon": "boxICON_1"}, {"sn": 2, "needValue": 80, "icon": "boxICON_1"},
    {"sn": 2, "needValue": 90, "icon": "boxICON_2"}])");
  UnlockAllTabs();
  OpenAndShow("AchievementPanel", std::int32_t{2});
  std::vector<float> anchors;
  for (DailyTreasureBoxItem* box : Rows<DailyTreasureBoxItem>(Screen()->m_weeklyView->m_treasureBoxList)) {
    const auto* rect = engine::ui::RectTransform::Of(box->gameObject());
    // A box is pinned to one point of the bar, so both anchors must agree before one of them is
    // taken as its place.
    EXPECT_EQ(rect->anchorMin().x, rect->anchorMax().x);
    anchors.push_back(rect->anchorMin().x);
  }
  EXPECT_THAT(anchors, ElementsAre(0.25f, 0.5f, 0.75f, 1.0f));
  // No daily box with a positive threshold: an empty bar, not a division by 0.
  t::LoadTable<ConfActive>("Active", R"([{"sn": 1, "needValue": 0, "icon": "boxICON_1"}])");
  DailyModule::Instance().Reset();
  OpenAndShow("AchievementPanel", std::int32_t{1});
  EXPECT_EQ(Screen()->m_dailyView->m_activeSld->value(), 0.0f);
}

TEST_F(RewardScreenTest, TaskRowsShowTheirClaimsProgressAndOrder) {
  UnlockAllTabs();
  // The run has 3 units done and 2 claimed, the fight has claimed all of its 3, and the dig has
  // done nothing.
  Deliver(t::ActiveInfo({t::Task(t::kRun, 3, 2), t::Task(t::kFight, 3, 3), t::Task(t::kDig, 0, 0)}, 0, 0));
  OpenAndShow("AchievementPanel", std::int32_t{1});
  auto rows = Rows<DailyItem>(Screen()->m_dailyView->m_dailyList);
  ASSERT_EQ(rows.size(), 3u);
  // The dig has no units to claim, so it counts as ready (and fully claimed); then the run in progress, then
  // the fully claimed fight.
  EXPECT_EQ(rows[0]->Data()->sn(), t::kDig);
  EXPECT_EQ(rows[1]->Data()->sn(), t::kRun);
  EXPECT_EQ(rows[2]->Data()->sn(), t::kFight);

  DailyItem* run = rows[1];
  // 2 claimed units at 2 a claim make 1 claim, out of 3 possible.
  EXPECT_EQ(Text(run->m_phaseLb), "1/3");
  // One unit is left over after the claimed ones, (3 - 2) of the 2 needed, which is also why the
  // bar stands at 0.5.
  EXPECT_EQ(Text(run->m_progressLb), "1/2");
  EXPECT_TRUE(On(run->m_progressSld));
  EXPECT_FALSE(On(run->m_progressFinishSld));
  EXPECT_FLOAT_EQ(run->m_progressSld->value(), 0.5f);
  EXPECT_TRUE(On(run->m_gotoBtn));
  EXPECT_FALSE(On(run->m_acceptBtn));
  // 5 points a unit times the 2 units of a claim.
  EXPECT_EQ(Text(run->m_activeLb), "10");
  EXPECT_FLOAT_EQ(Alpha(run), 1.0f);

  DailyItem* fight = rows[2];
  EXPECT_TRUE(On(fight->m_finishGo));
  // A fully claimed task hides its count of claims, while its bar is drawn as finished.
  EXPECT_FALSE(On(fight->m_phaseLb));
  EXPECT_EQ(Text(fight->m_progressLb), Done());
  EXPECT_TRUE(On(fight->m_progressFinishSld));
  EXPECT_FLOAT_EQ(Alpha(fight), 0.6f);
  // canNum 0: a full bar, not a division by 0.
  EXPECT_EQ(rows[0]->m_progressFinishSld->value(), 1.0f);

  // A push refreshes the rows in place: the run becomes claimable but keeps its place.
  auto change = std::make_shared<pb::SCActiveInfoChange>();
  // The push names the run alone. 5 units done less 2 claimed leaves 3, more than the 2 a claim
  // needs, so the row turns from go to claim.
  change->dActiveInfo() = {t::Task(t::kRun, 5, 2)};
  Deliver(change);
  rows = Rows<DailyItem>(Screen()->m_dailyView->m_dailyList);
  EXPECT_EQ(rows[1]->Data()->sn(), t::kRun);
  EXPECT_EQ(Text(rows[1]->m_progressLb), Done());
  EXPECT_TRUE(On(rows[1]->m_acceptBtn));
  EXPECT_TRUE(On(rows[1]->m_canAcceptGo));
  ASSERT_TRUE(Press(rows[1]->m_acceptBtn));
  const auto claims = Sent<pb::CSActiveFinish>();
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(claims[0]->sn(), t::kRun);
}

TEST_F(RewardScreenTest, AchievementRowsCountStagesFrom1000AndSortClaimableFirst) {
  UnlockAllTabs();
  // Delivered as in progress, claimed, claimable, so the expected order can't come from the
  // message: the view has to sort.
  Deliver(t::Goals({t::Goal(t::kStageGoal, 1012, EStatus::EStatusNot),
                    t::Goal(t::kLevelGoal, 30, EStatus::EStatusDraw),
                    t::Goal(t::kCardGoal, 0, EStatus::EStatusFinish)}));
  OpenAndShow("AchievementPanel", std::int32_t{0});
  const auto rows = Rows<AchievementItem>(Screen()->m_achievementView->m_list);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->Data()->sn(), t::kCardGoal);   // claimable
  EXPECT_EQ(rows[1]->Data()->sn(), t::kStageGoal);  // in progress
  EXPECT_EQ(rows[2]->Data()->sn(), t::kLevelGoal);  // claimed

  // 1012 counts from 1000 and so shows as 12 of 20, which is the 0.6 on the bar.
  EXPECT_EQ(Text(rows[1]->m_progressLb), "12/20");
  EXPECT_FLOAT_EQ(rows[1]->m_progressSld->value(), 0.6f);
  EXPECT_TRUE(On(rows[1]->m_gotoBtn));
  EXPECT_EQ(Text(rows[2]->m_progressLb), Done());
  EXPECT_TRUE(On(rows[2]->m_finishGo));
  EXPECT_FLOAT_EQ(Alpha(rows[2]), 0.6f);
  // needValue 0: full at once.
  EXPECT_EQ(rows[0]->m_progressFinishSld->value(), 1.0f);
  EXPECT_TRUE(On(rows[0]->m_acceptBtn));

  ASSERT_TRUE(Press(rows[0]->m_acceptBtn));
  const auto claims = Sent<pb::CSAchievementAward>();
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(claims[0]->sn(), t::kCardGoal);
}

TEST_F(RewardScreenTest, ThePassTabShowsTheRowsOfTheTracksAndTheStrip) {
  UnlockAllTabs();
  Deliver(t::PassInfo(
      t::Pass(10, 8, pb::EPermit::EPNone, 0, 50, TimeManager::Instance().ServerTime() + 3'600'000)));
  OpenAndShow("AchievementPanel", std::int32_t{3});
  ASSERT_EQ(ShownTab(), 3);
  PassportView* view = Screen()->m_passportView;
  EXPECT_EQ(Text(view->m_nameLb), "Spring");
  EXPECT_EQ(Text(view->m_nextLvLb), "11");
  EXPECT_EQ(Text(view->m_progressLb), "50/100");
  EXPECT_TRUE(On(view->m_havntContractedGo));
  EXPECT_FALSE(On(view->m_haveContractedGo));

  const auto rows = Rows<PassportRewardItem>(view->m_passportRewardList);
  ASSERT_EQ(rows.size(), 50u);
  // Rows start at level 1, so index 8 is level 9: reached, as the pass is at level 10, but past
  // the free track's last claimed level, 8.
  PassportRewardItem* nine = rows[8];
  EXPECT_EQ(nine->Level(), 9);
  EXPECT_TRUE(On(nine->m_freeAcceptBtn));
  // Without a permit the paid side of the same row stays locked, although its level is reached.
  EXPECT_TRUE(On(nine->m_chargeLockGo));
  EXPECT_FALSE(On(nine->m_chargeAcceptBtn));
  // The two edges of the claimable range: index 7 is level 8, the last one claimed, and index 10
  // is level 11, the first not reached.
  EXPECT_TRUE(On(rows[7]->m_freeHaveAcceptedGo));
  EXPECT_TRUE(On(rows[10]->m_freeNotReachGo));

  // Strip: 80 + 50 × 140 high; level 10 and half the next level's experience.
  PassportVerticalProgress* strip = view->m_verticalProgress;
  EXPECT_FLOAT_EQ(engine::ui::RectTransform::Of(strip->gameObject())->sizeDelta().y, 7080.0f);
  // 50 of 100 experience adds half a level to the 10 reached: 80 + 1470 = 1550 of 7080, about
  // 0.22.
  EXPECT_FLOAT_EQ(strip->m_progressSld->value(), (80 + 10.5f * 140) / 7080);
  EXPECT_EQ(Rows<PassportProgressItem>(strip->m_list).size(), 51u);
  EXPECT_TRUE(On(strip->m_buyBtn));
  EXPECT_EQ(Text(strip->m_buyCostLb), "110");
  // The buy button stands at the step of the next level, 11, which is 80 + 1540 = 1620 up the
  // strip.
  EXPECT_FLOAT_EQ(engine::ui::RectTransform::Of(strip->m_buyBtn->gameObject())->anchoredPosition().y,
                  80 + 11 * 140.0f);

  ASSERT_TRUE(Press(nine->m_freeAcceptBtn));
  const auto claims = Sent<pb::CSPermitAward>();
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(claims[0]->sn(), t::kSeason);
  // False marks the claim as one for the free track, whose button was pressed.
  EXPECT_FALSE(claims[0]->isSpecialSpecified());

  // At the top level: done, a full strip and no purchase.
  Deliver(t::PassInfo(t::Pass(t::kSeasonTop, 8)));
  EXPECT_EQ(Text(view->m_progressLb), Done());
  EXPECT_TRUE(On(view->m_progressFinishSld));
  // At the top the label stays at 50 instead of naming a level 51. The view follows the push while
  // open; nothing is reopened here.
  EXPECT_EQ(Text(view->m_nextLvLb), "50");
  EXPECT_EQ(strip->m_progressSld->value(), 1.0f);
  EXPECT_FALSE(On(strip->m_buyBtn));

  // The next row needs nothing: the view counts it as done, the strip adds nothing for it.
  Deliver(t::PassInfo(t::Pass(11, 8, pb::EPermit::EPNone, 0, 40)));
  EXPECT_EQ(Text(view->m_progressLb), Done());
  // The 40 experience adds no fraction: the strip stands at exactly level 11, 1620 of 7080.
  EXPECT_FLOAT_EQ(strip->m_progressSld->value(), (80 + 11 * 140.0f) / 7080);
}

TEST_F(RewardScreenTest, TheListCentresOnTheLowerClaimedLevelOfTheTracksHeld) {
  // Three cases of one rule. With the special permit both tracks count, and the lower of 7 and 3
  // wins. Without a permit the second track's 3 is ignored, leaving 7. A negative claimed level,
  // here -2, ends up as 0.
  EXPECT_EQ(PassportView::CentreLevel(*t::Pass(9, 7, pb::EPermit::EPSpecial, 3)), 3);
  EXPECT_EQ(PassportView::CentreLevel(*t::Pass(9, 7, pb::EPermit::EPNone, 3)), 7);
  EXPECT_EQ(PassportView::CentreLevel(*t::Pass(9, 0, pb::EPermit::EPCommon, -2)), 0);
}

TEST_F(RewardScreenTest, TheEntryButtonOpensTheScreenOnlyOnceItsFunctionIsOpen) {
  OpenAndShow("MainUIPanel");
  auto* entry = Loaded("MainUIPanel")->FindWidget<AchievementEntry>("goMoneyReward");
  ASSERT_NE(entry, nullptr);
  // The press itself succeeds although the function is locked: the button takes the click and
  // answers with a tip. The 7 in it is the open value of the achievements function.
  ASSERT_TRUE(Press(entry->m_achievementBtn));
  EXPECT_EQ(Tip(), LocText::GetLocString("Code_UnlockDesc_2", 7));
  EXPECT_FALSE(Opened("AchievementPanel"));
  // Unlocking the achievements is enough to open the screen, with the other three functions still
  // locked, and the entry button already on display works without the main panel being opened
  // again.
  Unlock({EMod::ModAchievement});
  ASSERT_TRUE(Press(entry->m_achievementBtn));
  Frames(3);
  EXPECT_TRUE(Opened("AchievementPanel"));
}

}  // namespace
}  // namespace game

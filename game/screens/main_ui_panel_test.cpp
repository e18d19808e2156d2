/*
 * Drives the main screen through its public widgets and server messages, and checks what it shows,
 * sends and asks of other modules. A test usually opens MainUIPanel, waits with AfterMask for the
 * tab switch behind the mask, then feeds in a message, event, click or player value. Results are
 * read from the scene calls in `calls`, the sent messages, the tip, the names of the shown panels
 * and the widgets' own state. The order of steps matters: a switch has no visible effect before
 * the mask covers, and values the screen polls need a frame before they show.
 */
#include "game/screens/main_ui_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_input.h"
#include "game/config/conf_function.h"
#include "game/config/conf_item.h"
#include "game/config/conf_level_up.h"
#include "game/config/conf_param.h"
#include "game/config/conf_stage.h"
#include "game/config/conf_stage_chapter.h"
#include "game/config/testing/load_table.h"
#include "game/player/player_hooks.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/main_screen_hooks.h"
#include "game/screens/screens_install.h"
#include "game/screens/testing/main_screen_test.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/time_manager.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/cards/pay.msg.h"
#include "protocol/core/reward.msg.h"
#include "protocol/fight/instance.msg.h"
#include "protocol/social/friend.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shortcuts to the open main screen and its tab rows, looked up afresh on every call, so that a
// test which closes and reopens the panel holds no stale pointer.
class MainUITest : public testing::MainScreenTest {
 protected:
  // Null while the main screen is not shown; Row and On pass that on instead of dereferencing it.
  MainUIPanel* Main() { return Shown<MainUIPanel>(); }
  MainFunItem* Row(int tab) { return Main() ? Main()->Tab(tab) : nullptr; }
  // Also false when the screen, the row or its toggle is missing.
  bool On(int tab) {
    MainFunItem* row = Row(tab);
    return row && row->tglSelected && row->tglSelected->isOn();
  }
  // Maps the sent UI-type messages to their enum values and keeps their sequence, so a test can
  // match one entry per tab switch.
  std::vector<pb::EUIType> UITypes(std::size_t count) {
    std::vector<pb::EUIType> types;
    for (const auto& sent : Sent<pb::CSSelfUIType>(count)) types.push_back(sent->eUIType());
    return types;
  }
};

// The toggle turns on at once, but the scene call, MainUIselectedIdx and the UI type wait for the
// mask. The checks before and after AfterMask pin that order: the index is still -1 before it and
// 2 after it.
TEST_F(MainUITest, TheFirstOpeningSelectsTheStageTabAndSwitchesOnceTheMaskCovers) {
  OpenAndShow("MainUIPanel");
  ASSERT_NE(Main(), nullptr);
  EXPECT_TRUE(On(2));
  EXPECT_THAT(calls, IsEmpty());  // the mask is still coming down
  EXPECT_EQ(player.MainUIselectedIdx(), -1);
  AfterMask();
  EXPECT_THAT(calls, ElementsAre("fight"));
  EXPECT_EQ(player.MainUIselectedIdx(), 2);
  EXPECT_THAT(UITypes(1), ElementsAre(pb::EUIType::UIPlace));
  EXPECT_EQ(Sent<pb::CSInstMyStageSn>().size(), 1u);
  EXPECT_TRUE(Main()->goHide->activeSelf());
  EXPECT_TRUE(Main()->goMapInfo->activeSelf());
  // The selected row is wide and named, the others narrow.
  EXPECT_EQ(engine::ui::RectTransform::Of(Row(2)->gameObject())->sizeDelta().x, 200);
  EXPECT_EQ(engine::ui::RectTransform::Of(Row(0)->gameObject())->sizeDelta().x, 126);
  EXPECT_FALSE(Row(0)->txtName->gameObject()->activeSelf());
  // A value the row already holds runs nothing.
  Row(2)->tglSelected->onValueChanged.Invoke(true);
  // The handler compares the incoming value with the one the row remembers, so the repeated `true`
  // must leave a single "fight" even after time for another mask.
  AfterMask();
  EXPECT_THAT(calls, ElementsAre("fight"));
}

// Tab 0 is opened twice with force. Without force the second opening would find the toggle already
// on and nothing would change; with it the tab goes off and on, giving "hide 0" and "show 0"
// again. The starting index 2 is the stage tab, which has no hide call of its own, so the list
// begins with "show 0".
TEST_F(MainUITest, AnOpeningWithForceRunsTheWholeSwitchAgainAndTheOldSceneIsHidden) {
  player.setMainUIselectedIdx(2);
  OpenAndShow("MainUIPanel", std::vector<std::any>{std::int32_t{0}, true});
  AfterMask();
  OpenAndShow("MainUIPanel", std::vector<std::any>{std::int32_t{0}, true});
  AfterMask();
  EXPECT_THAT(calls, ElementsAre("show 0", "hide 0", "show 0"));
  EXPECT_THAT(UITypes(2), ElementsAre(pb::EUIType::UIOther, pb::EUIType::UIOther));
  EXPECT_FALSE(Main()->goHide->activeSelf());
  // Only the rows' first filling, on the stage tab, asked for the stage.
  EXPECT_EQ(Sent<pb::CSInstMyStageSn>().size(), 1u);
  // Hiding the screen hides the tab's scene.
  Manager().Close(Type("MainUIPanel"), false);
  // Closing is carried out over the following frames, so the hide call is looked for only after
  // they have run.
  Frames(2);
  EXPECT_EQ(calls.back(), "hide 0");
}

// Here MainUIselectedIdx changes from outside while the stage tab is still on. Reopening must
// bring toggles, widths and the stage-only widgets into line with index 0 without a second scene
// call, because the module that set the index already looks after its scene.
TEST_F(MainUITest, ATabAModuleChoseWhileOpeningItsSceneFollowsWithoutSwitching) {
  OpenAndShow("MainUIPanel");
  AfterMask();
  // The home chose its tab as it began to load (with a screen to open once it stands), and its scene's entry
  // shows the main screen again.
  player.setMainUIselectedIdx(0);
  OpenAndShow("MainUIPanel");
  AfterMask();
  EXPECT_THAT(calls, ElementsAre("fight"));
  EXPECT_TRUE(On(0));
  EXPECT_FALSE(On(2));
  EXPECT_EQ(engine::ui::RectTransform::Of(Row(0)->gameObject())->sizeDelta().x, 200);
  EXPECT_EQ(engine::ui::RectTransform::Of(Row(2)->gameObject())->sizeDelta().x, 126);
  EXPECT_FALSE(Main()->goHide->activeSelf());
  // The stage tab, off without its handler, still switches when the player picks it.
  Row(2)->tglSelected->setIsOn(true);
  AfterMask();
  // "hide 0" shows that the switch takes the old tab from MainUIselectedIdx, which the module had
  // set, and not from the last tab the player picked.
  EXPECT_THAT(calls, ElementsAre("fight", "hide 0", "fight"));
}

// A townStatus of 1 stands for a closed town here. The refused tab must leave no "show 1" behind,
// and the index must end on 2 again.
TEST_F(MainUITest, AClosedTownTipsAndPutsThePreviousTabBackOn) {
  MainScreenHooks::Get().townStatus = [] { return 1; };
  testing::HeardEvents heard;
  heard.Hear({GameEvent::Town_StatusClosed});
  OpenAndShow("MainUIPanel");
  AfterMask();
  Open("MainUIPanel", std::int32_t{1});
  Frames(2);
  EXPECT_EQ(Tip(), "小镇玩法关闭中！");
  EXPECT_THAT(heard.events, ElementsAre(GameEvent::Town_StatusClosed));
  EXPECT_TRUE(On(2));
  EXPECT_FALSE(On(1));
  AfterMask();
  EXPECT_EQ(player.MainUIselectedIdx(), 2);
  // Putting the stage tab back on goes through its normal handler, so the place fight is asked for
  // a second time: once for the opening and once for the return.
  EXPECT_THAT(calls, ElementsAre("fight", "fight"));
}

// Follows three kinds of overlay: home locked by its function, the town covered even here, and the
// union covered until there is a union. A touch on a covered row must not turn its toggle on.
TEST_F(MainUITest, LockOverlaysCatchTouchesAndTellTheUnlockCondition) {
  OpenAndShow("MainUIPanel");
  AfterMask();
  // Home is locked: the overlay shows the condition; the town always has its overlay.
  EXPECT_TRUE(Row(0)->btnTmp->gameObject()->activeSelf());
  EXPECT_TRUE(Row(1)->btnTmp->gameObject()->activeSelf());
  EXPECT_FALSE(Row(2)->btnTmp->gameObject()->activeSelf());
  ASSERT_TRUE(Touch(Row(0)->gameObject()));
  // Tab 0 has the function sn 21, kFirstTabSn plus the index, so the tip must match the unlock
  // text of that row.
  EXPECT_EQ(Tip(), PlayerModule::GetFunUnlockDesc(*ConfFunction::Get(21, 0)));
  EXPECT_FALSE(On(0));
  // The union without a union, unlocked: the union list, and the tab stays off.
  Deliver(testing::UnlockAll(kHuman, {{pb::EMod::ModFight, 0}, {pb::EMod::ModUnion, 0}}));
  ASSERT_TRUE(Touch(Row(3)->gameObject()));
  Frames(3);
  EXPECT_THAT(ShownNames(), ElementsAre("FactionlistPanel"));
  EXPECT_FALSE(On(3));
  Manager().Close(Type("FactionlistPanel"), false);  // its template covers the screen
  // In a union the tab opens.
  PlayerHooks::Get().faction.unionId = [] { return 7; };
  // Changing the hook alone tells the row nothing; the broadcast makes it check its lock again and
  // drop the overlay, after which the same touch reaches the toggle.
  Messenger::Broadcast(GameEvent::Union_InfoChange);
  EXPECT_FALSE(Row(3)->btnTmp->gameObject()->activeSelf());
  ASSERT_TRUE(Touch(Row(3)->gameObject()));
  AfterMask();
  EXPECT_THAT(calls, ElementsAre("fight", "show 3"));
}

// Stage 101 is the chapter's first, so progress counts the stages before the current one: 101
// gives 0/10 and 106 gives 5/10. The marker counts its own stage too: 105 is the fifth of ten and
// lands at 0, while the last stage is the tenth and lands at 620 − 310 = 310.
TEST_F(MainUITest, TheChapterBarPlacesTheMarkerOnTheNextSpecialStage) {
  struct Case {
    std::int32_t stage;
    std::string progress;
    float slider;
    float x;
    std::string sprite;
    bool preview;
  };
  const Case cases[] = {
      {101, "0/10", 0.0f, 0, "maze_icon_0002", true},     // node 105: 5 × 620 / 10 − 310
      {106, "5/10", 0.5f, 310, "maze_icon_0001", false},  // none left: the chapter's last stage
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    player.setCurRepSn(c.stage);
    OpenAndShow("MainUIPanel");
    EXPECT_EQ(Main()->txtMapPro->text(), c.progress);
    EXPECT_FLOAT_EQ(Main()->imgMapPro->value(), c.slider);
    EXPECT_FLOAT_EQ(Main()->rtNextNode->anchoredPosition().x, c.x);
    EXPECT_EQ(Main()->imgNextNode->sprite(), c.sprite);
    ASSERT_TRUE(engine::ui::UiInput::Click(Main()->btnNextNode->gameObject()));
    // Only a special node opens the reward preview. On stage 106 the marker has fallen back to the
    // chapter's last stage, so the same click leaves the box closed.
    EXPECT_EQ(Main()->goRewards->activeSelf(), c.preview);
    Manager().Close(Type("MainUIPanel"), false);
    Frames(2);
  }
  // The node's first-pass rewards: the card first, then the furniture, then items by their order.
  player.setCurRepSn(101);
  OpenAndShow("MainUIPanel");
  ASSERT_TRUE(engine::ui::UiInput::Click(Main()->btnNextNode->gameObject()));
  std::vector<std::int32_t> rewards;
  for (const auto& produce : main_ui::FirstPassRewards(*ConfStage::Get(105)))
    rewards.push_back(produce->sn());
  // The last three are items, and their sequence 3001, 1, 2001 shows that they are sorted by the
  // table's order and not by sn.
  EXPECT_THAT(rewards, ElementsAre(9001, 8001, 3001, 1, 2001));
  EXPECT_EQ(Main()->lstRewards->Count(), 5);
  ASSERT_TRUE(engine::ui::UiInput::Click(Main()->btnCloseRewards->gameObject()));
  EXPECT_FALSE(Main()->goRewards->activeSelf());
  // A stage without its row hides the bar.
  Manager().Close(Type("MainUIPanel"), false);
  player.setCurRepSn(999);
  OpenAndShow("MainUIPanel");
  EXPECT_FALSE(Main()->txtMapPro->gameObject()->activeSelf());
  EXPECT_FALSE(Main()->btnNextNode->gameObject()->activeSelf());
}

// The cases sit on both sides of the limits 60, 120, 180 and 240 seconds, so a limit counts as
// reached at exactly its second. Past the last one the box stays at stage 4 however long the wait.
TEST_F(MainUITest, TheIdleBoxFillsByTheLevelsTimesAndItsButtonCollects) {
  struct Case {
    std::int32_t elapsed;
    int stage;  // the goReward shown, 0 none
  };
  const Case cases[] = {{59, 0}, {60, 1}, {119, 1}, {120, 2}, {180, 3}, {240, 4}, {100000, 4}};
  OpenAndShow("MainUIPanel");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elapsed);
    // The reward time is kept in seconds while ServerTime is in milliseconds, hence the division
    // before the elapsed seconds are taken off.
    player.setPreGetRewardTime(static_cast<std::int32_t>(TimeManager::Instance().ServerTime() / 1000) -
                               c.elapsed);
    // No event announces the changed time; the screen reads it in its per-frame Update, so one
    // frame has to pass.
    Frames(1);
    EXPECT_EQ(Main()->btnReward->gameObject()->activeSelf(), c.stage >= 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Main()->goRewardStages[i]->activeSelf(), c.stage == i + 1) << i;
    // The dot has its own limit of 90 seconds, apart from the stages: at 60 the box shows stage 1
    // without a dot, at 119 still stage 1 but with one.
    EXPECT_EQ(Main()->goRewardRed->activeSelf(), c.elapsed >= 90);  // redTime
  }
  ASSERT_TRUE(engine::ui::UiInput::Click(Main()->btnReward->gameObject()));
  EXPECT_EQ(Sent<pb::CSGetInstPlace>().size(), 1u);
  // An answer without drops gives the tip and no panel. The next answer carries one drop and must
  // open the result panel.
  Deliver(std::make_shared<pb::SCInstPlaceEnd>());
  EXPECT_EQ(Tip(), "[str_10000]");
  EXPECT_THAT(ShownNames(), IsEmpty());
  auto earned = std::make_shared<pb::SCInstPlaceEnd>();
  earned->drops().push_back(std::make_shared<pb::DProduce>());
  Deliver(earned);
  Frames(3);
  EXPECT_THAT(ShownNames(), ElementsAre("IdleResultPanel"));
  // A level without its row hides the box.
  Deliver(testing::Snapshot(kHuman, 50));
  Frames(1);
  EXPECT_FALSE(Main()->btnReward->gameObject()->activeSelf());
}

// Five activities go in and three rows come out: the one with show type 1 and the one already past
// its close time are filtered before the list is built.
TEST_F(MainUITest, PayActivityRowsCountDownInTotalHoursWithTheirLastHalfHourDot) {
  OpenAndShow("MainUIPanel");
  const std::int64_t now = TimeManager::Instance().ServerTime();
  // The close time is absolute, server time plus the time left in milliseconds, so a negative
  // `left` makes an activity that has already ended.
  auto activity = [now](std::int32_t sn, std::int64_t left, std::int32_t showType = 2) {
    auto info = std::make_shared<pb::DConfPayActivityInfo>();
    info->setSn(sn);
    info->setShowType(showType);
    info->setCloseTime(now + left);
    return info;
  };
  auto list = std::make_shared<pb::SCOpenPayActivityInfo>();
  list->dInfo().push_back(activity(1, ((24 + 2) * 3600 + 3) * 1000));
  list->dInfo().push_back(activity(2, 1'800'000));
  list->dInfo().push_back(activity(3, 1'799'999));
  list->dInfo().push_back(activity(4, 600'000, 1));  // not a main-screen row
  list->dInfo().push_back(activity(5, -1));          // over
  Deliver(list);
  // Reads each row as its countdown text plus " dot" when the red dot is on, so one match covers
  // order, time and dot.
  auto rows = [this] {
    std::vector<std::string> shown;
    Main()->m_payActivityList->Foreach<MainUIPayActivityItem>([&shown](MainUIPayActivityItem* row) {
      shown.push_back(row->m_timeLb->text() + (row->m_redGo->activeSelf() ? " dot" : ""));
    });
    return shown;
  };
  // The first row holds 93,603 seconds, which is 26 hours and 3 seconds, with no split into days.
  // The dot needs less than 1,800,000 ms: exactly that shows none, and one millisecond less shows
  // it while the text rounds down to 00:29:59.
  EXPECT_THAT(rows(), ElementsAre("26:00:03", "00:30:00", "00:29:59 dot"));
  auto* last = Main()->m_payActivityList->GetChild<MainUIPayActivityItem>(2);
  ASSERT_TRUE(engine::ui::UiInput::Click(last->m_itemBtn->gameObject()));
  // Opening the activity puts out that row's dot although its time is still inside the last half
  // hour.
  EXPECT_THAT(rows(), ElementsAre("26:00:03", "00:30:00", "00:29:59"));
  Frames(3);
  EXPECT_THAT(ShownNames(), ElementsAre("PayActivityPanel"));
  // At zero the row announces the end, and the list drops it.
  testing::HeardEvents heard;
  heard.Hear({GameEvent::Player_PayActivityOver});
  // One frame that moves the clock on by 1,800 seconds. The second and third rows both run out in
  // it, yet a single event is expected.
  Frames(1, 1'800.0);
  EXPECT_THAT(heard.events, ElementsAre(GameEvent::Player_PayActivityOver));
  // Slightly more than 1,800 seconds have gone by since the list arrived, so the rounded-down text
  // is 25:30:02 and not 25:30:03.
  EXPECT_THAT(rows(), ElementsAre("25:30:02"));
}

// The entries open on different conditions: the quick earnings button on its unlock alone, its
// reward button also on a non-empty share list, the first pay on its activity and the player's
// level, and the daily entry on a hook.
TEST_F(MainUITest, EntriesFollowTheirUnlocksAndLists) {
  OpenAndShow("MainUIPanel");
  EXPECT_FALSE(Main()->btnQuickPlace->gameObject()->activeSelf());
  EXPECT_FALSE(Main()->m_activityEntryGo->activeSelf());
  Deliver(testing::UnlockAll(kHuman, {{pb::EMod::ModFight, 0}, {pb::EMod::ModStageBuyEarnings, 0}}));
  EXPECT_TRUE(Main()->btnQuickPlace->gameObject()->activeSelf());
  EXPECT_FALSE(Main()->btnQuickPlaceReward->gameObject()->activeSelf());
  auto shares = std::make_shared<pb::SCBuyStagePlaceEarningsCp>();
  shares->dInfo().push_back(std::make_shared<pb::DCPEarnings>());
  Deliver(shares);
  EXPECT_TRUE(Main()->btnQuickPlaceReward->gameObject()->activeSelf());
  ASSERT_TRUE(engine::ui::UiInput::Click(Main()->btnQuickPlaceReward->gameObject()));
  ASSERT_TRUE(engine::ui::UiInput::Click(Main()->btnQuickPlace->gameObject()));
  // The first pay shows up to the level of the parameter while its award is not taken.
  auto firstPay = std::make_shared<pb::DConfPayActivityInfo>();
  firstPay->setType(pb::EPayType::PayFirst);
  auto list = std::make_shared<pb::SCOpenPayActivityInfo>();
  list->dInfo().push_back(firstPay);
  Deliver(list);
  EXPECT_TRUE(Main()->m_firstPayGo->activeSelf());
  ASSERT_TRUE(engine::ui::UiInput::Click(Main()->m_firstPayBtn->gameObject()));
  // Level 11 lies above the parameter's limit. The broadcast makes the screen look at the level
  // again and take the entry away.
  Deliver(testing::Snapshot(kHuman, 11));
  Messenger::Broadcast(GameEvent::Player_LevelChange);
  EXPECT_FALSE(Main()->m_firstPayGo->activeSelf());
  MainScreenHooks::Get().hasDailyActivity = [] { return true; };
  // The hook sends no event, so the screen is closed and shown again to have it read.
  Manager().Close(Type("MainUIPanel"), false);
  OpenAndShow("MainUIPanel");
  EXPECT_TRUE(Main()->m_activityEntryGo->activeSelf());
  ASSERT_TRUE(engine::ui::UiInput::Click(Main()->m_activityEntryBtn->gameObject()));
  Frames(3);
  // Four clicks were made over the test, and each has left its panel open.
  EXPECT_THAT(ShownNames(), ElementsAre("IdleResult_buyPanel", "AddIdleResultPanel", "PayActivityPanel",
                                        "ActivityEntryPanel"));
}

// An unlocked function stays hidden while its unlock show is still waiting to be played. Both
// passes deliver the same unlocks; only the waiting list differs, filled in the first and empty in
// the second.
TEST_F(MainUITest, TheBountyDotAndTheQuickEarningsWaitForTheirUnlockShow) {
  std::vector<std::shared_ptr<pb::DModInfo>> waiting;
  // The hook captures `waiting` by reference, so each pass changes the guide's answer just by
  // changing the vector.
  PlayerHooks::Get().guide.newUnlockMod = [&waiting] { return waiting; };
  OpenAndShow("MainUIPanel");
  auto shares = std::make_shared<pb::SCBuyStagePlaceEarningsCp>();
  shares->dInfo().push_back(std::make_shared<pb::DCPEarnings>());
  Deliver(shares);
  PlayerModule::Instance().humanInfo()->money()->setAct(20);
  for (const bool shown : {false, true}) {
    SCOPED_TRACE(shown);
    waiting.clear();
    if (!shown)
      waiting = {testing::Step(pb::EMod::ModBounty, 0), testing::Step(pb::EMod::ModStageBuyEarnings, 0)};
    Deliver(testing::UnlockAll(
        kHuman, {{pb::EMod::ModFight, 0}, {pb::EMod::ModBounty, 0}, {pb::EMod::ModStageBuyEarnings, 0}}));
    // Has the money-dependent dots worked out again, now against this pass's waiting list.
    Messenger::Broadcast(GameEvent::Player_MoneyChange);
    EXPECT_EQ(Main()->btnQuickPlace->gameObject()->activeSelf(), shown);
    EXPECT_EQ(Main()->btnQuickPlaceReward->gameObject()->activeSelf(), shown);
    EXPECT_EQ(RedPointManager::Instance().IsShowRed(RedPointType::Bounty), shown);
  }
}

}  // namespace
}  // namespace game

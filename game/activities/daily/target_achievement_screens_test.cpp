// The target screens as a player presses them, on the sample templates: the phase screen's rows, bar, award
// button and closing, the opening animations, the entry on the main screen, and the reward preview with its
// detail.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_input.h"
#include "game/activities/daily/target_achievement_entry.h"
#include "game/activities/daily/target_achievement_install.h"
#include "game/activities/daily/target_achievement_module.h"
#include "game/activities/daily/target_achievement_panels.h"
#include "game/activities/daily/target_achievement_reward_panels.h"
#include "game/activities/daily/testing/target_test_data.h"
#include "game/config/conf_guide.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/widgets/produce_item.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/cards/target.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
namespace t = testing;

// Target states as the test data takes them: in progress, finished but unclaimed, and claimed.
constexpr int kNot = 0;
constexpr int kFinish = 1;
constexpr int kDraw = 2;

// Looks at the whole parent chain, so a widget that is active itself but sits under a hidden
// parent is not on screen.
bool OnScreen(const engine::Component* widget) { return widget && widget->gameObject()->activeInHierarchy(); }
bool OnScreen(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
// A dash stands for a hidden or absent text, which keeps it apart from a visible text that is
// empty.
std::string ShownText(const engine::ui::Text* text) { return OnScreen(text) ? text->text() : "-"; }

// Sets up the module, its tables and a player for each test. The module is one shared instance, so
// the Init in the constructor is paired with the DeInit in the destructor to keep one test from
// running on another's set-up.
class TargetScreensTest : public t::WidgetsTest {
 protected:
  TargetScreensTest() {
    InstallTargetAchievements();
    t::LoadTargetTables();
    module.Init();
    Deliver(t::Snapshot(7001, 10));
  }
  ~TargetScreensTest() override { module.DeInit(); }

  // True when the click was taken, which says nothing about whether a message was sent. The frames
  // run in either case, so the screens can react before the next check.
  bool Press(engine::Component* widget) {
    const bool pressed = widget && engine::ui::UiInput::Click(widget->gameObject());
    Frames(3);
    return pressed;
  }
  TargetAchievementPanel* Phase() { return Shown<TargetAchievementPanel>(); }
  // The screen must be open, since Phase() is used unchecked. The pointers belong to the list, so
  // a test collects them again after a change that may have redrawn the rows.
  std::vector<TargetAchievementItem*> Rows() {
    std::vector<TargetAchievementItem*> rows;
    Phase()->m_list->Foreach<TargetAchievementItem>(
        [&rows](TargetAchievementItem* row) { rows.push_back(row); });
    return rows;
  }
  // The claims add up over the whole test: a second press that sends nothing leaves the list as it
  // was, and a later claim is appended to it.
  std::vector<std::int32_t> Claims(std::size_t count) {
    std::vector<std::int32_t> sns;
    for (const auto& claim : Sent<pb::CSGetTargetAward>(count)) sns.push_back(claim->targetSn());
    return sns;
  }

  TargetAchievementModule& module = TargetAchievementModule::Instance();
};

// Follows one phase from three claims to its end. Six records are held, so the divisor is five.
TEST_F(TargetScreensTest, ThePhaseBarCountsTheClaimsAndTheAwardClosesTheScreen) {
  // Delivered out of order on purpose: the rows must come out by sn, and the award must not be
  // among them.
  Deliver(
      t::TargetSet({t::Target(t::kAward, kNot), t::Target(t::kFifth, kFinish), t::Target(t::kFirst, kDraw),
                    t::Target(t::kSub, kNot, 3), t::Target(t::kTop, kDraw), t::Target(t::kFourth, kDraw)}));
  OpenAndShow("TargetAchievementPanel", false);
  TargetAchievementPanel* screen = Phase();
  ASSERT_NE(screen, nullptr);

  // The ordinary targets by sn; three of five claimed.
  std::vector<std::string> contents;
  for (TargetAchievementItem* row : Rows()) contents.push_back(row->m_contentLb->text());
  EXPECT_THAT(contents, ElementsAre("First", "    Sub", "Top", "Fourth", "Fifth"));
  EXPECT_EQ(ShownText(screen->m_progressLb), "60%");
  EXPECT_FLOAT_EQ(screen->m_progressImg->fillAmount(), 0.6f);
  // Three of six records are claimed, and the button needs five.
  EXPECT_FALSE(OnScreen(screen->m_rewardBtn));
  // The award is not finished: its button sends nothing.
  Press(screen->m_rewardBtn);

  // Claiming the last ordinary target: the bar moves over 0.3 s, and the award's button shows.
  ASSERT_TRUE(Press(Rows()[4]->m_rewardBtn));
  EXPECT_THAT(Claims(1), ElementsAre(t::kFifth));
  // Both open targets become claimed in one change, so the count goes from 3 to 5 of 5 and only
  // the award is left.
  Deliver(t::TargetChange({t::Target(t::kFifth, kDraw), t::Target(t::kSub, kDraw)}));
  EXPECT_EQ(ShownText(screen->m_progressLb), "100%");
  // The text jumps to its new value at once, while the bar is still on its way from 0.6.
  EXPECT_LT(screen->m_progressImg->fillAmount(), 1.0f);
  Frames(20);
  EXPECT_FLOAT_EQ(screen->m_progressImg->fillAmount(), 1.0f);
  EXPECT_TRUE(OnScreen(screen->m_rewardBtn));
  // The press itself succeeds, since the button is visible; only the claim is held back while the
  // award is in progress.
  ASSERT_TRUE(Press(screen->m_rewardBtn));
  EXPECT_THAT(Claims(1), ElementsAre(t::kFifth));  // the award waits for its finish

  Deliver(t::TargetChange({t::Target(t::kAward, kFinish)}));
  ASSERT_TRUE(Press(screen->m_rewardBtn));
  EXPECT_THAT(Claims(2), ElementsAre(t::kFifth, t::kAward));
  // Now every record is claimed, the award included, which is what makes the screen close itself.
  Deliver(t::TargetChange({t::Target(t::kAward, kDraw)}));
  Frames(3);
  EXPECT_FALSE(Opened("TargetAchievementPanel"));
}

// Covers a row that depends on another row's record: the sub-target's claim button follows the
// state of the first target.
TEST_F(TargetScreensTest, ARowShowsItsProgressAndClaimOnlyOnceItsPrerequisiteIsClaimed) {
  Deliver(t::TargetSet({t::Target(t::kAward, kNot), t::Target(t::kFirst, kNot, 3),
                        t::Target(t::kSub, kFinish), t::Target(t::kTop, kDraw)}));
  OpenAndShow("TargetAchievementPanel", false);
  auto rows = Rows();
  // Four records give three rows, as the award has none. The check stops the test before the
  // indexing below could run past the end.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(ShownText(rows[0]->m_progressLb), "7 to go");
  // The sub-target is finished, but its prerequisite is not claimed.
  EXPECT_FALSE(OnScreen(rows[1]->m_rewardBtn));
  EXPECT_FALSE(OnScreen(rows[1]->m_progressLb));
  EXPECT_FALSE(OnScreen(rows[2]->m_progressLb));
  EXPECT_TRUE(OnScreen(rows[2]->m_achieveGo));

  // Only the first target changes, yet the sub-target's row must be redrawn too, because its
  // prerequisite has just been claimed.
  Deliver(t::TargetChange({t::Target(t::kFirst, kDraw)}));
  rows = Rows();
  EXPECT_TRUE(OnScreen(rows[0]->m_achieveGo));
  EXPECT_TRUE(OnScreen(rows[1]->m_rewardBtn));

  // A granted claim plays the claimed row's animation.
  auto granted = std::make_shared<pb::SCGetTargetAward>();
  granted->setTargetSn(t::kSub);
  granted->setResult(true);
  Deliver(granted);
  ASSERT_FALSE(rows[1]->m_achieveTween.empty());
  EXPECT_TRUE(rows[1]->m_achieveTween[0]->isPlaying());
  // The animation belongs to the row of the granted sn alone, even though this row is already
  // claimed.
  EXPECT_FALSE(rows[0]->m_achieveTween[0]->isPlaying());
}

// Takes the entry from hidden, through a progress text and the claimable mark, back to hidden once
// everything is claimed.
TEST_F(TargetScreensTest, TheEntryShowsTheClaimableMarkOrTheTopOpenTargetAndOpensWithoutTheAnimation) {
  OpenAndShow("MainUIPanel");
  auto* entry = Loaded("MainUIPanel")->FindWidget<TargetAchievementEntry>("TargetAchievementEntry");
  ASSERT_NE(entry, nullptr);
  EXPECT_FALSE(entry->gameObject()->activeSelf());  // nothing held

  // The phase 2 target selects the second phase mark; being claimed, it cannot be the target
  // shown. The other two tie on priority, and the fifth wins with its value of 1 because it was
  // delivered first, although its sn is the higher.
  Deliver(t::TargetSet(
      {t::Target(t::kPhase2, kDraw), t::Target(t::kFifth, kNot, 1), t::Target(t::kFourth, kNot, 2)}));
  EXPECT_TRUE(entry->gameObject()->activeSelf());
  EXPECT_EQ(ShownText(entry->m_progressLb), "1/3");  // the earlier of the tie
  EXPECT_FALSE(OnScreen(entry->m_canAcceptPrizeGo));
  EXPECT_THAT(std::vector<bool>({OnScreen(entry->m_phaseGoArr[0]), OnScreen(entry->m_phaseGoArr[1]),
                                 OnScreen(entry->m_phaseGoArr[2])}),
              ElementsAre(false, true, false));

  // One finished target is enough for the mark, which replaces the progress text even though the
  // fifth is still in progress.
  Deliver(t::TargetChange({t::Target(t::kFourth, kFinish)}));
  EXPECT_TRUE(OnScreen(entry->m_canAcceptPrizeGo));
  EXPECT_FALSE(OnScreen(entry->m_progressLb));

  ASSERT_TRUE(Press(entry->m_btn));
  Frames(3);
  auto* screen = Shown<TargetAchievement2Panel>();
  ASSERT_NE(screen, nullptr);
  ASSERT_FALSE(screen->m_firstOpenAnim.empty());
  EXPECT_FALSE(screen->m_firstOpenAnim[0]->isPlaying());
  // The screen is closed first so that the next opening is a new one, with its own choice about
  // the animation.
  Manager().Close(Type("TargetAchievement2Panel"), false);
  Frames(2);
  // The first login's opening plays it.
  module.OpenPanel(true);
  Frames(4);
  EXPECT_TRUE(Shown<TargetAchievement2Panel>()->m_firstOpenAnim[0]->isPlaying());

  // All three records are claimed now, so the entry has nothing left to show.
  Deliver(t::TargetChange({t::Target(t::kFifth, kDraw), t::Target(t::kFourth, kDraw)}));
  EXPECT_FALSE(entry->gameObject()->activeSelf());
}

// The set mixes claimed and open targets, because the preview adds up rewards whatever the state
// of their target.
TEST_F(TargetScreensTest, ThePreviewAddsThePhaseRewardsUpAndItsDetailListsEachTarget) {
  Deliver(t::TargetSet({t::Target(t::kAward, kNot), t::Target(t::kTop, kNot), t::Target(t::kSub, kNot),
                        t::Target(t::kFirst, kDraw)}));
  OpenAndShow("TargetAchievementPanel", false);
  ASSERT_TRUE(Press(Phase()->m_previewRewardBtn));
  Frames(3);
  auto* preview = Shown<TargetAchievementRewardPanel>();
  ASSERT_NE(preview, nullptr);
  std::vector<std::string> cells;
  preview->m_list->Foreach<ProduceItem>([&cells](ProduceItem* cell) {
    // Card cells are recorded by kind only, as their entries carry no number; item cells give
    // their summed amount.
    cells.push_back(OnScreen(cell->m_cardImg) ? "card" : ShownText(cell->m_numLb));
  });
  // Cards 8 and 7, item 3 × 5, item 2 × 200 (the award's and the first target's hundreds).
  EXPECT_THAT(cells, ElementsAre("card", "card", "5", "200"));
  EXPECT_TRUE(OnScreen(preview->m_phaseGoArr[0]));
  EXPECT_FALSE(OnScreen(preview->m_phaseGoArr[1]));

  ASSERT_TRUE(Press(preview->m_detailBtn));
  Frames(3);
  auto* detail = Shown<TargetAchievementRewardDetailPanel>();
  ASSERT_NE(detail, nullptr);
  std::vector<std::string> rows;
  detail->m_list->Foreach<TargetAchievementRewardDetailItem>([&rows](TargetAchievementRewardDetailItem* row) {
    // Each entry reads as name, number of reward cells and claimed mark, so "Top 0" is a target
    // that keeps its row although none of its rewards can be shown.
    rows.push_back(row->m_nameLb->text() + " " + std::to_string(row->m_list->Count()) +
                   (OnScreen(row->m_rewardGo) ? " claimed" : ""));
  });
  // The top target's only reward is of another type, and is left out.
  EXPECT_THAT(rows, ElementsAre("Phase award 2", "First 1 claimed", "Sub 2", "Top 0"));
}

// Closes the screen once with a challenge stage and once without, and listens for the guide events
// each time.
TEST_F(TargetScreensTest, ClosingTheScreenPlaysTheFirstGuideOnlyWithoutAChallengeStage) {
  t::LoadTable<ConfGuide>("Guide", R"([{"sn": 0, "prefabName": "Guide_CardList"}])");
  Deliver(t::TargetSet({t::Target(t::kAward, kNot), t::Target(t::kFirst, kNot)}));
  for (const std::int32_t challenge : {5, 0}) {
    SCOPED_TRACE(challenge);
    player.setCurChallengeSn(challenge);
    // Declared before the connections so that it outlives them: locals are destroyed in reverse
    // order, and the listeners write into it. Both are new in each pass, so events from one pass
    // cannot count in the next.
    std::vector<GameEvent> heard;
    std::vector<engine::ScopedConnection> hearing;
    for (GameEvent event : {GameEvent::Guide_PlayGuide, GameEvent::Guide_PlayGuideEnd})
      hearing.emplace_back(Messenger::AddListener(
          event, MessengerCallback<>::Bind(&heard, [&heard, event] { heard.push_back(event); })));
    OpenAndShow("TargetAchievementPanel", false);
    ASSERT_TRUE(Press(Phase()->m_closeBtn));
    Frames(3);
    EXPECT_FALSE(Opened("TargetAchievementPanel"));
    // Stage 5 must leave the list empty, and stage 0 must put at least one of the two events into
    // it.
    EXPECT_EQ(heard.empty(), challenge != 0);
  }
}

// Only the first target differs between the passes, so it alone decides which layout opens.
TEST_F(TargetScreensTest, EachPhaseOpensItsOwnLayout) {
  const std::pair<std::int32_t, const char*> phases[] = {{t::kFirst, "TargetAchievementPanel"},
                                                         {t::kPhase2, "TargetAchievement2Panel"},
                                                         {t::kPhase3, "TargetAchievement3Panel"}};
  for (const auto& [first, screen] : phases) {
    SCOPED_TRACE(screen);
    // One of three records is claimed, which gives 1 ÷ 2 = 50%. Each set replaces the records of
    // the pass before; if they added up, the later passes would show less.
    Deliver(t::TargetSet({t::Target(first, kNot), t::Target(t::kAward, kNot), t::Target(t::kFifth, kDraw)}));
    module.OpenPanel(false);
    Frames(4);
    ASSERT_TRUE(Opened(screen));
    EXPECT_EQ(ShownText(Loaded(screen)->FindWidget<engine::ui::Text>("m_progressLb")), "50%");
    Picture("target_achievement", screen);
    // Closed before the next pass, so that only one phase's layout is open at a time.
    Manager().Close(Type(screen), false);
    Frames(2);
  }
}

}  // namespace
}  // namespace game

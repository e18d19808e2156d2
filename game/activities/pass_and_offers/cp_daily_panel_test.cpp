// The partner daily score on tiers 1, 2 and 3 (scoreMin 0, 100, 200): today's figures asked for on every
// open, yesterday's from the player module's copy with the larger figures green, the tier walk and its
// progress, and the two toggles.
#include "game/activities/pass_and_offers/cp_daily_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/tween.h"
#include "game/activities/pass_and_offers/pass_and_offers_install.h"
#include "game/config/loc_text.h"
#include "game/config/testing/load_table.h"
#include "game/player/testing/player_test_data.h"
#include "game/scene/role_head_info.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/shell/text/sys_msg_manager.h"
#include "protocol/cards/daily.msg.h"

namespace game {
namespace {

namespace t = testing;

// A second call replaces the rows of the first, which the tier test relies on.
void LoadTiers(const char* rows) { t::LoadTable<ConfDailyScoreReward>("DailyScoreReward", rows); }
// The reward counts 10, 20 and 30 differ by tier, so a preview reveals which row it was built
// from.
constexpr const char* kThreeTiers = R"([
  {"sn": 1, "scoreMin": 0, "boxICON": "box_1", "confDailyScoreRewardsub": [{"rewardItemSn": 2, "rewardItemNum": 10}]},
  {"sn": 2, "scoreMin": 100, "boxICON": "box_2", "confDailyScoreRewardsub": [{"rewardItemSn": 2, "rewardItemNum": 20}]},
  {"sn": 3, "scoreMin": 200, "boxICON": "box_3", "confDailyScoreRewardsub": [{"rewardItemSn": 2, "rewardItemNum": 30}]}])";

// The defaults give both sides the same online time and challenge count, so these pairs stay plain
// unless a test sets them. The first four arguments add up to the total.
std::shared_ptr<pb::DDailyScore> Score(int active, int combat, int star, int passive, int online = 600,
                                       int challenges = 2) {
  auto score = std::make_shared<pb::DDailyScore>();
  score->setScoreActive(active);
  score->setScoreCombat(combat);
  score->setScoreSSRStar(star);
  score->setScoreSSRPassive(passive);
  score->setOnlineSEC(online);
  score->setChallengeNum(challenges);
  return score;
}

TEST(CpDailyTierTest, TheLastRowReachedAndTheOneAfterIt) {
  LoadTiers(kThreeTiers);
  struct Case {
    std::int32_t score, tier, next;
  };
  // The values 99 and 100 stand on either side of a limit, 200 is exactly the top row and 250 lies
  // beyond it. A 0 in the last column means that no next tier is expected.
  const Case cases[] = {{0, 1, 2}, {99, 1, 2}, {100, 2, 3}, {250, 3, 0}, {200, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    const CpDailyTier tier = CpDailyTier::Of(c.score);
    EXPECT_EQ(tier.sn(), c.tier);
    EXPECT_EQ(tier.next ? tier.next->sn() : 0, c.next);
  }
  // Below the first row no tier is reached; the first is the next.
  LoadTiers(R"([{"sn": 1, "scoreMin": 50}, {"sn": 2, "scoreMin": 100}])");
  // A score of 10 fails against the first minimum of 50, so the walk ends before any row is taken.
  const CpDailyTier below = CpDailyTier::Of(10);
  EXPECT_EQ(below.current, nullptr);
  ASSERT_NE(below.next, nullptr);
  EXPECT_EQ(below.next->sn(), 1);
}

// Runs the panel and its controller against a test server: Deliver hands in messages, and Sent
// reads the requests that went out. The panels, the tiers and a player snapshot are all in place
// before a test opens the screen.
class CpDailyScreenTest : public t::WidgetsTest {
 protected:
  CpDailyScreenTest() : WidgetsTest({"ItemTipsPanel"}) {
    InstallPassAndOffers();
    LoadTiers(kThreeTiers);
    Deliver(t::Snapshot(7001, 3));
  }

  // Opens the screen and answers its request with today's figures.
  CpDailyPanel* Open(std::shared_ptr<pb::DDailyScore> self, std::shared_ptr<pb::DDailyScore> partner,
                     std::int32_t resultCode = 0) {
    // Counts the requests already sent, so that each opening must add exactly one: the first
    // expects 1 in all, a second in the same test expects 2.
    const std::size_t asked = server.Frames(pb::CSDailyScore()._msgid()).size();
    ScreensTest::Open("CpDailyPanel");
    EXPECT_EQ(Sent<pb::CSDailyScore>(asked + 1).size(), asked + 1);
    auto today = std::make_shared<pb::SCDailyScore>();
    today->setResultCode(resultCode);
    today->setSelfScore(std::move(self));
    today->setBroScore(std::move(partner));
    // The reply must come after the opening, because RequestPanelData drops any that was stored
    // earlier.
    Deliver(today);
    Frames(4);
    return Shown<CpDailyPanel>();
  }
  // This message is kept by the player module and not by the screen's controller, so it may be
  // delivered before or after the opening. The tests do both.
  void Yesterday(std::shared_ptr<pb::DDailyScore> self, std::shared_ptr<pb::DDailyScore> partner,
                 bool awarded) {
    auto copy = std::make_shared<pb::SCDailyScoreCopy>();
    copy->setSelfScore(std::move(self));
    copy->setBroScore(std::move(partner));
    copy->setIsAwarded(awarded);
    Deliver(copy);
  }
  // Online time is left out, so the lists hold six texts, from the challenge count to the total.
  static std::vector<std::string> Texts(const CpDailyPanel::Side& side) {
    std::vector<std::string> texts;
    for (auto* label : {side.challengeCount, side.activeScore, side.combatScore, side.ssrStarScore,
                        side.cardPassive, side.totalScore})
      texts.push_back(label->text());
    return texts;
  }
  // Reads the object's own flag and ignores its parents, so a widget inside a hidden area can
  // still count as on. A null pointer counts as off.
  static bool On(const engine::GameObject* object) { return object && object->activeSelf(); }
  static bool On(const engine::Component* widget) { return widget && widget->gameObject()->activeSelf(); }
  // The unit follows the number directly here, while the progress label puts a space between them.
  static std::string Pts(int total) {
    return std::to_string(total) + LocText::GetLocString("Code_CpDaily_2");
  }
};

TEST_F(CpDailyScreenTest, TodayComparesBothSidesPlainAndYesterdayGreensTheLargerFigures) {
  // Both days get the same scores, so a difference between the two views can only come from the
  // chosen day. Each side totals 40 with 2 challenges, which gives two equal pairs that must stay
  // plain.
  Yesterday(Score(10, 20, 5, 5), Score(30, 0, 10, 0), false);
  CpDailyPanel* screen = Open(Score(10, 20, 5, 5), Score(30, 0, 10, 0));
  ASSERT_NE(screen, nullptr);
  EXPECT_THAT(Texts(screen->self), ::testing::ElementsAre("2", "10", "20", "5", "5", Pts(40)));
  EXPECT_THAT(Texts(screen->cp), ::testing::ElementsAre("2", "30", "0", "10", "0", Pts(40)));
  EXPECT_TRUE(On(screen->m_nextLvGo));
  EXPECT_FALSE(On(screen->m_acceptRewardGo));
  Picture("pass_and_offers", "CP_DayReport_today");

  screen->m_yesterdayTgl->setIsOn(true);
  const std::string g = "<color=#36B733>", e = "</color>";
  // The player leads with 20 against 0 and 5 against 0. The partner leads with 30 against 10 and
  // 10 against 5.
  EXPECT_THAT(Texts(screen->self),
              ::testing::ElementsAre("2", "10", g + "20" + e, "5", g + "5" + e, Pts(40)));
  EXPECT_THAT(Texts(screen->cp), ::testing::ElementsAre("2", g + "30" + e, "0", g + "10" + e, "0", Pts(40)));
  EXPECT_FALSE(On(screen->m_nextLvGo));
  EXPECT_TRUE(On(screen->m_acceptRewardBtn));
  EXPECT_FALSE(On(screen->m_hadAcceptedGo));
  Picture("pass_and_offers", "CP_DayReport_yesterday");
  // No reply is delivered for the claim; the test checks only that one press sends one request.
  ASSERT_TRUE(Click("CpDailyPanel", "m_acceptRewardBtn"));
  EXPECT_EQ(Sent<pb::CSDailyScoreCopyAward>().size(), 1u);
}

TEST_F(CpDailyScreenTest, TheTierAreaShowsTheProgressToTheNextTierOrTheTopMark) {
  // The joint score of 60 + 40 = 100 reaches tier 2 exactly. The next tier starts at 200, so the
  // bar stands at 100 / 200 = 0.5.
  CpDailyPanel* screen = Open(Score(60, 0, 0, 0), Score(40, 0, 0, 0));
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->m_currLvLb->text(), LocText::GetLocString("Code_CpDaily_3", 2));
  EXPECT_EQ(screen->m_currLvImg->sprite(), "box_2");
  EXPECT_EQ(screen->m_progressLb->text(), "100/200 " + LocText::GetLocString("Code_CpDaily_2"));
  EXPECT_FLOAT_EQ(screen->m_progressSld->value(), 0.5f);
  EXPECT_TRUE(On(screen->m_nextLvBtn));
  EXPECT_FALSE(On(screen->m_maxLvGo));

  // Closed first, so that the second Open sends a request of its own and is drawn from its own
  // reply. Its 200 + 50 = 250 is past the last row, which leaves no target in the text.
  Manager().Close(Type("CpDailyPanel"), false);
  Frames(2);
  screen = Open(Score(200, 0, 0, 0), Score(50, 0, 0, 0));
  EXPECT_EQ(screen->m_progressLb->text(), "250 " + LocText::GetLocString("Code_CpDaily_2"));
  EXPECT_FLOAT_EQ(screen->m_progressSld->value(), 1.0f);
  EXPECT_FALSE(On(screen->m_nextLvBtn));
  EXPECT_TRUE(On(screen->m_maxLvGo));
}

TEST_F(CpDailyScreenTest, WithoutAPartnerItsSideReadsNoPartnerAndCountsNothing) {
  CpDailyPanel* screen = Open(Score(150, 0, 0, 0), nullptr);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(On(screen->m_noCpGo));
  EXPECT_FALSE(On(screen->m_cpRoleInfo));
  EXPECT_EQ(screen->cp.totalScore->text(), LocText::GetLocString("Code_CpDaily_1"));
  // The missing partner adds 0, so the player's 150 is the joint score, still short of tier 3 at
  // 200.
  EXPECT_EQ(screen->m_progressLb->text(), "150/200 " + LocText::GetLocString("Code_CpDaily_2"));
}

TEST_F(CpDailyScreenTest, YesterdayBeforeItsDataTipsAndTurnsTodayBackOn) {
  // Yesterday's message is never delivered in this test, so the switch below has to be refused.
  CpDailyPanel* screen = Open(Score(10, 0, 0, 0), nullptr);
  ASSERT_NE(screen, nullptr);
  screen->m_yesterdayTgl->setIsOn(true);
  EXPECT_EQ(Tip(), SysMsgManager::Instance().GetMsg(45001));
  EXPECT_TRUE(screen->m_realtimeTgl->isOn());
  // The refusal returns before Refresh, so the label and the stored tier are still those of
  // today's first draw.
  EXPECT_EQ(screen->self.activeScore->text(), "10");
  EXPECT_EQ((CtrlOf<CpDailyCtrl, CpDailyPanel>()->realtimeLv()), 1);
}

TEST_F(CpDailyScreenTest, YesterdaysGradeMarkAndClaimedState) {
  // The joint score is 150 + 60 = 210, which is tier 3. Today's scores are all 0, so a tier of 3
  // can only come from yesterday's message.
  Yesterday(Score(150, 0, 0, 0), Score(60, 0, 0, 0), true);
  CpDailyPanel* screen = Open(Score(0, 0, 0, 0), nullptr);
  ASSERT_NE(screen, nullptr);
  screen->m_yesterdayTgl->setIsOn(true);
  EXPECT_EQ((CtrlOf<CpDailyCtrl, CpDailyPanel>()->yesterdayLv()), 3);
  const engine::Transform* grades = screen->m_gradeGo->transform();
  // Tier 3 belongs to the child at index 2, and the other two must be hidden.
  EXPECT_THAT((std::vector<bool>{On(grades->GetChild(0)->gameObject()), On(grades->GetChild(1)->gameObject()),
                                 On(grades->GetChild(2)->gameObject())}),
              ::testing::ElementsAre(false, false, true));
  EXPECT_FALSE(On(screen->m_acceptRewardBtn));
  EXPECT_TRUE(On(screen->m_hadAcceptedGo));
}

// The tier's rewards the preview screen was last given: (item, count) each.
std::vector<std::pair<std::int32_t, std::int32_t>> Previewed() {
  const auto& shown = t::ShownScreens();
  // If another screen was opened last, the list is empty and the test fails on a plain mismatch
  // instead of a failed any_cast.
  if (shown.empty() || shown.back().screen != "TreasureBoxPreviewPanel") return {};
  std::vector<std::pair<std::int32_t, std::int32_t>> rewards;
  for (const auto& produce : std::any_cast<std::vector<std::shared_ptr<pb::DProduce>>>(shown.back().data))
    rewards.emplace_back(produce->sn(), static_cast<std::int32_t>(produce->num()));
  return rewards;
}

class CpDailyPreviewTest : public CpDailyScreenTest {
 protected:
  CpDailyPreviewTest() : m_preview({"TreasureBoxPreviewPanel"}) {}

  // Presses the tier button and reads what its preview shows, then closes the preview.
  std::vector<std::pair<std::int32_t, std::int32_t>> Preview(const std::string& button) {
    // Forgets earlier openings, so that Previewed can report only what this press opened.
    t::ShownScreens().clear();
    EXPECT_TRUE(Click("CpDailyPanel", button)) << button;
    Frames(4);
    const auto shown = Previewed();
    // Closed again so that the next press starts from the daily screen.
    Manager().Close(Type("TreasureBoxPreviewPanel"), false);
    Frames(4);
    return shown;
  }

 private:
  t::StandInScreens m_preview;
};

TEST_F(CpDailyPreviewTest, TheTierButtonsPreviewTheShownDaysTierAndTheOneAfterIt) {
  using ::testing::ElementsAre;
  using ::testing::Pair;
  // Yesterday is tier 1 and today, with 60 + 40 = 100, is tier 2. The two days therefore give
  // different rewards, and a preview taken from the wrong day would show.
  Yesterday(Score(0, 0, 0, 0), Score(10, 0, 0, 0), false);
  CpDailyPanel* screen = Open(Score(60, 0, 0, 0), Score(40, 0, 0, 0));
  ASSERT_NE(screen, nullptr);
  EXPECT_THAT(Preview("m_currLvBtn"), ElementsAre(Pair(2, 20)));
  EXPECT_THAT(Preview("m_nextLvBtn"), ElementsAre(Pair(2, 30)));

  // Yesterday's joint 10 is tier 1, previewed; the next tier's area is today's only.
  screen->m_yesterdayTgl->setIsOn(true);
  EXPECT_THAT(Preview("m_currLvBtn"), ElementsAre(Pair(2, 10)));
  // Asks for the state including the parents: yesterday hides the area around this button, while
  // the button's own flag follows only whether a next tier exists.
  EXPECT_FALSE(screen->m_nextLvBtn->gameObject()->activeInHierarchy());
}

TEST_F(CpDailyScreenTest, EachSwitchOfDayPlaysTheSwitchAnimationFromItsStartButARefusedOneDoesNot) {
  CpDailyPanel* screen = Open(Score(10, 0, 0, 0), nullptr);
  ASSERT_NE(screen, nullptr);
  engine::ui::TweenAnimation* anim = screen->m_switchAnim;
  ASSERT_NE(anim, nullptr);
  // The opening starts the animation too, through the toggle change in OnPanelShow. Running 30
  // frames of 0.05, 1.5 in all, brings it to its end, so a later start can be told apart.
  Frames(30, 0.05);  // the opening's run is over
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FLOAT_EQ(anim->progress(), 1.0f);

  // No yesterday yet: the tip, and the animation stays where it stood.
  screen->m_yesterdayTgl->setIsOn(true);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FLOAT_EQ(anim->progress(), 1.0f);

  // The data arrives while today is shown. It makes the switch possible but does not change the
  // day by itself.
  Yesterday(Score(20, 0, 0, 0), nullptr, false);
  Frames(30, 0.05);
  screen->m_yesterdayTgl->setIsOn(true);
  EXPECT_TRUE(anim->isPlaying());
  // No frame has run since the switch, so a progress of 0 shows that the animation was rewound
  // from its finished state.
  EXPECT_FLOAT_EQ(anim->progress(), 0.0f);
  Frames(30, 0.05);
  EXPECT_FLOAT_EQ(anim->progress(), 1.0f);
  // Going back to today is a switch like the other and must rewind the animation again.
  screen->m_realtimeTgl->setIsOn(true);
  EXPECT_TRUE(anim->isPlaying());
  EXPECT_FLOAT_EQ(anim->progress(), 0.0f);
}

TEST_F(CpDailyScreenTest, ARefusedAnswerShowsItsTip) {
  // The tip is shown as the reply arrives, before the code that draws the scores has run.
  Open(Score(0, 0, 0, 0), nullptr, 5002);
  EXPECT_EQ(Tip(), SysMsgManager::Instance().GetMsg(5002));
}

}  // namespace
}  // namespace game

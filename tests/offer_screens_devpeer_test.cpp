// The bank, the limited-time gift, the partner daily score and both top-ups against the local peer in one
// process, as the client composes them and a player presses them, on the sample content (the coin ladder of
// two free exchanges, then 10 gold; the action-point ladder of two free, then 20; the month card's 12 gold a
// day; two score tiers). The peer's clock stands still but for the steps of play, in which it moves on
// together with the client's frames, 50 ms a step; the reward popups and the chest preview stand in as
// recorders of what they were given.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/tween.h"
#include "engine/ui/ui_input.h"
#include "game/activities/bounty/bounty_module.h"
#include "game/activities/pass_and_offers/bank_panels.h"
#include "game/activities/pass_and_offers/cp_daily_panel.h"
#include "game/activities/pass_and_offers/top_up_panels.h"
#include "game/config/conf_daily_score_reward.h"
#include "game/config/conf_level_up.h"
#include "game/config/conf_month_card.h"
#include "game/config/conf_param.h"
#include "game/config/loc_text.h"
#include "game/config/testing/load_table.h"
#include "game/player/player_module.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/text/common_utils.h"
#include "game/shell/text/sys_msg_manager.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/core/reward.msg.h"
#include "tests/composed_client.h"
#include "tests/peer_login.h"
#include "tests/shipped_script.h"
#include "tools/devpeer/devpeer.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using Json = nlohmann::json;

class OfferScreensDevPeerTest : public testing::WidgetsTest {
 protected:
  OfferScreensDevPeerTest() : WidgetsTest({"ItemTipsPanel"}), peer(ShippedScript(), StandingClock()) {
    EXPECT_TRUE(peer.Start());
    EXPECT_TRUE(ComposeOverFixture());  // the client as it ships
    // After the composition, which registers the real popups.
    m_recorders.emplace(
        std::vector<std::string>{"GetBootyPanel", "GetProducePanel", "TreasureBoxPreviewPanel"});
    // The persistent popups were preloaded as the real classes.
    for (const char* popup : {"GetBootyPanel", "GetProducePanel"}) Manager().Destory(Type(popup));
    // The sample content's tables, as the running client reads them when the player module starts.
    player.DeInit();
    testing::LoadTable<ConfParam>("Param", SampleTable("Param"));
    testing::LoadTable<ConfLevelUp>("LevelUp", SampleTable("LevelUp"));
    testing::LoadTable<ConfMonthCard>("MonthCard", SampleTable("MonthCard"));
    testing::LoadTable<ConfDailyScoreReward>("DailyScoreReward", SampleTable("DailyScoreReward"));
    player.Init();
    // The action points' ladder is the bounty's.
    bounty.Init();
  }
  ~OfferScreensDevPeerTest() override { bounty.DeInit(); }

  // Logs in and waits for the day's counters and the month card, and for `also`; the client's server clock
  // then reads the peer's.
  void LogIn(const std::function<bool()>& also = [] { return true; }) {
    ASSERT_TRUE(LogInAtPeer(
        peer, [this](const std::function<bool()>& done) { return PumpUntil(done); },
        [this, &also] {
          return player.GetDailyValue(pb::EDailyResetType::CoinBuyNum) && player.Pay().MonthCardInfo() &&
                 also();
        }));
    TimeManager::Instance().SetServerTime(peer.clock().NowMs());
  }
  // Steps of 50 ms of the client's frames and of the peer's clock until the condition holds, for at most
  // that much time. Each step leaves the loopback a moment to carry what was sent.
  bool PlayUntil(const std::function<bool()>& condition, double seconds = 5) {
    for (int step = 0; step < static_cast<int>(seconds / 0.05); ++step) {
      if (condition()) return true;
      peer.clock().Advance(std::chrono::milliseconds(50));
      peer.outbox().SendDue();
      Frames(1, 0.05);
      PumpFor(std::chrono::milliseconds(1));
    }
    return condition();
  }
  template <class View>
  View* Show(const std::string& className) {
    Open(className);
    EXPECT_TRUE(PlayUntil([] { return Shown<View>() && Shown<View>()->Visible(); })) << className;
    return Shown<View>();
  }
  static bool Press(const engine::Component* widget) {
    return widget && engine::ui::UiInput::Click(widget->gameObject());
  }
  static bool On(const engine::GameObject* object) { return object && object->activeSelf(); }
  static bool On(const engine::Component* widget) { return widget && widget->gameObject()->activeSelf(); }
  static bool Dot(RedPointType type) { return RedPointManager::Instance().IsShowRed(type); }

  // What the recorded screen was last given: "item x count" per reward; empty when it was not opened.
  static std::vector<std::string> Given(const std::string& screen) {
    const auto& shown = testing::ShownScreens();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
      if (it->screen != screen) continue;
      std::vector<std::string> rewards;
      if (const auto* list = std::any_cast<std::vector<std::shared_ptr<pb::DProduce>>>(&it->data)) {
        for (const auto& produce : *list)
          rewards.push_back(std::to_string(produce->sn()) + " x " + std::to_string(produce->num()));
      }
      return rewards;
    }
    return {};
  }
  // The popup's rewards once it has shown, within a second of play.
  std::vector<std::string> Popup(const std::string& screen) {
    PlayUntil([&screen] { return !Given(screen).empty(); }, 1);
    return Given(screen);
  }
  std::int64_t Money(const char* kind) {
    const Json value = peer.state().Get(std::string("/money/") + kind);
    return value.is_number_integer() ? value.get<std::int64_t>() : 0;
  }
  std::int32_t Used(pb::EDailyResetType kind) const { return player.GetDailyValue(kind)->useValue(); }

  devpeer::DevPeer peer;
  BountyModule& bounty = BountyModule::Instance();

 private:
  std::optional<testing::StandInScreens> m_recorders;
};

Json Offer(int sn, int type, int award, int sort, const char* title, std::int64_t closeTime) {
  return {{"sn", sn},
          {"type", type},
          {"eAward", award},
          {"sort", sort},
          {"showType", 1},
          {"title", title},
          {"closeTime", closeTime},
          {"dProduce", Json::array({{{"sn", 2}, {"num", 10 * sn}, {"type", 0}}})}};
}

TEST_F(OfferScreensDevPeerTest, TheBankShowsThePeersOffersTakesTheMonthCardsGoldAndClaimsAReadyOffer) {
  // Besides the script's first-pay offer and limited-time gift: a cumulative offer at 60 of 100 and three
  // gift offers, one ready to claim and one claimed.
  const std::int64_t week = peer.clock().NowMs() + 7LL * 24 * 3'600'000;
  peer.state().Update([week](Json& all) {
    Json& offers = all["pay"]["activities"];
    Json gather = Offer(3, 2, 0, 2, "Gather 100", week);
    gather["value"] = 100;
    gather["glodAmass"] = 60;
    for (const Json& offer : {gather, Offer(4, 3, 1, 5, "Ready", week), Offer(5, 3, 2, 1, "Taken", week),
                              Offer(6, 3, 0, 1, "Later", week)})
      offers.push_back(offer);
  });
  LogIn();
  auto* bank = Show<BankPanel>("BankPanel");
  ASSERT_NE(bank, nullptr);
  auto titles = [bank] {
    std::vector<std::string> shown;
    for (int i = 0; i < bank->allActivitys->Count(); ++i)
      shown.push_back(static_cast<BankActivityItem*>(bank->allActivitys->GetItem(i))->txtTitle->text());
    return shown;
  };
  auto row = [bank](int index) { return static_cast<BankActivityItem*>(bank->allActivitys->GetItem(index)); };
  EXPECT_THAT(titles(), ElementsAre("Ready", "Later", "Gather 100", "Taken"));
  EXPECT_TRUE(On(bank->firstRecharge));
  EXPECT_EQ(bank->firstRecharge->txtTitle->text(), "First top-up gift");
  EXPECT_EQ(row(2)->txtCumulativeRecharge->text(), "60/100");
  EXPECT_TRUE(On(row(2)->goCumulativeRecharge));
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(On(row(i)->goIsNew)) << i;
  }
  EXPECT_TRUE(On(row(0)->btnGetAward));
  EXPECT_TRUE(On(row(3)->goReceived));
  // The offers shown for the first time reach the peer's saved data in one list.
  ASSERT_TRUE(PlayUntil([this] {
    for (const Json& saved : peer.state().Get("/playerProgress/saved")) {
      if (saved.value("key", 0) == 5) return true;
    }
    return false;
  }));
  for (const Json& saved : peer.state().Get("/playerProgress/saved")) {
    if (saved.value("key", 0) == 5) {
      EXPECT_THAT(Json::parse(saved.value("strData", "[]")).get<std::vector<int>>(),
                  ::testing::UnorderedElementsAre(1, 3, 4, 5, 6));
    }
  }

  // The month card's gold of the day: the popup of 12 gold, then the peer's card state claims it.
  EXPECT_TRUE(On(bank->goActivated));
  EXPECT_EQ(bank->txtGold->text(), "12");
  EXPECT_TRUE(Dot(RedPointType::PlayerMonthCard));
  const std::int64_t gold = Money("gold");
  ASSERT_TRUE(Press(bank->btnReceive));
  ASSERT_TRUE(PlayUntil([bank] { return On(bank->goReceived); }));
  EXPECT_THAT(Popup("GetBootyPanel"), ElementsAre("2 x 12"));
  EXPECT_FALSE(On(bank->btnReceive));
  EXPECT_FALSE(Dot(RedPointType::PlayerMonthCard));
  EXPECT_EQ(Money("gold"), gold + 12);

  // The ready offer claimed: its rewards, and the peer's list moves it among the claimed ones.
  ASSERT_TRUE(Press(row(0)->btnGetAward));
  ASSERT_TRUE(PlayUntil([&titles] { return titles().front() == "Later"; }));
  EXPECT_THAT(Popup("GetProducePanel"), ElementsAre("2 x 40"));
  EXPECT_THAT(titles(), ElementsAre("Later", "Gather 100", "Taken", "Ready"));
  EXPECT_TRUE(On(row(3)->goReceived));
  EXPECT_FALSE(On(row(3)->btnGetAward));

  // Seen now: shown again, no offer is new.
  Manager().Close(Type("BankPanel"), false);
  PlayUntil([] { return false; }, 0.5);
  bank = Show<BankPanel>("BankPanel");
  for (int i = 0; i < bank->allActivitys->Count(); ++i) {
    EXPECT_FALSE(On(row(i)->goIsNew)) << i;
  }
}

TEST_F(OfferScreensDevPeerTest, AGiftThePeerOpensLaterShowsItselfAndCountsDownToZero) {
  peer.state().Set("/pay/newOffer",
                   {{"afterSeconds", 2},
                    {"closeInSeconds", 3},
                    {"offer",
                     {{"sn", 7},
                      {"type", 3},
                      {"eAward", 0},
                      {"showType", 2},
                      {"title", "Weekend"},
                      {"showPlan", "gift_plan_7"},
                      {"perc", "300%"},
                      {"dProduce", Json::array({{{"sn", 2}, {"num", 300}, {"type", 0}},
                                                {{"sn", 1}, {"num", 5000}, {"type", 0}}})}}}});
  LogIn();
  EXPECT_FALSE(Opened("PayActivityPanel"));
  ASSERT_TRUE(PlayUntil([] { return Shown<PayActivityPanel>() && Shown<PayActivityPanel>()->Visible(); }));
  auto* gift = Shown<PayActivityPanel>();
  EXPECT_EQ(gift->m_cardImg->sprite(), "gift_plan_7");
  EXPECT_EQ(gift->m_percentLb->text(), "300%");
  EXPECT_TRUE(On(gift->m_timeGo));
  EXPECT_FALSE(On(gift->m_firstPayGo));
  EXPECT_EQ(gift->m_produceList->Count(), 2);
  EXPECT_NE(gift->m_timeLb->text(), CommonUtils::TimeToDisplay(0, true));
  ASSERT_TRUE(PlayUntil([gift] { return gift->m_timeLb->text() == CommonUtils::TimeToDisplay(0, true); }, 4));
  // Past its end it stays at zero.
  PlayUntil([] { return false; }, 1);
  EXPECT_EQ(gift->m_timeLb->text(), CommonUtils::TimeToDisplay(0, true));

  // A gift is no bank row.
  auto* bank = Show<BankPanel>("BankPanel");
  for (int i = 0; i < bank->allActivitys->Count(); ++i) {
    EXPECT_NE(static_cast<BankActivityItem*>(bank->allActivitys->GetItem(i))->txtTitle->text(), "Weekend");
  }
}

TEST_F(OfferScreensDevPeerTest, ThePartnerScoreAsksForTodayComparesYesterdayPreviewsItsTierAndClaimsIt) {
  LogIn([this] { return player.Partner().DailyScoreCopyMsg() != nullptr; });
  auto* screen = Show<CpDailyPanel>("CpDailyPanel");
  ASSERT_NE(screen, nullptr);
  const std::string pts = LocText::GetLocString("Code_CpDaily_2");
  // Today's figures, as the peer answered: 40 each, a joint 80 past the last tier (21).
  EXPECT_EQ(screen->self.activeScore->text(), "10");
  EXPECT_EQ(screen->cp.activeScore->text(), "30");
  EXPECT_EQ(screen->self.totalScore->text(), "40" + pts);
  EXPECT_EQ(screen->cp.totalScore->text(), "40" + pts);
  EXPECT_EQ(screen->m_progressLb->text(), "80 " + pts);
  EXPECT_TRUE(On(screen->m_maxLvGo));
  EXPECT_FALSE(On(screen->m_nextLvBtn));
  ASSERT_TRUE(Press(screen->m_currLvBtn));
  ASSERT_TRUE(PlayUntil([] { return Opened("TreasureBoxPreviewPanel"); }, 1));
  EXPECT_THAT(Given("TreasureBoxPreviewPanel"), ElementsAre("1 x 21", "1 x 31"));
  Manager().Close(Type("TreasureBoxPreviewPanel"), false);
  PlayUntil([] { return false; }, 0.2);

  // Yesterday's copy from the login: the partner's larger figures green, the claim still to take.
  EXPECT_TRUE(Dot(RedPointType::CpDaily));
  screen->m_yesterdayTgl->setIsOn(true);
  const std::string g = "<color=#36B733>", e = "</color>";
  EXPECT_EQ(screen->cp.activeScore->text(), g + "60" + e);
  EXPECT_EQ(screen->self.activeScore->text(), "40");
  EXPECT_EQ(screen->cp.totalScore->text(), g + "60" + pts + e);
  EXPECT_TRUE(On(screen->m_acceptRewardBtn));
  EXPECT_FALSE(On(screen->m_hadAcceptedGo));
  EXPECT_TRUE(screen->m_switchAnim->isPlaying());

  ASSERT_TRUE(Press(screen->m_acceptRewardBtn));
  ASSERT_TRUE(PlayUntil([screen] { return On(screen->m_hadAcceptedGo); }));
  EXPECT_THAT(Popup("GetProducePanel"), ElementsAre("2 x 50"));
  EXPECT_FALSE(On(screen->m_acceptRewardBtn));
  EXPECT_FALSE(Dot(RedPointType::CpDaily));
  EXPECT_TRUE(peer.state().Get("/partner/scoreCopy/isAwarded").get<bool>());
}

TEST_F(OfferScreensDevPeerTest, TheCoinScreensFreeButtonBuysAndThePeersCountersMoveTheOffer) {
  LogIn();
  auto* screen = Show<AddCoinPanel>("AddCoinPanel");
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(On(screen->btnFree));
  EXPECT_EQ(screen->txtFreeTimes->text(), "2");

  const std::int64_t gold = Money("gold");
  for (int exchange = 1; exchange <= 2; ++exchange) {
    ASSERT_TRUE(Press(screen->btnFree));
    ASSERT_TRUE(PlayUntil([&] { return Used(pb::EDailyResetType::CoinBuyNum) == exchange; })) << exchange;
    PlayUntil([] { return false; }, 0.1);
  }
  EXPECT_FALSE(On(screen->btnFree));
  EXPECT_TRUE(On(screen->btnBuy));
  EXPECT_EQ(screen->txtCost->text(), "10");
  EXPECT_EQ(screen->txtBuyTimes->text(), "4");
  EXPECT_EQ(Money("gold"), gold);
}

TEST_F(OfferScreensDevPeerTest, TheActionPointScreenCountsDownToFullBuysAlongItsLadderAndIsRefusedPastIt) {
  // Full in 1 h 2 min 4 s after the login (the script's player has 40 of 120 points).
  peer.state().Set("/topUps/act/fullInSeconds", 3724);
  peer.state().Set("/topUps/act/addAct", 2.0);
  LogIn();
  ASSERT_TRUE(PlayUntil([this] { return player.ActRecoveryFullTime() > 0; }));
  auto* screen = Show<AddActPanel>("AddActPanel");
  ASSERT_NE(screen, nullptr);
  const Quillon::FormatArg args[] = {5.0f, 2.0f};  // 300 s a step, 2 points each
  EXPECT_EQ(screen->m_recoveryDescLb->text(), SysMsgManager::Instance().GetMsg(218, args));
  EXPECT_EQ(screen->m_recoveryTimeLb->text(), "01:02:03");
  PlayUntil([] { return false; }, 1);
  EXPECT_EQ(screen->m_recoveryTimeLb->text(), "01:02:02");
  EXPECT_EQ(screen->txtAct->text(), "20");
  EXPECT_EQ(screen->txtFreeTimes->text(), "2");

  const std::int64_t act = Money("act");
  for (int exchange = 1; exchange <= 3; ++exchange) {
    ASSERT_TRUE(Press(exchange <= 2 ? screen->btnFree : screen->btnBuy)) << exchange;
    ASSERT_TRUE(PlayUntil([&] { return Used(pb::EDailyResetType::ActBuyNum) == exchange; })) << exchange;
    EXPECT_THAT(Popup("GetBootyPanel"), ElementsAre("3 x 20")) << exchange;
    testing::ShownScreens().clear();
    PlayUntil([] { return false; }, 0.1);
  }
  EXPECT_EQ(Money("act"), act + 60);
  EXPECT_TRUE(On(screen->btnBuy));
  EXPECT_EQ(screen->txtCost->text(), "20");
  EXPECT_EQ(screen->txtBuyTimes->text(), "2");

  // The day's last two, then a sixth the peer refuses: its tip, and nothing bought.
  for (int exchange = 4; exchange <= 5; ++exchange) {
    ASSERT_TRUE(Press(screen->btnBuy)) << exchange;
    ASSERT_TRUE(PlayUntil([&] { return Used(pb::EDailyResetType::ActBuyNum) == exchange; })) << exchange;
  }
  EXPECT_EQ(screen->txtBuyTimes->text(), "0");
  EXPECT_EQ(screen->txtCost->text(), "50");
  testing::ShownScreens().clear();
  const std::int64_t gold = Money("gold");
  ASSERT_TRUE(Press(screen->btnBuy));
  ASSERT_TRUE(PlayUntil([] { return Tip() == SysMsgManager::Instance().GetMsg(11301); })) << Tip();
  EXPECT_TRUE(Given("GetBootyPanel").empty());
  EXPECT_EQ(Money("gold"), gold);
  EXPECT_EQ(Used(pb::EDailyResetType::ActBuyNum), 5);
}

}  // namespace
}  // namespace game

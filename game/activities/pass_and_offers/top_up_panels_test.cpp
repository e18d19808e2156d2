// The coin and action-point top-ups on the sample's ladders: the coins (1;0|2;0|3;10|5;20, 6 a day) and the
// action points (1;0|2;0|3;20|5;50, 5 a day), each screen refreshed by the daily counters, its exchange
// sent by either button and its reply shown as a tip or a rewards popup.
#include "game/activities/pass_and_offers/top_up_panels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/activities/bounty/bounty_module.h"
#include "game/activities/pass_and_offers/pass_and_offers_install.h"
#include "game/config/conf_level_up.h"
#include "game/config/conf_param.h"
#include "game/config/testing/load_table.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/text/sys_msg_manager.h"
#include "protocol/cards/daily.msg.h"
#include "protocol/core/player.msg.h"
#include "protocol/core/reward.msg.h"

namespace game {
namespace {

namespace t = testing;

// Covers truncation (999 ms shows as zero), a time already passed, and 30 days ahead:
// 2,592,000,000 ms, more than a signed 32-bit number holds, shown as 30 × 24 = 720 hours.
TEST(RecoveryCountdownTest, CountsHoursMinutesAndSecondsLeftWithoutWrappingFarTimes) {
  constexpr std::int64_t kNow = 1'800'000'000'000;
  struct Case {
    std::int64_t ahead;
    const char* shown;
  };
  const Case cases[] = {
      {3'723'500, "01:02:03"},
      {999, "00:00:00"},
      {0, "00:00:00"},
      {-5'000, "00:00:00"},
      {30LL * 24 * 3'600'000, "720:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ahead);
    EXPECT_EQ(RecoveryCountdown(kNow + c.ahead, kNow), c.shown);
  }
}

TEST(TopUpOfferTest, FreeOnlyAtNoCostAndWithoutAPriceNeverFree) {
  // One used of 2 free and 6 in all leaves 1 free and 5 altogether. A free exchange still carries
  // the cost text "0", unlike the unpriced one below, whose text is empty.
  const TopUpOffer free = TopUpOffer::Of(1, 0, 2, 6);
  EXPECT_TRUE(free.free);
  EXPECT_EQ(free.freeLeft, 1);
  EXPECT_EQ(free.buyLeft, 5);
  EXPECT_EQ(free.cost, "0");
  const TopUpOffer unpriced = TopUpOffer::Of(0, std::nullopt, 0, 0);
  EXPECT_FALSE(unpriced.free);
  EXPECT_EQ(unpriced.cost, "");
}

// Ladder entries read "first exchange;price", each valid until the next entry. LevelUp holds only
// level 3, the level the fixture's player has, so one coin exchange gives 36.
void LoadLadderTables() {
  t::LoadTable<ConfParam>("Param", R"([{"sn": "buyCoinMaxNum", "value": "6"},
    {"sn": "buyCoinCostGlodNum", "value": "1;0|2;0|3;10|5;20"}, {"sn": "bountyActMaxNum", "value": "5"},
    {"sn": "bountyActBuyCostGlodNum", "value": "1;0|2;0|3;20|5;50"}, {"sn": "bountyActBuyAddValue", "value": "20"},
    {"sn": "bountyActRecoverSec", "value": "300"}])");
  t::LoadTable<ConfLevelUp>("LevelUp", R"([{"sn": 3, "level": 3, "buyCoinAddValue": 36}])");
}

// Drives the screens from end to end: server messages go in through Deliver, and the tests read
// widgets, sent requests and shown popups.
class TopUpScreenTest : public t::WidgetsTest {
 protected:
  TopUpScreenTest() : WidgetsTest({"ItemTipsPanel"}) {
    InstallPassAndOffers();
    // The ladders are read when the modules start.
    player.DeInit();
    LoadLadderTables();
    player.Init();
    // Started after the tables are loaded, as its action-point ladder comes from them. The player
    // snapshot follows once both modules run.
    bounty.Init();
    Deliver(t::Snapshot(7001, 3));
  }
  // The module is a singleton that outlives the test, so it is stopped here to keep its state out
  // of the next one.
  ~TopUpScreenTest() override { bounty.DeInit(); }

  // The value is the day's total, not an increment: Used(type, 4) means four exchanges made,
  // whatever was delivered before.
  void Used(pb::EDailyResetType type, std::int32_t used) {
    auto msg = std::make_shared<pb::SCDailyResetInfo>();
    auto counter = std::make_shared<pb::DDailyResetInfo>();
    counter->setType(type);
    counter->setUseValue(used);
    msg->dDailyResetInfo().push_back(counter);
    Deliver(msg);
  }
  // fullTime is an absolute server time in ms, or -1 for no recovery; addAct is the points per
  // step.
  void Recovery(std::int64_t fullTime, float addAct) {
    auto msg = std::make_shared<pb::SCActFullTimeChange>();
    msg->setActFullTime(fullTime);
    msg->setAddAct(addAct);
    Deliver(msg);
  }
  // The offer as the screen shows it: "free 2" or "cost 10" with the matching count of exchanges left.
  static std::string Offer(const TopUpPanel& screen) {
    // The free button decides, and the other three objects must agree with it, so each call also
    // checks that exactly one button and its own count are shown. EXPECT is used since ASSERT
    // cannot return from a function with a result.
    const bool free = screen.btnFree->gameObject()->activeSelf();
    EXPECT_EQ(screen.goFreeTimes->activeSelf(), free);
    EXPECT_NE(screen.btnBuy->gameObject()->activeSelf(), free);
    EXPECT_NE(screen.goBuyTimes->activeSelf(), free);
    return free ? "free " + screen.txtFreeTimes->text()
                : "cost " + screen.txtCost->text() + ", " + screen.txtBuyTimes->text() + " left";
  }
  // The money popups shown, as "sn x num".
  static std::vector<std::string> Popups() {
    std::vector<std::string> shown;
    for (const auto& screen : t::ShownScreens()) {
      // The pointer form of any_cast gives null for another type instead of throwing, so screens
      // opened with other data are passed over.
      const auto* produces = std::any_cast<std::vector<std::shared_ptr<pb::DProduce>>>(&screen.data);
      if (screen.screen != "GetBootyPanel" || !produces) continue;
      for (const auto& produce : *produces)
        shown.push_back(std::to_string(produce->sn()) + " x " + std::to_string(produce->num()));
    }
    return shown;
  }

  BountyModule& bounty = BountyModule::Instance();
  t::StandInScreens popups{{"GetBootyPanel"}};
};

TEST_F(TopUpScreenTest, CoinOfferFollowsTheLadderAsTheCountersArrive) {
  OpenAndShow("AddCoinPanel");
  auto* screen = Shown<AddCoinPanel>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->txtCoin->text(), "36");
  EXPECT_EQ(Offer(*screen), "free 2");  // no counter yet: none used
  // Indexed by the exchanges used, so entry n prices exchange n + 1. Two used gives exchange 3 at
  // 10 with 6 - 2 = 4 left; four used reaches the step at 5, costing 20. The last entry, 7 used,
  // shows that the count left runs below 0.
  const char* expected[] = {"free 2",          "free 1",          "cost 10, 4 left", "cost 10, 3 left",
                            "cost 20, 2 left", "cost 20, 1 left", "cost 20, 0 left", "cost 20, -1 left"};
  for (int used = 0; used < 8; ++used) {
    SCOPED_TRACE(used);
    Used(pb::EDailyResetType::CoinBuyNum, used);
    EXPECT_EQ(Offer(*screen), expected[used]);
  }
  Picture("pass_and_offers", "AddCoin");
}

TEST_F(TopUpScreenTest, EitherButtonSendsOneExchange) {
  OpenAndShow("AddCoinPanel");
  ASSERT_TRUE(Click("AddCoinPanel", "btnFree"));
  EXPECT_EQ(Sent<pb::CSCoinBuy>().size(), 1u);
  // Four used makes the next exchange a paid one, which brings up btnBuy for the second press.
  Used(pb::EDailyResetType::CoinBuyNum, 4);
  ASSERT_TRUE(Click("AddCoinPanel", "btnBuy"));
  // The count includes the request from the free button, hence 2.
  EXPECT_EQ(Sent<pb::CSCoinBuy>(2).size(), 2u);

  OpenAndShow("AddActPanel");
  ASSERT_TRUE(Click("AddActPanel", "btnFree"));
  EXPECT_EQ(Sent<pb::CSDailyActBuy>().size(), 1u);
}

TEST_F(TopUpScreenTest, ARefusedExchangeShowsItsTipAndAGrantedOneThePopupOfItsMoney) {
  OpenAndShow("AddCoinPanel");
  OpenAndShow("AddActPanel");
  // A reply with a message code must give the tip and no popup.
  auto refusedCoins = std::make_shared<pb::SCCoinBuy>();
  refusedCoins->setSysMsg(5002);
  Deliver(refusedCoins);
  EXPECT_EQ(Tip(), SysMsgManager::Instance().GetMsg(5002));
  EXPECT_THAT(Popups(), ::testing::IsEmpty());

  // A reply with no code set is the granted case. The popups are checked in order, coins first,
  // with the amounts taken from LevelUp and Param rather than from the replies.
  Deliver(std::make_shared<pb::SCCoinBuy>());
  Frames(3);
  Deliver(std::make_shared<pb::SCDailyActBuy>());
  Frames(3);
  EXPECT_THAT(Popups(), ::testing::ElementsAre("1 x 36", "3 x 20"));
}

TEST_F(TopUpScreenTest, ActionPointOfferAndRecoveryText) {
  OpenAndShow("AddActPanel");
  auto* screen = Shown<AddActPanel>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->txtAct->text(), "20");
  // Exchange 3 on the action-point ladder costs 20, and 5 - 2 = 3 are left.
  Used(pb::EDailyResetType::ActBuyNum, 2);
  EXPECT_EQ(Offer(*screen), "cost 20, 3 left");
  EXPECT_EQ(screen->m_recoveryTimeLb->text(), "");  // none pending before the first 1122
  EXPECT_EQ(screen->m_recoveryDescLb->text(), SysMsgManager::Instance().GetMsg(219));

  // The extra 500 ms leave room for the clock to move on before the label is read without losing a
  // second.
  Recovery(TimeManager::Instance().ServerTime() + 3'723'500, 2.0f);
  // 5 is bountyActRecoverSec, 300 s, in minutes; 2 is the points per step just delivered.
  const Quillon::FormatArg args[] = {5.0f, 2.0f};
  EXPECT_EQ(screen->m_recoveryDescLb->text(), SysMsgManager::Instance().GetMsg(218, args));
  EXPECT_EQ(screen->m_recoveryTimeLb->text(), "01:02:03");
  Picture("pass_and_offers", "AddAct");

  // A time just passed is not the same as -1: the countdown stays and reads zero, while -1 below
  // switches the description and blanks the time.
  Recovery(TimeManager::Instance().ServerTime() - 1, 2.0f);
  EXPECT_EQ(screen->m_recoveryTimeLb->text(), "00:00:00");
  Recovery(-1, 2.0f);
  EXPECT_EQ(screen->m_recoveryDescLb->text(), SysMsgManager::Instance().GetMsg(219));
  EXPECT_EQ(screen->m_recoveryTimeLb->text(), "");
}

}  // namespace
}  // namespace game

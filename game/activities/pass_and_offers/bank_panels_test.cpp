// The bank and the limited-time gift on the player module's pay state: the month card area, the offers'
// order and looks, the seen list written once per fill, and the gift's countdown.
#include "game/activities/pass_and_offers/bank_panels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/activities/pass_and_offers/pass_and_offers_install.h"
#include "game/config/conf_month_card.h"
#include "game/config/testing/load_table.h"
#include "game/player/player_saved_data.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/text/common_utils.h"
#include "game/shell/text/sys_msg_manager.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/core/player.msg.h"
#include "protocol/core/reward.msg.h"

namespace game {
namespace {

namespace t = testing;
using pb::EAward;
using pb::EPayType;
using Offer = std::shared_ptr<pb::DConfPayActivityInfo>;

// The same server clock the screens use, so close times set here agree with what they compute.
std::int64_t Now() { return TimeManager::Instance().ServerTime(); }

// The defaults make a bank row: showType 1, sort 0, closing in an hour, with one reward (60 of
// item 2) and one description line. Tests that count rewards or lines rely on there being one of
// each.
Offer MakeOffer(std::int32_t sn, EPayType type, EAward award, std::int32_t sort = 0,
                std::int32_t showType = 1) {
  auto offer = std::make_shared<pb::DConfPayActivityInfo>();
  offer->setSn(sn);
  offer->setType(type);
  offer->setEAward(award);
  offer->setSort(sort);
  offer->setShowType(showType);
  offer->setTitle("offer " + std::to_string(sn));
  offer->setCloseTime(Now() + 3'600'000);
  auto gold = std::make_shared<pb::DProduce>();
  gold->setSn(2);
  gold->setNum(60);
  offer->dProduce().push_back(gold);
  offer->desc().push_back("line of " + std::to_string(sn));
  return offer;
}

// State enters through delivered server messages, as in play, so the player module's handling and
// its events are part of what is tested. HeardEvents supplies Hear and the recorded events.
class BankScreenTest : public t::WidgetsTest, protected t::HeardEvents {
 protected:
  BankScreenTest() : WidgetsTest({"ItemTipsPanel"}) {
    InstallPassAndOffers();
    // Both rows have type 1, the daily gold, and differ in card kind: kind 1 gives 12 a day and
    // kind 2 gives 22.
    t::LoadTable<ConfMonthCard>("MonthCard", R"([{"sn": 1, "monthCardType": 1, "value": 12},
      {"sn": 2, "monthCardType": 1, "value": 22}])");
    Deliver(t::Snapshot(7001, 3));
  }

  // A delivery replaces the offers held before; the ordering test relies on this when its second
  // list leaves the bank without rows.
  void Offers(std::vector<Offer> offers) {
    auto msg = std::make_shared<pb::SCOpenPayActivityInfo>();
    for (auto& offer : offers) msg->dInfo().push_back(offer);
    Deliver(msg);
  }
  // Common is the kind without a card. The end lies three days ahead, so the card is running in
  // each test.
  void Card(pb::EPlayer kind, bool claimed) {
    auto msg = std::make_shared<pb::SCMonthCardInfo>();
    msg->setEPlayer(kind);
    msg->setIsDailyGiveGold(claimed);
    msg->setMonthCardEndTime(Now() + 3LL * 24 * 3'600'000);
    Deliver(msg);
  }
  // Puts a list such as "[1]" under the key the bank reads, as if those offers had been shown in
  // an earlier session.
  void Seen(const char* list) {
    auto saved = std::make_shared<pb::SCPlayerData>();
    auto seen = std::make_shared<pb::DPlayerData>();
    seen->setKey(static_cast<std::int32_t>(PlayerSavedData::PlayerSavedData_ShowedPayActivitySn));
    seen->setStrData(list);
    saved->datas().push_back(seen);
    Deliver(saved);
  }
  // Calling it again shows the bank anew, which resets the new marks. Tests go on using the
  // pointer from the first call, so the panel is expected to be the same object.
  BankPanel* OpenBank() {
    OpenAndShow("BankPanel");
    return Shown<BankPanel>();
  }
  // The cast is unchecked and the index must be below Count.
  static BankActivityItem* Row(const BankPanel& bank, int index) {
    return static_cast<BankActivityItem*>(bank.allActivitys->GetItem(index));
  }
  static std::vector<std::string> Titles(const BankPanel& bank) {
    std::vector<std::string> titles;
    for (int i = 0; i < bank.allActivitys->Count(); ++i) titles.push_back(Row(bank, i)->txtTitle->text());
    return titles;
  }
  // Stands in for the reward popup, so its data can be read back from the shown screens.
  t::StandInScreens popups{{"GetBootyPanel"}};

  static bool On(const engine::GameObject* object) { return object && object->activeSelf(); }
  // Overload for widgets and items; a null one counts as off, like a null object.
  static bool On(const engine::Component* widget) { return widget && widget->gameObject()->activeSelf(); }
};

TEST_F(BankScreenTest, MonthCardAreaFollowsTheCardAndItsDailyGold) {
  Offers({});
  Card(pb::EPlayer::Common, false);
  BankPanel* bank = OpenBank();
  ASSERT_NE(bank, nullptr);
  EXPECT_FALSE(On(bank->goActivated));
  EXPECT_FALSE(On(bank->goMonthCardTimes));

  // The bank stays open from here on, so these checks cover the refresh run by the card's change
  // event, not the one on show.
  Card(pb::EPlayer::MonthCard, false);
  EXPECT_TRUE(On(bank->goActivated));
  EXPECT_TRUE(On(bank->btnReceive));
  EXPECT_FALSE(On(bank->goReceived));
  EXPECT_EQ(bank->txtGold->text(), "12");
  EXPECT_TRUE(RedPointManager::Instance().IsShowRed(RedPointType::PlayerMonthCard));
  ASSERT_TRUE(Click("BankPanel", "btnReceive"));
  EXPECT_EQ(Sent<pb::CSMonthCardDailyGold>().size(), 1u);

  // A claimed day swaps the button for the received mark and puts out the red dot.
  Card(pb::EPlayer::MonthCard, true);
  EXPECT_TRUE(On(bank->goReceived));
  EXPECT_FALSE(On(bank->btnReceive));
  EXPECT_FALSE(RedPointManager::Instance().IsShowRed(RedPointType::PlayerMonthCard));
}

// A reply with a message number shows that message as a tip; one without it opens the popup with
// the card's gold.
TEST_F(BankScreenTest, DailyGoldReplyShowsItsTipOrThePopupOfTheCardsGold) {
  Offers({});
  Card(pb::EPlayer::MonthCard, false);
  OpenBank();
  auto refused = std::make_shared<pb::SCMonthCardDailyGold>();
  refused->setSysMsg(5002);
  Deliver(refused);
  EXPECT_EQ(Tip(), SysMsgManager::Instance().GetMsg(5002));
  Deliver(std::make_shared<pb::SCMonthCardDailyGold>());
  Frames(3);
  std::vector<std::string> given;
  // The popup is recognised by the type of its data, a list of rewards, and other screens are
  // passed over. One entry in the result also proves that the refused reply opened no popup.
  for (const auto& shown : t::ShownScreens()) {
    if (const auto* list = std::any_cast<std::vector<std::shared_ptr<pb::DProduce>>>(&shown.data))
      given.push_back(std::to_string((*list)[0]->sn()) + " x " + std::to_string((*list)[0]->num()));
  }
  EXPECT_THAT(given, ::testing::ElementsAre("2 x 12"));
}

TEST_F(BankScreenTest, OffersAreOrderedByAwardStateThenSortAndTheGiftsAndFirstPayAreNotRows) {
  Card(pb::EPlayer::Common, false);
  // Offer 2 leads although its sort of 5 is the highest, because Awarding ranks first. Offers 4
  // and 3 share AwardNot and follow by sort, 1 before 2, and the Awarded offer 1 comes last. Offer
  // 5 is a gift by its showType and offer 6 goes to the first-pay block, so neither is a row.
  Offers({MakeOffer(1, EPayType::PayAny, EAward::Awarded, 1),
          MakeOffer(2, EPayType::PayAny, EAward::Awarding, 5),
          MakeOffer(3, EPayType::PayAmass, EAward::AwardNot, 2),
          MakeOffer(4, EPayType::PayAny, EAward::AwardNot, 1),
          MakeOffer(5, EPayType::PayAny, EAward::AwardNot, 0, 2),
          MakeOffer(6, EPayType::PayFirst, EAward::AwardNot)});
  BankPanel* bank = OpenBank();
  ASSERT_NE(bank, nullptr);
  EXPECT_THAT(Titles(*bank), ::testing::ElementsAre("offer 2", "offer 4", "offer 3", "offer 1"));
  EXPECT_TRUE(On(bank->firstRecharge));
  EXPECT_EQ(bank->firstRecharge->txtTitle->text(), "offer 6");
  EXPECT_TRUE(On(bank->firstRecharge->goFirst));

  BankActivityItem* ready = Row(*bank, 0);
  EXPECT_TRUE(On(ready->btnGetAward));
  EXPECT_FALSE(On(ready->goReceived));
  EXPECT_TRUE(On(ready->goTimeInfo));
  EXPECT_EQ(ready->allItems->Count(), 1);
  EXPECT_EQ(ready->allDesc->Count(), 1);
  // The claim has to carry the sn of the clicked row's offer, 2, and not its index 0.
  ASSERT_TRUE(engine::ui::UiInput::Click(ready->btnGetAward->gameObject()));
  const auto claims = Sent<pb::CSReceivePayAward>();
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(claims[0]->sn(), 2);
  Picture("pass_and_offers", "Bank");
  // Row 3 is offer 1, the claimed one.
  EXPECT_TRUE(On(Row(*bank, 3)->goReceived));
  EXPECT_FALSE(On(Row(*bank, 3)->btnGetAward));

  // A claimed first-pay offer hides its block.
  Offers({MakeOffer(6, EPayType::PayFirst, EAward::Awarded)});
  OpenBank();
  EXPECT_FALSE(On(bank->firstRecharge));
  EXPECT_EQ(bank->allActivitys->Count(), 0);
}

TEST_F(BankScreenTest, CumulativeProgressShowsWhileNotEarned) {
  Card(pb::EPlayer::Common, false);
  // This offer has the lower sort, 0 against 1, yet lands in row 1, since the earned offer's state
  // ranks ahead of it.
  Offer gathering = MakeOffer(1, EPayType::PayAmass, EAward::AwardNot);
  gathering->setGlodAmass(60);
  gathering->setValue(100);
  Offer earned = MakeOffer(2, EPayType::PayAmass, EAward::Awarding, 1);
  Offers({gathering, earned});
  BankPanel* bank = OpenBank();
  ASSERT_NE(bank, nullptr);
  ASSERT_EQ(Titles(*bank), (std::vector<std::string>{"offer 2", "offer 1"}));
  EXPECT_TRUE(On(Row(*bank, 1)->goCumulativeRecharge));
  EXPECT_EQ(Row(*bank, 1)->txtCumulativeRecharge->text(), "60/100");
  // The earned offer is cumulative too; its progress is hidden only because of its state.
  EXPECT_FALSE(On(Row(*bank, 0)->goCumulativeRecharge));
}

TEST_F(BankScreenTest, OffersSeenForTheFirstTimeAreSavedOnceAfterTheFill) {
  Card(pb::EPlayer::Common, false);
  Seen("[1]");
  Offers({MakeOffer(1, EPayType::PayAny, EAward::AwardNot),
          MakeOffer(2, EPayType::PayAny, EAward::AwardNot, 1),
          MakeOffer(3, EPayType::PayAny, EAward::AwardNot, 2)});
  // Listening starts after the offers are delivered, so an update caused by the delivery is not
  // counted, and before the bank opens, so the broadcast of the fill is.
  Hear({GameEvent::PayActivity_Update});
  BankPanel* bank = OpenBank();
  ASSERT_NE(bank, nullptr);
  const auto saved = Sent<pb::CSPlayerData>();
  // Offers 2 and 3 are both new but share one write, appended to the saved list in row order.
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0]->data()->strData(), "[1,2,3]");
  // The broadcast refreshes the bank a second time; a single event shows that this second pass
  // neither saves nor broadcasts again.
  EXPECT_EQ(events.size(), 1u);
  // The new marks stay for this showing, and go with the next.
  EXPECT_THAT(
      (std::vector<bool>{On(Row(*bank, 0)->goIsNew), On(Row(*bank, 1)->goIsNew), On(Row(*bank, 2)->goIsNew)}),
      ::testing::ElementsAre(false, true, true));
  // The second showing clears the set of new offers and finds all three in the saved list, so no
  // mark returns and nothing is written.
  OpenBank();
  EXPECT_FALSE(On(Row(*bank, 1)->goIsNew));
  EXPECT_EQ(Sent<pb::CSPlayerData>(0).size(), 1u);
}

TEST_F(BankScreenTest, TheGiftShowsItsOfferAndCountsDownToZero) {
  // showType 2 is what makes the gift screen show its time block.
  Offer gift = MakeOffer(5, EPayType::PayAny, EAward::AwardNot, 0, 2);
  gift->setShowPlan("gift_plan_5");
  gift->setPerc("300%");
  gift->setCloseTime(Now() + 2 * 3'600'000 + 30'000);
  // The Offer alias is the exact shared_ptr type the controller casts to.
  OpenAndShow("PayActivityPanel", gift);
  auto* screen = Shown<PayActivityPanel>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->m_cardImg->sprite(), "gift_plan_5");
  EXPECT_EQ(screen->m_percentLb->text(), "300%");
  EXPECT_FALSE(On(screen->m_firstPayGo));
  EXPECT_TRUE(On(screen->m_timeGo));
  EXPECT_EQ(screen->m_produceList->Count(), 1);
  Picture("pass_and_offers", "Limitedtimegift");
  // The offer closes 30 seconds past two hours while the expected text is for 10 seconds past. The
  // gap leaves room for time spent opening the screen, and the check needs both lengths to display
  // alike.
  EXPECT_EQ(screen->m_timeLb->text(), CommonUtils::TimeToDisplay(2 * 3'600'000 + 10'000, true));
  // The offer is changed in place, without showing the screen again: the controller holds the same
  // object and picks up the new close time in its frame update. One millisecond past closing has
  // to read as 0.
  gift->setCloseTime(Now() - 1);
  Frames(2);
  EXPECT_EQ(screen->m_timeLb->text(), CommonUtils::TimeToDisplay(0, true));
}

}  // namespace
}  // namespace game

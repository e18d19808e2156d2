/*
 * Drives the order screens end to end: a test delivers server messages, opens a panel by class
 * name, presses its widgets and then checks the widgets, the open panels and the messages sent
 * back. The fixture fills small config tables and a four-card collection whose numbers the
 * expectations rely on, so a changed table value usually means a changed expectation. State sits
 * in singletons such as HomeModule, CardModule and BattleDeployModule, which outlive a single
 * test, so the constructor initializes them and the destructor takes them down. UI effects need
 * frames to pass, hence the Frames calls between a press and its check.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/preferences.h"
#include "engine/time.h"
#include "game/battle/battle_deploy_module.h"
#include "game/config/conf_card.h"
#include "game/config/conf_card_add_star.h"
#include "game/config/conf_home_order_appoint.h"
#include "game/config/conf_home_order_business.h"
#include "game/config/conf_param.h"
#include "game/config/testing/load_table.h"
#include "game/home/core/home_install.h"
#include "game/home/core/home_module.h"
#include "game/home/screens/assistant_order_currency_panel.h"
#include "game/home/screens/assistant_order_detail_panel.h"
#include "game/home/screens/assistant_order_panels.h"
#include "game/home/screens/commerce_order_panels.h"
#include "game/home/screens/furniture_item.h"
#include "game/home/screens/order_screens_install.h"
#include "game/player/screens/card_cells.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/widgets/package_item.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/shell/core/game_const.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/screens/fcm_button.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/shell/text/sys_msg_manager.h"
#include "game/shell/text/testing/sys_msg_rows.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/cards/card.msg.h"
#include "protocol/cards/daily.msg.h"
#include "protocol/cards/home.msg.h"
#include "protocol/cards/home_order.msg.h"
#include "protocol/core/money.msg.h"
#include "protocol/core/player.msg.h"

namespace game::Home {
namespace {

using Kind = pb::EOrderCriteriaType;
using Status = pb::EOrderStatus;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Server time in milliseconds. The tests place order ends around it, for example kNow + 3'600'000
// for one hour ahead and kNow - 1 for an order that has just ended.
constexpr std::int64_t kNow = 1'767'225'600'000;

// GoogleTest builds a new fixture object for each test, but the modules behind it are process-wide
// singletons. What the constructor initializes must therefore be undone in the destructor, or the
// next test starts on leftovers.
class OrderScreensTest : public testing::WidgetsTest {
 protected:
  OrderScreensTest() : WidgetsTest({"Home.FurnitureSutiePanel"}) {
    InstallHome();
    RegisterOrderScreens();
    CardModule::Instance().Init();
    Deliver(testing::Snapshot(1001, 10));
    home.Init();
    TimeManager::Instance().SetServerTime(kNow);
    // Routes tips into PopupManager, where they appear as TipsPanel; TakeTip reads and closes that
    // panel.
    ShellSeams::Get().popupManager.showTips = [](const std::string& text) { PopupManager::ShowTips(text); };
    FCMButton::RegisterTemplateKind();
    // The two confirmations of the orders.
    testing::SysMsgRows::Add(
        {{kRenewCurrencyDialog, {"Vouchers", "Not enough vouchers", 2, {"Get", "Cancel"}}},
         {kSettleWithGoldDialog, {"Gold", "Settle for {0} gold?", 2, {"Pay", "Cancel"}}}});
    // These values come back in the expectations: 100 vouchers is the renewal cost shown as
    // "x100", 50 is the gold in the settle dialog and 20 the price of a paid commerce attempt.
    // Money sn 14 is the same money that Vouchers() sets through setMoney14.
    testing::LoadTable<ConfParam>("Param", R"([
      {"sn": "homeOrderAppointCostMoneyNum", "value": "100"}, {"sn": "homeOrderAppointAddMoneySn", "value": "14"},
      {"sn": "homeOrderGold", "value": "50"}, {"sn": "homeOrderBuyMoneyCost", "value": "1;0|2;0|3;20|5;40"},
      {"sn": "homeOrderAppointBuyAddValue", "value": "100"}, {"sn": "homeOrderAppointAddMoney", "value": "500"},
      {"sn": "homeOrderBusinessBuyCostNum", "value": "20"}])");
    // Three race-1 skill cards of distinct combat (31 SSR, 32 R, 33 R) and one of race 2 (34 SR).
    testing::LoadTable<ConfCard>("Card", R"([
      {"sn": 31, "cardType": 2, "race": 1, "name": "Ash"}, {"sn": 32, "cardType": 2, "race": 1, "name": "Birch"},
      {"sn": 33, "cardType": 2, "race": 1, "name": "Cedar"}, {"sn": 34, "cardType": 2, "race": 2, "name": "Dune"}])");
    // Quality 3, 2 and 1 stand for the SSR, SR and R of the cards named above. The picker test
    // depends on 32 and 33 sharing quality 1 and race 1, so that combat alone decides between
    // them.
    testing::LoadTable<ConfCardAddStar>("CardAddStar", R"([
      {"sn": 31, "star": 0, "quality": 3, "icon": "ash", "headIcon": "ash_head"},
      {"sn": 32, "star": 0, "quality": 1, "icon": "birch", "headIcon": "birch_head"},
      {"sn": 33, "star": 0, "quality": 1, "icon": "cedar", "headIcon": "cedar_head"},
      {"sn": 34, "star": 0, "quality": 2, "icon": "dune", "headIcon": "dune_head"}])");
    // The one row that Assistant() refers to through order sn 1. Its quality of 2 decides the
    // stars checked in the board test.
    testing::LoadTable<ConfHomeOrderAppoint>("HomeOrderAppoint", R"([
      {"sn": 1, "name": "Deliver wood", "desc": "For the mill", "icon": "order_wood", "quality": 2}])");
    testing::LoadTable<ConfHomeOrderBusiness>("HomeOrderBusiness", R"([
      {"sn": 1, "name": "Tea order", "quality": 3}])");
    auto cards = std::make_shared<pb::SCCardInfo>();
    // The same id as in the snapshot delivered above.
    cards->setId(1001);
    // The last argument is the combat value. The two strongest cards, 31 and 34, reach 500 + 400 =
    // 900, which the recommend test needs to stay below its score condition of 1000.
    cards->dCardInfo() = {testing::Card(31, 0, {}, 500), testing::Card(32, 0, {}, 300),
                          testing::Card(33, 0, {}, 200), testing::Card(34, 0, {}, 400)};
    Deliver(cards);
  }
  // The deploy module is stopped first because the commerce list test ends with a deployment still
  // active. The two modules are then closed in the reverse order of their Init calls.
  ~OrderScreensTest() override {
    BattleDeployModule::Instance().ForceStop();
    home.DeInit();
    CardModule::Instance().DeInit();
  }

  // The meaning of the values depends on the kind: {2} with CriteriaTypeCardNumMax gives two card
  // slots, while {1, 2} with CriteriaTypeNeedSeries asks for two cards of race 1.
  static std::shared_ptr<pb::DHomeOrderCriteria> Criteria(Kind kind, std::vector<std::int32_t> values) {
    auto criteria = std::make_shared<pb::DHomeOrderCriteria>();
    criteria->setECriteriaType(kind);
    criteria->criteriaValue() = std::move(values);
    return criteria;
  }
  // Returns a shared pointer, so a test can deliver an order with Orders() and open the detail
  // panel with the very same object. Without criteria the order has no slots.
  static AssistantOrder Assistant(const char* id, Status status,
                                  std::vector<std::shared_ptr<pb::DHomeOrderCriteria>> criteria = {}) {
    auto order = std::make_shared<pb::DHomeOrderAppointInfo>();
    order->setOrderId(id);
    order->setOrderSn(1);
    order->setStatus(status);
    order->dHomeOrderCriteria() = std::move(criteria);
    return order;
  }
  // Delivers the whole board in one message. The sequence of the vector matters, as the board is
  // expected to keep it.
  void Orders(std::vector<AssistantOrder> orders) {
    auto msg = std::make_shared<pb::SCHomeAppointOrderInfo>();
    msg->dOrderInfo() = std::move(orders);
    Deliver(msg);
  }
  // One sn per wish slot; 0 marks a slot that is still empty.
  void Wish(std::vector<std::int32_t> sns) {
    auto msg = std::make_shared<pb::SCHomeWishFurnitureInfo>();
    msg->furnitureSn() = std::move(sns);
    Deliver(msg);
  }
  // Sets the balance and doesn't add to it: after 500, a call with 99 leaves too little for a cost
  // of 100.
  void Vouchers(std::int64_t count) {
    auto money = std::make_shared<pb::DMoney>();
    money->setMoney14(count);
    auto change = std::make_shared<pb::SCMoneyInfoChange>();
    change->setMoney(money);
    Deliver(change);
  }
  // nextTime is an absolute time in milliseconds, the moment the empty list counts down to.
  void Commerce(std::vector<std::shared_ptr<pb::DHomeOrderBusinessInfo>> orders,
                std::int64_t nextTime = kNow) {
    auto msg = std::make_shared<pb::SCHomeBusinessOrderInfo>();
    msg->dOrderInfo() = std::move(orders);
    msg->setNextTime(nextTime);
    Deliver(msg);
  }
  // endTime is absolute, in milliseconds. A special order stays in the list and can be attacked
  // after that time, an ordinary undone one can't.
  static std::shared_ptr<pb::DHomeOrderBusinessInfo> Business(const char* id, Status status,
                                                              std::int64_t endTime, int challenges = 1,
                                                              bool special = false) {
    auto order = std::make_shared<pb::DHomeOrderBusinessInfo>();
    order->setOrderId(id);
    order->setOrderSn(1);
    order->setStageSn(1);
    order->setStatus(status);
    order->setEndTime(endTime);
    order->setChallengeNum(challenges);
    order->setIsSpecial(special);
    // Two monsters at full health in positions 11 and 12. The fight result test addresses the same
    // two positions in its change message, so both places must agree.
    for (int slot : {11, 12}) {
      auto monster = std::make_shared<pb::DHomeMonster>();
      monster->setSn(1);
      monster->setEPosType(static_cast<pb::EPosType>(slot));
      monster->setHpCurPer(HomeModule::kFullHpPer);
      order->dHomeMonster().push_back(monster);
    }
    return order;
  }
  // Takes the list as a pointer to member, so one helper serves all the panels. The result is
  // empty both for an empty list and for a panel that isn't shown. The row pointers belong to the
  // list; collect them again after the list has changed.
  template <class TRow, class TView>
  std::vector<TRow*> RowsOf(UIList* TView::*list) {
    std::vector<TRow*> rows;
    if (auto* view = Shown<TView>(); view && view->*list)
      (view->*list)->template Foreach<TRow>([&rows](TRow* row) { rows.push_back(row); });
    return rows;
  }
  // A null widget gives false, so ASSERT_TRUE(Press(...)) reports a failed test where a direct
  // click would dereference null.
  static bool Press(engine::Component* widget) {
    return widget && engine::ui::UiInput::Click(widget->gameObject());
  }
  // Reads the object's own active flag, and a null widget counts as off. Both overloads are needed
  // because panels expose some fields as components and others as game objects.
  static bool On(engine::Component* widget) { return widget && widget->gameObject()->activeSelf(); }
  static bool On(engine::GameObject* object) { return object && object->activeSelf(); }
  // Copies the text before closing the panel, then lets a frame pass, so that the next call reads
  // a new tip and not this one again.
  std::string TakeTip() {
    Frames(2);
    std::string text = Tip();
    if (Loaded("TipsPanel")) Manager().Close(Type("TipsPanel"), false);
    Frames(1);
    return text;
  }
  static std::string Msg(int sn) { return SysMsgManager::Instance().GetMsg(sn); }

  HomeModule& home = HomeModule::Instance();
};

// ------------------------------------------------------------------------------------------- the board

TEST_F(OrderScreensTest, TheBoardListsTheServersOrderAndOpensOnlyTheFinishedRow) {
  auto withAward = Assistant("c", Status::orderUndone);
  auto coins = std::make_shared<pb::DProduce>();
  coins->setSn(2);
  coins->setNum(300);
  // The same entry twice: the row is expected to show two awards, so equal entries are not merged
  // into one.
  withAward->award() = {coins, coins};
  Orders({withAward, Assistant("a", Status::orderFinish), Assistant("b", Status::orderSubmit)});
  OpenAndShow(AssistantOrderListPanel::kClassName);
  const auto rows = RowsOf<AssistantOrderItem>(&AssistantOrderListPanel::lstOrders);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->Data().orderInfo->orderId(), "c");
  EXPECT_EQ(rows[1]->Data().orderInfo->orderId(), "a");
  // Renewing is offered on an empty board, and this one still holds three orders.
  EXPECT_FALSE(On(Shown<AssistantOrderListPanel>()->btnRenew));
  EXPECT_TRUE(On(rows[1]->goReady));
  ASSERT_NE(rows[0]->lstAward, nullptr);
  EXPECT_EQ(rows[0]->lstAward->Count(), 2);
  EXPECT_EQ(rows[1]->lstAward->Count(), 0);
  EXPECT_FALSE(On(rows[0]->goReady));
  EXPECT_EQ(rows[0]->txtName->text(), "Deliver wood");
  // The quality of 2 from the config row lights the star at index 1 and leaves the one at index 2
  // dark.
  EXPECT_TRUE(On(rows[0]->goStars->transform()->GetChild(1)->gameObject()));
  EXPECT_FALSE(On(rows[0]->goStars->transform()->GetChild(2)->gameObject()));

  // The undone and the submitted row both answer with the tip and open nothing, which leaves the
  // finished row as the one that leads to the detail.
  for (AssistantOrderItem* closed : {rows[0], rows[2]}) {
    ASSERT_TRUE(Press(closed->btnOrder));
    EXPECT_EQ(TakeTip(), Msg(kDisabledRowTip));
    EXPECT_FALSE(Opened(AssistantOrderDetailPanel::kClassName));
  }
  Picture("home-orders", "board");
  ASSERT_TRUE(Press(rows[1]->btnOrder));
  Frames(4);
  EXPECT_TRUE(Opened(AssistantOrderDetailPanel::kClassName));

  // The reward empties the board: the renew button shows.
  auto receive = std::make_shared<pb::SCHomeOrderReceive>();
  receive->setOrderId("a");
  auto drop = std::make_shared<pb::DProduce>();
  drop->setSn(2);
  drop->setNum(30);
  receive->drops().push_back(drop);
  // This one message has four effects: all three rows go although it names just "a", the renew
  // button appears, the detail closes and the reward panel opens.
  Deliver(receive);
  Frames(4);
  EXPECT_TRUE(RowsOf<AssistantOrderItem>(&AssistantOrderListPanel::lstOrders).empty());
  EXPECT_TRUE(On(Shown<AssistantOrderListPanel>()->btnRenew));
  EXPECT_FALSE(Opened(AssistantOrderDetailPanel::kClassName));
  EXPECT_TRUE(Opened(AssistantOrderRewardPanel::kClassName));
}

TEST_F(OrderScreensTest, RenewAsksForAFullWishListThenForEnoughVouchers) {
  Orders({});
  // The 0 in the middle still gets a row, so three wish rows are shown, but it blocks the renewal.
  // With 500 vouchers in hand the refusal can't come from the price.
  Wish({5, 0, 7});
  Vouchers(500);
  OpenAndShow(AssistantOrderListPanel::kClassName);
  auto* board = Shown<AssistantOrderListPanel>();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->txtRenewCost->text(), "x100");
  EXPECT_EQ(RowsOf<FurnitureWishItem>(&AssistantOrderListPanel::lstWish).size(), 3u);
  ASSERT_TRUE(Press(board->btnRenew));
  EXPECT_EQ(TakeTip(), Msg(kEmptyWishSlotTip));
  EXPECT_TRUE(Sent<pb::CSHomeOrderChange>(0).empty());

  Wish({5, 6, 7});
  // One below the cost of 100. The wish list is full now, so the press gets as far as the voucher
  // check, and confirming its dialog leads to the purchase panel without sending a renewal.
  Vouchers(99);
  ASSERT_TRUE(Press(board->btnRenew));
  Frames(3);
  EXPECT_FALSE(DialogText().empty());
  ASSERT_TRUE(Click("DialogPanel", "m_confirmBtn"));
  Frames(4);
  EXPECT_TRUE(Opened(AddAssistantOrderCurrencyPanel::kClassName));
  EXPECT_TRUE(Sent<pb::CSHomeOrderChange>(0).empty());

  // Exactly the cost: a balance equal to the price is enough.
  Vouchers(100);
  ASSERT_TRUE(Press(board->btnRenew));
  EXPECT_EQ(Sent<pb::CSHomeOrderChange>().size(), 1u);
}

// ------------------------------------------------------------------------------------------ the detail

TEST_F(OrderScreensTest, PickedCardsFillTheSlotsAndTheConditionsFollowThem) {
  // Two slots, and a condition that wants two race-1 cards. Cards 31, 32 and 33 count towards it,
  // 34 of race 2 doesn't.
  const auto order = Assistant(
      "o1", Status::orderUndone,
      {Criteria(Kind::CriteriaTypeCardNumMax, {2}), Criteria(Kind::CriteriaTypeNeedSeries, {1, 2})});
  Orders({order});
  int slotChanges = 0;
  // The listener writes to slotChanges by reference. The connection is declared after the counter
  // and so is destroyed before it.
  engine::ScopedConnection counted = Messenger::AddListener(
      GameEvent::Home_OrderCardUpdate, MessengerCallback<>::Bind(this, [&slotChanges] { ++slotChanges; }));
  OpenAndShow(AssistantOrderDetailPanel::kClassName, order);
  auto* detail = Shown<AssistantOrderDetailPanel>();
  auto* ctrl = CtrlOf<AssistantOrderDetailCtrl, AssistantOrderDetailPanel>();
  ASSERT_NE(ctrl, nullptr);
  ASSERT_EQ(ctrl->SelectedCards().size(), 2u);
  const auto conditions = RowsOf<AssistantOrderConditionItem>(&AssistantOrderDetailPanel::lstConditions);
  ASSERT_EQ(conditions.size(), 2u);
  // Unmet conditions carry the red color tag around the count, here 0 of 2 cards.
  EXPECT_THAT(conditions[1]->txtCondition->text(), HasSubstr("<color=#AB2B2B>(0/2)</color>"));
  // The two buttons trade places: recommend while the team is incomplete, send once the slots are
  // filled and the conditions met.
  EXPECT_TRUE(On(detail->btnRecommend));
  EXPECT_FALSE(On(detail->btnSend));

  const auto slots = RowsOf<CardItemSelect>(&AssistantOrderDetailPanel::lstSlots);
  ASSERT_EQ(slots.size(), 2u);
  ASSERT_TRUE(Press(FindNamedWidget<engine::ui::Button>(slots[0]->transform(), "btnItem")));
  Frames(4);
  auto* picker = Shown<AssistantOrderCardSelectPanel>();
  ASSERT_NE(picker, nullptr);
  std::vector<CardItemSelect*> cells;
  picker->allCards->Foreach<CardItemSelect>([&cells](CardItemSelect* cell) { cells.push_back(cell); });
  // Quality down, then race, then combat: 31 (SSR), 34 (SR), 32 and 33 (R, race 1, 300 before 200).
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(CardSn(*cells[0]->Data()->info), 31);
  EXPECT_EQ(CardSn(*cells[1]->Data()->info), 34);
  EXPECT_EQ(CardSn(*cells[2]->Data()->info), 32);
  // A failed ASSERT inside a lambda returns from the lambda alone, and the test then carries on
  // with its next line.
  const auto pick = [&](CardItemSelect* cell) {
    ASSERT_TRUE(Press(FindNamedWidget<engine::ui::Button>(cell->transform(), "btnItem")));
    Frames(2);
  };
  // Card 31 goes into slot 0 and card 32 into slot 1. Both are race 1, which brings the condition
  // to 2/2.
  pick(cells[0]);
  pick(cells[2]);
  EXPECT_TRUE(Opened(AssistantOrderCardSelectPanel::kClassName));  // it stays open between picks
  EXPECT_EQ(slotChanges, 2);
  EXPECT_TRUE(On(detail->btnSend));
  // Collects the condition rows again, so the check doesn't depend on the list keeping its earlier
  // row objects.
  EXPECT_THAT(
      RowsOf<AssistantOrderConditionItem>(&AssistantOrderDetailPanel::lstConditions)[1]->txtCondition->text(),
      HasSubstr("(2/2)"));
  Picture("home-orders", "detail-with-picker");

  // Every slot taken: a third card changes nothing; a slotted one comes out again.
  pick(cells[3]);
  EXPECT_EQ(slotChanges, 2);
  // Taking card 31 out leaves a hole at index 0; card 32 stays at index 1 and doesn't move up.
  pick(cells[0]);
  EXPECT_EQ(slotChanges, 3);
  EXPECT_EQ(ctrl->SelectedCards()[0], nullptr);
  EXPECT_FALSE(On(detail->btnSend));
  // Card 33 fills the hole at index 0, so the team is complete again before it is sent.
  pick(cells[3]);
  // A close shuts the picker first, then the detail.
  ASSERT_TRUE(Press(detail->m_closeBtn));
  Frames(4);
  EXPECT_FALSE(Opened(AssistantOrderCardSelectPanel::kClassName));
  EXPECT_TRUE(Opened(AssistantOrderDetailPanel::kClassName));
  ASSERT_TRUE(Press(detail->btnSend));
  const auto sent = Sent<pb::CSHomeOrderAppointSubmit>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->orderId(), "o1");
  // The cards go out in slot order, not in the order of picking: {31, 32} became {empty, 32} and
  // then {33, 32}.
  EXPECT_THAT(sent[0]->cardSnList(), ElementsAre(33, 32));
  EXPECT_FALSE(sent[0]->isGlod());
}

// No two cards can reach the score of 1000. The recommendation still puts its best pair, 31 and 34
// with 900 together, into the slots, shows a tip and leaves the send button hidden.
TEST_F(OrderScreensTest, RecommendKeepsAShortTeamAndGoldSettlesWithoutCards) {
  const auto order =
      Assistant("o2", Status::orderUndone,
                {Criteria(Kind::CriteriaTypeCardNumMax, {2}), Criteria(Kind::CriteriaTypeScore, {1000})});
  Orders({order});
  OpenAndShow(AssistantOrderDetailPanel::kClassName, order);
  auto* detail = Shown<AssistantOrderDetailPanel>();
  auto* ctrl = CtrlOf<AssistantOrderDetailCtrl, AssistantOrderDetailPanel>();
  ASSERT_TRUE(Press(detail->btnRecommend));
  EXPECT_EQ(TakeTip(), Msg(kRecommendShortTip));
  ASSERT_EQ(ctrl->SelectedCards().size(), 2u);
  EXPECT_EQ(CardSn(*ctrl->SelectedCards()[0]->info), 31);
  EXPECT_EQ(CardSn(*ctrl->SelectedCards()[1]->info), 34);
  EXPECT_FALSE(On(detail->btnSend));

  ASSERT_TRUE(Press(detail->btnGold));
  Frames(3);
  // The 50 comes from homeOrderGold and fills the {0} of the settle dialog.
  EXPECT_THAT(DialogText(), HasSubstr("50"));
  ASSERT_TRUE(Click("DialogPanel", "m_confirmBtn"));
  const auto sent = Sent<pb::CSHomeOrderAppointSubmit>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(sent[0]->isGlod());
  // Cards 31 and 34 are still in the slots at this point, yet a gold settlement sends none of
  // them.
  EXPECT_TRUE(sent[0]->cardSnList().empty());
}

// With no criteria there is no slot to fill and no condition to miss, so the order counts as ready
// from the start and an empty card list is a valid submission.
TEST_F(OrderScreensTest, AnOrderWithoutConditionsHasNoSlotsAndSendsAtOnce) {
  const auto order = Assistant("o3", Status::orderUndone);
  Orders({order});
  OpenAndShow(AssistantOrderDetailPanel::kClassName, order);
  auto* detail = Shown<AssistantOrderDetailPanel>();
  EXPECT_TRUE(RowsOf<CardItemSelect>(&AssistantOrderDetailPanel::lstSlots).empty());
  EXPECT_TRUE(On(detail->btnSend));
  EXPECT_FALSE(On(detail->btnRecommend));
  ASSERT_TRUE(Press(detail->btnSend));
  const auto sent = Sent<pb::CSHomeOrderAppointSubmit>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(sent[0]->cardSnList().empty());
}

// ------------------------------------------------------------------------------------- the currency

TEST_F(OrderScreensTest, TheCurrencyScreenShowsTheFreeOrPaidPartFromTheDailyCounter) {
  // The sample ladder "1;0|2;0|3;20|5;40": two free purchases a day.
  OpenAndShow(AddAssistantOrderCurrencyPanel::kClassName);
  auto* screen = Shown<AddAssistantOrderCurrencyPanel>();
  ASSERT_NE(screen, nullptr);
  // No counter from the server: the price of purchase 1 (free) and the buy button disabled.
  EXPECT_TRUE(On(screen->goFree));
  // The ladder has two entries with price 0, purchases 1 and 2.
  EXPECT_EQ(screen->txtFreeCount->text(), "2");
  EXPECT_FALSE(screen->btnBuy->interactable());
  EXPECT_EQ(screen->txtAmount->text(), "100");

  // Delivers the daily counter as used and maximum purchases. The screen stays open and is
  // expected to update itself from each message.
  const auto counter = [this](int used, int max) {
    auto info = std::make_shared<pb::DDailyResetInfo>();
    info->setType(pb::EDailyResetType::HomeOrderAppointBuyNum);
    info->setUseValue(used);
    info->setMaxValue(max);
    auto msg = std::make_shared<pb::SCDailyResetInfo>();
    msg->dDailyResetInfo().push_back(info);
    Deliver(msg);
    Frames(2);
  };
  // Two used means purchase 3 is next, priced 20 in the ladder, with 6 - 2 = 4 left.
  counter(2, 6);
  EXPECT_FALSE(On(screen->goFree));
  EXPECT_TRUE(On(screen->goPaid));
  EXPECT_EQ(screen->txtPrice->text(), "20");
  EXPECT_EQ(screen->txtLeftCount->text(), "4");
  EXPECT_TRUE(screen->btnBuy->interactable());
  Picture("home-orders", "currency");
  // Purchase 7 would be next, but the ladder ends at 4, so the last price of 40 stays on show.
  // Nothing is left to buy and the button is disabled.
  counter(6, 6);
  EXPECT_EQ(screen->txtPrice->text(), "40");
  EXPECT_FALSE(screen->btnBuy->interactable());

  // Purchase 2 is next and costs 0, which brings the free part back.
  counter(1, 6);
  ASSERT_TRUE(Press(screen->btnFree));
  EXPECT_EQ(Sent<pb::CSHomeOrderAppointBuyNum>().size(), 1u);
  auto refused = std::make_shared<pb::SCHomeOrderAppointBuyNum>();
  // A reply that carries a sysMsg is a refusal: its text appears as a tip and no reward panel
  // opens. The reply without one, further down, opens it.
  refused->setSysMsg(34003);
  Deliver(refused);
  EXPECT_EQ(TakeTip(), Msg(34003));
  EXPECT_FALSE(Opened("GetBootyPanel"));
  Deliver(std::make_shared<pb::SCHomeOrderAppointBuyNum>());
  Frames(3);
  EXPECT_TRUE(Opened("GetBootyPanel"));
}

// ------------------------------------------------------------------------------------- commerce orders

TEST_F(OrderScreensTest, AnEmptyCommerceListCountsDownInFullHours) {
  // The order ended a millisecond ago, so the list drops it and counts as empty. The refresh is
  // due in 26 * 3600 + 5 = 93605 seconds, shown as 26:00:05: hours run past 24 and don't roll over
  // into days.
  Commerce({Business("gone", Status::orderUndone, kNow - 1)}, kNow + (26LL * 3600 + 5) * 1000);
  OpenAndShow(CommerceOrderListPanel::kClassName);
  auto* list = Shown<CommerceOrderListPanel>();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(RowsOf<CommerceOrderItem>(&CommerceOrderListPanel::lstOrders).empty());
  EXPECT_TRUE(list->goRefresh->activeSelf());
  // Allows 04 as well as 05, since a second may tick over while the panel opens.
  EXPECT_THAT(list->txtRefreshTime->text(), ::testing::MatchesRegex("26:00:0[45]"));
}

TEST_F(OrderScreensTest, CommerceRowsSortKeepSpecialOrdersAndStartTheirFights) {
  // Its end lies a minute back, but as a special order it stays in the list and shows no
  // countdown.
  auto special = Business("s", Status::orderUndone, kNow - 60'000, 1, true);
  auto expired = Business("x", Status::orderUndone, kNow + 1000);
  // This order and the ended one below are past their time too and still get rows: the end time
  // removes undone orders, not finished or ended ones.
  auto finished = Business("f", Status::orderFinish, kNow - 60'000);
  Commerce({special, expired, finished, Business("e", Status::orderEnd, kNow - 60'000)});
  // The sort choice is read from the preferences, so it is stored before the panel opens.
  engine::Preferences::Instance().SetInt(std::string(PlayerDataConst::CommerceOrderOrderByIdx), 3);
  OpenAndShow(CommerceOrderListPanel::kClassName);
  auto* list = Shown<CommerceOrderListPanel>();
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->goRefresh->activeSelf());
  auto rows = RowsOf<CommerceOrderItem>(&CommerceOrderListPanel::lstOrders);
  std::vector<std::string> ids;
  for (auto* row : rows) ids.push_back(row->Order()->orderId());
  // Finished comes first, then the undone orders, then the ended one.
  EXPECT_THAT(ids, ElementsAre("f", "s", "x", "e"));
  EXPECT_TRUE(On(rows[0]->btnClaim));
  EXPECT_FALSE(On(rows[1]->goCountdown));
  EXPECT_TRUE(On(rows[2]->goCountdown));
  // No partner: neither call button.
  for (auto* row : rows) {
    EXPECT_FALSE(On(row->btnCallAttack));
    EXPECT_FALSE(On(row->btnCallClaim));
  }
  Picture("home-orders", "commerce-list");

  ASSERT_TRUE(Press(rows[0]->btnClaim));
  EXPECT_EQ(Sent<pb::CSHomeOrderReceive>()[0]->orderId(), "f");

  // The open order has run out meanwhile: tip, and the list drops it.
  TimeManager::Instance().SetServerTime(kNow + 2000);
  // Server time is now one second past this order's end at kNow + 1000. The row was built while
  // the order was still open, so the press itself has to check the time again.
  ASSERT_TRUE(Press(rows[2]->btnAttack));
  EXPECT_EQ(TakeTip(), Msg(kExpiredOrderTip));
  // "f", "s" and "e" remain. The claim for "f" was sent but not answered, so its row is still
  // there.
  EXPECT_EQ(RowsOf<CommerceOrderItem>(&CommerceOrderListPanel::lstOrders).size(), 3u);
  EXPECT_FALSE(BattleDeployModule::Instance().IsActive());

  // The special one is still attacked after its end.
  rows = RowsOf<CommerceOrderItem>(&CommerceOrderListPanel::lstOrders);
  // Index 1 is "s" again, because the dropped order stood below it.
  ASSERT_TRUE(Press(rows[1]->btnAttack));
  EXPECT_EQ(home.CurrCommerceOrderId(), "s");
  EXPECT_TRUE(BattleDeployModule::Instance().IsActive());
  EXPECT_EQ(BattleDeployModule::Instance().DeployType(), pb::ECardDeploy::homeBusiness);
}

// The panel needs just an order id: no commerce order has been delivered here. Confirming sends
// the fight with the gold flag set and closes the panel without waiting for a reply.
TEST_F(OrderScreensTest, ThePaidAttemptSendsTheGoldFight) {
  OpenAndShow(CommerceKeepOnAttackPanel::kClassName, std::string("p1"));
  auto* paid = Shown<CommerceKeepOnAttackPanel>();
  ASSERT_NE(paid, nullptr);
  EXPECT_EQ(paid->txtPrice->text(), "20");
  Picture("home-orders", "paid-attempt");
  ASSERT_TRUE(Press(paid->btnConfirm));
  const auto sent = Sent<pb::CSHomeOrderBusinessFight>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->orderId(), "p1");
  EXPECT_TRUE(sent[0]->isGlod());
  Frames(4);
  EXPECT_FALSE(Opened(CommerceKeepOnAttackPanel::kClassName));
}

TEST_F(OrderScreensTest, TheFightResultWaitsForTheMonstersThenRunsItsBar) {
  Commerce({Business("c1", Status::orderUndone, kNow + 3'600'000)});
  // StartCommerceFight takes no order id, so the current one has to be set before it is called.
  home.setCurrCommerceOrderId("c1");
  home.StartCommerceFight(true);  // the deploy screen's challenge: the free attempt
  Open(CommerceFightResultPanel::kClassName);
  Frames(5);
  auto* waiting = Shown<CommerceFightResultPanel>();
  // Passes whether the panel isn't up yet or is up but hidden; what matters is that no result is
  // visible before the monsters' new health arrives.
  EXPECT_FALSE(waiting && waiting->Visible());

  // The two monsters from full to a quarter and a half: 100% → 37.5%.
  auto change = std::make_shared<pb::SCHomeMonsterChange>();
  change->setOrderId("c1");
  change->ePosType() = {static_cast<pb::EPosType>(11), static_cast<pb::EPosType>(12)};
  // Health values pair with the positions above by index. 1'000'000 is full, so these are 25% and
  // 50%, and their average is the 37.5% the bar ends on.
  change->hpCurPer() = {250'000, 500'000};
  Deliver(change);
  Frames(2);
  auto* result = Shown<CommerceFightResultPanel>();
  ASSERT_NE(result, nullptr);
  // The share is the health taken off in this fight: 1 - 0.375 = 0.625.
  EXPECT_EQ(result->txtShare->text(), CommonUtils::FormatPercentString(0.625f, 40));
  // The bar starts at full. The wide tolerance is for the frames that have already moved it.
  EXPECT_NEAR(result->sldProgress->value(), 1.0f, 0.2f);
  for (int i = 0; i < 30; ++i) Frames(1);  // well past 0.3 s of frames
  EXPECT_NEAR(result->sldProgress->value(), 0.375f, 1e-4);
  EXPECT_EQ(result->txtProgress->text(), CommonUtils::FormatPercentString(0.375f, 16));
  Picture("home-orders", "fight-result");

  ASSERT_TRUE(Press(result->btnOK));
  Frames(4);
  // Leaving the result marks the commerce list as the panel to open next.
  EXPECT_EQ(home.openPanelType(), HomeModule::OpenPanelType::Commerce);
}

TEST_F(OrderScreensTest, TheFightResultGivesUpAfterTenSecondsWithoutTheMonsters) {
  Commerce({Business("c1", Status::orderUndone, kNow + 3'600'000)});
  home.setCurrCommerceOrderId("c1");
  home.StartCommerceFight(false);  // clears the finish flag as the deploy screen does
  Open(CommerceFightResultPanel::kClassName);
  Frames(5);
  // Not set yet after a few frames, so the value checked at the end must come from the wait
  // running out.
  EXPECT_NE(home.openPanelType(), HomeModule::OpenPanelType::Commerce);
  // Waits by unscaled engine time and not by a fixed number of frames, with half a second on top
  // of the controller's own limit.
  const float started = engine::Time::unscaledTime();
  while (engine::Time::unscaledTime() - started < CommerceFightResultCtrl::kWaitSeconds + 0.5f) Frames(10);
  Frames(4);
  EXPECT_FALSE(Opened(CommerceFightResultPanel::kClassName));
  EXPECT_EQ(home.openPanelType(), HomeModule::OpenPanelType::Commerce);
}

TEST_F(OrderScreensTest, RewardScreensShowTheirEntriesAndSendThemFlying) {
  const auto entry = [](int sn, int num, pb::EDropConfType type) {
    auto produce = std::make_shared<pb::DProduce>();
    produce->setSn(sn);
    produce->setNum(num);
    produce->setType(type);
    return produce;
  };
  // Two items and one piece of furniture. The two reward panels split this same list differently.
  const std::vector<std::shared_ptr<pb::DProduce>> drops = {entry(2, 30, pb::EDropConfType::ConfTypeItem),
                                                            entry(1, 1, pb::EDropConfType::ConfTypeFurniture),
                                                            entry(5, 4, pb::EDropConfType::ConfTypeItem)};
  OpenAndShow(AssistantOrderRewardPanel::kClassName, drops);
  auto* reward = Shown<AssistantOrderRewardPanel>();
  ASSERT_NE(reward, nullptr);
  EXPECT_TRUE(reward->furnitureItem->activeSelf());
  // The furniture has its own widget on this panel, so the item list holds the other two. The
  // commerce panel below lists all three together.
  EXPECT_EQ(RowsOf<PackageItem>(&AssistantOrderRewardPanel::lstItems).size(), 2u);
  Picture("home-orders", "assistant-reward");
  ASSERT_TRUE(Press(reward->btnClaim));
  Frames(4);
  EXPECT_FALSE(Opened(AssistantOrderRewardPanel::kClassName));
  EXPECT_TRUE(Opened("GetBootyPanel"));
  // Closed here so that the later check that the panel is not open speaks for the commerce reward
  // alone.
  Manager().Close(Type("GetBootyPanel"), false);
  Frames(2);

  OpenAndShow(CommerceOrderRewardPanel::kClassName, drops);
  auto* commerce = Shown<CommerceOrderRewardPanel>();
  ASSERT_NE(commerce, nullptr);
  EXPECT_EQ(RowsOf<PackageItem>(&CommerceOrderRewardPanel::lstItems).size(), 3u);
  Picture("home-orders", "commerce-reward");
  // Showing the reward doesn't open the booty panel; pressing OK does.
  EXPECT_FALSE(Opened("GetBootyPanel"));
  ASSERT_TRUE(Press(commerce->btnOK));
  Frames(4);
  EXPECT_TRUE(Opened("GetBootyPanel"));
}

}  // namespace
}  // namespace game::Home

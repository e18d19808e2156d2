/*
 * Checks the rules behind the assistant and commerce order screens without any panel: which rows
 * are enabled, renewal and purchase prices, condition progress, card recommendation, and the
 * listing, sorting and buttons of commerce orders. The fixture loads small card and order tables
 * and offers builders for cards, criteria and orders, which the tests feed to the rule functions.
 * Most checks are tables of named cases, where SCOPED_TRACE tells which case failed. The expected
 * values depend on the numbers in the fixture, so a change to a card's combat, race or quality
 * shifts several tests at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/config/conf_card.h"
#include "game/config/conf_card_add_star.h"
#include "game/config/conf_home_order_business.h"
#include "game/config/testing/load_table.h"
#include "game/home/screens/assistant_order_recommend_card.h"
#include "game/home/screens/assistant_order_rules.h"
#include "game/home/screens/commerce_order_rules.h"
#include "protocol/core/card_records.msg.h"

namespace game::Home {
namespace {

using Kind = pb::EOrderCriteriaType;
using Status = pb::EOrderStatus;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Six cards of distinct combat: sn (race, quality) — 31 (1, SSR at star 1), 32 (1, R), 33 (2, SR),
// 34 (3, R), 35 (2, SSR), 36 (4, SR).
class OrderRulesTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so the tables are loaded again before every
  // one.
  OrderRulesTest() {
    testing::LoadTable<ConfCard>("Card", R"([
      {"sn": 31, "cardType": 2, "race": 1}, {"sn": 32, "cardType": 2, "race": 1},
      {"sn": 33, "cardType": 2, "race": 2}, {"sn": 34, "cardType": 2, "race": 3},
      {"sn": 35, "cardType": 2, "race": 2}, {"sn": 36, "cardType": 2, "race": 4}])");
    // Quality depends on the star: card 31 has quality 2 at star 0 and 3 at star 1. The tests use
    // it at star 1, where it counts as SSR; a lookup that ignored the star could miss it.
    testing::LoadTable<ConfCardAddStar>("CardAddStar", R"([
      {"sn": 31, "star": 0, "quality": 2}, {"sn": 31, "star": 1, "quality": 3},
      {"sn": 32, "star": 0, "quality": 1}, {"sn": 33, "star": 0, "quality": 2},
      {"sn": 34, "star": 0, "quality": 1}, {"sn": 35, "star": 0, "quality": 3},
      {"sn": 36, "star": 0, "quality": 2}])");
    testing::LoadTable<ConfHomeOrderBusiness>("HomeOrderBusiness", R"([
      {"sn": 1, "quality": 1}, {"sn": 2, "quality": 3}, {"sn": 3, "quality": 5}])");
  }

  static CardModule::ItemData Card(int sn, int star, int combat, int passiveLv = 0) {
    auto base = std::make_shared<pb::DCardBaseInfo>();
    base->setCardSn(sn);
    base->setCardStarLv(star);
    auto info = std::make_shared<pb::DCardInfo>();
    info->setDBaseInfo(base);
    info->setCardCombat(combat);
    // Level 0 leaves the passive list empty, so such a card has no passive record at all instead
    // of one at level 0.
    if (passiveLv) {
      auto passive = std::make_shared<pb::DCardPassiveInfo>();
      passive->setPassiveLv(passiveLv);
      info->dCardPassiveInfo().push_back(passive);
    }
    auto data = std::make_shared<CardItemData>();
    data->info = info;
    return data;
  }
  static CardModule::ItemDatas AllCards() {
    // The cards are deliberately out of combat order, so a result in the order 31, 32, 33 has to
    // come from sorting. By combat they run 31 (500), 32 (400), 33 (300), 34 (200), 35 (100), 36
    // (50).
    return {Card(36, 0, 50),  Card(34, 0, 200),    Card(31, 1, 500, 5),
            Card(33, 0, 300), Card(32, 0, 400, 2), Card(35, 0, 100, 6)};
  }
  static std::shared_ptr<pb::DHomeOrderCriteria> Criteria(Kind kind, std::vector<std::int32_t> values) {
    auto criteria = std::make_shared<pb::DHomeOrderCriteria>();
    criteria->setECriteriaType(kind);
    criteria->criteriaValue() = std::move(values);
    return criteria;
  }
  static pb::DHomeOrderAppointInfo Order(std::vector<std::shared_ptr<pb::DHomeOrderCriteria>> criteria) {
    pb::DHomeOrderAppointInfo order;
    order.dHomeOrderCriteria() = std::move(criteria);
    return order;
  }
  // The card numbers of the slots, 0 for an empty one.
  static std::vector<int> Sns(const OrderSlots& slots) {
    std::vector<int> sns;
    // Empty slots keep their place as 0, so comparisons cover the positions and the number of
    // slots as well as the cards.
    for (const auto& slot : slots) sns.push_back(slot ? CardSn(*slot->info) : 0);
    return sns;
  }
  static AssistantOrder Assistant(Status status) {
    auto order = std::make_shared<pb::DHomeOrderAppointInfo>();
    order->setStatus(status);
    return order;
  }
};

TEST_F(OrderRulesTest, TheBoardOpensOnlyFinishedRowsWhileOneIsFinished) {
  // One finished order is enough to disable the undone and submitted rows beside it. The second
  // list has none finished, and both of its rows stay enabled.
  const AssistantOrder mixed[] = {Assistant(Status::orderUndone), Assistant(Status::orderFinish),
                                  Assistant(Status::orderSubmit)};
  EXPECT_THAT(EnabledRows(mixed), ElementsAre(false, true, false));
  const AssistantOrder open[] = {Assistant(Status::orderUndone), Assistant(Status::orderSubmit)};
  EXPECT_THAT(EnabledRows(open), ElementsAre(true, true));
}

TEST_F(OrderRulesTest, RenewChecksTheWishListBeforeTheCurrency) {
  const std::vector<std::int32_t> full = {7, 8, 9};
  const std::vector<std::int32_t> gap = {7, 0, 9};
  // The price is 100 in each case. A 0 in the wish list is an empty slot and wins even when the
  // money is short too; a null list skips that check; and having exactly 100 is enough.
  const struct {
    const char* name;
    const std::vector<std::int32_t>* wish;
    std::int64_t money;
    RenewCheck expect;
  } cases[] = {
      {"empty slot, money enough", &gap, 500, RenewCheck::EmptyWishSlot},
      {"empty slot, money short", &gap, 0, RenewCheck::EmptyWishSlot},
      {"full, money short", &full, 99, RenewCheck::NeedCurrency},
      {"full, money exact", &full, 100, RenewCheck::Send},
      {"no wish list yet", nullptr, 100, RenewCheck::Send},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckRenew(c.wish, c.money, 100), c.expect);
  }
}

TEST_F(OrderRulesTest, ThePurchasePriceIsTheLastEntryReachedInListOrder) {
  // Each entry is a purchase number and its cost. Purchase 4 has no entry and keeps the 10 of
  // entry 3, and purchase 9 keeps the 20 of entry 5.
  const auto ladder = ParseCostEntries("1;0|2;0|3;10|5;20", "test");
  const struct { int useTime, cost; } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 10}, {4, 10}, {5, 20}, {9, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.useTime);
    EXPECT_EQ(GetCost(ladder, c.useTime), c.cost);
  }
  // A ladder that starts above the next purchase remembers nothing: free.
  EXPECT_EQ(GetCost(ParseCostEntries("3;10|4;20", "test"), 1), 0);
  // An empty ladder costs nothing, like one whose first entry lies ahead.
  EXPECT_EQ(GetCost({}, 1), 0);
}

TEST_F(OrderRulesTest, EachConditionKindCountsTheFilledSlots) {
  // 31 (race 1, SSR, star 1, passive 5, 500), an empty slot, 33 (race 2, SR, 300), 35 (race 2, SSR, passive
  // 6).
  const OrderSlots slots = {Card(31, 1, 500, 5), nullptr, Card(33, 0, 300), Card(35, 0, 100, 6)};
  // The last value is the number needed and those before it are thresholds: {3, 1, 2} asks for two
  // cards of quality 3 at star 1, and only card 31 fits. Score and slot conditions carry the
  // needed number alone, the score being 500 + 300 + 100 = 900. Quality and passive are minimums,
  // so passive 5 counts both 31 and 35. Missing values give 0 of 0.
  const struct {
    const char* name;
    Kind kind;
    std::vector<std::int32_t> values;
    int count, need;
  } cases[] = {
      {"score", Kind::CriteriaTypeScore, {1000}, 900, 1000},
      {"filled slots", Kind::CriteriaTypeCardNumMax, {4}, 3, 4},
      {"SR or better", Kind::CriteriaTypeNeedTotal, {2, 3}, 3, 3},
      {"SSR", Kind::CriteriaTypeNeedTotal, {3, 1}, 2, 1},
      {"SSR at star 1", Kind::CriteriaTypeNeedStar, {3, 1, 2}, 1, 2},
      {"passive 6", Kind::CriteriaTypeNeedPassive, {6, 1}, 1, 1},
      {"passive 5", Kind::CriteriaTypeNeedPassive, {5, 2}, 2, 2},
      {"race 2", Kind::CriteriaTypeNeedSeries, {2, 3}, 2, 3},
      {"values missing", Kind::CriteriaTypeNeedSeries, {}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto progress = EvaluateCondition(*Criteria(c.kind, c.values), slots);
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->count, c.count);
    EXPECT_EQ(progress->need, c.need);
    // Progress equal to the need counts as met, which makes the 0 of 0 of the case without values
    // met as well.
    EXPECT_EQ(progress->met(), c.count >= c.need);
  }
  // A kind of none, or a number outside the known kinds, yields no progress object at all, which
  // differs from progress of 0.
  EXPECT_FALSE(EvaluateCondition(*Criteria(Kind::CriteriaTypeNone, {1}), slots));
  EXPECT_FALSE(EvaluateCondition(*Criteria(static_cast<Kind>(9), {1}), slots));
}

TEST_F(OrderRulesTest, TheProgressTextIsRedOnlyWhileShort) {
  EXPECT_EQ(GetProgressStr(1, 3), "<color=#AB2B2B>(1/3)</color>");
  EXPECT_EQ(GetProgressStr(3, 3), "(3/3)");
  // A count above the need is printed as it is and not cut down to 3/3.
  EXPECT_EQ(GetProgressStr(4, 3), "(4/3)");
}

TEST_F(OrderRulesTest, TheRecommendationFollowsRaceThenQualityThenCombat) {
  // Cards are picked for race first, then quality, and free slots are filled by combat. With four
  // slots, one card of race 1 and two SSR, 31 serves both conditions, 35 is added as the second
  // SSR, then 32 and 33 fill up. A race or quality need that can't be covered stops the filling:
  // race 4 has only 36, so the other two slots stay empty. The score is checked on the finished
  // team: 31 and 32 make 900, which misses 1000 but meets 900.
  const struct {
    const char* name;
    std::vector<std::shared_ptr<pb::DHomeOrderCriteria>> criteria;
    std::vector<int> slots;
    bool met;
  } cases[] = {
      {"slots only: the best by combat", {Criteria(Kind::CriteriaTypeCardNumMax, {3})}, {31, 32, 33}, true},
      {"race 2 first, then the best",
       {Criteria(Kind::CriteriaTypeCardNumMax, {3}), Criteria(Kind::CriteriaTypeNeedSeries, {2, 2})},
       {33, 35, 31},
       true},
      {"race need above the slot count adds that many",
       {Criteria(Kind::CriteriaTypeCardNumMax, {1}), Criteria(Kind::CriteriaTypeNeedSeries, {1, 2})},
       {31, 32},
       true},
      {"too few of the race: those kept, no more added",
       {Criteria(Kind::CriteriaTypeCardNumMax, {3}), Criteria(Kind::CriteriaTypeNeedSeries, {4, 2})},
       {36, 0, 0},
       false},
      {"SSR counted from the race's cards, then topped up",
       {Criteria(Kind::CriteriaTypeCardNumMax, {4}), Criteria(Kind::CriteriaTypeNeedSeries, {1, 1}),
        Criteria(Kind::CriteriaTypeNeedTotal, {3, 2})},
       {31, 35, 32, 33},
       true},
      {"quality short",
       {Criteria(Kind::CriteriaTypeCardNumMax, {4}), Criteria(Kind::CriteriaTypeNeedTotal, {3, 3})},
       {31, 35, 0, 0},
       false},
      {"team short of the score keeps its cards",
       {Criteria(Kind::CriteriaTypeCardNumMax, {2}), Criteria(Kind::CriteriaTypeScore, {1000})},
       {31, 32},
       false},
      {"score reached",
       {Criteria(Kind::CriteriaTypeCardNumMax, {2}), Criteria(Kind::CriteriaTypeScore, {900})},
       {31, 32},
       true},
      {"no slot condition: quality stops after one, nothing padded",
       {Criteria(Kind::CriteriaTypeNeedTotal, {2, 3})},
       {31},
       false},
      {"no conditions", {}, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OrderSlots slots = {Card(34, 0, 1)};  // refilled, not added to
    // The return value tells whether the conditions are met, while the slots are filled either
    // way; a team that falls short is still handed back.
    EXPECT_EQ(AssistantOrderRecommendCard::Instance().RecommendCards(Order(c.criteria), AllCards(), slots),
              c.met);
    EXPECT_THAT(Sns(slots), ElementsAreArray(c.slots));
    for (const auto& slot : slots)
      if (slot) {
        // Each card placed in a slot must also carry the mark in its selected field; empty slots
        // are skipped.
        EXPECT_EQ(slot->selected, kSlottedMark);
      }
  }
}

// ---------------------------------------------------------------------------------------- commerce orders

CommerceOrder Commerce(const char* id, Status status, int orderSn = 1, std::int64_t endTime = 0,
                       std::vector<int> hp = {}) {
  auto order = std::make_shared<pb::DHomeOrderBusinessInfo>();
  order->setOrderId(id);
  order->setStatus(status);
  order->setOrderSn(orderSn);
  order->setEndTime(endTime);
  // Each number becomes one monster with that hp value, so an empty list makes an order without
  // monsters.
  for (int per : hp) {
    auto monster = std::make_shared<pb::DHomeMonster>();
    monster->setHpCurPer(per);
    order->dHomeMonster().push_back(monster);
  }
  return order;
}

std::vector<std::string> Ids(const std::vector<CommerceOrder>& orders) {
  std::vector<std::string> ids;
  for (const auto& order : orders) ids.push_back(order->orderId());
  return ids;
}

TEST_F(OrderRulesTest, OnlyOpenOrdersPastTheirEndLeaveTheList) {
  const std::int64_t now = 1000;
  auto special = Commerce("s", Status::orderUndone, 1, 10);
  // A special order stays listed and never counts as expired, although its end of 10 lies far
  // before 1000.
  special->setIsSpecial(true);
  EXPECT_TRUE(Listed(*special, now));
  EXPECT_FALSE(Expired(*special, now));
  // The end itself is already too late: an order ending at 1000 is gone at 1000, while one ending
  // at 1001 is still listed.
  EXPECT_FALSE(Listed(*Commerce("o", Status::orderUndone, 1, 1000), now));
  EXPECT_TRUE(Expired(*Commerce("o", Status::orderUndone, 1, 1000), now));
  EXPECT_TRUE(Listed(*Commerce("o", Status::orderUndone, 1, 1001), now));
  EXPECT_FALSE(Expired(*Commerce("o", Status::orderUndone, 1, 1001), now));
  // Once an order has left the undone state its end time no longer removes it from the list.
  for (Status kept : {Status::orderSubmit, Status::orderFinish, Status::orderEnd})
    EXPECT_TRUE(Listed(*Commerce("x", kept, 1, 10), now));
}

TEST_F(OrderRulesTest, OrdersSortByStatusThenByTheChosenSort) {
  // Qualities: sn 1 → 1, sn 2 → 3, sn 3 → 5.
  const std::vector<CommerceOrder> orders = {
      Commerce("e", Status::orderEnd, 3, 50, {900}),    Commerce("d", Status::orderUndone, 1, 40, {200}),
      Commerce("c", Status::orderSubmit, 2, 30, {700}), Commerce("b", Status::orderFinish, 1, 20, {0}),
      Commerce("a", Status::orderUndone, 2, 60, {100}), Commerce("f", Status::orderUndone, 1, 10, {300})};
  // Finished orders come first and ended ones last under every sort, so b leads and e closes.
  // Undone and submitted orders share the middle, where the sort decides: by end time f (10), c
  // (30), d (40), a (60). By quality a and c tie at 3 and d and f at 1, so the id settles both
  // pairs. A sort number without a rule of its own, here 7, falls back to the id.
  const struct {
    int sort;
    std::vector<std::string> ids;
  } cases[] = {
      {0, {"b", "a", "d", "f", "c", "e"}},  // progress ascending
      {1, {"b", "a", "c", "d", "f", "e"}},  // quality descending, then the id
      {2, {"b", "f", "c", "d", "a", "e"}},  // end time ascending
      {7, {"b", "a", "c", "d", "f", "e"}},  // the id
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sort);
    EXPECT_THAT(Ids(SortOrders(orders, c.sort)), ElementsAreArray(c.ids));
  }
}

TEST_F(OrderRulesTest, TheRowShowsOneActionByStatusAndCallsOnlyAnOfflinePartner) {
  auto open = [](int challenges) {
    auto order = Commerce("o", Status::orderUndone, 1, 100);
    order->setChallengeNum(challenges);
    return order;
  };
  auto claimed = [](std::int64_t other) {
    // A first award is set, so this player has claimed; the second award tells about the partner,
    // with 0 meaning not yet claimed.
    auto order = Commerce("o", Status::orderEnd, 3, 100);
    order->setAwardId1(11);
    order->setAwardId2(other);
    return order;
  };
  // Special orders here have no attempts left, so the case shows the paid attack staying while the
  // countdown goes.
  auto special = open(0);
  special->setIsSpecial(true);
  // Calling the partner needs them offline: to attack once the free attempts are used up, or to
  // claim when their award is still 0 and the quality is high enough. Quality 5 gets the call and
  // quality 4 doesn't.
  const struct {
    const char* name;
    CommerceOrder order;
    int quality;
    bool offline;
    RowShows expect;
  } cases[] = {
      {"free attempts", open(2), 1, true, {.countdown = true, .attack = true}},
      {"paid, partner offline",
       open(0),
       1,
       true,
       {.countdown = true, .attackAgain = true, .callToAttack = true}},
      {"paid, no partner or online", open(0), 1, false, {.countdown = true, .attackAgain = true}},
      {"special: no countdown", special, 1, false, {.attackAgain = true}},
      {"finished", Commerce("o", Status::orderFinish), 1, true, {.claim = true, .finishedMark = true}},
      {"submitted", Commerce("o", Status::orderSubmit), 1, true, {.finishedMark = true}},
      {"claimed, partner not yet, high quality",
       claimed(0),
       5,
       true,
       {.claimed = true, .finishedMark = true, .callToClaim = true}},
      {"claimed, quality 4", claimed(0), 4, true, {.claimed = true, .finishedMark = true}},
      {"claimed by both", claimed(12), 5, true, {.claimed = true, .finishedMark = true}},
      {"claimed, partner online", claimed(0), 5, false, {.claimed = true, .finishedMark = true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RowShows shows = RowShowsOf(*c.order, c.quality, c.offline);
    // The flags are compared one by one, so a failure names the exact button or mark that differs.
    EXPECT_EQ(shows.countdown, c.expect.countdown);
    EXPECT_EQ(shows.attack, c.expect.attack);
    EXPECT_EQ(shows.attackAgain, c.expect.attackAgain);
    EXPECT_EQ(shows.claim, c.expect.claim);
    EXPECT_EQ(shows.claimed, c.expect.claimed);
    EXPECT_EQ(shows.finishedMark, c.expect.finishedMark);
    EXPECT_EQ(shows.callToAttack, c.expect.callToAttack);
    EXPECT_EQ(shows.callToClaim, c.expect.callToClaim);
  }
}

}  // namespace
}  // namespace game::Home

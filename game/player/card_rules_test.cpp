// The card rules, dots, orders, trait texts and sprite names against the store, the player's state and small
// tables.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/config/conf_card.h"
#include "game/config/conf_card_add_star.h"
#include "game/config/conf_card_fetter.h"
#include "game/config/conf_card_passive_item.h"
#include "game/config/conf_card_passive_level.h"
#include "game/config/conf_honour_promote.h"
#include "game/config/conf_item.h"
#include "game/config/conf_languages.h"
#include "game/player/card_module.h"
#include "game/player/player_module.h"
#include "game/player/testing/player_test_data.h"
#include "game/shell/core/msg_handler.h"
#include "game/testing/game_test.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/core/login.msg.h"
#include "protocol/msg_def.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::LoadTable;

constexpr std::int64_t kCardRulesOwnId = 1001;

using testing::Card;

// The number held is stored as given; the tests use it to sit exactly at or just below a cost.
std::shared_ptr<pb::DItem> Item(std::int32_t sn, std::int32_t num) {
  auto item = std::make_shared<pb::DItem>();
  item->setItemSn(sn);
  item->setNum(num);
  return item;
}

// Keeps the order of the cells, which is what the order tests compare.
std::vector<std::int32_t> CardRulesSnsOf(const CardModule::ItemDatas& datas) {
  std::vector<std::int32_t> sns;
  for (const auto& data : datas) sns.push_back(data->info->dBaseInfo()->cardSn());
  return sns;
}

// Calls the message handlers directly, with no connection, so a message has been handled when the
// call returns. The fixture loads no tables; each test brings the few rows it needs.
class CardRulesTest : public testing::GameTest {
 protected:
  CardRulesTest() {
    player.Init();
    cards.Init();
    PlayerModule::FillSeams();
    CardModule::FillSeams();
    // The snapshot supplies the human record that Money() and the bag test dereference.
    MsgHandler::Call(pb::MsgDef::SCHumanData, testing::Snapshot(kCardRulesOwnId));
  }
  // The modules are singletons, so without this a test's cards and honour could carry over into
  // the next one.
  ~CardRulesTest() override {
    cards.DeInit();
    player.DeInit();
  }

  // The card rules read the advance level alone, which is why the other level has a default.
  static void Honour(std::int32_t advLv, std::int32_t lv = 1) {
    auto msg = std::make_shared<pb::SCPromoteChange>();
    msg->setPromoteLv(lv);
    msg->setPromoteAdvLv(advLv);
    MsgHandler::Call(pb::MsgDef::SCPromoteChange, msg);
  }
  // Writes go straight into the player's live record and send no message, so the tests ask the
  // rule again afterwards instead of reading a dot.
  pb::DMoney& Money() { return *player.humanInfo()->money(); }
  // Log lines of the level holding the text.
  long Count(Quillon::LogLevel level, std::string_view text) {
    const auto lines = log().Messages(level);
    return std::count_if(lines.begin(), lines.end(),
                         [text](const std::string& line) { return line.find(text) != std::string::npos; });
  }
  // Reads the state last shown without working it out again, so it also tells whether a store
  // change refreshed the dot.
  static bool Dot(RedPointType type) { return RedPointManager::Instance().Find(type)->m_selfShowRed; }
  // The store holding exactly these own cards.
  void Own(CardModule::Cards list) {
    // Reset empties the bag as well as the cards, so counts and items have to be set after this
    // call.
    cards.Reset();
    cards.UpdateMyCard(list);
  }
  // Sends a list of one pair through the same handler that the server's counts use.
  void Held(std::int32_t cardSn, std::int32_t count) {
    auto msg = std::make_shared<pb::SCCardNum>();
    msg->cardSn() = {cardSn};
    msg->cardNum() = {count};
    MsgHandler::Call(pb::MsgDef::SCCardNum, msg);
  }

  PlayerModule& player = PlayerModule::Instance();
  CardModule& cards = CardModule::Instance();
};

TEST_F(CardRulesTest, StarUpNeedsASpareCopyTheItemsAndRoomUnderBothCaps) {
  // Card 31 goes up to star 3; each star costs one copy of itself and two of item 501. Honour 1 allows
  // star 2, honour 2 star 5.
  LoadTable<ConfCard>("Card", R"([{"sn": 31, "cardType": 2, "cardStarMax": 3}])");
  // The row of star 0 has no costs, since costs are read from the star being reached and no card
  // rises to 0.
  LoadTable<ConfCardAddStar>("CardAddStar", R"([{"sn": 31, "star": 0, "maxPassiveLv": 1},
    {"sn": 31, "star": 1, "costCardSn": 31, "costCardNum": 1, "costItemSn1": 501, "costItemNum1": 2},
    {"sn": 31, "star": 2, "costCardSn": 31, "costCardNum": 1, "costItemSn1": 501, "costItemNum1": 2},
    {"sn": 31, "star": 3, "costCardSn": 31, "costCardNum": 1, "costItemSn1": 501, "costItemNum1": 2}])");
  // The row with sn 0 allows star 5 on purpose: it lets the last part of the test show that the
  // refusal there does not come from the star cap.
  LoadTable<ConfHonourPromote>("HonourPromote", R"([{"sn": 0, "maxCardStarLv": 5},
    {"sn": 1, "maxCardStarLv": 2}, {"sn": 2, "maxCardStarLv": 5}])");
  struct Row {
    const char* name;
    std::int32_t held, items, star, advLv;
    bool canUp;
  };
  // The second row meets every condition, and each of the others breaks one. One copy held leaves
  // 1 - 1 = 0 spare against a cost of 1. At star 2 with honour 1 the honour's cap of 2 stops the
  // card, although its own top star is 3.
  for (const Row& row : std::vector<Row>{
           {"one copy held is no spare", 1, 2, 0, 2, false},
           {"one spare", 2, 2, 0, 2, true},
           {"an item short", 2, 1, 0, 2, false},
           {"at the honour's star cap", 2, 2, 2, 1, false},
           {"at the card's top star", 2, 2, 3, 2, false},
           {"an honour level without a row", 2, 2, 0, 9, false},
       }) {
    SCOPED_TRACE(row.name);
    Honour(row.advLv);
    Own({Card(31, row.star)});
    Held(31, row.held);
    cards.AddItem(Item(501, row.items));
    EXPECT_EQ(cards.IsCardCanUpStar(31), row.canUp);
    EXPECT_EQ(cards.IsCardRed(31, false), row.canUp);
    // Card 31 is the sole card in the store, so the answer for the whole list must match the
    // answer for the card.
    EXPECT_EQ(cards.IsCardRed(), row.canUp);
    // The test asks for no refresh, so the dot can be right here only if the store changes above
    // updated it.
    EXPECT_EQ(Dot(RedPointType::CardList), row.canUp);
  }
  EXPECT_FALSE(cards.IsCardCanUpStar(32));  // not owned
  // The last row asks for honour 9 several times, through the card, the list and the dot, yet the
  // missing row is logged once.
  EXPECT_EQ(Count(Quillon::LogLevel::Error, "HonourPromote 9 has no config row"), 1);

  // Before the first honour advance no card is red, whatever it allows.
  Honour(0);
  Own({Card(31, 0)});
  Held(31, 2);
  cards.AddItem(Item(501, 2));
  // The question about one card does not look at whether honour has advanced; the question about
  // the whole list does and answers no.
  EXPECT_TRUE(cards.IsCardRed(31, true));
  EXPECT_FALSE(cards.IsCardRed());
  EXPECT_FALSE(Dot(RedPointType::CardList));
}

// Sets up a state in which a card's slots can be merged, so that a test has to change just the
// condition it is about.
class PassiveRulesTest : public CardRulesTest {
 protected:
  PassiveRulesTest() {
    // Skill cards 31 to 35, passive levels 1 to 3 of four slots each, every slot merging item 601 for 10
    // coins.
    LoadTable<ConfCard>("Card",
                        R"([{"sn": 31, "cardType": 2}, {"sn": 32, "cardType": 2}, {"sn": 33, "cardType": 2},
                                    {"sn": 34, "cardType": 2}, {"sn": 35, "cardType": 1}])");
    std::string stars = "[";
    std::string levels = "[";
    // Makes 5 star rows and 15 level rows. The star's passive cap of 4 is above the levels used,
    // so it blocks nothing here, and the equal qualities leave the ranking to level and merged
    // slots.
    for (int sn = 31; sn <= 35; ++sn) {
      stars += std::string(sn > 31 ? "," : "") + R"({"sn": )" + std::to_string(sn) +
               R"(, "star": 0, "quality": 1, "maxPassiveLv": 4})";
      // A comma goes before every object but the very first, which is card 31 at level 1.
      for (int lv = 1; lv <= 3; ++lv) {
        levels += std::string(sn > 31 || lv > 1 ? "," : "") + R"({"sn": )" + std::to_string(sn) +
                  R"(, "several": 1, "passiveLv": )" + std::to_string(lv) + R"(, "unlockStageSn": 20,
                  "confCardPassiveLevelsub": [{"cardPassiveItemSn": 601}, {"cardPassiveItemSn": 601},
                                              {"cardPassiveItemSn": 601}, {"cardPassiveItemSn": 601}]})";
      }
    }
    LoadTable<ConfCardAddStar>("CardAddStar", stars + "]");
    LoadTable<ConfCardPassiveLevel>("CardPassiveLevel", levels + "]");
    LoadTable<ConfCardPassiveItem>(
        "CardPassiveItem",
        R"([{"sn": 601, "confCardPassiveItemsub": [{"costItemSn": 1, "costItemNum": 10}]}])");
    LoadTable<ConfHonourPromote>("HonourPromote", R"([{"sn": 1, "maxCardPassiveLevel": 2}])");
    // The values sit exactly on their limits: stage 20 against an unlock stage of 20, and 10 coins
    // against a cost of 10. The honour in force caps passives at level 2.
    Honour(1);
    player.setCurAwardRepSn(20);
    Money().setCoin(10);
  }
};

TEST_F(PassiveRulesTest, APassiveRisesOnceEverySlotIsMergedWithinTheCapsAndTheStage) {
  struct Row {
    const char* name;
    std::int32_t sn, passiveLv;
    std::vector<std::int32_t> merged;
    std::int32_t awardStage;
    bool canUp;
  };
  // The first row passes and each later one fails for a single reason: 3 of 4 slots merged, stage
  // 19 below 20, level 2 at the honour's cap of 2, or a card of type 1.
  for (const Row& row : std::vector<Row>{
           {"every slot merged", 31, 1, {0, 1, 2, 3}, 20, true},
           {"a slot open", 31, 1, {0, 1, 2}, 20, false},
           {"the stage not yet rewarded", 31, 1, {0, 1, 2, 3}, 19, false},
           {"at the honour's passive cap", 31, 2, {0, 1, 2, 3}, 20, false},
           {"a weapon card", 35, 1, {0, 1, 2, 3}, 20, false},
       }) {
    SCOPED_TRACE(row.name);
    // Set again for each row, or the 19 of the third row would also block those after it.
    player.setCurAwardRepSn(row.awardStage);
    Own({Card(row.sn, 0, {{row.passiveLv, row.merged}})});
    EXPECT_EQ(cards.IsCardCanUpPassive(row.sn), row.canUp);
  }
}

TEST_F(PassiveRulesTest, OnlyTheTopThreeCardsOfPassiveProgressShowTheMergeDot) {
  // Four cards with progress: by level, then merged slots: 31, 33, 32; 34 is fourth.
  Own({Card(31, 0, {{3, {0, 1}}}), Card(32, 0, {{2, {}}}), Card(33, 0, {{2, {0}}}), Card(34, 0, {{1, {0}}})});
  // Card 31 leads with level 3. Cards 33 and 32 share level 2, and the merged slot of 33 puts it
  // ahead. Card 34 has progress too, but the list ends at three.
  EXPECT_THAT(cards.getMaxPassiveCardSn(), ElementsAre(31, 33, 32));
  // All four could merge, so the missing dot of 34 below comes from the top-three limit and not
  // from the merge rule.
  for (std::int32_t sn : {31, 32, 33, 34}) EXPECT_TRUE(cards.IsCardCanMergePassiveItem(sn)) << sn;
  EXPECT_TRUE(cards.IsCardRed(32, true));
  EXPECT_FALSE(cards.IsCardRed(34, true));
  // Merging is the one thing card 32 can do, so without checkPassive nothing is left to make it
  // red.
  EXPECT_FALSE(cards.IsCardRed(32, false));

  // With two cards of progress every card may show it, one without progress too.
  Own({Card(31, 0, {{2, {}}}), Card(32, 0, {{1, {}}}), Card(33, 0, {{1, {0}}})});
  // Card 32 is at level 1 with nothing merged and so has no progress; 33 is also at level 1 but
  // has one slot merged.
  EXPECT_THAT(cards.getMaxPassiveCardSn(), ElementsAre(31, 33));
  // The list holds two cards, fewer than three, so the limit does not apply and 32 may show its
  // dot without being listed.
  EXPECT_TRUE(cards.IsCardRed(32, true));

  // Every cost of the slot's item counts against its own money kind.
  LoadTable<ConfCardPassiveItem>("CardPassiveItem", R"([{"sn": 601, "confCardPassiveItemsub":
    [{"costItemSn": 1, "costItemNum": 10}, {"costItemSn": 2, "costItemNum": 8}]}])");
  // The coins still cover their cost of 10, so gold alone decides: 7 is short of 8.
  Money().setGold(7);
  EXPECT_FALSE(cards.IsCardCanMergePassiveItem(32));
  Money().setGold(8);
  EXPECT_TRUE(cards.IsCardCanMergePassiveItem(32));
  // Now the gold suffices and the coins are one short; a single uncovered cost is enough to
  // refuse.
  Money().setCoin(9);
  EXPECT_FALSE(cards.IsCardCanMergePassiveItem(32));
  // A fully merged level has no slot left to merge.
  Money().setCoin(10);
  Own({Card(31, 0, {{1, {0, 1, 2, 3}}})});
  EXPECT_FALSE(cards.IsCardCanMergePassiveItem(31));
}

TEST_F(CardRulesTest, AFetterIsRedWhileAMembersStarRewardWaitsOrItCanRise) {
  LoadTable<ConfCard>("Card", R"([{"sn": 31, "cardType": 2}, {"sn": 32, "cardType": 2}])");
  // The same members go into both rows. The row of star level 3 is needed because the last case
  // looks up the fetter at that level.
  const char* members = R"("confCardFettersub": [{"cardSn": 31, "gold": 5}, {"cardSn": 32, "gold": 6}])";
  LoadTable<ConfCardFetter>("CardFetter", std::string(R"([{"sn": 7, "starLv": 0, )") + members +
                                              R"(}, {"sn": 7, "starLv": 3, )" + members + "}]");
  Own({Card(31, 3), Card(32, 5)});
  struct Row {
    const char* name;
    std::int32_t fetterStarLv;
    // Pairs of a card sn and the star up to which its reward was claimed.
    std::vector<std::pair<std::int32_t, std::int32_t>> draws;
    bool red;
  };
  // Cards 31 and 32 have stars 3 and 5. In the second case 32 has no draw and counts as -1, below
  // 5. In the third nothing waits, but the lowest star 3 is above the fetter's 0. In the fourth 3
  // is not below 3, so the dot goes out.
  for (const Row& row : std::vector<Row>{
           {"no reward claimed", 0, {}, true},
           {"one member's reward waits", 0, {{31, 3}}, true},
           {"both claimed, the fetter can rise to 3", 0, {{31, 3}, {32, 5}}, true},
           {"both claimed at star 3", 3, {{31, 3}, {32, 5}}, false},
       }) {
    SCOPED_TRACE(row.name);
    auto fetter = std::make_shared<pb::DCardFetterInfo>();
    fetter->setFetterSn(7);
    fetter->setFetterStarLv(row.fetterStarLv);
    for (const auto& [sn, star] : row.draws) {
      auto draw = std::make_shared<pb::DCardStarDraw>();
      draw->setCardSn(sn);
      draw->setDrawStar(star);
      fetter->starDraw().push_back(draw);
    }
    auto msg = std::make_shared<pb::SCCardFetterInfo>();
    msg->dCardFetterInfo().push_back(fetter);
    MsgHandler::Call(pb::MsgDef::SCCardFetterInfo, msg);
    EXPECT_EQ(Dot(RedPointType::CardRelation), row.red);
  }

  // A fetter whose row is missing shows no dot; the row is reported once.
  auto msg = std::make_shared<pb::SCCardFetterInfo>();
  auto unknown = std::make_shared<pb::DCardFetterInfo>();
  // The star level is left at 0, so the missing row is logged as "CardFetter 8 0".
  unknown->setFetterSn(8);
  msg->dCardFetterInfo().push_back(unknown);
  MsgHandler::Call(pb::MsgDef::SCCardFetterInfo, msg);
  MsgHandler::Call(pb::MsgDef::SCCardFetterInfo, msg);
  EXPECT_FALSE(Dot(RedPointType::CardRelation));
  EXPECT_EQ(Count(Quillon::LogLevel::Error, "CardFetter 8 0 has no config row"), 1);
}

TEST_F(CardRulesTest, TheBagDotShowsForMergeableChipsOrAStaminaItemBelowTwentyPoints) {
  // 701 is the stamina item and has no merge cost; 702 merges at 5 and is of another type, so low
  // stamina does not concern it.
  LoadTable<ConfItem>("Item",
                      R"([{"sn": 701, "type": 1, "value": 1}, {"sn": 702, "type": 3, "costItemNum": 5}])");
  struct Row {
    const char* name;
    std::int32_t item, num, act, actMax;
    bool red;
  };
  // 19 and 20 points lie on the two sides of the limit. The third row is below it, but a maximum
  // of 0 switches the stamina reason off. In the last row stamina is low, yet the bag holds only 4
  // chips of the 5 needed.
  for (const Row& row : std::vector<Row>{
           {"stamina item at 19 points", 701, 1, 19, 100, true},
           {"stamina item at 20 points", 701, 1, 20, 100, false},
           {"stamina item without a maximum", 701, 1, 0, 0, false},
           {"chips enough to merge", 702, 5, 20, 100, true},
           {"a chip short", 702, 4, 0, 100, false},
       }) {
    SCOPED_TRACE(row.name);
    // Without this the stamina item of the earlier rows would still be in the bag and turn the
    // last row red.
    cards.Reset();
    Money().setAct(row.act);
    player.humanInfo()->setActMax(row.actMax);
    cards.AddItem(Item(row.item, row.num));
    EXPECT_EQ(cards.IsPkgRed(), row.red);
  }
}

// These are static helpers that need neither the store nor tables, so no fixture is used. A
// negative series is written as 0, and in the cases here only SSR names carry the series suffix.
TEST(CardImageNames, SpriteNamesOfFramesAndBadges) {
  EXPECT_EQ(CardModule::GetQualityImg(3, -1, 2), "card_quality_SSR_0");
  EXPECT_EQ(CardModule::GetQualityImg(1, 4, 2), "card_quality_R");
  EXPECT_EQ(CardModule::GetQualityImg(3, 4, 1), "Weapon_quality_SSR");
  EXPECT_EQ(CardModule::GetQualityName(0), "");
  EXPECT_EQ(CardModule::GetQualityName(2), "SR");
  EXPECT_EQ(CardModule::GetSeriesBGName(3, 2), "card_quality_W_SSR_2");
  EXPECT_EQ(CardModule::GetQualitySmallImg(2, 2), "avatar_quality_SR");
  EXPECT_EQ(CardModule::GetQualitySmallImg(3, -4), "avatar_quality_SSR_0");
  EXPECT_EQ(CardModule::GetQualityTextImgName(1), "card_quality_t_R");
  EXPECT_EQ(CardModule::GetTypeImg(4), "card_series_4");
  EXPECT_EQ(CardModule::GetChipQualityImg(3), "card_pic_0007");
  EXPECT_EQ(CardModule::GetCardIdxImg(1, 5), "card_num_0005");
  // The same index 5 gives picture 18 for kind 2 and picture 5 for kind 1, so the two kinds use
  // separate runs of pictures.
  EXPECT_EQ(CardModule::GetCardIdxImg(2, 5), "card_num_0018");
}

TEST_F(CardRulesTest, EachOrderRanksByItsKeysInTurn) {
  // sn: quality, star, combat, race, passive level (none for 34); 35 ties 31 but for its sn.
  LoadTable<ConfCard>("Card", R"([{"sn": 31, "cardType": 2, "race": 2}, {"sn": 32, "cardType": 2, "race": 1},
    {"sn": 33, "cardType": 2, "race": 1}, {"sn": 34, "cardType": 2, "race": 1}, {"sn": 35, "cardType": 2, "race": 2}])");
  // The quality belongs to a card at a certain star, so each row's star must match the star the
  // card is given below.
  LoadTable<ConfCardAddStar>("CardAddStar",
                             R"([{"sn": 31, "star": 2, "quality": 3}, {"sn": 32, "star": 1, "quality": 3},
    {"sn": 33, "star": 4, "quality": 1}, {"sn": 34, "star": 4, "quality": 2}, {"sn": 35, "star": 2, "quality": 3}])");
  Own({Card(31, 2, {{1, {}}}, 100), Card(32, 1, {{3, {}}}, 100), Card(33, 4, {{1, {}}}, 300),
       Card(34, 4, {}, 100), Card(35, 2, {{1, {}}}, 100)});
  struct Row {
    std::int32_t order;
    std::vector<std::int32_t> sns;
  };
  // In order 0 card 33 leads with combat 300 and the others tie at 100. Quality 3 then puts 31, 32
  // and 35 ahead of 34. The lower race brings 32 forward, and 35 beats 31 by the higher sn.
  for (const Row& row : std::vector<Row>{
           {0, {33, 32, 35, 31, 34}},  // combat, quality, race, star, sn
           {1, {32, 33, 35, 31, 34}},  // passive level, star, ...; the card without a passive last
           {2, {34, 33, 35, 31, 32}},  // star, quality, race, sn
           {3, {32, 35, 31, 34, 33}},  // quality, combat, race, star, sn
           {7, {31, 32, 33, 34, 35}},  // no such order: store order
       }) {
    SCOPED_TRACE(row.order);
    EXPECT_EQ(CardRulesSnsOf(cards.MyCardDatas(true, row.order)), row.sns);
  }
  // Order 3 exists, but with false as the first argument the cards stay in store order.
  EXPECT_EQ(CardRulesSnsOf(cards.MyCardDatas(false, 3)), (std::vector<std::int32_t>{31, 32, 33, 34, 35}));

  // Records of one card differ only in whether they can grow: that one first, else equal.
  const auto datas = cards.MyCardDatas(false, 3);
  // Copies the cell itself, not the pointer to it, so the changes below do not touch the cells in
  // datas.
  CardItemData grown = *datas[0];
  CardItemData still = grown;
  still.isCanUp = false;
  // Both cells hold the same record, so every key ties except isCanUp, the last one in all four
  // orders.
  for (auto order : {&CardModule::SortCard, &CardModule::SortCardByCombat, &CardModule::SortCardByStar,
                     &CardModule::SortCardByPassive}) {
    // Swapping the cells must flip the sign, and a cell compared with itself must give 0; sorting
    // needs this consistency.
    EXPECT_LT(order(grown, still), 0);
    EXPECT_GT(order(still, grown), 0);
    EXPECT_EQ(order(grown, grown), 0);
  }
  // Two cards without a passive rank by the default order.
  CardItemData bare34 = *datas[3];
  CardItemData bare33 = *datas[2];
  // The new record replaces the one in the local copy, which leaves both cards without a passive.
  bare33.info = Card(33, 4, {}, 300);
  // Both calls put 34 first, by quality 2 against 1. Combat would have put 33 first, with 300
  // against 100.
  EXPECT_EQ(CardModule::SortCardByPassive(bare34, bare33), CardModule::SortCard(bare34, bare33));
}

TEST_F(CardRulesTest, TraitRowsNameTheStarOrLevelAtWhichEachTraitChanges) {
  // The one-letter texts show which message was picked: S and T for traits from stars, L and N for
  // those from passive levels.
  LoadTable<ConfLanguages>("Languages", R"([{"sn": "UI_CardDetail_9", "zhCN": "L{0}"},
    {"sn": "UI_CardDetail_10", "zhCN": "N{0}"}, {"sn": "UI_CardDetail_11", "zhCN": "S{0}"},
    {"sn": "UI_CardDetail_12", "zhCN": "T{0}"}])");
  LoadTable<ConfCardAddStar>("CardAddStar", R"([
    {"sn": 31, "star": 1, "confCardAddStarsub": [{"subName": "A", "color": "#FF0000FF", "desc": "a1"}]},
    {"sn": 31, "star": 2, "confCardAddStarsub": [{"subName": "A", "desc": "a2", "isChange": true},
                                                 {"subName": "B", "color": "#00FF00FF", "desc": "b2", "isChange": true}]},
    {"sn": 31, "star": 3, "confCardAddStarsub": [{"subName": "A", "desc": "a3"}, {"subName": "B", "desc": "b3"},
                                                 {"subName": "C", "desc": "c3", "isChange": true}]}])");
  // Works from the record passed in and the tables; the card is not in the store.
  const auto rows = CardModule::GetStarSubs(*Card(31, 1));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].strName, "<color=#FF0000FF>A</color>");
  // The card has trait A with its star 1 text, and the suffix names star 2, where that text
  // changes next.
  EXPECT_EQ(rows[0].strDesc, "<color=#FF0000FF>a1</color><color=#513E24FF>S2</color>");
  EXPECT_TRUE(rows[0].isEnable);
  EXPECT_EQ(rows[1].strName, "<color=#00FF00FF>B</color>");
  // Trait B first appears at star 2, so the card does not have it yet: its text is grey and the
  // suffix is the one for a new trait. The space after the number is part of the expected text.
  EXPECT_EQ(rows[1].strDesc, "<color=#797979FF>b2</color><color=#513E24FF>T2 </color>");
  EXPECT_FALSE(rows[1].isEnable);
  EXPECT_EQ(rows[1].index, 1);
  // Trait C has no colour in its row, so neither its name nor its text is wrapped in a colour tag,
  // although it is not yet reached.
  EXPECT_EQ(rows[2].strName, "C");
  EXPECT_EQ(rows[2].strDesc, "c3<color=#513E24FF>T3 </color>");
  EXPECT_EQ(rows[2].index, 2);
  // At the top star nothing changes further.
  const auto top = CardModule::GetStarSubs(*Card(31, 3));
  ASSERT_EQ(top.size(), 3u);
  // Star 3 has no row after it, so the text stands without a suffix.
  EXPECT_EQ(top[2].strDesc, "c3");

  LoadTable<ConfCardPassiveLevel>("CardPassiveLevel", R"([
    {"sn": 31, "several": 1, "passiveLv": 1, "confCardPassiveLevelsubDesc": [{"subName": "P", "subDesc": "p1"}]},
    {"sn": 31, "several": 1, "passiveLv": 2, "confCardPassiveLevelsubDesc": [{"subName": "P", "subDesc": "p2", "isChange": true},
                                                                             {"subName": "Q", "subDesc": "q2", "isChange": true}]}])");
  const auto passive = CardModule::GetPassiveSubs(*Card(31, 1, {{1, {}}}));
  ASSERT_EQ(passive.size(), 2u);
  // The level rows follow the same pattern: P is present and changes at level 2, so it gets L2,
  // while Q is new there and gets N2.
  EXPECT_EQ(passive[0].strDesc, "p1<color=#513E24FF>L2</color>");
  EXPECT_EQ(passive[1].strDesc, "q2<color=#513E24FF>N2</color>");
  // A card without a passive has no level to start from and gives no rows.
  EXPECT_THAT(CardModule::GetPassiveSubs(*Card(31, 1)), IsEmpty());
}

TEST_F(CardRulesTest, APassivesBonusAddsItsLevelItsMergedSlotsAndEverySlotOfTheLevelsPassed) {
  LoadTable<ConfCardPassiveItem>("CardPassiveItem", R"([{"sn": 601, "addHp": 1, "addAtk": 2, "addDef": 3}])");
  LoadTable<ConfCardPassiveLevel>("CardPassiveLevel", R"([
    {"sn": 31, "several": 1, "passiveLv": 1, "confCardPassiveLevelsub": [{"cardPassiveItemSn": 601}, {"cardPassiveItemSn": 601}]},
    {"sn": 31, "several": 1, "passiveLv": 2, "addHp": 10, "addAtk": 20, "addDef": 30,
     "confCardPassiveLevelsub": [{"cardPassiveItemSn": 601}, {"cardPassiveItemSn": 602}, {"cardPassiveItemSn": 601}]}])");
  // Starting at -1 shows that the call sets the values and does not add to what the caller had.
  std::int32_t hp = -1, atk = -1, def = -1;
  // Slots 0 and 1 merged (602 has no row), 5 is past the level's slots; level 1's two slots count.
  CardModule::GetCardPassiveAddVal(*Card(31, 0, {{2, {0, 1, 5}}}), hp, atk, def);
  // Level 2 itself gives 10, its merged slot 0 gives 1, and the two slots of level 1 give 2, so
  // 13. Attack is 20 + 2 + 4 = 26 and defence 30 + 3 + 6 = 39. Slot 1 adds nothing, as item 602
  // has no row.
  EXPECT_EQ(hp, 13);
  EXPECT_EQ(atk, 26);
  EXPECT_EQ(def, 39);
  EXPECT_TRUE(log().Contains(Quillon::LogLevel::Error, "cfgPassiveItem == null:602"));
  // Without a passive the call must write zeros over 13, 26 and 39 rather than leave them.
  CardModule::GetCardPassiveAddVal(*Card(31, 0), hp, atk, def);
  EXPECT_EQ(hp + atk + def, 0);
}

}  // namespace
}  // namespace game

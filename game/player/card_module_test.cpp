/*
 * Drives the card store with messages delivered over a scripted connection, then checks what its
 * queries return and which events were raised. The store and the player module are process-wide
 * singletons, so the fixture initialises them before a test and tears them down after it. Tests
 * about own or partner cards first deliver a player snapshot, because a card list that comes
 * earlier is ignored. Events land as text in one shared list, so a test can check their order as
 * well as their presence, and it clears the list when setup may have added to it.
 */
#include "game/player/card_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/config/conf_card.h"
#include "game/player/player_hooks.h"
#include "game/player/player_module.h"
#include "game/player/testing/player_test_data.h"
#include "game/shell/link/testing/connect_api_fixture.h"
#include "game/shell/text/player_data.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ScriptedGameServer;
using testing::Snapshot;

// A snapshot under this id makes it the player's own role, so a card list with the same id goes to
// the own stores and one with kPartnerId to the partner store.
constexpr std::int64_t kOwnId = 1001;
constexpr std::int64_t kPartnerId = 2002;

// No passive records are set, which a later test relies on when it expects an empty passive list.
std::shared_ptr<pb::DCardInfo> PlainCard(std::int32_t sn, std::int32_t star = 0) {
  auto base = std::make_shared<pb::DCardBaseInfo>();
  base->setCardSn(sn);
  base->setCardStarLv(star);
  auto card = std::make_shared<pb::DCardInfo>();
  card->setDBaseInfo(base);
  return card;
}

// Keeps the order of the list, so the comparisons below check store order too. Each card must have
// its base record, since that is dereferenced.
std::vector<std::int32_t> SnsOf(const CardModule::Cards& cards) {
  std::vector<std::int32_t> sns;
  for (const auto& card : cards) sns.push_back(card->dBaseInfo()->cardSn());
  return sns;
}

// The card store behind the player module on a connection to a scripted game server; the bus's card events
// are recorded in order ("22:31" is Card_OnCardItemUpdate with sn 31).
class CardModuleTest : public testing::ConnectAPITest {
 protected:
  // The listeners are added last, so events holds nothing raised by Init or by connecting.
  CardModuleTest() {
    // 31 and 32 are skill cards, 41 a weapon card; 99 has no row.
    testing::LoadTable<ConfCard>("Card", R"([{"sn": 31, "cardType": 2}, {"sn": 32, "cardType": 2},
                                              {"sn": 41, "cardType": 1}])");
    player.Init();
    cards.Init();
    CardModule::FillSeams();
    EXPECT_TRUE(ConnectTo(server));
    // These events carry no argument, so their number alone is recorded, such as "21".
    // Card_OnCardItemUpdate passes an sn and needs the separate callback type further down.
    for (GameEvent evt : {GameEvent::Card_OnCardNumUpdate, GameEvent::Card_OnLotteryUpdate,
                          GameEvent::Card_OnLotteryWishSetUpdate, GameEvent::Card_OnCardShopNumUpdate,
                          GameEvent::Card_OnItemUpdate, GameEvent::Card_OnCardsUpdate}) {
      heard.emplace_back(Messenger::AddListener(evt, MessengerCallback<>::Bind(this, [this, evt] {
                                                  events.push_back(std::to_string(static_cast<int>(evt)));
                                                })));
    }
    heard.emplace_back(Messenger::AddListener(
        GameEvent::Card_OnCardItemUpdate,
        MessengerCallback<std::int32_t>::Bind(
            this, [this](std::int32_t sn) { events.push_back("22:" + std::to_string(sn)); })));
  }
  // Undone in the reverse order of Init. The members are still alive at this point, so an event
  // raised by DeInit can still be appended to events.
  ~CardModuleTest() override {
    cards.DeInit();
    player.DeInit();
  }

  // The message as the server sends it, handled once this returns.
  void Deliver(std::shared_ptr<pb::msg_base> msg) { ASSERT_TRUE(DeliverFrom(server, std::move(msg))); }
  // The id decides where the cards go: the own role's id fills the own stores, another id the
  // partner's.
  void DeliverCards(std::int64_t id, CardModule::Cards list) {
    auto msg = std::make_shared<pb::SCCardInfo>();
    msg->setId(id);
    msg->dCardInfo() = std::move(list);
    Deliver(msg);
  }

  ScriptedGameServer server;
  PlayerModule& player = PlayerModule::Instance();
  CardModule& cards = CardModule::Instance();
  std::vector<std::string> events;
  // Declared after events and so destroyed before it; the callbacks append to events through this
  // fixture.
  std::vector<engine::ScopedConnection> heard;
};

TEST_F(CardModuleTest, CardInfoFilesOwnCardsByTypeAndPartnerCardsSilently) {
  Deliver(Snapshot(kOwnId));
  // The rows share one store and run in order, so a row's expected stores include what earlier
  // rows left there.
  struct Row {
    std::int64_t id;
    std::vector<std::int32_t> sns;
    std::vector<std::string> events;
    std::vector<std::int32_t> mine, weapons, partner;  // the stores afterwards
  };
  // A list of one own card raises the card's own event and then the list event, as in "22:31",
  // "21"; a list of two raises just "21". Sending 41 again leaves a single 41 in the store. Lists
  // add to what is held, so the partner's 31 followed by 32 gives both.
  for (const Row& row : std::vector<Row>{
           {kOwnId, {31}, {"22:31", "21"}, {31}, {}, {}},
           {kOwnId, {32, 41}, {"21"}, {31, 32}, {41}, {}},
           {kOwnId, {41}, {"22:41", "21"}, {31, 32}, {41}, {}},
           {kPartnerId, {31, 41}, {}, {31, 32}, {41}, {31}},  // the partner's weapon cards are not kept
           {kPartnerId, {32}, {}, {31, 32}, {41}, {31, 32}},
           {kPartnerId, {}, {}, {31, 32}, {41}, {}},  // an empty list empties the partner store
       }) {
    SCOPED_TRACE(::testing::PrintToString(row.sns) + " of " + std::to_string(row.id));
    events.clear();
    CardModule::Cards list;
    for (std::int32_t sn : row.sns) list.push_back(PlainCard(sn));
    DeliverCards(row.id, list);
    EXPECT_EQ(events, row.events);
    EXPECT_EQ(SnsOf(cards.MyCards()), row.mine);
    EXPECT_EQ(SnsOf(cards.MyWeapons()), row.weapons);
    EXPECT_EQ(SnsOf(cards.BroCards()), row.partner);
  }
}

TEST_F(CardModuleTest, QueriesHandOutTheReceivedRecords) {
  Deliver(Snapshot(kOwnId));
  // Card 31 has type 2 and card 41 type 1, so this one list fills both own stores.
  DeliverCards(kOwnId, {PlainCard(31, 3), PlainCard(41)});
  // The stored record itself, not a copy: every query gives the same object.
  ASSERT_NE(cards.GetMyCardInfo(31), nullptr);
  // Compares pointers, so an equal copy of the record would fail here.
  EXPECT_EQ(cards.GetMyCardInfo(31), cards.MyCards().front());
  EXPECT_EQ(cards.GetMyCardInfo(31)->dBaseInfo()->cardStarLv(), 3);
  EXPECT_EQ(cards.GetMyCardInfo(41), cards.GetMyWeaponInfo(41));
  // Two null results would also have compared equal one line earlier; this shows that the weapon
  // was really found.
  ASSERT_NE(cards.GetMyCardInfo(41), nullptr);
  // 41 is owned, but as a weapon card, so the skill card query does not find it.
  EXPECT_EQ(cards.GetMySkillCardInfo(41), nullptr);
  EXPECT_EQ(cards.GetMyCardInfo(32), nullptr);  // not owned
  EXPECT_EQ(cards.GetMyCardInfo(99), nullptr);  // no row

  // Without a partner a bare record stands in for the partner's card.
  const auto bare = cards.GetBroCardInfo(32);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->dBaseInfo()->cardSn(), 32);
  EXPECT_EQ(bare->dBaseInfo()->cardStarLv(), 0);
  EXPECT_THAT(bare->dCardPassiveInfo(), IsEmpty());
}

TEST_F(CardModuleTest, ACardWithoutARowOrBeforeThePlayersDataIsNotStored) {
  // Card 31 has a config row, so the absent player data is the sole reason for the refusal.
  DeliverCards(kOwnId, {PlainCard(31)});
  EXPECT_THAT(cards.MyCards(), IsEmpty());
  EXPECT_THAT(events, IsEmpty());
  EXPECT_TRUE(log().Contains(Quillon::LogLevel::Warning, "SCCardInfo before the player's data: ignored"));

  Deliver(Snapshot(kOwnId));
  // A snapshot can raise "21" itself, as the test of the snapshot's cards shows.
  events.clear();
  // The unknown card comes first, to show that it does not stop the cards behind it from being
  // stored.
  DeliverCards(kOwnId, {PlainCard(99), PlainCard(32)});
  EXPECT_EQ(SnsOf(cards.MyCards()), std::vector<std::int32_t>{32});
  // There is no "22:32", although one card was stored: the delivered list held two.
  EXPECT_THAT(events, ElementsAre("21"));
  EXPECT_TRUE(log().Contains(Quillon::LogLevel::Error, "Card 99 has no card row"));
}

// A hostile list logs a few lines and a count, not a line for each entry.
TEST_F(CardModuleTest, ListsOfManyCardsWithoutRowsOrCountsLogAFewLinesAndACount) {
  Deliver(Snapshot(kOwnId));
  CardModule::Cards unknown;
  for (int i = 0; i < 20000; ++i) unknown.push_back(PlainCard(1000 + i));
  // The known card sits behind 20000 unknown ones, so storing it proves that limiting the log does
  // not cut the list short.
  unknown.push_back(PlainCard(32));
  log().Clear();
  DeliverCards(kOwnId, unknown);
  EXPECT_EQ(SnsOf(cards.MyCards()), std::vector<std::int32_t>{32});
  auto counts = std::make_shared<pb::SCCardNum>();
  // There are 20000 sns and no counts at all, so each sn lacks its partner and is an error of its
  // own.
  counts->cardSn().assign(20000, 31);
  Deliver(counts);
  // Both kinds of line have their own limit of five. The closing line gives the rest, 20000 - 5 =
  // 19995, and shows the template instead of one card's number.
  EXPECT_THAT(
      log().Messages(Quillon::LogLevel::Error),
      ElementsAre("Card 1000 has no card row: not stored", "Card 1001 has no card row: not stored",
                  "Card 1002 has no card row: not stored", "Card 1003 has no card row: not stored",
                  "Card 1004 has no card row: not stored",
                  "19995 more lines like: Card {0} has no card row: not stored", "服务端卡牌数据出错!",
                  "服务端卡牌数据出错!", "服务端卡牌数据出错!", "服务端卡牌数据出错!", "服务端卡牌数据出错!",
                  "19995 more lines like: 服务端卡牌数据出错!"));
}

TEST_F(CardModuleTest, TheSnapshotsCardsReachTheStoreThroughThePlayerModule) {
  auto data = Snapshot(kOwnId);
  // The cards travel inside the human record of the snapshot; no separate card message is sent.
  data->dHuman()->dCardInfo() = {PlainCard(31), PlainCard(41)};
  Deliver(data);
  EXPECT_EQ(SnsOf(cards.MyCards()), std::vector<std::int32_t>{31});
  EXPECT_EQ(SnsOf(cards.MyWeapons()), std::vector<std::int32_t>{41});
  EXPECT_THAT(events, ElementsAre("21"));
}

TEST_F(CardModuleTest, CountListsArePairedAndAShortListIsReported) {
  // No snapshot comes first: counts are accepted without the player's data, unlike card lists.
  auto counts = std::make_shared<pb::SCCardNum>();
  counts->cardSn() = {31, 32};
  // Sn 31 is paired with 3 and sn 32 has no number. The pair is kept, 32 reads 0, and the event is
  // raised despite the error.
  counts->cardNum() = {3};
  Deliver(counts);
  EXPECT_EQ(cards.GetCardNum(31), 3);
  EXPECT_EQ(cards.GetCardNum(32), 0);
  EXPECT_TRUE(log().Contains(Quillon::LogLevel::Error, "服务端卡牌数据出错!"));
  EXPECT_THAT(events, ElementsAre("15"));

  // The shop counters are replaced; a short list keeps the pairs before the gap and announces nothing.
  auto shop = std::make_shared<pb::SCCardShopBuyInfo>();
  // These two counters are there to be replaced: after the second message 7 must read 0, not 1.
  shop->buyShopSn() = {7, 8};
  shop->buyNum() = {1, 2};
  Deliver(shop);
  shop = std::make_shared<pb::SCCardShopBuyInfo>();
  shop->buyShopSn() = {5, 6};
  shop->buyNum() = {4};
  Deliver(shop);
  EXPECT_EQ(cards.GetShopItemNum(5), 4);
  EXPECT_EQ(cards.GetShopItemNum(6), 0);
  EXPECT_EQ(cards.GetShopItemNum(7), 0);
  EXPECT_THAT(events, ElementsAre("15", "19"));
}

TEST_F(CardModuleTest, BagItemsFeedTheShellsBagCount) {
  auto item = std::make_shared<pb::DItem>();
  item->setItemSn(501);
  item->setNum(6);
  cards.AddItem(item);
  EXPECT_EQ(PlayerData::Get().bagCount(501), 6);
  // The items are compared as pointers, so the bag must hold the very record passed in.
  EXPECT_EQ(cards.Items(), std::vector<CardModule::Item>{item});
  cards.RemoveItem(501);
  // Removal has to push a zero to the shell, or its count would stay at 6.
  EXPECT_EQ(PlayerData::Get().bagCount(501), 0);
  EXPECT_THAT(events, ElementsAre("20", "20"));
}

TEST_F(CardModuleTest, ResetKeepsTheDrawCounterButEmptiesTheLotteriesAndWishes) {
  Deliver(Snapshot(kOwnId));
  events.clear();
  DeliverCards(kOwnId, {PlainCard(31)});
  auto open = std::make_shared<pb::SCCardLotteryOpenSn>();
  // A default record is enough, since the test looks at whether the list is empty, not at its
  // content.
  open->dCardLotteryOpenSn().push_back(std::make_shared<pb::DCardLotteryOpenSn>());
  Deliver(open);
  auto wish = std::make_shared<pb::SCCardLotteryWishSet>();
  wish->wish().push_back(std::make_shared<pb::DCardWishInfo>());
  Deliver(wish);
  auto drawn = std::make_shared<pb::SCCardLotteryNum>();
  drawn->setLotteryNum(4);
  drawn->setLotteryMaxNum(10);
  Deliver(drawn);
  auto fetters = std::make_shared<pb::SCCardFetterInfo>();
  auto fetter = std::make_shared<pb::DCardFetterInfo>();
  fetter->setFetterSn(3);
  fetters->dCardFetterInfo().push_back(fetter);
  Deliver(fetters);
  // The card list gives "22:31" and "21", the open lotteries "16", the wishes "17" and the draw
  // counter "16" again. The fetter list raises none of the recorded events.
  EXPECT_THAT(events, ElementsAre("22:31", "21", "16", "17", "16"));
  ASSERT_EQ(cards.CardRelationDict().count(3), 1u);
  EXPECT_EQ(cards.AllWishCards().size(), 1u);

  cards.Reset();
  EXPECT_THAT(cards.MyCards(), IsEmpty());
  EXPECT_THAT(cards.CardLotteryOpenSn(), IsEmpty());
  EXPECT_THAT(cards.AllWishCards(), IsEmpty());
  EXPECT_THAT(cards.CardRelationDict(), IsEmpty());
  EXPECT_EQ(cards.CardLotteryNum()->lotteryNum(), 4);
  EXPECT_EQ(cards.CardLotteryNum()->lotteryMaxNum(), 10);

  // The same role's next login keeps them; another role's does not.
  cards.curIdx = 5;
  // Logging in again as the same role must leave the counter and curIdx as they were.
  Deliver(Snapshot(kOwnId));
  EXPECT_EQ(cards.CardLotteryNum()->lotteryNum(), 4);
  EXPECT_EQ(cards.curIdx, 5);
  // A snapshot with a different id is a change of role, which clears what Reset spares.
  Deliver(Snapshot(kPartnerId));
  EXPECT_EQ(cards.CardLotteryNum()->lotteryNum(), 0);
  EXPECT_EQ(cards.curIdx, 0);
}

}  // namespace
}  // namespace game

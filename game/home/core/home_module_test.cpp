/*
 * Drives the home module by delivering server messages and then checking its maps, red dots,
 * events, sent requests and opened screens. The fixture loads small config tables, signs the
 * player in, initialises the module and starts recording events, in that order, and its helpers
 * build the home, furniture and suite messages. The module is a singleton, so what one test leaves
 * in it is there for the next unless it is cleared or overwritten. No home scene is built: fake
 * scene objects and a replaced scene hook show what the module asks of the scenes. The last test
 * needs no fixture, as it checks a static formatter.
 */
#include "game/home/core/home_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/config/conf_home_furniture.h"
#include "game/config/conf_home_level.h"
#include "game/config/conf_home_suite.h"
#include "game/config/testing/load_table.h"
#include "game/home/core/home_scene_seams.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/core/equip.msg.h"
#include "protocol/core/item_records.msg.h"
#include "protocol/core/login.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The fixture signs in with this id, so a furniture message carrying it fills the player's own
// map; one carrying the id below fills the partner's map.
constexpr std::int64_t kSelf = 1001;
constexpr std::int64_t kPartner = 1002;

// Without a position the piece lies in storage. A list of five numbers makes it placed, while one
// of four does not.
std::shared_ptr<pb::DHomeFurniture> Piece(std::string id, std::int32_t sn, pb::EQuality quality,
                                          std::vector<std::int32_t> pos = {}) {
  auto piece = std::make_shared<pb::DHomeFurniture>();
  piece->setFurnitureId(std::move(id));
  piece->setFurnitureSn(sn);
  piece->setQuality(quality);
  piece->setNum(1);
  piece->pos() = std::move(pos);
  return piece;
}

// Health is given in millionths of full: 1'000'000 is an unhurt monster, 250'000 one with a
// quarter left, 0 a dead one.
std::shared_ptr<pb::DHomeMonster> Monster(pb::EPosType pos, std::int32_t hp) {
  auto monster = std::make_shared<pb::DHomeMonster>();
  monster->setEPosType(pos);
  monster->setHpCurPer(hp);
  return monster;
}

// A scene object that records what the module asks of it.
struct FakeItem : Home::PlacedItem {
  void DeInit() override { calls.push_back("DeInit"); }
  void ClearGridUsed() override { calls.push_back("ClearGridUsed"); }
  void RefreshTransform() override { calls.push_back("RefreshTransform"); }
  // Keeps the record instead of logging a call, so tests can compare the pointer itself and the
  // expected call lists leave this step out.
  void SetRecord(std::shared_ptr<pb::DHomeFurniture> next) override { record = std::move(next); }
  void SetTemporary(bool temporary) override { calls.push_back(temporary ? "temporary" : "placed"); }
  // Calls in the order they came; the tests compare the whole list, so an extra or swapped call
  // fails them.
  std::vector<std::string> calls;
  std::shared_ptr<pb::DHomeFurniture> record;
};

class HomeModuleTest : public testing::WidgetsTest, protected testing::HeardEvents {
 protected:
  HomeModuleTest()
      : WidgetsTest({"EquipSplitResultPanel", "Home.UpgradeSuitePanel", "Home.CommerceKeepOnAttackPanel",
                     "Home.AssistantOrderRewardPanel", "Home.AssistantOrderDetailPanel",
                     "Home.CommerceOrderRewardPanel"}) {
    // Sn 1 a plain piece, sn 2 fruit; suite 1 holds sn 1 then sn 3.
    testing::LoadTable<ConfHomeFurniture>("HomeFurniture", R"([
      {"sn": 1, "type": 1, "sellMoneyType": 1, "sellValue": 13, "addItemSn": 1, "addItemNum": 16},
      {"sn": 2, "type": 2, "sellMoneyType": 2, "sellValue": 23, "addItemSn": 4, "addItemNum": 26},
      {"sn": 3, "type": 1}])");
    testing::LoadTable<ConfHomeLevel>("HomeLevel", R"([
      {"sn": 1, "needLv": 2, "needItemSn": 2, "needItemNum": 5}, {"sn": 2, "needLv": 3}])");
    testing::LoadTable<ConfHomeSuite>("HomeSuite", R"([
      {"sn": 1, "confHomeSuitesub": [{"furnitureSn": 1}, {"furnitureSn": 3}]}])");
    // The player is signed in before Init, and listening starts only after both, so the tests
    // begin with an empty event list.
    Deliver(testing::Snapshot(kSelf, 2));  // 7 gold
    home.Init();
    Hear({GameEvent::Home_FurnitureInfoChange, GameEvent::Home_FurnitureMaxQualityChange,
          GameEvent::Home_FurnitureSuiteChange, GameEvent::Home_CommerceOrderChange,
          GameEvent::Home_ShopItemUpdate, GameEvent::Home_ShopBuyInfoUpdate,
          GameEvent::Home_FurniturePlacedChange});
    // This event carries the order id, which the plain event list would lose, so the ids are
    // gathered in a list of their own.
    m_orderStatus = Messenger::AddListener(
        GameEvent::Home_OrderStatusChange,
        MessengerCallback<std::string>::Bind(this, [this](std::string id) { statusChanges.push_back(id); }));
  }
  // The module outlives the fixture. Its DeInit also unloads the scene objects, so the fakes
  // registered by one test are not left for the next.
  ~HomeModuleTest() override { home.DeInit(); }

  // Sends a home at level 1 on the left side, with both houses placed. Level row 1 then decides
  // the upgrade: it asks for player level 2 and 5 of item 2.
  void Home(std::vector<std::shared_ptr<pb::DHomeFurniture>> own,
            std::vector<std::shared_ptr<pb::DHomeFurniture>> partner = {}) {
    auto info = std::make_shared<pb::SCHomeInfo>();
    info->setMeHomeLv(1);
    info->setIsLeft(true);
    info->housePos() = {1, 0, 2, 2, 0};
    info->cpHousePos() = {1, 0, 6, 6, 0};
    info->dHomeFurniture() = std::move(own);
    info->dHomeFurnitureCPUse() = std::move(partner);
    Deliver(info);
  }
  // The human id alone decides which side's map the pieces are added to; the pieces themselves
  // carry no owner.
  void Furniture(std::int64_t humanId, std::vector<std::shared_ptr<pb::DHomeFurniture>> pieces) {
    auto msg = std::make_shared<pb::SCHomeFurnitureInfo>();
    msg->setHumanId(humanId);
    msg->dHomeFurniture() = std::move(pieces);
    Deliver(msg);
  }
  // The position in the list is the slot number, counted from 0, which is also how SlotChange
  // addresses it.
  void Suite(std::vector<std::string> ids, pb::EQuality quality = pb::EQuality::QualityWhite) {
    auto suite = std::make_shared<pb::DHomeFurnitureSuite>();
    suite->setSuiteSn(1);
    suite->furnitureId() = std::move(ids);
    suite->setQuality(quality);
    auto msg = std::make_shared<pb::SCHomeFurnitureSuite>();
    msg->dHomeFurnitureSuite().push_back(suite);
    Deliver(msg);
  }
  void SlotChange(std::int32_t index, std::string id) {
    auto msg = std::make_shared<pb::SCHomeFurnitureSuiteChange>();
    msg->setSuiteSn(1);
    msg->setIndex(index);
    msg->setFurnitureId(std::move(id));
    Deliver(msg);
  }
  static bool Dot(RedPointType type) { return RedPointManager::Instance().IsShowRed(type); }

  HomeModule& home = HomeModule::Instance();
  std::vector<std::string> statusChanges;

 private:
  engine::ScopedConnection m_orderStatus;
};

TEST_F(HomeModuleTest, TheHomeAndItsFurniturePushesFillBothMapsTheDotsAndTheEvents) {
  int partnerMade = 0;
  // Counts the module's requests for a partner's scene object in place of making one, so the test
  // can show that none is asked for while the home is hidden.
  HomeSceneSeams::Get().createPartnerFurniture = [&partnerMade](const auto&) { ++partnerMade; };
  // The level-up dot waits for the home; a list of four numbers reads as not placed.
  EXPECT_FALSE(home.HomeCanUpgrade());
  Home({Piece("f1", 1, pb::EQuality::QualityBlue, {1, 0, 2, 2, 0}),
        Piece("f2", 2, pb::EQuality::QualityGreen, {1, 0, 4, 4})},
       {Piece("c1", 1, pb::EQuality::QualityWhite)});
  EXPECT_TRUE(home.RoomInited());
  EXPECT_TRUE(home.HomeCanUpgrade());  // level 2, 7 of money 2 held
  EXPECT_TRUE(Dot(RedPointType::HomeProp));
  EXPECT_TRUE(home.IsFurniturePlaced("f1"));
  EXPECT_FALSE(home.IsFurniturePlaced("f2"));
  EXPECT_TRUE(Dot(RedPointType::HomeDesignProceeds));  // the fruit piece is in storage
  EXPECT_THAT(events, IsEmpty());                      // the home's own qualities rise quietly

  // Blue was the best quality seen for sn 1. Yellow raises it and green does not, so there is one
  // quality event for two pieces, and it comes before the general change event.
  Furniture(kSelf, {Piece("f3", 1, pb::EQuality::QualityYellow), Piece("f4", 1, pb::EQuality::QualityGreen)});
  EXPECT_EQ(home.SelfAllFurnitureDict().size(), 4u);
  EXPECT_EQ(home.BestQuality(1), pb::EQuality::QualityYellow);
  EXPECT_THAT(events,
              ElementsAre(GameEvent::Home_FurnitureMaxQualityChange, GameEvent::Home_FurnitureInfoChange));
  events.clear();

  // The partner's map grows from 1 to 2 while the player's own stays at 4, although both went
  // through the same kind of message.
  Furniture(kPartner, {Piece("c2", 2, pb::EQuality::QualityGreen, {1, 0, 6, 6, 0})});
  EXPECT_EQ(home.CpAllFurnitureDict().size(), 2u);
  EXPECT_EQ(home.SelfAllFurnitureDict().size(), 4u);
  EXPECT_EQ(partnerMade, 0);  // the home is not shown
  EXPECT_THAT(events, IsEmpty());

  // Removing only partner pieces says nothing; removing the best own piece keeps its quality.
  auto remove = std::make_shared<pb::SCHomeFurnitureRemove>();
  remove->furnitureId() = {"c2"};
  Deliver(remove);
  EXPECT_THAT(events, IsEmpty());
  // An id that no map holds is skipped, and the message still raises a single event for the own
  // piece it did remove.
  remove->furnitureId() = {"f3", "unknown"};
  Deliver(remove);
  EXPECT_THAT(events, ElementsAre(GameEvent::Home_FurnitureInfoChange));
  EXPECT_FALSE(home.SelfAllFurnitureDict().contains("f3"));
  EXPECT_EQ(home.BestQuality(1), pb::EQuality::QualityYellow);
  // The suite questions below need this lookup. LoadScene builds it when the home is shown; no
  // scene is loaded here, so the test builds it by hand.
  home.BuildFurnitureSnToSuiteDict();
  Suite({"f1", ""});
  EXPECT_TRUE(home.FurnitureInSuiteCanUpgrade(1));  // blue in the slot, yellow seen
  EXPECT_TRUE(Dot(RedPointType::HomeSuite));
  // Of the pieces with sn 1, f1 sits in the suite and f3 was removed, which leaves the green f4.
  EXPECT_EQ(home.GetBestFurnitureNotInSuite(1)->furnitureId(), "f4");

  // The level before the home is ignored after a relogin, and the home clear keeps the best qualities.
  home.Reset();
  EXPECT_FALSE(home.BestQuality(1).has_value());
  auto level = std::make_shared<pb::SCHomeAddLv>();
  level->setHumanId(kSelf);
  level->setHomeLv(2);
  Deliver(level);
  EXPECT_EQ(home.HomeInfo(), nullptr);
}

TEST_F(HomeModuleTest, PlacingMovingAndTheSuiteSlotMoveTheSceneObjects) {
  // All four pieces share sn 1, so each can stand in for another in the suite slot; only f1 is
  // placed at first.
  Home({Piece("f1", 1, pb::EQuality::QualityBlue, {1, 0, 2, 2, 0}),
        Piece("f5", 1, pb::EQuality::QualityOrange), Piece("f6", 1, pb::EQuality::QualityWhite),
        Piece("f7", 1, pb::EQuality::QualityYellow)});
  // Takes the part of the scene object that CreateFurniture would file once a scene is laid.
  auto standing = std::make_shared<FakeItem>();
  home.RegisterPlacedFurniture("f1", standing);
  auto temporary = std::make_shared<FakeItem>();
  home.setTempFurniture(temporary, "f6");

  // The server takes the placement: the temporary piece stands, takes its record and is filed.
  auto use = std::make_shared<pb::SCHomeFurnitureUse>();
  use->setHumanId(kSelf);
  use->setFurnitureId("f6");
  use->pos() = {1, 0, 6, 6, 90};
  Deliver(use);
  EXPECT_EQ(home.TempFurniture(), nullptr);
  EXPECT_EQ(home.CurrScenePlacedFurnitureDict().at("f6"), temporary);
  // The scene object must hold the very record in the map, not an equal one, so that a later
  // change of position reaches both.
  EXPECT_EQ(temporary->record, home.SelfAllFurnitureDict().at("f6"));
  // The piece stops being temporary before it is moved to its final position.
  EXPECT_THAT(temporary->calls, ElementsAre("placed", "RefreshTransform"));
  EXPECT_THAT(events, ElementsAre(GameEvent::Home_FurniturePlacedChange));

  // A standing piece moved frees its cells before its position changes.
  auto move = std::make_shared<pb::SCHomeFurnitureMove>();
  move->setFurnitureId("f1");
  move->pos() = {1, 0, 3, 3, 0};
  Deliver(move);
  EXPECT_THAT(standing->calls, ElementsAre("ClearGridUsed", "RefreshTransform"));
  EXPECT_EQ(home.SelfAllFurnitureDict().at("f1")->pos(), (std::vector<std::int32_t>{1, 0, 3, 3, 0}));

  // Into the slot of a standing piece: the new one takes its place, nothing is flagged new.
  home.BuildFurnitureSnToSuiteDict();
  Suite({"f1", ""});
  // The scene object of f1 is kept and filed under f5 with the new record. f5 also inherits the
  // position f1 was last moved to, and f1 goes back to storage with an empty position.
  SlotChange(0, "f5");
  EXPECT_EQ(home.CurrScenePlacedFurnitureDict().count("f1"), 0u);
  EXPECT_EQ(home.CurrScenePlacedFurnitureDict().at("f5"), standing);
  EXPECT_EQ(standing->record, home.SelfAllFurnitureDict().at("f5"));
  EXPECT_EQ(home.SelfAllFurnitureDict().at("f5")->pos(), (std::vector<std::int32_t>{1, 0, 3, 3, 0}));
  EXPECT_TRUE(home.SelfAllFurnitureDict().at("f1")->pos().empty());
  // Orange is above yellow, yet the piece is not flagged, because it replaced one that was already
  // standing.
  EXPECT_FALSE(home.FurnitureIsNew("f5"));
  EXPECT_TRUE(home.IsFurnitureIdInSuite("f5"));
  EXPECT_FALSE(home.IsFurnitureIdInSuite("f1"));
  // Into an empty slot: flagged new from yellow on. A slot past the suite's list changes nothing.
  SlotChange(1, "f7");
  EXPECT_TRUE(home.FurnitureIsNew("f7"));
  EXPECT_TRUE(Dot(RedPointType::HomeDesignDecorate));
  // The suite lists two slots, so index 5 must neither grow the list nor store the id.
  SlotChange(5, "f6");
  EXPECT_EQ(home.FurnitureSuiteDict().at(1)->furnitureId().size(), 2u);
  home.RemoveAllFurnitureNewFlag();
  EXPECT_FALSE(Dot(RedPointType::HomeDesignDecorate));

  // A refused placement releases the temporary piece.
  auto again = std::make_shared<FakeItem>();
  home.setTempFurniture(again, "f7");
  // The message that was accepted above now carries a system message code, and that alone makes it
  // a refusal.
  use->setSysMsg(3801);
  Deliver(use);
  // The piece never stood, so it is released without being marked as placed or moved.
  EXPECT_THAT(again->calls, ElementsAre("DeInit"));
  EXPECT_EQ(home.TempFurniture(), nullptr);
}

TEST_F(HomeModuleTest, CommerceOrdersAwardsMonstersAndTheFightStart) {
  Home({});
  auto orders = std::make_shared<pb::SCHomeBusinessOrderInfo>();
  // The ids are pushed in a fixed order, so the indexes used below are 0 for shared, 1 for taken
  // and 2 for empty.
  for (const char* id : {"shared", "taken", "empty"}) {
    auto order = std::make_shared<pb::DHomeOrderBusinessInfo>();
    order->setOrderId(id);
    orders->dOrderInfo().push_back(order);
  }
  orders->dOrderInfo()[0]->dHomeMonster() = {Monster(pb::EPosType::Pos1, 1'000'000),
                                             Monster(pb::EPosType::Pos2, 1'000'000),
                                             Monster(pb::EPosType::Pos3, 0)};
  // An order that arrives with the player's id among its award takers is ended on receipt, but it
  // stays in the map.
  orders->dOrderInfo()[1]->setAwardId2(kSelf);
  orders->setNextTime(99);
  Deliver(orders);
  // The module keeps the records it was sent, and changes them in place.
  const auto shared = home.CommerceOrderDict().at("shared");
  EXPECT_EQ(home.CommerceOrderDict().at("taken")->status(), pb::EOrderStatus::orderEnd);
  EXPECT_EQ(home.CommerceOrderRefreshTime(), 99);
  // An order without monsters has progress 0 instead of a division by a count of zero.
  EXPECT_EQ(HomeModule::GetCommerceOrderProgress(*home.CommerceOrderDict().at("empty")), 0.0f);
  EXPECT_FALSE(home.CurrCommerceOrderMonsters().has_value());

  // The deploy staging's monsters are the ones still standing; a report for another order finishes nothing.
  home.setCurrCommerceOrderId("shared");
  ASSERT_TRUE(home.CurrCommerceOrderMonsters().has_value());
  // Three monsters were sent; the one at Pos3 has no health left and is not staged.
  EXPECT_EQ(home.CurrCommerceOrderMonsters()->size(), 2u);
  auto report = std::make_shared<pb::SCHomeMonsterChange>();
  report->setOrderId("taken");
  Deliver(report);
  EXPECT_FALSE(home.CurrCommerceFightFinish());
  report->setOrderId("shared");
  // The two lists run in parallel: Pos2 drops to 250'000 and Pos5 gets 0. The order has no monster
  // at Pos5, so that entry changes nothing.
  report->ePosType() = {pb::EPosType::Pos2, pb::EPosType::Pos5};
  report->hpCurPer() = {250'000, 0};
  Deliver(report);
  EXPECT_TRUE(home.CurrCommerceFightFinish());
  // Progress is the share of health left over all monsters, dead ones included. Before the report
  // it was (1 + 1 + 0) / 3, kept as the last progress; after it, (1 + 0.25 + 0) / 3.
  EXPECT_NEAR(home.LastCommerceOrderProgress(), 2.0f / 3, 1e-6f);
  EXPECT_NEAR(HomeModule::GetCommerceOrderProgress(*shared), 1.25f / 3, 1e-6f);

  // Without challenges left the keep-on-attack screen opens; with one the fight is asked for.
  home.StartCommerceFight(true);
  // Asking for a fight clears the finished mark of the previous one, even when no fight can start.
  EXPECT_FALSE(home.CurrCommerceFightFinish());
  Frames(2);
  EXPECT_THAT(ShownNames(), ElementsAre("Home.CommerceKeepOnAttackPanel"));
  // Writing to the held record is enough to give the module a challenge, since its map points to
  // the same object.
  shared->setChallengeNum(1);
  home.StartCommerceFight(true);
  // One request in total shows that the first call, made without challenges, sent nothing.
  ASSERT_EQ(Sent<pb::CSHomeOrderBusinessFight>().size(), 1u);
  EXPECT_EQ(Sent<pb::CSHomeOrderBusinessFight>()[0]->orderId(), "shared");
  EXPECT_TRUE(home.CanAcceptPrizeOrChallengeInCommerce());

  // A shared order stays until both partners took it; the player's own award ends it at once.
  auto bro = std::make_shared<pb::DBro>();
  bro->setDHumanBase(testing::HumanBase(kPartner));
  auto pairing = std::make_shared<pb::SCBroData>();
  pairing->setDBro(bro);
  // The rule about both partners needs a partner, so the pairing has to arrive before the awards.
  Deliver(pairing);
  ASSERT_TRUE(PlayerModule::Instance().HasCp());
  auto honoree = std::make_shared<pb::SCHomeOrderHonoree>();
  honoree->setOrderId("shared");
  honoree->setHumanId(kPartner);
  Deliver(honoree);
  ASSERT_TRUE(home.CommerceOrderDict().contains("shared"));
  EXPECT_NE(shared->status(), pb::EOrderStatus::orderEnd);
  honoree->setHumanId(kSelf);
  Deliver(honoree);
  EXPECT_FALSE(home.CommerceOrderDict().contains("shared"));
  EXPECT_EQ(shared->status(), pb::EOrderStatus::orderEnd);
  // Both awards announce a change, though only the second one ends the order and takes it out of
  // the map.
  EXPECT_THAT(statusChanges, ElementsAre("shared", "shared"));
}

TEST_F(HomeModuleTest, TheShopKeepsSortedSlotsAndOneRecordASlotAcrossTheRelogin) {
  auto change = std::make_shared<pb::SCHomeShopChange>();
  change->setIndex(1);
  change->setIsSellOut(true);
  Deliver(change);  // before any shop: nothing
  EXPECT_THAT(events, IsEmpty());

  auto shop = std::make_shared<pb::SCHomeShopInfo>();
  // Sent out of order on purpose, so that finding slot 1 at the front proves the sorting.
  for (int index : {3, 1, 2}) {
    auto slot = std::make_shared<pb::DHomeShopInfo>();
    slot->setIndex(index);
    slot->setItemSn(10 + index);
    shop->dHomeShopInfo().push_back(slot);
  }
  shop->setNextStartTime(5000);
  Deliver(shop);
  ASSERT_EQ(home.Shop().ShopInfoList().size(), 3u);
  EXPECT_EQ(home.Shop().ShopInfoList()[0]->index(), 1);
  EXPECT_EQ(home.Shop().ShopRefreshTime(), 5000);
  // Slots count from 1, so with three of them 4 is the first index past the end. It raises no
  // event: the two expected below come from the shop itself and from the change of slot 2.
  change->setIndex(4);
  Deliver(change);  // outside the list
  change->setIndex(2);
  Deliver(change);
  EXPECT_TRUE(home.Shop().SlotAt(2)->isSellOut());
  EXPECT_THAT(events, ElementsAre(GameEvent::Home_ShopItemUpdate, GameEvent::Home_ShopItemUpdate));

  auto log = std::make_shared<pb::SCHomeShopBuyInfo>();
  // Slot 2 appears twice, at times 10 and 50. The record that came first is kept, leaving times 10
  // and 30, and the later of these stands at the front.
  for (auto [index, time] : {std::pair{2, 10}, std::pair{3, 30}, std::pair{2, 50}}) {
    auto record = std::make_shared<pb::DHomeShopBuyInfo>();
    record->setIndex(index);
    record->setTime(time);
    log->dBuyInfo().push_back(record);
  }
  Deliver(log);
  ASSERT_EQ(home.Shop().ShopBuyInfoList().size(), 2u);  // the second record of slot 2 is dropped
  EXPECT_EQ(home.Shop().ShopBuyInfoList()[0]->time(), 30);

  auto bought = std::make_shared<pb::SCHomeShopFurniture>();
  bought->setIndex(3);
  Deliver(bought);
  Frames(2);
  EXPECT_TRUE(Opened("GetProducePanel"));

  // The home clear empties the log; the slots outlive the relogin.
  home.Reset();
  EXPECT_TRUE(home.Shop().ShopBuyInfoList().empty());
  EXPECT_EQ(home.Shop().ShopInfoList().size(), 3u);
  // An empty log after the relogin must not bring the old records back.
  Deliver(std::make_shared<pb::SCHomeShopBuyInfo>());
  EXPECT_TRUE(home.Shop().ShopBuyInfoList().empty());
}

TEST_F(HomeModuleTest, ASaleMakesOneRowAPieceWithinABound) {
  auto sale = std::make_shared<pb::SCSellFurniture>();
  auto three = std::make_shared<pb::DHomeFurnitureRemove>();
  three->setFurnitureSn(2);
  three->setEQuality(pb::EQuality::QualityGreen);
  three->setRemoveNum(3);
  auto flood = std::make_shared<pb::DHomeFurnitureRemove>();
  flood->setFurnitureSn(1);
  // One row a piece would mean two billion rows from a single message; the module stops at 999 for
  // this entry.
  flood->setRemoveNum(2'000'000'000);
  sale->dFurnitureRemove() = {three, flood};
  Deliver(sale);
  Frames(2);
  ASSERT_THAT(ShownNames(), ElementsAre("EquipSplitResultPanel"));
  // The cast throws unless the screen was given exactly this type, so it also checks what the
  // module hands over.
  const auto rows =
      std::any_cast<std::vector<std::shared_ptr<pb::DDecompose>>>(testing::ShownScreens()[0].data);
  ASSERT_EQ(rows.size(), 3u + 999u);
  EXPECT_EQ(rows[0]->equipSn(), 2);
  EXPECT_THAT(rows[0]->addItemSn(), ElementsAre(2));
  // A row shows the sale price from the furniture table, 23 of money 2, and not the 26 of item 4
  // that the same table row also lists.
  EXPECT_THAT(rows[0]->addItemNum(), ElementsAre(23));
}

// The input is in milliseconds and is rounded down to seconds: 3'723'999 gives 3723 s, or 1 h 2
// min 3 s. Hours run past 24 without turning into days, and a negative time reads as zero.
TEST(HomeShopCountdownTest, HoursAreCountedInFull) {
  EXPECT_EQ(HomeShop::FormatCountdown((24 + 2) * 3600 * 1000LL), "26:00:00");
  EXPECT_EQ(HomeShop::FormatCountdown(3'723'999), "01:02:03");
  EXPECT_EQ(HomeShop::FormatCountdown(-5), "00:00:00");
}

}  // namespace
}  // namespace game

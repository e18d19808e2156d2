// The fixed byte forms of the card, activity, home, daily, target, shop, pay and season-pass classes,
// both ways: what a filled object writes, and that decoding those bytes gives members that write them
// again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "protocol/cards/active.msg.h"
#include "protocol/cards/activity.msg.h"
#include "protocol/cards/card.msg.h"
#include "protocol/cards/daily.msg.h"
#include "protocol/cards/home.msg.h"
#include "protocol/cards/home_order.msg.h"
#include "protocol/cards/home_records.msg.h"
#include "protocol/cards/home_shop.msg.h"
#include "protocol/cards/pay.msg.h"
#include "protocol/cards/permit.msg.h"
#include "protocol/cards/shop.msg.h"
#include "protocol/cards/target.msg.h"
#include "protocol/core/message_cases.h"
#include "protocol/core/test_bytes.h"

namespace pb {
namespace {

using test::Bytes;
using test::Golden;
using test::Hex;

// A row gives a class, a lambda that fills an object and the body expected from it in hex. A body
// is a run of keys and values. The key is the field number times 8 plus the wire type, 0 for a
// varint and 2 for a length-prefixed text or record, so 08 is field 1 as a number and 12 is field
// 2 as a text or record. The expected bodies list their fields in ascending number.
TEST(CardsGoldenMessages, EncodeToTheirFixedBytesAndDecodeBack) {
  test::ExpectGolden({
      // Cards.
      Golden<CSCardPassiveMerge>(
          "merge every slot: -1 sign-extended to ten bytes",
          [](auto& m) {
            // A varint carries seven bits per byte, lowest first, with the top bit set while more
            // bytes follow: 1001 is 7 * 128 + 105, written as E9 (105 + 128) and 07.
            m.setCardSn(1001);
            m.setSeveral(1);
            // A negative int32 is widened to 64 bits before it is written, which gives nine times
            // FF and a final 01.
            m.setIndex(-1);
          },
          "08 E9 07 10 01 18 FF FF FF FF FF FF FF FF FF 01"),
      Golden<CSCardPassiveAddLv>(
          "several set to 0 is written", [](auto& m) { m.setSeveral(0); }, "10 00"),
      Golden<CSCardShopInfo>(
          "card shop request", [](auto&) {}, ""),
      Golden<CSCardDeploy>(
          "without a group: field 1 only", [](auto& m) { m.setId(7); }, "08 07"),
      Golden<CSCardDeploy>(
          "with a group that has nothing set: a record of length 0",
          [](auto& m) {
            m.setId(7);
            // An assigned record is present even with nothing inside, as key 12 and length 00.
            // Without this line the body would end after 08 07, as in the row above.
            m.setDCardDeploy(std::make_shared<DCardDeploy>());
          },
          "08 07 12 00"),
      Golden<CSCardIntimacy>(
          "no card, two empty lists", [](auto&) {}, ""),
      Golden<CSCardIntimacy>(
          "lists of different lengths, each in full",
          [](auto& m) {
            // The lists are written one after the other, not in pairs: 5 and 6 under key 10, then
            // the single 2 under key 18. Nothing pads the shorter one.
            m.itemSn() = {5, 6};
            m.itemNum() = {2};
          },
          "10 05 10 06 18 02"),
      Golden<SCCardDeploy>(
          "required result and id written while 0, no group", [](auto&) {}, "08 00 10 00"),
      Golden<SCCardDeploy>(
          "refused for another player, group stored",
          [](auto& m) {
            // 31001 is 1 * 16384 + 114 * 128 + 25, so it takes three bytes: 99, F2 and 01.
            m.setResultCode(31001);
            m.setId(-2);
            m.setDCardDeploy(std::make_shared<DCardDeploy>());
            // Three elements of two bytes each make the length 06 behind key 1A. The 0 in the
            // middle keeps its own 18 00, so the 5 stays in third place.
            m.dCardDeploy()->cardSns() = {3, 0, 5};
          },
          "08 99 F2 01 10 FE FF FF FF FF FF FF FF FF 01 1A 06 18 03 18 00 18 05"),
      Golden<DCardWishInfo>(
          "wish slot and card in fields 3 and 4",
          [](auto& m) {
            m.setIndex(2);
            m.setCardSn(1203);
          },
          "18 02 20 B3 09"),
      Golden<DCardWishInfo>(
          "wish entry without members", [](auto&) {}, ""),
      Golden<CSCardLotteryWishSet>(
          "wish request",
          [](auto& m) {
            // The record has to be assigned before its members are set, because wish() hands out
            // the pointer the message holds and does not create a record.
            m.setWish(std::make_shared<DCardWishInfo>());
            m.wish()->setIndex(1);
            // Card 0 is set rather than left out, so 20 00 is written and the inner length is 04.
            m.wish()->setCardSn(0);
          },
          "0A 04 18 01 20 00"),
      Golden<DCardLocalGroup>(
          "name set to empty text", [](auto& m) { m.setName(""); }, "2A 00"),
      Golden<SCCardLottery>(
          "draws, chips and new marks, not packed",
          [](auto& m) {
            m.setResult(true);
            // Each element repeats the key: 10 B3 09, then 10 00. A packed list would have a
            // single key 12, a length and the bare values.
            m.cardSn() = {1203, 0};
            m.cardChipInfo().push_back(std::make_shared<DProduce>());
            m.cardChipInfo()[0]->setNum(5);
            // The false is written as well (30 00), which keeps the second mark in line with the
            // second card.
            m.isNew() = {true, false};
          },
          "08 01 10 B3 09 10 00 1A 02 10 05 30 01 30 00"),
      Golden<SCCardWeaponPassiveAddLv>(
          "big critical gain", [](auto& m) { m.setECardCrit(ECardCrit::CardCritBig); }, "18 02"),
      Golden<SCCardMerge>(
          "built by the client with the card alone", [](auto& m) { m = SCCardMerge(1203); }, "10 B3 09"),
      // Activities, active tasks and achievements.
      Golden<CSActiveAward>(
          "fresh chest claim", [](auto&) {}, ""),
      Golden<CSActiveAward>(
          "weekly chest at 100 points",
          [](auto& m) {
            // EAWeek travels as 2. The row above leaves the kind unset and therefore writes no
            // field at all.
            m.setType(EActiveType::EAWeek);
            m.setNeedValue(100);
          },
          "08 02 10 64"),
      Golden<CSActivityBoxOpen>(
          "second chest of row 3",
          [](auto& m) {
            m.setEActivity(EActivity::Activ_HomeChallenge);
            m.setBoxIndex(1);
            m.setSeq(3);
          },
          "08 01 10 01 18 03"),
      Golden<DActivityDaily>(
          "entry row in field 8, unlimited",
          [](auto& m) {
            m.setNumLimit(-1);
            m.setConfActivityDailyEntrySn(12);
          },
          "30 FF FF FF FF FF FF FF FF FF 01 40 0C"),
      Golden<SCActivityRank>(
          "list named like its record",
          [](auto& m) {
            // The list accessor and its element class share a name: called on m it is the list,
            // inside make_shared it is the class.
            m.DActivRank().push_back(std::make_shared<DActivRank>());
            // The empty DRankHuman takes two bytes, 22 00, hence the outer length 02. Both levels
            // use field 4, which is why key 22 appears twice.
            m.DActivRank()[0]->dRankHuman().push_back(std::make_shared<DRankHuman>());
          },
          "22 02 22 00"),
      Golden<DVipPayment>(
          "charged gold beyond 32 bits", [](auto& m) { m.setChargeGold(5'000'000'000); },
          "10 80 E4 97 D0 12"),
      // Home.
      Golden<SCHomePos>(
          "success set explicitly, left half",
          [](auto& m) {
            // An unset result reads 0 too, but only a set one puts 08 00 into the body.
            m.setSysMsg(0);
            m.setIsLeft(true);
          },
          "08 00 10 01"),
      Golden<SCHomeWishFurnitureInfo>(
          "two wish slots, the first empty",
          [](auto& m) {
            // The empty slot is sent as 10 00; if zeroes were dropped, the 5 would arrive as the
            // first slot.
            m.furnitureSn() = {0, 5};
          },
          "10 00 10 05"),
      Golden<DHomeFurniture>(
          "placed fruit: position unpacked, times in fields 8 and 9",
          [](auto& m) {
            m.setFurnitureId("f1");
            // Five numbers give five fields with key 30; 90 is 5A and fits in one byte.
            m.pos() = {1, 0, 3, 4, 90};
            m.setPlantTime(1000);
            m.setFruitRipeTime(2000);
          },
          "12 02 66 31 30 01 30 00 30 03 30 04 30 5A 40 E8 07 48 D0 0F"),
      Golden<DHomeFurnitureSuite>(
          "an empty slot is empty text",
          [](auto& m) {
            m.setSuiteSn(2);
            // The empty slot becomes 12 00, a key and a length without text, so "a" remains the
            // second element.
            m.furnitureId() = {"", "a"};
          },
          "08 02 12 00 12 01 61"),
      Golden<DHomeOrderBusinessInfo>(
          "takers, special mark and challenges after the unused 8",
          [](auto& m) {
            m.setEndTime(1);
            m.setAwardId1(5);
            // Key 58 is field 11 (11 * 8 = 88) and key 60 is field 12; a bool is a varint of 0 or
            // 1.
            m.setIsSpecial(true);
            m.setChallengeNum(2);
          },
          "38 01 48 05 58 01 60 02"),
      Golden<DHomeMonster>(
          "defeated enemy in slot 3",
          [](auto& m) {
            m.setEPosType(EPosType::Pos3);
            // The 0 must be set explicitly: an untouched member would be missing from the body
            // instead of giving 18 00.
            m.setHpCurPer(0);
          },
          "10 03 18 00"),
      Golden<CSHomeFurnitureUse>(
          "a suite piece: id and position only",
          [](auto& m) {
            m.setFurnitureId("s");
            m.pos() = {0, 1, 2, 3, 0};
          },
          "0A 01 73 10 00 10 01 10 02 10 03 10 00"),
      Golden<CSHomeFurnitureUse>(
          "any other piece: kind, quality and position",
          [](auto& m) {
            // One byte holds values up to 127, so 180 takes two, B4 01, while the 90 of the placed
            // fruit above takes one.
            m.pos() = {0, 1, 2, 3, 180};
            m.setFurnitureSn(40);
            m.setEQuality(EQuality::QualityYellow);
          },
          "10 00 10 01 10 02 10 03 10 B4 01 18 28 20 05"),
      Golden<CSHomeWishFurnitureChange>(
          "removal writes sn 0",
          [](auto& m) {
            // Removal depends on the setter being called: an unset furnitureSn would leave out 08
            // 00.
            m.setFurnitureSn(0);
            m.setIndex(2);
          },
          "08 00 10 02"),
      Golden<CSHomeShopFurniture>(
          "always carries isGlod, false included",
          [](auto& m) {
            m.setIndex(3);
            // Presence follows the call, not the value: setting false is enough to write 10 00.
            m.setIsGlod(false);
          },
          "08 03 10 00"),
      Golden<CSHomeOrderAppointSubmit>(
          "cards, no gold flag",
          [](auto& m) {
            m.setOrderId("o");
            m.cardSnList() = {1203, 1204};
          },
          "0A 01 6F 10 B3 09 10 B4 09"),
      Golden<CSHomeDonateFurniture>(
          "quality as a plain number", [](auto& m) { m.setQuality(9); }, "18 09"),
      Golden<SCHomeOrderBusinessFight>(
          "negative result, ten bytes", [](auto& m) { m.setSysMsg(-1); }, "08 FF FF FF FF FF FF FF FF FF 01"),
      Golden<SCHomeMonsterChange>(
          "parallel lists, not packed",
          [](auto& m) {
            // All of field 2 comes before field 3, so a slot and its value are matched by position
            // alone: Pos1 has 1,000,000 and Pos2 has 0.
            m.ePosType() = {EPosType::Pos1, EPosType::Pos2};
            // 1,000,000 is 61 * 16384 + 4 * 128 + 64, which gives C0 84 3D.
            m.hpCurPer() = {1'000'000, 0};
          },
          "10 01 10 02 18 C0 84 3D 18 00"),
      Golden<SCHomeOrderChallengeNumChange>(
          "order id in field 2",
          [](auto& m) {
            m.setOrderId("o");
            m.setChallengeNum(3);
          },
          "12 01 6F 18 03"),
      Golden<CSSellFurniture>(
          "one piece",
          [](auto& m) {
            m.dFurnitureRemove().push_back(std::make_shared<DHomeFurnitureRemove>());
            // The piece is a record of three fields with two bytes each, so 0A 06 opens it; 40 is
            // 28 in hex.
            m.dFurnitureRemove()[0]->setFurnitureSn(40);
            m.dFurnitureRemove()[0]->setEQuality(EQuality::QualityBlue);
            m.dFurnitureRemove()[0]->setRemoveNum(1);
          },
          "0A 06 08 28 10 03 18 01"),
      // Daily state, targets and the shop.
      Golden<DDailyScore>(
          "online time after the unused 2", [](auto& m) { m.setOnlineSEC(60); }, "18 3C"),
      Golden<CSGetTargetAward>(
          "claim carries the target", [](auto& m) { m.setTargetSn(0); }, "08 00"),
      Golden<CSOpenShop>(
          "the shop numbered 5", [](auto& m) { m.setShopType(EShop::ShopSeven); }, "08 05"),
      // Pay, month card and season pass.
      Golden<CSReceivePayAward>(
          "claim of activity 5", [](auto& m) { m.setSn(5); }, "08 05"),
      Golden<DConfPayActivityInfo>(
          "showType: a two-byte key", [](auto& m) { m.setShowType(1); }, "80 01 01"),
      Golden<DConfPayActivityInfo>(
          "isNeedFirst: a two-byte key", [](auto& m) { m.setIsNeedFirst(true); }, "90 01 01"),
      Golden<DConfPayActivityInfo>(
          "title set to empty text", [](auto& m) { m.setTitle(""); }, "42 00"),
      Golden<DConfPayActivityInfo>(
          "descriptions and rewards, one field per element",
          [](auto& m) {
            // Text lists repeat their key like number lists: 4A 01 61 for "a" and 4A 00 for the
            // empty line, which is kept.
            m.desc() = {"a", ""};
            m.dProduce().push_back(std::make_shared<DProduce>());
            // Field numbers from 16 on need a two-byte key: 19 * 8 is 152, written 98 01. The 52
            // 00 before it is the empty DProduce in field 10.
            m.setGratisDrawMin(1);
          },
          "4A 01 61 4A 00 52 00 98 01 01"),
      Golden<DChargeInfo>(
          "RecFlag in field 4", [](auto& m) { m.setRecFlag(1); }, "20 01"),
      Golden<SCMonthCardInfo>(
          "super card, gold given",
          [](auto& m) {
            m.setEPlayer(EPlayer::SuperCard);
            m.setIsDailyGiveGold(true);
          },
          "08 02 10 01"),
      Golden<CSMonthCardDailyGold>(
          "month-card gold claim", [](auto&) {}, ""),
      Golden<CSPermitAward>(
          "free track: no track flag", [](auto& m) { m.setSn(5); }, "08 05"),
      Golden<CSPermitAward>(
          "contract track",
          [](auto& m) {
            m.setSn(5);
            // This flag is the whole difference from the free-track row, which does not set it and
            // ends after 08 05.
            m.setIsSpecial(true);
          },
          "08 05 10 01"),
      Golden<CSPermitBuy>(
          "next level of pass 5", [](auto& m) { m.setSn(5); }, "08 05"),
      Golden<DPermitInfo>(
          "special contract", [](auto& m) { m.setEPermit(EPermit::EPSpecial); }, "38 02"),
  });
}

// The table above compares bytes; here the accessors are read after decoding, which shows sign,
// presence, list order and nested records.
TEST(CardsGoldenMessages, DecodedValuesReadAsSent) {
  CSCardPassiveMerge merge;
  // The ten bytes must narrow back to a 32-bit -1; the body holds no other field.
  ASSERT_TRUE(merge.Decode(Bytes("18 FF FF FF FF FF FF FF FF FF 01")).ok());
  EXPECT_EQ(merge.index(), -1);

  // Set to success, and left out: both read sysMsg 0, only the first reads the left half.
  SCHomePos pos;
  ASSERT_TRUE(pos.Decode(Bytes("08 00 10 01")).ok());
  EXPECT_TRUE(pos.sysMsgSpecified());
  EXPECT_EQ(pos.sysMsg(), 0);
  EXPECT_TRUE(pos.isLeft());
  SCHomePos bare;
  ASSERT_TRUE(bare.Decode("").ok());
  EXPECT_FALSE(bare.sysMsgSpecified());
  EXPECT_FALSE(bare.isLeft());

  SCHomeWishFurnitureInfo wish;
  ASSERT_TRUE(wish.Decode(Bytes("10 00 10 05")).ok());
  EXPECT_EQ(wish.furnitureSn(), (std::vector<std::int32_t>{0, 5}));

  // The same record field twice gives two elements, in body order.
  SCHomeInfo home;
  // Each 1A 04 opens a four-byte record that holds only the furniture id: 12 02, then 66 31 for
  // "f1" or 66 32 for "f2".
  ASSERT_TRUE(home.Decode(Bytes("1A 04 12 02 66 31 1A 04 12 02 66 32")).ok());
  ASSERT_EQ(home.dHomeFurniture().size(), 2u);
  EXPECT_EQ(home.dHomeFurniture()[0]->furnitureId(), "f1");
  EXPECT_EQ(home.dHomeFurniture()[1]->furnitureId(), "f2");
  EXPECT_TRUE(home.housePos().empty());

  DConfPayActivityInfo offer;
  // The title, field 8, comes after fields 16 and 18 here, so decoding must not rely on ascending
  // numbers.
  ASSERT_TRUE(offer.Decode(Bytes("80 01 01 90 01 01 42 00")).ok());
  EXPECT_EQ(offer.showType(), 1);
  EXPECT_TRUE(offer.isNeedFirst());
  // The flag is what shows that an empty title was sent; the text alone does not.
  EXPECT_TRUE(offer.titleSpecified());
  EXPECT_EQ(offer.title(), "");

  SCActivityRank rank;
  // The lengths nest: 22 06 opens a rank row of six bytes, 08 03 is its rank, 22 02 opens a
  // DRankHuman of two bytes, and 0A 00 is an empty dHumanBase.
  ASSERT_TRUE(rank.Decode(Bytes("22 06 08 03 22 02 0A 00")).ok());
  ASSERT_EQ(rank.DActivRank().size(), 1u);
  EXPECT_EQ(rank.DActivRank()[0]->rank(), 3);
  ASSERT_EQ(rank.DActivRank()[0]->dRankHuman().size(), 1u);
  // A record of length 0 still yields an object, whereas an absent one reads null.
  EXPECT_NE(rank.DActivRank()[0]->dRankHuman()[0]->dHumanBase(), nullptr);
}

}  // namespace
}  // namespace pb

// The fixed byte forms of the login, player, item, weapon, clothing, reward and boot camp classes, both
// ways: what a filled object writes, and that decoding those bytes gives members that write them again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "protocol/core/attributes.msg.h"
#include "protocol/core/bootcamp.msg.h"
#include "protocol/core/bootcamp_records.msg.h"
#include "protocol/core/card_records.msg.h"
#include "protocol/core/clothing.msg.h"
#include "protocol/core/equip.msg.h"
#include "protocol/core/item_records.msg.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/message_cases.h"
#include "protocol/core/money.msg.h"
#include "protocol/core/player.msg.h"
#include "protocol/core/reward.msg.h"
#include "protocol/core/test_bytes.h"
#include "protocol/core/weapon.msg.h"

namespace pb {
namespace {

using test::Bytes;
using test::Golden;
using test::Hex;

// Each row gives a class, a label, a function that fills the object and the expected bytes in hex.
// Many rows fix when a field is written: one that was set is written even at 0, false or empty
// text, and one never set is left out. The ammo sn of CSWeaponAmmoFlush is the exception, written
// as 0 without being set.
TEST(CoreGoldenMessages, EncodeToTheirFixedBytesAndDecodeBack) {
  test::ExpectGolden({
      Golden<SCActFullTimeChange>(
          "full again never, half a point per step",
          [](auto& m) {
            // A negative varint is sign-extended to 64 bits, so −1 takes ten bytes: nine FF and a
            // final 01.
            m.setActFullTime(-1);
            // A float is four bytes, lowest first: 0.5 is 3F000000 in hex and goes out as 00 00 00
            // 3F behind tag 15.
            m.setAddAct(0.5f);
          },
          "08 FF FF FF FF FF FF FF FF FF 01 15 00 00 00 3F"),
      Golden<CSCoinBuy>(
          "coin purchase", [](auto&) {}, ""),
      Golden<CSDailyActBuy>(
          "action point purchase", [](auto&) {}, ""),
      Golden<DProp>(
          "Atk 100 alone", [](auto& m) { m.setAtk(100); }, "10 64"),
      Golden<DProp>(
          "HpMax beyond 32 bits", [](auto& m) { m.setHpMax(5'000'000'000); }, "08 80 E4 97 D0 12"),
      Golden<DProp>(
          "negative Atk, sign-extended", [](auto& m) { m.setAtk(-5); }, "10 FB FF FF FF FF FF FF FF FF 01"),
      Golden<DPropValue>(
          "Crit 250",
          [](auto& m) {
            m.setType(EProp::Crit);
            // 250 needs two varint bytes, low seven bits first: FA holds 122 plus the continuation
            // bit, 01 adds 128.
            m.setValue(250);
          },
          "08 06 10 FA 01"),
      Golden<DWeeklyReset>(
          "weekly reset", [](auto&) {}, ""),
      Golden<DMoney>(
          "coins beyond 32 bits", [](auto& m) { m.setCoin(5'000'000'000); }, "08 80 E4 97 D0 12"),
      Golden<DMoney>(
          "negative gold", [](auto& m) { m.setGold(-1); }, "10 FF FF FF FF FF FF FF FF FF 01"),
      Golden<DDecompose>(
          "one field per list element, unset quality left out",
          [](auto& m) {
            m.setEquipSn(5);
            // The tag 10 is repeated before each element, giving 10 07 10 08; the numbers follow
            // in the same way under tag 18.
            m.addItemSn() = {7, 8};
            m.addItemNum() = {1, 2};
          },
          "08 05 10 07 10 08 18 01 18 02"),
      Golden<CSEquipDecompose>(
          "dismantle by quality", [](auto& m) { m.setQuality(EQuality::QualityBlue); }, "10 03"),
      Golden<CSEquipRefineRegain>(
          "settle keeping the new attribute writes false",
          [](auto& m) {
            m.setItemId("x");
            // Setting false is not the same as leaving it unset: it must appear as 10 00.
            m.setIsRegain(false);
            m.setItemIdx(0);
          },
          "0A 01 78 10 00 18 00"),
      Golden<CSEquipRefine>(
          "re-roll at position 0 writes the required 0",
          [](auto& m) {
            m.setItemId("a");
            m.setCostItemId("b");
            // Position 0 is a real position, so it must go out as 18 00.
            m.setItemIdx(0);
          },
          "0A 01 61 12 01 62 18 00"),
      Golden<CSClothingUse>(
          "take off writes false",
          [](auto& m) {
            // 1001 = 105 + 7 · 128, hence E9 07.
            m.setSn(1001);
            m.setIsUse(false);
          },
          "08 E9 07 10 00"),
      Golden<DProduce>(
          "entry without members", [](auto&) {}, ""),
      Golden<DProduce>(
          "500 gold",
          [](auto& m) {
            m.setSn(2);
            // 500 = 116 + 3 · 128, hence F4 03.
            m.setNum(500);
          },
          "08 02 10 F4 03"),
      Golden<DProduce>(
          "card kind", [](auto& m) { m.setType(EDropConfType::ConfTypeCard); }, "18 03"),
      Golden<DProduce>(
          "item kind set explicitly", [](auto& m) { m.setType(EDropConfType::ConfTypeItem); }, "18 00"),
      Golden<DNewbieHumanBase>(
          "passed stage, field 3 skipped", [](auto& m) { m.setPassStageSn(12); }, "20 0C"),
      Golden<DNewbieHuman>(
          "labels, not packed",
          [](auto& m) {
            // The 0 is written like any other element. Packed, the list would be a single field,
            // 1A 02 00 03.
            m.labels() = {0, 3};
          },
          "18 00 18 03"),
      Golden<DNewbieRank>(
          "the not-ranked place", [](auto& m) { m.setRankJoint(2147483647); }, "10 FF FF FF FF 07"),
      Golden<CSNewbieHumanInfo>(
          "two ids, not packed",
          [](auto& m) {
            // 300 = 44 + 2 · 128, hence AC 02; the tag 08 stands before each id.
            m.humanIds() = {5, 300};
          },
          "08 05 08 AC 02"),
      Golden<CSNewbieInfo>(
          "camp state request", [](auto&) {}, ""),
      Golden<CSWeaponShift>(
          "required weapon id never set: no text, nothing written", [](auto&) {}, ""),
      Golden<CSWeaponShift>(
          "required weapon id set to empty text", [](auto& m) { m.setNewWeaponId(""); }, "0A 00"),
      Golden<CSWeaponAmmoFlush>(
          "required ammo sn written while never set", [](auto&) {}, "10 00"),
      Golden<DItem>(
          "item id set to empty text", [](auto& m) { m.setItemId(""); }, "0A 00"),
      Golden<DCardDeploy>(
          "deploy kind set to 0", [](auto& m) { m.setECardDeploy(ECardDeploy::ECD_EMPTY); }, "08 00"),
      Golden<CSLogin>(
          "off-line device: operator empty, no network type",
          [](auto& m) {
            m.setHumanId(7);
            m.setDbId(1);
            // Empty text that was set is written as its tag and a length of 0, 3A 00. The network
            // type is never set, so no bytes stand for it.
            m.setNetwork_operator("");
            m.setLanguage(ELanguage::enUS);
          },
          "08 07 10 01 3A 00 50 02"),
  });
}

// Reads the members through their getters. A round trip compares only bytes, so a value misread
// and then written back the same way would pass there but fails here.
TEST(CoreGoldenMessages, DecodedValuesReadAsSent) {
  SCActFullTimeChange full;
  ASSERT_TRUE(full.Decode(Bytes("08 FF FF FF FF FF FF FF FF FF 01 15 00 00 00 3F")).ok());
  EXPECT_EQ(full.actFullTime(), -1);
  // Exact comparison is right here, since 0.5 has an exact binary form.
  EXPECT_EQ(full.addAct(), 0.5f);

  DProp prop;
  // Two fields in one body: a value beyond 32 bits must not be cut, and the ten-byte form must
  // come back as −5.
  ASSERT_TRUE(prop.Decode(Bytes("08 80 E4 97 D0 12 10 FB FF FF FF FF FF FF FF FF 01")).ok());
  EXPECT_EQ(prop.HpMax(), 5'000'000'000);
  EXPECT_EQ(prop.Atk(), -5);
  // A field that is not in the bytes must not count as specified after decoding.
  EXPECT_FALSE(prop.DefSpecified());

  DProduce gold;
  ASSERT_TRUE(gold.Decode(Bytes("08 02 10 F4 03")).ok());
  EXPECT_EQ(gold.sn(), 2);
  EXPECT_EQ(gold.num(), 500);
  // With no type in the bytes, type() still answers ConfTypeItem, the same kind that an explicit
  // 18 00 gives. Only typeSpecified() tells the two apart.
  EXPECT_FALSE(gold.typeSpecified());
  EXPECT_EQ(gold.type(), EDropConfType::ConfTypeItem);

  DNewbieRank rank;
  ASSERT_TRUE(rank.Decode(Bytes("10 FF FF FF FF 07")).ok());
  // The largest 32-bit value fills 31 bits, so it takes five varint bytes: four times seven bits,
  // then three in the 07.
  EXPECT_EQ(rank.rankJoint(), 2147483647);

  SCHumanPropChange breakdown;
  // Tag 2A with length 4 appears twice, and each adds one element to the same list: type 2 with
  // value 10, then type 3 with value 20 (hex 14).
  ASSERT_TRUE(breakdown.Decode(Bytes("2A 04 08 02 10 0A 2A 04 08 03 10 14")).ok());
  // The bytes must land in cardProp alone and not in the neighbouring homeProp list.
  EXPECT_TRUE(breakdown.homeProp().empty());
  // Stops the test on a wrong size, because the lines below index both elements.
  ASSERT_EQ(breakdown.cardProp().size(), 2u);
  EXPECT_EQ(breakdown.cardProp()[0]->type(), EProp::Atk);
  EXPECT_EQ(breakdown.cardProp()[1]->value(), 20);
}

}  // namespace
}  // namespace pb

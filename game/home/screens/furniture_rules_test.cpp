/*
 * Checks the furniture rules, and the suite rules that build on the same data, against the small
 * tables of the shared fixture. Tests that need a home deliver pieces and suites as server
 * messages and then read the home module, so they cover its bookkeeping as well. The wish and
 * button rules need no home and run as plain tables of cases. Expected numbers follow from the
 * fixture's bonuses, so a change to those tables changes results here.
 */
#include "game/home/screens/furniture_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/home/screens/furniture_test_fixture.h"
#include "game/home/screens/suite_rules.h"
#include "protocol/cards/home.msg.h"

namespace game::Home {
namespace {

using pb::EQuality;
using ::testing::ElementsAre;

// Adds one standard home to the shared fixture, so that the storage, suite order and slot tests
// argue about the same pieces.
class FurnitureRulesTest : public testing::FurnitureScreensTest {
 protected:
  // f1 and f3 fill suite 1 (white); suite 2's slot is empty while r2 (sn 4) lies in storage; v1 raises
  // suite 3; d1, when held, is two stored chairs better than f1; t1 is fruit.
  void Furnished(bool spareChairs = true) {
    std::vector<std::shared_ptr<pb::DHomeFurniture>> pieces = {
        Piece("f1", 1, EQuality::QualityWhite), Piece("f3", 3, EQuality::QualityWhite),
        Piece("r2", 4, EQuality::QualityGreen), Piece("v1", 5, EQuality::QualityBlue),
        Piece("t1", 2, EQuality::QualityWhite)};
    // One record with num 2, not two records; the tests of rows and of whole counts depend on
    // this.
    if (spareChairs) pieces.push_back(Piece("d1", 1, EQuality::QualityBlue, 2));
    Home(std::move(pieces));
    // The ids stand in the order of the suite's members in the table: f1 in slot 0 for sn 1, f3 in
    // slot 1 for sn 3.
    Suite(1, {"f1", "f3"}, EQuality::QualityWhite);
    Suite(2, {""}, EQuality::QualityWhite);
    // The piece is blue while the suite is recorded as white, which is what lets suite 3 be
    // raised.
    Suite(3, {"v1"}, EQuality::QualityWhite);
  }
  static std::vector<std::string> Ids(const std::vector<FurnitureItemData>& rows) {
    std::vector<std::string> ids;
    // Reads each record without a test, which holds for rows from UnusedFurnitureRows since it
    // skips null records.
    for (const auto& row : rows) ids.push_back(row.dHomeFurniture->furnitureId());
    return ids;
  }
};

TEST_F(FurnitureRulesTest, StorageListsDecorationsOutsideSuitesOncePerPieceAndScrapSellsWholeCounts) {
  Furnished();
  const auto rows = UnusedFurnitureRows(home);
  // d1 is delivered last yet expected first, so the rows do not follow the order of delivery. It
  // appears twice for its num of 2.
  EXPECT_THAT(Ids(rows), ElementsAre("d1", "d1", "r2"));  // no suite piece, no fruit
  EXPECT_TRUE(rows[0].showUpgrade && rows[0].showScrapInTips && !rows[0].showWishInTips);
  // Two chairs of d1 and one rug of r2.
  EXPECT_EQ(StoredFurnitureCount(home), 3);
  // Both can raise a suite: d1 beats f1's white, r2 fills suite 2's empty slot.
  EXPECT_TRUE(RowCanUpgrade(rows[0], home));
  EXPECT_TRUE(RowCanUpgrade(rows[2], home));

  // The two d1 rows must become one removal of 2, not two removals that would sell 4. r2 stays
  // because it can upgrade.
  const auto sale = ScrapRequest({{"d1", false}, {"d1", false}, {"r2", true}}, home.SelfAllFurnitureDict());
  ASSERT_NE(sale, nullptr);
  ASSERT_EQ(sale->dFurnitureRemove().size(), 1u);
  EXPECT_EQ(sale->dFurnitureRemove()[0]->furnitureSn(), 1);
  EXPECT_EQ(sale->dFurnitureRemove()[0]->eQuality(), EQuality::QualityBlue);
  EXPECT_EQ(sale->dFurnitureRemove()[0]->removeNum(), 2);
  EXPECT_EQ(ScrapRequest({{"d1", true}, {"r2", true}}, home.SelfAllFurnitureDict()), nullptr);
  EXPECT_EQ(ScrapRequest({}, home.SelfAllFurnitureDict()), nullptr);
  // An id the player no longer holds is not sold.
  EXPECT_TRUE(ScrapRequest({{"gone", false}}, home.SelfAllFurnitureDict())->dFurnitureRemove().empty());
  // d1 holds two pieces, and the single sale still takes one.
  EXPECT_EQ(SellOneRequest(home.SelfAllFurnitureDict(), "d1")->dFurnitureRemove()[0]->removeNum(), 1);
  EXPECT_EQ(SellOneRequest(home.SelfAllFurnitureDict(), ""), nullptr);
}

TEST(WishSlotRule, AddLooksAtEverySlotBeforeFillingTheFirstEmptyOne) {
  struct Case {
    std::vector<std::int32_t> slots;
    std::int32_t sn;
    std::optional<std::int32_t> index;
    int tip;
  };
  // Each case gives the slots, the sn to add, the index expected and the tip. An index comes with
  // tip 0, a refusal with no index.
  const Case cases[] = {
      {{0, 7}, 7, std::nullopt, kAlreadyWishedTip},  // wished behind an empty slot
      {{0, 7}, 9, 0, 0},
      {{7, 0, 0}, 9, 1, 0},
      {{7, 8}, 9, std::nullopt, kWishListFullTip},
      {{7, 8}, 8, std::nullopt, kAlreadyWishedTip},
      {{}, 9, std::nullopt, kWishListFullTip},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.slots) + " add " + std::to_string(c.sn));
    const WishAdd add = WishSlotForAdd(c.slots, c.sn);
    EXPECT_EQ(add.index, c.index);
    EXPECT_EQ(add.tip, c.tip);
  }
  // With the sn in two slots, the first one is given back: index 1, not 2.
  EXPECT_EQ(WishSlotForRemove({0, 7, 7}, 7), 1);
  EXPECT_EQ(WishSlotForRemove({0, 7}, 9), std::nullopt);
}

TEST(TipsButtonRule, TheOpenersFlagsChooseTheButtons) {
  auto yellow = std::make_shared<pb::DHomeFurniture>();
  yellow->setQuality(EQuality::QualityYellow);
  struct Case {
    const char* opener;
    FurnitureTipsData data;
    bool placed, inWish, canGive;
    std::vector<const char*> shown;
  };
  // The values fill the struct by position, so their order must stay that of its fields. The
  // record is yellow in every case, which leaves give to the scrap flag and canGive.
  const auto data = [&yellow](bool place, bool scrap, bool wish, bool upgrade) {
    return FurnitureTipsData{yellow, place, scrap, wish, upgrade};
  };
  // The reward cell passes canGive as true and still shows only ok, because it may not be
  // scrapped. The last case shows that upgrade and a wish button can stand together.
  const Case cases[] = {
      {"reward cell", data(false, false, false, false), false, false, true, {"ok"}},
      {"design row, stored", data(true, false, false, false), false, false, false, {"place"}},
      {"design row, placed", data(true, false, false, false), true, false, false, {"move"}},
      {"stored row that raises", data(false, true, false, true), false, false, false, {"upgrade"}},
      {"stored row, one yellow", data(false, true, false, false), false, false, false, {"scrap"}},
      {"stored row, two yellows", data(false, true, false, false), false, false, true, {"scrap", "give"}},
      {"wish slot, not wished", data(false, false, true, false), false, false, false, {"addWish"}},
      {"wish slot, wished", data(false, false, true, true), false, true, false, {"upgrade", "removeWish"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opener);
    const TipsButtons b = TipsButtonsFor(c.data, c.placed, c.inWish, c.canGive);
    std::vector<const char*> shown;
    // Names are gathered in this fixed order, and the matcher compares in order, so a case has to
    // list its buttons the same way.
    for (const auto& [name, on] : {std::pair{"place", b.place},
                                   {"move", b.move},
                                   {"upgrade", b.upgrade},
                                   {"scrap", b.scrap},
                                   {"give", b.give},
                                   {"addWish", b.addWish},
                                   {"removeWish", b.removeWish},
                                   {"ok", b.ok}}) {
      if (on) shown.push_back(name);
    }
    EXPECT_THAT(shown, ::testing::ElementsAreArray(c.shown));
  }
}

TEST_F(FurnitureRulesTest, GivingNeedsASecondYellowOrBetterPieceOfTheSn) {
  // Neither other piece counts: p1 has the right sn but is below yellow, and o3 is good enough but
  // of another sn.
  Home({Piece("y1", 1, EQuality::QualityYellow), Piece("p1", 1, EQuality::QualityPurple),
        Piece("o3", 3, EQuality::QualityOrange)});
  EXPECT_FALSE(CanGive(home.SelfAllFurnitureDict(), *Piece("y1", 1, EQuality::QualityYellow)));
  // Red ranks above yellow, so y2 counts. The shown piece is a fresh record, which proves that it
  // is told apart by id and not by pointer.
  Home({Piece("y1", 1, EQuality::QualityYellow), Piece("y2", 1, EQuality::QualityRed)});
  EXPECT_TRUE(CanGive(home.SelfAllFurnitureDict(), *Piece("y1", 1, EQuality::QualityYellow)));
}

TEST_F(FurnitureRulesTest, HpBonusesOfPiecesAndSuites) {
  EXPECT_EQ(PieceHpText(1, 0), kUnknownHp);
  // The chair's fifth bonus, at position 4.
  EXPECT_EQ(PieceHpText(1, 5), "+50");
  EXPECT_EQ(PieceHpText(1, 6), "+60");
  EXPECT_EQ(PieceHpText(1, 7), "+0");          // the table has no red bonus
  EXPECT_EQ(PieceHpText(2, 3), std::nullopt);  // fruit
  EXPECT_EQ(PieceAddHp(1, 0), 0);
  // No table row has sn 99, so the bonus is 0.
  EXPECT_EQ(PieceAddHp(99, 3), 0);
  EXPECT_EQ(SuiteAddHp(1, 0), 0);
  EXPECT_EQ(SuiteAddHp(1, 6), 600);
  EXPECT_EQ(SuiteAddHp(1, 7), 0);
}

TEST_F(FurnitureRulesTest, SuitesSortRaisableThenBetterHeldThenBySnAndPreviewTheNextLockedOne) {
  // Without the spare chairs nothing in storage beats f1, so suite 1 starts out last.
  Furnished(false);
  // The argument is compared with the suites' stages: at 0 the next locked suite is 4 with stage
  // 5, at 5 it is suite 5 with stage 9, and at 9 none is left.
  const auto order = [this](std::int32_t awarded) {
    std::vector<std::string> rows;
    for (const SuiteRowData& row : SuiteListRows(home, awarded)) {
      rows.push_back(std::to_string(row.dHomeFurnitureSuite->suiteSn()) + (row.isLock ? " locked" : ""));
    }
    return rows;
  };
  // Suite 3 can be raised; suite 2 has r2 to fill its empty slot; suite 1 neither.
  EXPECT_THAT(order(0), ElementsAre("3", "2", "1", "4 locked"));
  EXPECT_THAT(order(5), ElementsAre("3", "2", "1", "5 locked"));  // suite 4's stage is already reached
  EXPECT_THAT(order(9), ElementsAre("3", "2", "1"));
  // The locked preview is the last row; it has two slots because suite 4 lists sns 6 and 7.
  const auto preview = SuiteListRows(home, 0).back().dHomeFurnitureSuite;
  EXPECT_EQ(preview->quality(), EQuality::QualityNull);
  EXPECT_THAT(preview->furnitureId(), ElementsAre("", ""));

  // An empty slot shows its member at quality 0 and adds nothing; no raise while it is empty.
  const auto& hall = *home.FurnitureSuiteDict().at(2);
  const auto pieces = SuitePieces(home, hall);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0]->furnitureSn(), 4);
  EXPECT_EQ(pieces[0]->quality(), EQuality::QualityNull);
  EXPECT_FALSE(home.FurnitureSuiteCanUpgrade(2));
  EXPECT_EQ(SuiteTotalAddHp(home, hall), 100);
  // The suite's white bonus of 100, the white chair's 10 and the white lamp's 1.
  EXPECT_EQ(SuiteTotalAddHp(home, *home.FurnitureSuiteDict().at(1)), 100 + 10 + 1);

  // The stored blue chairs now beat f1: suite 1 joins suite 2 among the better held, by sn.
  Furnished();
  EXPECT_THAT(order(9), ElementsAre("3", "1", "2"));
}

TEST_F(FurnitureRulesTest, TheSuiteSlotPieceAndItsReplacement) {
  Furnished();
  EXPECT_EQ(SuiteSlotPiece(home, 1)->furnitureId(), "f1");
  // The slot holds no own piece, so the answer is a bare record: no id, but still the sn asked
  // for.
  EXPECT_EQ(SuiteSlotPiece(home, 4)->furnitureId(), "");  // suite 2's slot is empty
  EXPECT_EQ(SuiteSlotPiece(home, 4)->furnitureSn(), 4);
  const auto change = SuitePieceChange(home, 1, "d1");
  ASSERT_NE(change, nullptr);
  EXPECT_EQ(change->suiteSn(), 1);
  // Sn 1 is the first member of suite 1, hence index 0; the quality sent is that of d1, not of f1
  // which stands there now.
  EXPECT_EQ(change->index(), 0);
  EXPECT_EQ(change->furnitureSn(), 1);
  EXPECT_EQ(change->eQuality(), EQuality::QualityBlue);
  EXPECT_EQ(SuitePieceChange(home, 1, "gone"), nullptr);
}

}  // namespace
}  // namespace game::Home

/*
 * Checks the catalogue on two small tables written as JSON: how the rows are sorted, which head
 * icons go with a skin, how choices are kept, and what is drawn. SetUp reads both tables and then
 * sorts them, so each test starts with full lists and no choice made. Expected lists are compared
 * by the rows' sn, which also checks their order.
 */
#include "game/shell/screens/create_role_appearances.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/config/testing/config_test.h"

namespace game {
namespace {

std::vector<std::int32_t> Sns(const AppearanceList& list) {
  std::vector<std::int32_t> sns;
  for (const AppearanceCfg& cfg : list) sns.push_back(cfg->sn());
  return sns;
}

class CreateRoleAppearancesTest : public testing::ConfigTest {
 protected:
  // Clothing 21 is hair, 31 and 32 are caps; 99 has no clothing row.
  void SetUp() override {
    // Sub-record 0 carries an icon of its own so that a wrong index shows: a male lookup must
    // answer hair_m, not hair0. Clothing 31 stops at the male record and 32 has no sub-records.
    ASSERT_TRUE(ConfClothing::ReadBytes(Source("Clothing", R"([
      {"sn": 21, "part": 2, "confClothingsub": [{"icon": "hair0"}, {"icon": "hair_m", "bodyPartSn": 201},
                                                {"icon": "hair_f", "bodyPartSn": 202}]},
      {"sn": 31, "part": 1, "confClothingsub": [{"icon": "cap0"}, {"icon": "cap_m", "bodyPartSn": 101}]},
      {"sn": 32, "part": 1}])")));
    // The odd rows are deliberate cases: sn 3 has sex 7, sn 6 has no sex, sn 7 names the clothing
    // without a row, and sn 12 is of a kind that is not sorted.
    ASSERT_TRUE(ConfCreatePlayerAppearance::ReadBytes(Source("CreatePlayerAppearance", R"([
      {"sn": 1, "type": 1, "sex": 1, "resourceSn": 10},
      {"sn": 2, "type": 1, "sex": 2, "resourceSn": 20},
      {"sn": 3, "type": 1, "sex": 7, "resourceSn": 30},
      {"sn": 4, "type": 2, "sex": 1, "resourceSn": 31},
      {"sn": 5, "type": 2, "sex": 2, "resourceSn": 21},
      {"sn": 6, "type": 2, "resourceSn": 32},
      {"sn": 7, "type": 2, "resourceSn": 99},
      {"sn": 8, "type": 3, "sex": 1, "resourceSn": 501, "skinFilter": 10},
      {"sn": 9, "type": 3, "sex": 2, "resourceSn": 502, "skinFilter": 10},
      {"sn": 10, "type": 3, "sex": 1, "resourceSn": 503, "skinFilter": 11},
      {"sn": 11, "type": 3, "sex": 1, "resourceSn": 504, "skinFilter": 10},
      {"sn": 12, "type": 4, "sex": 1, "resourceSn": 10}])")));
    appearances.InitAppearances();
  }

  CreateRoleAppearances appearances;
};

TEST_F(CreateRoleAppearancesTest, SortsTheCatalogueByKindSexAndPart) {
  EXPECT_EQ(Sns(appearances.SkinList(true)), (std::vector<std::int32_t>{1}));
  EXPECT_EQ(Sns(appearances.SkinList(false)), (std::vector<std::int32_t>{2, 3}));  // any sex but 1 is female
  ASSERT_NE(appearances.ClothingList(EntitySkinType::Cap), nullptr);
  // Row 7 appears in no list, since clothing 99 gives it no part.
  EXPECT_EQ(Sns(*appearances.ClothingList(EntitySkinType::Cap)), (std::vector<std::int32_t>{4, 6}));
  EXPECT_EQ(Sns(*appearances.ClothingList(EntitySkinType::Hair)), (std::vector<std::int32_t>{5}));
  EXPECT_EQ(appearances.ClothingList(EntitySkinType::Body), nullptr);
  // Nothing is offered before a skin is chosen.
  EXPECT_TRUE(appearances.HeadIcons(true).empty());
}

// Male skin 1 has resourceSn 10, so icons 8 and 11 fit; 10 is filtered for skin 11, and 9 is for
// the other sex. The female has no chosen skin yet and gets nothing.
TEST_F(CreateRoleAppearancesTest, HeadIconsFollowTheSexAndItsChosenSkin) {
  appearances.SetSkin(appearances.SkinList(true)[0], true);
  EXPECT_EQ(Sns(appearances.HeadIcons(true)), (std::vector<std::int32_t>{8, 11}));
  EXPECT_TRUE(appearances.HeadIcons(false).empty());
  // SetSkin does not compare the row's sex with the one it is set for, which lets filter 10 be
  // tried with the female icon 9.
  appearances.SetSkin(ConfCreatePlayerAppearance::Get(1), false);  // the male skin chosen for the female
  EXPECT_EQ(Sns(appearances.HeadIcons(false)), (std::vector<std::int32_t>{9}));
}

TEST_F(CreateRoleAppearancesTest, ChoicesArePerSexAndPartAndZeroWhenNone) {
  EXPECT_EQ(appearances.GetCurrClothing(EntitySkinType::Cap, true), 0);
  EXPECT_EQ(appearances.GetCurrSkin(false), 0);
  EXPECT_EQ(appearances.SetClothing(ConfCreatePlayerAppearance::Get(6), true), EntitySkinType::Cap);
  // The refused item leaves cap 32, chosen one line earlier, in place, as the next check shows.
  EXPECT_EQ(appearances.SetClothing(ConfCreatePlayerAppearance::Get(7), true), std::nullopt);
  EXPECT_EQ(appearances.GetCurrClothing(EntitySkinType::Cap, true), 32);
  EXPECT_EQ(appearances.GetCurrClothing(EntitySkinType::Cap, false), 0);

  // The variant of a body: sub-record 1 male, 2 female; none past the kept ones.
  EXPECT_EQ(CreateRoleAppearances::ClothingVariant(21, true)->icon(), "hair_m");
  EXPECT_EQ(CreateRoleAppearances::ClothingVariant(21, false)->bodyPartSn(), 202);
  EXPECT_EQ(CreateRoleAppearances::ClothingVariant(31, false), nullptr);
  EXPECT_EQ(CreateRoleAppearances::ClothingVariant(99, true), nullptr);
}

TEST_F(CreateRoleAppearancesTest, DrawsUniformlyAndNothingFromAnEmptyList) {
  std::vector<std::size_t> counts;
  // Picks the second row where there is one and records the count it was offered, so the test sees
  // both the result and whether a draw took place.
  auto second = [&](std::size_t count) {
    counts.push_back(count);
    return count > 1 ? 1 : 0;
  };
  EXPECT_EQ(appearances.RandomSkin(false, second)->sn(), 3);
  EXPECT_EQ(appearances.RandomClothing(EntitySkinType::Cap, second)->sn(), 6);
  EXPECT_EQ(appearances.RandomClothing(EntitySkinType::Foot, second), nullptr);
  // Two draws, each from two rows: the female skins 2 and 3, and the caps 4 and 6. Foot has no
  // list, so it adds no count.
  EXPECT_EQ(counts, (std::vector<std::size_t>{2, 2}));

  // A fresh object is needed because the fixture's own lists still hold the earlier rows.
  CreateRoleAppearances empty;
  ASSERT_TRUE(ConfCreatePlayerAppearance::ReadBytes(Source("CreatePlayerAppearance", "[]")));
  empty.InitAppearances();
  EXPECT_EQ(empty.RandomSkin(true, second), nullptr);
  EXPECT_EQ(counts.size(), 2u);  // an empty list is never drawn from
}

}  // namespace
}  // namespace game

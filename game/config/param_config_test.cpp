/*
 * Loads a small Param table before each test and reads its rows back as different types through
 * ParamConfig. The same row often serves several types, which shows that the requested type, not
 * the row, decides how a text is parsed. The first test covers single numbers, where a missing row
 * and a bad text both give 0; the second covers lists and texts, where a missing row is told apart
 * from an empty one.
 */
#include "game/config/param_config.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/l10n/localization.h"
#include "game/config/conf_param.h"
#include "game/config/param_key.h"
#include "game/config/testing/config_test.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::Optional;

class ParamConfigTest : public testing::ConfigTest {
 protected:
  void SetUp() override {
    // The value of "big" is 2^33, too large for an int32 but not for an int64.
    ASSERT_TRUE(ConfParam::ReadBytes(Source("Param", R"([
        {"sn": "list", "value": "5|x|7"}, {"sn": "empty", "value": ""}, {"sn": "decimal", "value": "1.5"},
        {"sn": "padded", "value": " -12 "}, {"sn": "grouped", "value": "1,000.25"}, {"sn": "big", "value": "8589934592"},
        {"sn": "floats", "value": "1|1.2|x|2e1"}, {"sn": "texts", "value": "a||b"}, {"sn": "plus", "value": "+3"},
        {"sn": "fightSpeedGear", "value": "1|2|3"}])")));
  }
};

TEST_F(ParamConfigTest, NumbersParseCultureInvariantAndWhatDoesNotParseIsZero) {
  Quillon::Localization::SetLocale(Quillon::Locale::deDE);  // a culture with "," for decimals changes nothing
  // The bar is no digit, so the whole text "5|x|7" is refused; the result is not its first piece,
  // 5.
  EXPECT_EQ(ParamConfig::GetValue<std::int32_t>("list"), 0);
  // A fraction is refused as a whole number, not cut to 1.
  EXPECT_EQ(ParamConfig::GetValue<std::int32_t>("decimal"), 0);
  EXPECT_EQ(ParamConfig::GetValue<std::int32_t>("padded"), -12);
  EXPECT_EQ(ParamConfig::GetValue<std::int32_t>("plus"), 3);
  EXPECT_EQ(ParamConfig::GetValue<std::int32_t>("big"), 0);  // out of range
  EXPECT_EQ(ParamConfig::GetValue<std::int32_t>("empty"), 0);
  EXPECT_EQ(ParamConfig::GetValue<std::int32_t>("missing"), 0);
  EXPECT_EQ(ParamConfig::GetValue<std::int64_t>("big"), 8589934592);
  EXPECT_EQ(ParamConfig::GetValue<float>("decimal"), 1.5f);
  // The comma is dropped as a group separator and the point stays the decimal one, although the
  // current locale is German.
  EXPECT_EQ(ParamConfig::GetValue<double>("grouped"), 1000.25);
  EXPECT_EQ(ParamConfig::GetValue<double>("list"), 0.0);
  EXPECT_EQ(ParamConfig::GetValue<float>("missing"), 0.0f);
}

TEST_F(ParamConfigTest, ListsKeepEveryPieceAndAMissingKeyIsNoneNotEmpty) {
  EXPECT_THAT(ParamConfig::GetValue<std::vector<std::int32_t>>("list"), Optional(ElementsAre(5, 0, 7)));
  // One element, not none: the empty text is cut into one empty piece, which parses to 0.
  EXPECT_THAT(ParamConfig::GetValue<std::vector<std::int32_t>>("empty"), Optional(ElementsAre(0)));
  EXPECT_THAT(ParamConfig::GetValue<std::vector<std::int32_t>>(ParamKey::fightSpeedGear),
              Optional(ElementsAre(1, 2, 3)));
  // The exponent form "2e1" is 20, and the bad third piece holds its place as 0.
  EXPECT_THAT(ParamConfig::GetValue<std::vector<float>>("floats"),
              Optional(ElementsAre(1.0f, 1.2f, 0.0f, 20.0f)));
  EXPECT_THAT(ParamConfig::GetValue<std::vector<std::string>>("texts"), Optional(ElementsAre("a", "", "b")));
  EXPECT_THAT(ParamConfig::GetValue<std::vector<std::string>>("empty"), Optional(ElementsAre("")));
  // A text is handed over as stored, with the white space that a number parse would trim.
  EXPECT_THAT(ParamConfig::GetValue<std::string>("padded"), Optional(std::string(" -12 ")));
  EXPECT_EQ(ParamConfig::GetValue<std::vector<std::string>>("missing"), std::nullopt);
  EXPECT_EQ(ParamConfig::GetValue<std::vector<std::int32_t>>("missing"), std::nullopt);
  EXPECT_EQ(ParamConfig::GetValue<std::vector<float>>("missing"), std::nullopt);
  EXPECT_EQ(ParamConfig::GetValue<std::string>("missing"), std::nullopt);
}

}  // namespace
}  // namespace game

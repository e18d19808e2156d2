/*
 * Checks the range rule for a bundle's type through both parsers: whole numbers from -2147483648
 * to 2147483647 are read, and anything else fails the file.
 */
#include "game/ui/panels/bundle_conf.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

TEST(BundleConf, ABundlesTypeIsAThirtyTwoBitWholeNumber) {
  const auto read =
      ParseAssetBundleConf(R"({"AllBundles": [{"name": "ui.bundle", "type": 5, "allAssets": ["Tips"]}]})");
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read.value().AllBundles.at(0).type, 5);
  // Numbers that would not survive the conversion are refused with a reason, in both maps.
  for (const std::string type : {"5.5e90", "2147483648", "-2147483649", "18446744073709551615", "1.5"}) {
    // The cases share their lines, so a failure has to name its number.
    SCOPED_TRACE(type);
    const auto bundles =
        ParseAssetBundleConf(R"({"AllBundles": [{"name": "ui.bundle", "type": )" + type + "}]}");
    ASSERT_FALSE(bundles);
    EXPECT_NE(bundles.error().find("not a 32-bit whole number"), std::string::npos) << bundles.error();
    EXPECT_FALSE(ParseBundleTypeConf(R"({"lstAllType": [{"Type": )" + type + "}]}"));
  }
  // The lowest value still fits; the list above holds the number one below it.
  EXPECT_TRUE(ParseBundleTypeConf(R"({"lstAllType": [{"Type": -2147483648}]})"));
}

}  // namespace
}  // namespace game

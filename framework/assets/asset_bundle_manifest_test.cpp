/*
 * Checks the manifest through its text form: what a valid text yields, the exact message for each
 * kind of malformed text, and the limit on how many bundles one bundle may need. The tests use no
 * loader and no files, as the texts are built in place.
 */
#include "framework/assets/asset_bundle_manifest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillon {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Both atlas and config need fonts, yet it must appear once and ahead of them. The ui bundle is
// listed before everything it needs, which shows that forward references are allowed. Writing the
// manifest again must give the same text.
TEST(AssetBundleManifestTest, ReadsBundlesWithAllTheirDependenciesDeepestFirst) {
  const std::string text =
      "manifest 1\n"
      "bundle ui.bundle\n"
      "dep atlas.bundle\n"
      "dep config.bundle\n"
      "bundle atlas.bundle\n"
      "dep fonts.bundle\n"
      "bundle config.bundle\n"
      "dep fonts.bundle\n"
      "bundle fonts.bundle\n"
      "variant x.sd\n"
      "variant x.hd\n";
  auto manifest = AssetBundleManifest::Read(text);
  ASSERT_TRUE(manifest) << manifest.error();
  EXPECT_THAT(manifest.value().GetAllDependencies("ui.bundle"),
              ElementsAre("fonts.bundle", "atlas.bundle", "config.bundle"));
  EXPECT_THAT(manifest.value().GetAllDependencies("fonts.bundle"), IsEmpty());
  EXPECT_THAT(manifest.value().GetAllDependencies("unlisted.bundle"), IsEmpty());
  EXPECT_THAT(manifest.value().GetAllAssetBundlesWithVariant(), ElementsAre("x.sd", "x.hd"));
  EXPECT_TRUE(manifest.value().HasAssetBundle("x.hd"));
  // A variant is listed under its full name; the base name alone is not a bundle.
  EXPECT_FALSE(manifest.value().HasAssetBundle("x"));
  EXPECT_EQ(manifest.value().Write(), text);
}

// Messages with a line number come from reading a single line. Those without one concern several
// records together, such as a repeated name or a cycle, and are found after the whole text has
// been read.
TEST(AssetBundleManifestTest, RefusesMalformedTextNamingTheLine) {
  struct Case {
    std::string text;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"", "AssetBundleManifest: empty"},
      {"manifest 2\n", "AssetBundleManifest line 1: expected \"manifest 1\""},
      {"manifest 1\nbundle a", "AssetBundleManifest line 2: line not ended by a line feed"},
      {"manifest 1\ndep a\n", "AssetBundleManifest line 2: a dependency before any bundle"},
      {"manifest 1\nbundle ../a\n", "AssetBundleManifest line 2: name contains \"..\" \"../a\""},
      {"manifest 1\npackage a\n", "AssetBundleManifest line 2: unknown record \"package\""},
      {"manifest 1\nbundle a\nbundle a\n", "AssetBundleManifest: bundle listed twice: a"},
      {"manifest 1\nbundle a\ndep a\n", "AssetBundleManifest: a depends on itself"},
      {"manifest 1\nbundle a\ndep b\n", "AssetBundleManifest: a depends on unlisted b"},
      {"manifest 1\nbundle a\ndep b\ndep b\nbundle b\n", "AssetBundleManifest: a lists b twice"},
      {"manifest 1\nbundle a\ndep b\nbundle b\ndep c\nbundle c\ndep a\n",
       "AssetBundleManifest: dependency cycle through a"},
  };
  for (const Case& c : cases) {
    // The text itself labels the case in a failure report.
    SCOPED_TRACE(c.text);
    const auto manifest = AssetBundleManifest::Read(c.text);
    EXPECT_FALSE(manifest);
    EXPECT_EQ(manifest.error(), c.error);
  }
}

TEST(AssetBundleManifestTest, BoundsTheDependenciesOfOneBundle) {
  // A chain one longer than the bound: the last bundle needs every other one.
  std::string text = "manifest 1\n";
  // With a bound of 256 this makes 258 bundles, b0 to b257. Bundle b256 needs 256 others and just
  // fits, while b257 needs 257 and must be the one refused.
  const std::size_t chain = engine::kMaxBundleDependencies + 2;
  for (std::size_t i = 0; i < chain; ++i) {
    text += "bundle b" + std::to_string(i) + "\n";
    // Each bundle lists a single direct dependency, so the limit is reached through the closure
    // and not through the length of one list.
    if (i > 0) text += "dep b" + std::to_string(i - 1) + "\n";
  }
  const auto manifest = AssetBundleManifest::Read(text);
  EXPECT_FALSE(manifest);
  EXPECT_EQ(manifest.error(),
            "AssetBundleManifest: b" + std::to_string(chain - 1) + " needs more than 256 bundles");
}

}  // namespace
}  // namespace Quillon

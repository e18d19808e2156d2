/*
 * Checks packing from two starting points: contents built in memory go straight to PackBundle,
 * while folders written to disk pass through ReadBundleFolder first. One test makes the full round
 * trip, from source files through packing and writing to loading the result with AssetBundle. The
 * refusal tests match only a part of each error text, so the rest of a message may change. Tests
 * that touch the disk work in a folder named after themselves, emptied at the start.
 */
#include "engine/bundle/bundle_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/bundle/asset_bundle.h"
#include "engine/testing/build_paths.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::vector<std::uint8_t> BundleWriterBytes(std::string_view text) { return {text.begin(), text.end()}; }

// Takes its name from the running test, so it works only while one runs. Call it once per test, as
// each call deletes what the folder held.
std::filesystem::path ScratchFolder() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  auto folder = std::filesystem::path(build_paths::kTestBinaryDir) / "bundle_writer_test" / test->name();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// Binary mode keeps "\r\n" and the byte counts as given. The temporary stream closes at the end of
// its statement, so the file is complete before anything reads it.
void WriteFile(const std::filesystem::path& path, std::string_view text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

TEST(BundleWriter, PacksTheSameBytesWhateverTheFileOrder) {
  BundleContents forward{
      "x.bundle", {"a.bundle"}, {{"a.txt", BundleWriterBytes("A")}, {"b/c.txt", BundleWriterBytes("C")}}};
  BundleContents backward{
      "x.bundle", {"a.bundle"}, {{"b/c.txt", BundleWriterBytes("C")}, {"a.txt", BundleWriterBytes("A")}}};
  auto first = PackBundle(forward);
  auto second = PackBundle(backward);
  ASSERT_TRUE(first) << first.error();
  ASSERT_TRUE(second) << second.error();
  EXPECT_TRUE(first.value().bytes == second.value().bytes);
  EXPECT_EQ(first.value().manifest.assets, (std::vector<BundleAssetEntry>{{"a.txt", 1}, {"b/c.txt", 1}}));
}

TEST(BundleWriter, CountsARepeatedDependencyOnce) {
  auto packed = PackBundle({"x.bundle", {"b.bundle", "a.bundle", "b.bundle"}, {}});
  ASSERT_TRUE(packed) << packed.error();
  // The first mention sets the place: b, a, b becomes b, a.
  EXPECT_THAT(packed.value().manifest.dependencies, ElementsAre("b.bundle", "a.bundle"));
}

TEST(BundleWriter, RefusesWhatTheFormatForbids) {
  struct Case {
    std::string label;
    BundleContents contents;
    std::string error;
  };
  // The name with NUL needs its explicit length of 3, or the string would end after "a". The
  // oversized asset is one byte over the limit.
  const Case cases[] = {
      {"bad bundle name",
       {"../x.bundle", {}, {}},
       "bundle name \"../x.bundle\" refused: name contains \"..\""},
      {"bad dependency", {"x.bundle", {"/abs.bundle"}, {}}, "dependency \"/abs.bundle\" refused"},
      {"dependency on itself", {"x.bundle", {"x.bundle"}, {}}, "bundle \"x.bundle\" depends on itself"},
      {"asset with ..", {"x.bundle", {}, {{"a/../b", {}}}}, "asset \"a/../b\" refused: name contains \"..\""},
      {"asset with \\", {"x.bundle", {}, {{"a\\b", {}}}}, "asset \"a\\b\" refused"},
      {"asset with NUL", {"x.bundle", {}, {{std::string("a\0b", 3), {}}}}, "control character"},
      {"asset named as the manifest",
       {"x.bundle", {}, {{"bundle.manifest", {}}}},
       "reserved for the manifest"},
      {"the same asset twice", {"x.bundle", {}, {{"a", {}}, {"a", {}}}}, "asset \"a\" given twice"},
      {"oversized asset",
       {"x.bundle", {}, {{"big.bin", std::vector<std::uint8_t>(kMaxAssetBytes + 1)}}},
       "asset \"big.bin\" larger than 67108864 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto packed = PackBundle(c.contents);
    // Ends the test at the first case that packs, since the next line needs an error to read; the
    // trace tells which case it was.
    ASSERT_FALSE(packed);
    EXPECT_THAT(packed.error(), HasSubstr(c.error));
  }
}

TEST(BundleWriter, ReadsAFolderWithItsDependencyList) {
  auto folder = ScratchFolder();
  WriteFile(folder / "MainHotfix.lua", "return true\n");
  WriteFile(folder / "screens" / "login" / "LoginPanel.txt", "LoginPanel\n");
  // Mixes a comment, "\r\n" endings, a blank line and padding, which must leave just the two
  // names.
  WriteFile(folder / "bundle.deps", "# what the scripts need\r\nconfig.bundle\r\n\r\n  shared.bundle  \n");
  std::filesystem::create_directories(folder / "empty folder");

  auto contents = ReadBundleFolder(folder);
  ASSERT_TRUE(contents) << contents.error();
  EXPECT_THAT(contents.value().dependencies, ElementsAre("config.bundle", "shared.bundle"));
  // The folder gives no bundle name, and PackBundle checks it, so it is set in between.
  contents.value().name = "luascripts.bundle";
  auto packed = PackBundle(std::move(contents.value()));
  ASSERT_TRUE(packed) << packed.error();
  // "M" sorts before "s"; 12 and 11 are the text lengths with their newline. Neither bundle.deps
  // nor the empty folder is listed.
  EXPECT_EQ(packed.value().manifest.assets,
            (std::vector<BundleAssetEntry>{{"MainHotfix.lua", 12}, {"screens/login/LoginPanel.txt", 11}}));

  auto path = folder.parent_path() / "luascripts.bundle";
  ASSERT_EQ(WriteBundleFile(path, packed.value().bytes), std::nullopt);
  auto bundle = AssetBundle::LoadFromFile(path.string());
  ASSERT_TRUE(bundle) << bundle.error();
  EXPECT_EQ(bundle.value()->LoadAsset("MainHotfix.lua").value()->text(), "return true\n");
  EXPECT_THAT(bundle.value()->dependencies(), ElementsAre("config.bundle", "shared.bundle"));
}

TEST(BundleWriter, RefusesAFolderWithABadFileName) {
  auto folder = ScratchFolder();
  // Two dots are refused inside a longer name too, and already while the folder is read.
  WriteFile(folder / "notes..txt", "x");
  auto contents = ReadBundleFolder(folder);
  ASSERT_FALSE(contents);
  EXPECT_THAT(contents.error(), HasSubstr("file \"notes..txt\" refused: name contains \"..\""));

  auto missing = ReadBundleFolder(folder / "nowhere");
  ASSERT_FALSE(missing);
  EXPECT_THAT(missing.error(), HasSubstr("nowhere: not a folder"));
}

}  // namespace
}  // namespace engine

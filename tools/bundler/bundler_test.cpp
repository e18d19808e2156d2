// Runs the built bundler on a fixture folder and opens what it wrote with the engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/bundle/asset_bundle.h"
#include "engine/testing/build_paths.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace fs = std::filesystem;

// Bundles packed from this fixture depend on config.bundle even when no --dep is given, and the
// tests below count on that.
const fs::path kSample = fs::path(build_paths::kTestSourceDir) / "testdata" / "sample";

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as empty, so
// the tests check the exit code before they compare contents.
std::vector<std::uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The folder is named after the running test, so tests running in parallel do not share one, and
// it is emptied first so that a file left by an earlier run cannot make a check pass. Call it
// before Bundler, whose error file goes into bundler_scratch, the parent folder made here.
fs::path ScratchFolder() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  auto folder = fs::path(build_paths::kTestBinaryDir) / "bundler_scratch" / test->name();
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

struct BundlerRun {
  int exitCode;
  std::string errors;
};

// Runs the bundler with the arguments, each quoted for the shell.
BundlerRun Bundler(const std::vector<std::string>& arguments) {
  // One file per test: ctest runs the tests of this file in parallel.
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  auto errors =
      fs::path(build_paths::kTestBinaryDir) / "bundler_scratch" / (std::string(test->name()) + ".stderr");
  std::string command = std::string("'") + build_paths::kBundlerPath + "'";
  for (const auto& argument : arguments) command += " '" + argument + "'";
  // The redirection empties the error file on each run, so a test that calls Bundler several times
  // gets only the messages of the run at hand.
  int status = std::system((command + " 2>'" + errors.string() + "'").c_str());
  auto text = ReadFile(errors);
  // std::system gives a wait status, not an exit code, and WEXITSTATUS has a meaning only after a
  // normal exit. Other endings become -1, which no test expects.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, {text.begin(), text.end()}};
}

TEST(Bundler, PacksAFolderThatLoadsBackByteForByte) {
  // The folder "nested" does not exist yet, so this also checks that the bundler makes the parent
  // folders of its output.
  auto out = ScratchFolder() / "nested" / "sample.bundle";
  BundlerRun run = Bundler({kSample.string(), out.string(), "--dep", "shared.bundle"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.errors, "");

  auto bundle = engine::AssetBundle::LoadFromFile(out.string());
  ASSERT_TRUE(bundle) << bundle.error();
  EXPECT_EQ(bundle.value()->name(), "sample.bundle");
  EXPECT_THAT(bundle.value()->dependencies(), ElementsAre("config.bundle", "shared.bundle"));
  EXPECT_THAT(bundle.value()->GetAllAssetNames(), ElementsAre("readme.txt", "screens/LoginPanel.txt"));
  for (const auto& name : bundle.value()->GetAllAssetNames()) {
    SCOPED_TRACE(name);
    // An asset's name is its path below the packed folder, extension included, so the same string
    // finds the source file.
    auto expected = ReadFile(kSample / name);
    auto sync = bundle.value()->LoadAsset(name);
    ASSERT_TRUE(sync) << sync.error();
    EXPECT_TRUE(sync.value()->bytes() == expected);

    sync.value()->Unload();  // so the asynchronous load reads the archive again
    auto async = bundle.value()->LoadAssetAsync(name);
    // The request must not finish inside LoadAssetAsync; it completes when BundleLoads::Update
    // runs.
    EXPECT_FALSE(async->isDone());
    engine::BundleLoads::Update();
    ASSERT_TRUE(async->isDone());
    ASSERT_EQ(async->error(), "");
    EXPECT_TRUE(async->asset()->bytes() == expected);
  }
}

TEST(Bundler, WritesTheSameBytesEveryTimeUnderTheGivenName) {
  auto folder = ScratchFolder();
  // Without --name a bundle takes the name of its output file, as the first test shows, so
  // a.bundle and b.bundle would carry different names and could not be compared byte for byte.
  ASSERT_EQ(Bundler({kSample.string(), (folder / "a.bundle").string(), "--name", "ui.bundle"}).exitCode, 0);
  ASSERT_EQ(Bundler({kSample.string(), (folder / "b.bundle").string(), "--name", "ui.bundle"}).exitCode, 0);
  EXPECT_TRUE(ReadFile(folder / "a.bundle") == ReadFile(folder / "b.bundle"));
  EXPECT_EQ(engine::AssetBundle::LoadFromFile((folder / "a.bundle").string()).value()->name(), "ui.bundle");
}

TEST(Bundler, WritesTheBuildsManifestBundleOverThePackedBundles) {
  const fs::path folder = ScratchFolder();
  fs::create_directories(folder / "config");
  // The temporary stream closes at the end of this statement, so the text is written out before
  // the bundler reads the folder.
  std::ofstream(folder / "config" / "Languages.txt") << "key\n";
  const std::string ui = (folder / "ui.bundle").string();
  const std::string config = (folder / "config.bundle").string();
  ASSERT_EQ(Bundler({kSample.string(), ui}).exitCode, 0);  // depends on config.bundle
  ASSERT_EQ(Bundler({(folder / "config").string(), config}).exitCode, 0);
  const std::string manifest = (folder / "Windows" / "Windows.bundle").string();

  BundlerRun run = Bundler({"--manifest", manifest, ui, config});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  auto bundle = engine::AssetBundle::LoadFromFile(manifest);
  ASSERT_TRUE(bundle) << bundle.error();
  EXPECT_EQ(bundle.value()->name(), "Windows.bundle");
  auto text = bundle.value()->LoadAsset("AssetBundleManifest");
  ASSERT_TRUE(text) << text.error();
  // Bundles appear in the order of the arguments, not sorted by name or by dependency, and a dep
  // line belongs to the bundle line above it.
  EXPECT_EQ(text.value()->text(), "manifest 1\nbundle ui.bundle\ndep config.bundle\nbundle config.bundle\n");
  bundle.value()->Unload(true);

  // A dependency outside the bundles given is refused, and nothing is written.
  const std::string alone = (folder / "alone.bundle").string();
  run = Bundler({"--manifest", alone, ui});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.errors, HasSubstr("ui.bundle depends on unlisted config.bundle"));
  EXPECT_FALSE(fs::exists(alone));
  // With no bundle after the manifest path the command line itself is wrong, hence 2 rather than
  // the 1 of a refused input.
  EXPECT_EQ(Bundler({"--manifest", alone}).exitCode, 2);
}

TEST(Bundler, ExplainsWhatItRefuses) {
  auto out = (ScratchFolder() / "x.bundle").string();
  struct Case {
    std::string label;
    std::vector<std::string> arguments;
    int exitCode;
    std::string error;
  };
  const Case cases[] = {
      {"no arguments", {}, 2, "usage: bundler <folder> <out.bundle>"},
      {"option without a value", {kSample.string(), out, "--dep"}, 2, "--dep needs a value"},
      {"unknown option", {kSample.string(), out, "--fast"}, 2, "unknown option --fast"},
      {"missing folder", {"/nonexistent/folder", out}, 1, "/nonexistent/folder: not a folder"},
      {"bad dependency name",
       {kSample.string(), out, "--dep", "../up.bundle"},
       1,
       "dependency \"../up.bundle\" refused: name contains \"..\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    BundlerRun run = Bundler(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_THAT(run.errors, HasSubstr(c.error));
  }
  // The cases that name an output share this one path, so a single check after the loop covers
  // them.
  EXPECT_FALSE(fs::exists(out));
}

}  // namespace

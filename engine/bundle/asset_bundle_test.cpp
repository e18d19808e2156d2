/*
 * Exercises bundles end to end: helpers pack contents in memory, or build zips that break the
 * bundle rules, and the tests open the bytes through AssetBundle and check assets, errors and
 * lifetimes. Asynchronous requests advance when BundleLoads::Update runs, called directly, through
 * PumpUntilDone or by the main Loop, which lets the tests count frames exactly. BundleLoads is
 * shared through static calls, so the fixture resets it after each test. The frame counts and
 * progress values follow from the sizes in SampleContents and must change with them.
 */
#include "engine/bundle/asset_bundle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/bundle/bundle_writer.h"
#include "engine/clock.h"
#include "engine/loop.h"
#include "engine/testing/build_paths.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Incompressible bytes, so that deflate stores them and a flipped byte lands in an asset's data.
std::vector<std::uint8_t> Noise(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  // The fixed start value makes the sequence repeatable: the same size gives the same bytes each
  // time, so a loaded asset can be compared with a fresh Noise(300000).
  std::uint32_t state = 12345;
  for (auto& byte : bytes) {
    state = state * 1664525u + 1013904223u;
    // The top eight bits are used because the low bits of a generator like this repeat with short
    // periods, which deflate could compress.
    byte = static_cast<std::uint8_t>(state >> 24);
  }
  return bytes;
}

// Covers a zero-length asset, a name with spaces and content that is not text. The explicit length
// 9 counts the six letters of "binary" plus NUL, 0xff and newline; without it the string would end
// at the NUL. The sizes add up to 32 + 300,000 + 0 + 9 = 300,041 bytes, on which the frame counts
// below rest.
BundleContents SampleContents() {
  return {"ui.bundle",
          {"config.bundle", "shared/fonts.bundle"},
          {{"screens/login.txt", Bytes("LoginPanel\n  LoginButton button\n")},
           {"data/noise.bin", Noise(300000)},
           {"empty.txt", {}},
           {"name with spaces.txt", Bytes(std::string("binary\0\xff\n", 9))}}};
}

std::vector<std::uint8_t> Pack(BundleContents contents) {
  auto packed = PackBundle(std::move(contents));
  EXPECT_TRUE(packed) << packed.error();
  return packed ? packed.value().bytes : std::vector<std::uint8_t>();
}

// A bundle file in a scratch folder of this test.
std::string WriteScratchBundle(const std::vector<std::uint8_t>& bytes) {
  // The folder carries the test's name, so tests that write ui.bundle do not overwrite each other.
  // current_test_info() is null outside a running test, so call this from a test body.
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path folder =
      std::filesystem::path(build_paths::kTestBinaryDir) / "asset_bundle_test" / test->name();
  std::filesystem::create_directories(folder);
  auto path = folder / "ui.bundle";
  EXPECT_EQ(WriteBundleFile(path, bytes), std::nullopt);
  return path.string();
}

// Pumps until the operation is done; the number of pumps it took.
int PumpUntilDone(const BundleOperation& operation, std::vector<float>* progress = nullptr) {
  int frames = 0;
  // The cap of 1000 makes an operation that never completes show up as a wrong frame count instead
  // of a hang.
  while (!operation.isDone() && frames < 1000) {
    BundleLoads::Update();
    ++frames;
    if (progress != nullptr) progress->push_back(operation.progress());
  }
  return frames;
}

class AssetBundleTest : public ::testing::Test {
 protected:
  // Tests set the frame budget and can leave requests behind in BundleLoads; resetting it keeps
  // one test from changing the frame counts of the next.
  void TearDown() override { BundleLoads::Reset(); }
};

TEST_F(AssetBundleTest, LoadsBackEveryAssetByteForByte) {
  auto bundle = AssetBundle::LoadFromFile(WriteScratchBundle(Pack(SampleContents())));
  ASSERT_TRUE(bundle) << bundle.error();
  AssetBundle& ui = *bundle.value();

  EXPECT_EQ(ui.name(), "ui.bundle");
  EXPECT_THAT(ui.dependencies(), ElementsAre("config.bundle", "shared/fonts.bundle"));
  EXPECT_THAT(ui.GetAllAssetNames(),
              ElementsAre("data/noise.bin", "empty.txt", "name with spaces.txt", "screens/login.txt"));
  EXPECT_TRUE(ui.Contains("screens/login.txt"));
  EXPECT_FALSE(ui.Contains("screens"));
  for (const BundleFile& file : SampleContents().files) {
    SCOPED_TRACE(file.name);
    auto asset = ui.LoadAsset(file.name);
    ASSERT_TRUE(asset) << asset.error();
    EXPECT_EQ(asset.value()->name(), file.name);
    EXPECT_EQ(asset.value()->bundleName(), "ui.bundle");
    EXPECT_TRUE(asset.value()->bytes() == file.bytes);
  }
  EXPECT_EQ(ui.LoadAsset("screens/login.txt").value()->text(), "LoginPanel\n  LoginButton button\n");
}

TEST_F(AssetBundleTest, FindsAssetsByPathOrByShortName) {
  auto bundle = AssetBundle::LoadFromMemory(Pack({"x.bundle",
                                                  {},
                                                  {{"MainHotfix.lua", Bytes("main")},
                                                   {"a/Login.txt", Bytes("first")},
                                                   {"b/Login.txt", Bytes("second")},
                                                   {"Login", Bytes("exact")},
                                                   {"tables/Stage.bytes.txt", Bytes("stage")},
                                                   {".hidden", Bytes("dot")}}}))
                    .value();
  struct Case {
    std::string name, text;
  };
  // An exact path comes first: "Login" is itself a path, so it gives "exact" although two other
  // files have that short name. Only the last extension is cut, so "tables/Stage.bytes.txt"
  // answers to "Stage.bytes" but not to "Stage". "a/Login" matches neither form, because a short
  // name has no folder. An empty text marks a name that must not be found, which works because no
  // asset here is empty.
  const Case cases[] = {
      {"MainHotfix", "main"},
      {"MainHotfix.lua", "main"},
      {"b/Login.txt", "second"},
      {"Login", "exact"},
      {"Stage.bytes", "stage"},
      {".hidden", "dot"},
      {"a/Login", ""},
      {"Stage", ""},
      {"lua", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(bundle->Contains(c.name), !c.text.empty());
    auto asset = bundle->LoadAsset(c.name);
    EXPECT_EQ(asset ? std::string(asset.value()->text()) : "", c.text);
  }
  // Where several paths share a short name and none is named so exactly, the first path wins.
  auto twins =
      AssetBundle::LoadFromMemory(
          Pack({"y.bundle", {}, {{"b/Login.txt", Bytes("second")}, {"a/Login.txt", Bytes("first")}}}))
          .value();
  EXPECT_EQ(twins->LoadAsset("Login").value()->text(), "first");
  EXPECT_EQ(twins->LoadAsset("Login").value()->name(), "a/Login.txt");
}

TEST_F(AssetBundleTest, GivesALiveAssetAgainInsteadOfReadingItTwice) {
  auto bundle = AssetBundle::LoadFromMemory(Pack(SampleContents())).value();
  auto first = bundle->LoadAsset("empty.txt").value();
  EXPECT_EQ(bundle->LoadAsset("empty.txt").value(), first);
  first->Unload();
  auto reloaded = bundle->LoadAsset("empty.txt").value();
  // first is still held here, so its address cannot have been reused and unequal pointers prove a
  // second object.
  EXPECT_NE(reloaded, first);
  EXPECT_TRUE(reloaded->isLoaded());
}

TEST_F(AssetBundleTest, HoldsLoadedAssetsUntilUnusedAssetsAreUnloaded) {
  auto bundle = AssetBundle::LoadFromMemory(Pack(SampleContents())).value();
  auto other = AssetBundle::LoadFromMemory(Pack({"other.bundle", {}, {{"a.txt", Bytes("a")}}})).value();
  // The shared_ptr returned by LoadAsset dies with this statement, so from here on the bundle is
  // the asset's sole holder; the weak_ptr watches it without counting as one.
  std::weak_ptr<Asset> dropped = bundle->LoadAsset("empty.txt").value();
  auto held = bundle->LoadAsset("screens/login.txt").value();
  std::weak_ptr<Asset> elsewhere = other->LoadAsset("a.txt").value();
  ASSERT_FALSE(dropped.expired());  // the bundle still holds it, and gives it again
  EXPECT_EQ(bundle->LoadAsset("empty.txt").value(), dropped.lock());

  // The count of 2 is empty.txt and other's a.txt: the call covers both open bundles, and
  // login.txt is spared because held still points to it.
  EXPECT_EQ(AssetBundle::UnloadUnusedAssets(), 2u);
  EXPECT_TRUE(dropped.expired());
  EXPECT_TRUE(elsewhere.expired());
  EXPECT_TRUE(held->isLoaded());
  EXPECT_EQ(bundle->LoadAsset("screens/login.txt").value(), held);
  EXPECT_TRUE(bundle->LoadAsset("empty.txt").value()->isLoaded());  // read again

  // An unloaded bundle lets its assets go with their last outside holder.
  std::weak_ptr<Asset> kept = held;
  bundle->Unload(false);
  EXPECT_TRUE(held->isLoaded());
  // held is now the last owner, since Unload(false) made the bundle drop its own reference;
  // releasing it frees the asset without UnloadUnusedAssets.
  held.reset();
  EXPECT_TRUE(kept.expired());
  EXPECT_EQ(AssetBundle::UnloadUnusedAssets(), 0u);
}

TEST_F(AssetBundleTest, OpensABundleAsynchronouslyOverLaterFrames) {
  BundleLoads::SetBytesPerFrame(100000);
  auto request = AssetBundle::LoadFromFileAsync(WriteScratchBundle(Pack(SampleContents())));
  int callbacks = 0;
  request->OnCompleted([&] { ++callbacks; });
  EXPECT_FALSE(request->isDone());
  EXPECT_EQ(request->progress(), 0);
  EXPECT_EQ(BundleLoads::PendingCount(), 1u);

  std::vector<float> progress;
  int frames = PumpUntilDone(*request, &progress);
  // 300,000 bytes of noise at 100,000 bytes a frame; the small assets share the frames.
  EXPECT_EQ(frames, 4);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_GT(progress.front(), 0);
  EXPECT_LT(progress.front(), 0.5);
  EXPECT_EQ(progress.back(), 1);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(request->error(), "");
  ASSERT_NE(request->bundle(), nullptr);
  EXPECT_EQ(request->bundle()->name(), "ui.bundle");
  EXPECT_EQ(BundleLoads::PendingCount(), 0u);

  // Added after completion, a callback runs at once.
  request->OnCompleted([&] { ++callbacks; });
  EXPECT_EQ(callbacks, 2);
}

TEST_F(AssetBundleTest, LoadsAnAssetAsynchronouslyWithRisingProgress) {
  auto bundle = AssetBundle::LoadFromMemory(Pack(SampleContents())).value();
  BundleLoads::SetBytesPerFrame(65536);
  auto request = bundle->LoadAssetAsync("data/noise.bin");
  std::shared_ptr<Asset> delivered;
  request->OnCompleted([&] { delivered = request->asset(); });
  EXPECT_FALSE(request->isDone());

  std::vector<float> progress;
  // Four full steps give 262,144 bytes and the fifth reads the remaining 37,856.
  EXPECT_EQ(PumpUntilDone(*request, &progress), 5);  // 300,000 bytes in 64 KiB steps
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_NEAR(progress[0], 65536.0 / 300000, 1e-6);
  ASSERT_NE(delivered, nullptr);
  EXPECT_TRUE(delivered->bytes() == Noise(300000));
  // The asynchronous load and a synchronous one give the same object.
  EXPECT_EQ(bundle->LoadAsset("data/noise.bin").value(), delivered);
}

TEST_F(AssetBundleTest, CompletesOnlyOnALaterPumpEvenWhenStartedFromACompletion) {
  auto bundle = AssetBundle::LoadFromMemory(Pack(SampleContents())).value();
  auto first = bundle->LoadAssetAsync("empty.txt");
  std::shared_ptr<AssetLoadRequest> second;
  // The new request is queued while Update is still running the first one's completion; it must
  // wait for the next pump even though its asset is only 32 bytes long.
  first->OnCompleted([&] { second = bundle->LoadAssetAsync("screens/login.txt"); });

  BundleLoads::Update();
  ASSERT_TRUE(first->isDone());
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->isDone());
  BundleLoads::Update();
  EXPECT_TRUE(second->isDone());
  EXPECT_EQ(second->asset()->text(), "LoginPanel\n  LoginButton button\n");
}

TEST_F(AssetBundleTest, TheMainLoopPumpsTheLoadsEveryFrame) {
  ManualClock clock;
  Loop loop(clock);
  auto bundle = AssetBundle::LoadFromMemory(Pack(SampleContents())).value();
  BundleLoads::SetBytesPerFrame(200000);
  auto request = bundle->LoadAssetAsync("data/noise.bin");
  // RunFrames pumps BundleLoads itself, with no direct Update call here: at 200,000 bytes a frame
  // the asset takes two frames, 200,000 bytes and then 100,000.
  EXPECT_EQ(loop.RunFrames(1, 0.1), 1);
  EXPECT_FALSE(request->isDone());
  EXPECT_EQ(loop.RunFrames(1, 0.1), 1);
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->asset()->bytes().size(), 300000u);
}

TEST_F(AssetBundleTest, AThrowingCallbackKeepsTheOthersRunning) {
  auto bundle = AssetBundle::LoadFromMemory(Pack(SampleContents())).value();
  auto first = bundle->LoadAssetAsync("empty.txt");
  auto second = bundle->LoadAssetAsync("screens/login.txt");
  std::vector<std::string> calls;
  first->OnCompleted([&] {
    calls.push_back("first");
    throw std::runtime_error("listener failed");
  });
  first->OnCompleted([&] { calls.push_back("first again"); });
  second->OnCompleted([&] { calls.push_back("second"); });
  // The exception surfaces from Update only after the remaining callback of this request and that
  // of the next have run, so one failing listener neither loses calls nor leaves requests queued.
  EXPECT_THROW(BundleLoads::Update(), std::runtime_error);
  EXPECT_THAT(calls, ElementsAre("first", "first again", "second"));
  EXPECT_EQ(BundleLoads::PendingCount(), 0u);
}

TEST_F(AssetBundleTest, AnUnknownAssetFailsSynchronouslyAtOnceAndAsynchronouslyOnTheNextFrame) {
  auto bundle = AssetBundle::LoadFromMemory(Pack(SampleContents())).value();
  auto sync = bundle->LoadAsset("missing.txt");
  ASSERT_FALSE(sync);
  EXPECT_EQ(sync.error(), "ui.bundle has no asset \"missing.txt\"");

  auto async = bundle->LoadAssetAsync("missing.txt");
  EXPECT_FALSE(async->isDone());
  BundleLoads::Update();
  EXPECT_TRUE(async->isDone());
  EXPECT_EQ(async->error(), "ui.bundle has no asset \"missing.txt\"");
  EXPECT_EQ(async->asset(), nullptr);
}

TEST_F(AssetBundleTest, UnloadKeepsOrDropsLoadedAssetsAsAsked) {
  for (bool unloadAllLoadedObjects : {false, true}) {
    SCOPED_TRACE(unloadAllLoadedObjects);
    auto bundle = AssetBundle::LoadFromMemory(Pack(SampleContents())).value();
    auto login = bundle->LoadAsset("screens/login.txt").value();
    auto pending = bundle->LoadAssetAsync("data/noise.bin");

    bundle->Unload(unloadAllLoadedObjects);
    EXPECT_TRUE(bundle->isUnloaded());
    EXPECT_FALSE(bundle->Contains("screens/login.txt"));
    EXPECT_TRUE(bundle->GetAllAssetNames().empty());
    EXPECT_EQ(login->isLoaded(), !unloadAllLoadedObjects);
    EXPECT_EQ(login->text().empty(), unloadAllLoadedObjects);
    // The bundle's name outlives its archive, so the error can still give it.
    EXPECT_EQ(bundle->LoadAsset("screens/login.txt").error(), "ui.bundle is unloaded");

    BundleLoads::Update();
    EXPECT_TRUE(pending->isDone());
    EXPECT_EQ(pending->error(), "ui.bundle is unloaded");
  }
}

TEST_F(AssetBundleTest, AReleasedBundleFailsItsPendingLoads) {
  auto bundle = AssetBundle::LoadFromMemory(Pack(SampleContents())).value();
  auto pending = bundle->LoadAssetAsync("empty.txt");
  // This is the last strong reference, as the request holds its bundle weakly. The error therefore
  // names the asset alone: the bundle, and its name with it, are gone by the next pump.
  bundle.reset();
  BundleLoads::Update();
  EXPECT_EQ(pending->error(), "\"empty.txt\": its bundle was released");
}

// Archives made outside the bundle rules, each with the error it must give.
std::vector<std::uint8_t> Zip(const std::vector<BundleFile>& entries) {
  auto bytes = WriteZipArchive(entries);
  EXPECT_TRUE(bytes) << bytes.error();
  return bytes.value();
}

BundleFile Manifest(std::string text) { return {"bundle.manifest", Bytes(text)}; }

// A valid manifest for the given assets, with the right hash.
std::string ManifestFor(const std::vector<BundleFile>& assets) {
  // The sizes and hash describe the assets passed here; a test makes a mismatch by zipping other
  // entries beside this manifest.
  return WriteBundleManifest(DescribeBundle("x.bundle", {}, assets));
}

// Every occurrence of from, replaced in place by to of the same length.
template <typename Container>
Container Replace(Container bytes, std::string_view from, std::string_view to) {
  // Equal length matters: the copy overwrites exactly the match, so zip offsets stay valid, while
  // a longer to could run past the end. The search goes on after the written text, so replaced
  // bytes are not matched again. In an archive this changes a name in both the local header and
  // the central directory.
  for (auto it = bytes.begin();
       (it = std::search(it, bytes.end(), from.begin(), from.end())) != bytes.end();) {
    it = std::copy(to.begin(), to.end(), it);
  }
  return bytes;
}

TEST_F(AssetBundleTest, RefusesMalformedArchives) {
  const BundleFile a{"a.txt", Bytes("abc")};
  const BundleFile b{"b.txt", Bytes("defg")};
  auto valid = Pack(SampleContents());
  auto flipped = valid;
  // The noise is almost the whole archive, so the middle byte falls in it and the zip structure
  // stays intact. The archive therefore opens, and the damage shows when the entry's CRC is
  // checked at the end of reading.
  flipped[flipped.size() / 2] ^= 0x5a;  // inside the stored noise
  struct Case {
    std::string label;
    std::vector<std::uint8_t> bytes;
    std::string error;
  };
  // The expected errors depend on the order of the checks. Names are checked before the manifest
  // is read, so the archive with "/etc/evil" fails on that name although a.txt is missing too.
  // Sizes are compared before hashing, so "asset 4" for the three bytes "abc" gives the size
  // error. "DEFG" has the size of "defg" and a valid CRC, which leaves the content hash to catch
  // it. Empty input opens as an archive without entries and fails for want of a manifest.
  const Case cases[] = {
      {"empty input", {}, "no bundle.manifest"},
      {"not a zip", Bytes("hello, this is not an archive"), "not a readable zip archive"},
      {"truncated archive", {valid.begin(), valid.begin() + valid.size() / 2}, "not a readable zip archive"},
      {"missing manifest", Zip({a}), "no bundle.manifest"},
      {"corrupt manifest", Zip({Manifest("bundle 1\nname x.bundle\n"), a}), "ends before the hash record"},
      {"unknown version", Zip({Manifest("bundle 9\nname x.bundle\nhash 0000000000000000\n")}),
       "unknown format version 9"},
      {"oversized manifest", Zip({Manifest(std::string(kMaxManifestBytes + 1, '#'))}),
       "bundle.manifest is larger than 1048576 bytes"},
      {"size that disagrees", Zip({Manifest(Replace(ManifestFor({a}), "asset 3 ", "asset 4 ")), a}),
       "asset \"a.txt\" is 3 bytes in the archive but 4 in bundle.manifest"},
      {"asset missing from the archive", Zip({Manifest(ManifestFor({a, b})), a}),
       "asset \"b.txt\" is missing from the archive"},
      {"entry the manifest does not list", Zip({Manifest(ManifestFor({a})), a, b}),
       "entry \"b.txt\" is not listed in bundle.manifest"},
      {"entry named like a listed asset's short name",
       Zip({Manifest(ManifestFor({{"scripts/MainHotfix.lua", Bytes("x")}})),
            {"scripts/MainHotfix.lua", Bytes("x")},
            {"MainHotfix", Bytes("y")}}),
       "entry \"MainHotfix\" is not listed in bundle.manifest"},
      {"wrong content hash", Zip({Manifest(ManifestFor({b})), {"b.txt", Bytes("DEFG")}}),
       "differs from bundle.manifest's"},
      {"corrupted asset data", flipped, "\"data/noise.bin\" cannot be read"},
      {"entry with ..", Zip({Manifest(ManifestFor({a})), a, {"../evil.txt", Bytes("x")}}),
       "entry \"../evil.txt\" refused: name contains \"..\""},
      {"entry with a leading /", Zip({Manifest(ManifestFor({a})), {"/etc/evil", Bytes("x")}}),
       "entry \"/etc/evil\" refused: name starts with \"/\""},
      {"entry with \\", Zip({Manifest(ManifestFor({a})), {"dir\\evil", Bytes("x")}}),
       "entry \"dir\\evil\" refused: name contains \"\\\""},
      {"dependency with ..",
       Zip({Manifest("bundle 1\nname x.bundle\ndep ../up.bundle\nhash cbf29ce484222325\n")}),
       "\"../up.bundle\" refused: name contains \"..\""},
      {"duplicate entry names", Replace(Zip({Manifest(ManifestFor({a})), a, b}), "b.txt", "a.txt"),
       "not a readable zip archive (two entries have the same name)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto bundle = AssetBundle::LoadFromMemory(c.bytes);
    ASSERT_FALSE(bundle);
    EXPECT_THAT(bundle.error(), HasSubstr(c.error));
    EXPECT_THAT(bundle.error(), HasSubstr("memory: "));
  }
}

TEST_F(AssetBundleTest, ReportsAMissingOrBrokenFileSynchronouslyAndAsynchronously) {
  auto missing = AssetBundle::LoadFromFile("/nonexistent/ui.bundle");
  ASSERT_FALSE(missing);
  EXPECT_THAT(missing.error(), HasSubstr("/nonexistent/ui.bundle: not a readable zip archive"));

  auto valid = Pack(SampleContents());
  // A zip's central directory lies at its end, so the first 100 bytes alone cannot be opened.
  auto path = WriteScratchBundle({valid.begin(), valid.begin() + 100});
  auto request = AssetBundle::LoadFromFileAsync(path);
  bool called = false;
  request->OnCompleted([&] { called = true; });
  EXPECT_FALSE(called);
  BundleLoads::Update();
  EXPECT_TRUE(called);
  EXPECT_THAT(request->error(), HasSubstr(path + ": not a readable zip archive"));
  EXPECT_EQ(request->bundle(), nullptr);
}

}  // namespace
}  // namespace engine

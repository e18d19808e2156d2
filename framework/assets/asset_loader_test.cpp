/*
 * Tests the loader against small bundles, counting frames to decide when an asynchronous load must
 * have answered. Recorders collect what each caller hears as "name=text" or "name=none", with "@"
 * and the datum when one is passed. Because the cache and the bundle manager are static, tests
 * clear what they cached and then check that no bundle is still held. That last check also catches
 * a bundle reference that a load failed to give back.
 */
#include "framework/assets/asset_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/world.h"
#include "framework/assets/testing/asset_test.h"

namespace Quillon {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Googletest builds a new fixture and calls SetUp for each test, so every test starts the loader
// anew.
class AssetLoaderTest : public AssetTest {
 protected:
  void SetUp() override { StartLoader(); }
};

// Runs one table through the same steps: prepare, call, check what was heard at once, let
// something happen, run two frames, check everything heard. A call answered twice would show up as
// an extra entry in the last check.
TEST_F(AssetLoaderTest, AnswersEachAsynchronousCallerOnceAtTheRightTime) {
  struct Case {
    std::string situation;
    std::function<void(LoadRecorder& other)> before;  // what stands at the call
    std::string bundle;
    std::string asset;
    std::vector<std::string> atOnce;  // heard before LoadAssetAsync returns
    std::function<void()> after;      // what happens next, before the frames
    std::vector<std::string> later;   // heard in all, two frames on
    std::vector<std::string> otherHeard;
  };
  const auto nothing = [](LoadRecorder&) {};
  // The row completed by a synchronous load first loads a2, so that the bundle is already open.
  // Otherwise the asynchronous call would start loading the bundle and the synchronous load would
  // be refused.
  const std::vector<Case> cases = {
      {"a name is empty", nothing, "a.bundle", "", {"=none"}, [] {}, {"=none"}, {}},
      {"the asset is cached",
       [](LoadRecorder&) { AssetLoader::LoadAsset("a.bundle", "a1", false); },
       "a.bundle",
       "a1",
       {"a1=alpha one"},
       [] {},
       {"a1=alpha one"},
       {}},
      {"its earlier request failed",
       [this](LoadRecorder& other) {
         // Two frames let this request fail. It stays recorded, so the call under test is answered
         // at once.
         AssetLoader::LoadAssetAsync("a.bundle", "nothing", other.callback(), nullptr, false);
         Frames(2);
       },
       "a.bundle",
       "nothing",
       {"nothing=none"},
       [] {},
       {"nothing=none"},
       {"nothing=none"}},
      {"a request is pending",
       [](LoadRecorder& other) {
         // No frame runs here, so the request is still pending and the call under test joins it.
         AssetLoader::LoadAssetAsync("a.bundle", "a1", other.callback(), nullptr, false);
       },
       "a.bundle",
       "a1",
       {},
       [] {},
       {"a1=alpha one"},
       {"a1=alpha one"}},
      {"nothing is recorded", nothing, "c.bundle", "c1", {}, [] {}, {"c1=gamma one"}, {}},
      {"a synchronous load completes it",
       [](LoadRecorder&) { AssetLoader::LoadAsset("a.bundle", "a2", false); },
       "a.bundle",
       "a1",
       {},
       [] { AssetLoader::LoadAsset("a.bundle", "a1", false); },
       {"a1=alpha one"},
       {}},
      {"the key is cleared first",
       nothing,
       "a.bundle",
       "a1",
       {},
       [] { AssetCache::ClearItem("a.bundle", "a1"); },
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.situation);
    LoadRecorder mine;
    LoadRecorder other;
    c.before(other);
    AssetLoader::LoadAssetAsync(c.bundle, c.asset, mine.callback(), nullptr, false);
    // Checked before the next step, since a synchronous load there may call back too.
    EXPECT_EQ(mine.calls, c.atOnce);
    c.after();
    Frames(2);
    EXPECT_EQ(mine.calls, c.later);
    EXPECT_EQ(other.calls, c.otherHeard);
    // Keeps the rows independent: an a1 left in the cache would turn the pending row into a cached
    // one.
    AssetCache::ClearAllCaches(true);
    ExpectNothingHeld();
  }
}

TEST_F(AssetLoaderTest, TwoLoadsOfOneAssetShareOneOperationAndCallBackInOrder) {
  LoadRecorder first;
  LoadRecorder second;
  AssetLoader::LoadAssetAsync("a.bundle", "a1", first.callback(), Datum("first"), false);
  // Taken after the first call and compared with later, because loading the bundle may queue
  // operations besides the asset's own.
  const std::size_t operations = AssetBundleManager::loadingOperations().size();
  AssetLoader::LoadAssetAsync("a.bundle", "a1", second.callback(), Datum("second"), false);
  EXPECT_EQ(AssetBundleManager::loadingOperations().size(), operations);
  EXPECT_TRUE(AssetLoader::IsAssetLoading("a.bundle", "a1"));
  Frames(2);
  EXPECT_THAT(first.calls, ElementsAre("a1=alpha one@first"));
  EXPECT_THAT(second.calls, ElementsAre("a1=alpha one@second"));
  EXPECT_EQ(Counts(), "a=1 b=1");  // one reference, owned by the cached item
  EXPECT_FALSE(AssetLoader::IsAssetLoading("a.bundle", "a1"));
  AssetCache::ClearAllCaches(false);
  ExpectNothingHeld();
}

// Follows one failed request through its life: it fails, answers a second caller without a retry,
// and disappears when a synchronous load succeeds.
TEST_F(AssetLoaderTest, AFailedRequestAnswersAtOnceUntilCleared) {
  LoadRecorder recorder;
  AssetLoader::LoadAssetAsync("missing.bundle", "b1", recorder.callback(), nullptr, false);
  Frames(2);
  EXPECT_THAT(recorder.calls, ElementsAre("b1=none"));
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "Fatal Error: Asset not found in bundles: b1"));
  EXPECT_TRUE(
      m_log.Contains(LogLevel::Error, "Failed to load bundle for b1. Should be in bundle missing.bundle."));
  AssetLoader::LoadAssetAsync("missing.bundle", "b1", recorder.callback(), nullptr, false);
  EXPECT_THAT(recorder.calls, ElementsAre("b1=none", "b1=none"));
  // No operation was queued, so the second answer came from the recorded failure.
  EXPECT_TRUE(AssetBundleManager::loadingOperations().empty());

  // Once the bundle exists, a synchronous load drops the failed request without answering its callers again.
  InstallBundle("b", "missing.bundle");
  const AssetRef asset = AssetLoader::LoadAsset("missing.bundle", "b1", false);
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->text(), "beta one\n");
  EXPECT_THAT(recorder.calls, ElementsAre("b1=none", "b1=none"));
  // A failed request also counts as loading here, so false shows that the record itself is gone.
  EXPECT_FALSE(AssetLoader::IsAssetLoading("missing.bundle", "b1"));
  AssetCache::ClearAllCaches(false);
  ExpectNothingHeld();
}

TEST_F(AssetLoaderTest, ProgressCountsAnUnfinishedOperationAtMostNinetyNinePercent) {
  // With nothing pending there is no capture, and the mean over no operations is 0.
  EXPECT_FALSE(AssetLoader::BeginProgress());
  EXPECT_EQ(AssetLoader::CurrentProgress(), 0.0f);
  AssetLoader::LoadAsset("a.bundle", "a2", false);  // the bundle is loaded: one asset operation pends
  AssetLoader::LoadAssetAsync("a.bundle", "a1", {}, nullptr, false);
  ASSERT_TRUE(AssetLoader::BeginProgress());
  EXPECT_EQ(AssetLoader::CurrentProgress(), 0.0f);
  Frames();                       // the operation starts the engine's read
  engine::BundleLoads::Update();  // the next frame's pump: done, not yet finished by the loader
  ASSERT_TRUE(AssetBundleManager::loadingOperations().front()->isDone());
  // The single captured operation is done but still pending, so it counts 1 x 0.99.
  EXPECT_FLOAT_EQ(AssetLoader::CurrentProgress(), 0.99f);
  Frames();
  // The operation has left the pending list, and the capture still holds it and counts it whole.
  EXPECT_EQ(AssetLoader::CurrentProgress(), 1.0f);
  AssetLoader::EndProgress();
  EXPECT_EQ(AssetLoader::CurrentProgress(), 0.0f);

  // A window over the operations that start inside it.
  AssetProgress window;
  window.BeginCapture();
  // Nothing started inside this window: it holds no operation, yet isDone is true because no
  // operation is unfinished.
  EXPECT_FALSE(window.EndCapture());
  EXPECT_TRUE(window.isDone());
  // Begin and end enclose the load with no frame between them, as the window relies on positions
  // in the pending list.
  window.BeginCapture();
  AssetLoader::LoadAssetAsync("c.bundle", "c1", {}, nullptr, false);
  EXPECT_TRUE(window.EndCapture());
  EXPECT_FALSE(window.isDone());
  EXPECT_LT(window.progress(), 0.99f);
  Frames(2);
  EXPECT_TRUE(window.isDone());
  EXPECT_EQ(window.progress(), 1.0f);
  window.Clear();
  AssetCache::ClearAllCaches(false);
  ExpectNothingHeld();
}

// Each early return must give back the bundle it acquired, and a success must leave exactly the
// reference that the cached item owns.
TEST_F(AssetLoaderTest, SynchronousLoadsHoldOnlyWhatTheyCache) {
  EXPECT_EQ(AssetLoader::LoadAsset("a.bundle", "", false), nullptr);
  EXPECT_EQ(AssetLoader::LoadAsset("", "a1", false), nullptr);
  EXPECT_EQ(AssetLoader::LoadAsset("a.bundle", "nothing", false), nullptr);
  EXPECT_TRUE(
      m_log.Contains(LogLevel::Error, "Failed to load bundle for nothing. Should be in bundle a.bundle."));
  EXPECT_EQ(AssetLoader::LoadAsset("broken.bundle", "x", false), nullptr);
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "broken.bundle is not a valid asset bundle."));
  ExpectNothingHeld();

  const AssetRef asset = AssetLoader::LoadAsset("c.bundle", "c1", true);
  ASSERT_NE(asset, nullptr);
  // The same pointer comes back, and asking with persistent false does not change the cached item.
  EXPECT_EQ(AssetLoader::LoadAsset("c.bundle", "c1", false), asset);  // from the cache
  // Loading c also holds a and b, which it depends on.
  EXPECT_EQ(Counts(), "a=1 b=1 c=1");
  EXPECT_TRUE(AssetLoader::HasAsset("c.bundle", "c1"));
  EXPECT_NE(AssetLoader::GetAssetBundle("c.bundle"), nullptr);
  // The item was cached as persistent, so clearing with false would leave it in place.
  AssetCache::ClearAllCaches(true);
  // The test's own reference keeps the object alive, so its state can still be read after the item
  // is gone.
  EXPECT_EQ(asset->asset()->isLoaded(), false);  // an individual asset is unloaded with its item
  ExpectNothingHeld();
}

TEST_F(AssetLoaderTest, ABundleNameThatLeadsOutOfTheBundleFolderOpensNothing) {
  // A good bundle beside the bundle folder, where "../outside.bundle" would reach it.
  InstallBundle("b", "../outside.bundle");
  struct Case {
    std::string bundle;
    std::string problem;  // empty: the name is good and the asset loads
  };
  // The first row loads, which shows that the others are refused for their names and not because
  // loading fails in general. Each problem is text that the warning must contain.
  const std::vector<Case> cases = {
      {"b.bundle", ""},
      {"../outside.bundle", "\"..\""},
      {"sub/../../outside.bundle", "\"..\""},
      {FileUtils::StreamingAssetsPath() + "/outside.bundle", "/"},
      {"..\\outside.bundle", "\\"},
      {"./b.bundle", "\".\""},
      {"b.bundle/", "/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bundle);
    // Several rows expect the same fragment, such as the quoted two dots, so messages of an
    // earlier row must not satisfy a later one.
    m_log.Clear();
    const AssetRef asset = AssetLoader::LoadAsset(c.bundle, "b1", false);
    if (c.problem.empty()) {
      ASSERT_NE(asset, nullptr);
      EXPECT_EQ(asset->text(), "beta one\n");
      AssetCache::ClearAllCaches(false);
    } else {
      EXPECT_EQ(asset, nullptr);
      // A refusal logs twice: a warning that gives the reason, then the loader's usual error for a
      // bundle it could not get.
      EXPECT_TRUE(m_log.Contains(LogLevel::Warning, "refused the bundle name \"" + c.bundle + "\""));
      EXPECT_TRUE(m_log.Contains(LogLevel::Warning, c.problem));
      EXPECT_TRUE(m_log.Contains(LogLevel::Error, c.bundle + " is not a valid asset bundle."));
    }
    ExpectNothingHeld();
  }
  // The asynchronous road refuses the same way: the caller hears none.
  LoadRecorder recorder;
  AssetLoader::LoadAssetAsync("../outside.bundle", "b1", recorder.callback(), nullptr, false);
  Frames(2);
  EXPECT_THAT(recorder.calls, ElementsAre("b1=none"));
  // The failed request stays recorded after it has answered, so it is cleared explicitly.
  AssetCache::ClearAllCachesFailedRequests();
  ExpectNothingHeld();
}

TEST_F(AssetLoaderTest, ASynchronousLoadWhileItsBundleLoadsAsynchronouslyIsRefused) {
  LoadRecorder recorder;
  // No frame runs before the synchronous call, so the bundle is still loading when it is asked
  // for.
  AssetLoader::LoadAssetAsync("c.bundle", "c1", recorder.callback(), nullptr, false);
  EXPECT_EQ(AssetLoader::LoadAsset("c.bundle", "c1", false), nullptr);
  EXPECT_TRUE(m_log.Contains(LogLevel::Warning, "LoadAsset Failed! - c.bundle is loading async."));
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "c.bundle is not a valid asset bundle."));
  Frames(2);
  // The refused load returned before it touched the request, so the asynchronous caller still gets
  // its object.
  EXPECT_THAT(recorder.calls, ElementsAre("c1=gamma one"));
  AssetCache::ClearAllCaches(false);
  ExpectNothingHeld();
}

TEST_F(AssetLoaderTest, LoadsEveryAssetOfABundleByShortName) {
  AssetLoader::LoadAllAssetAsync("a.bundle", false);
  // Requests are recorded inside the call, so all three names show as loading before a frame has
  // run.
  for (const char* name : {"a1", "a2", "a3"})
    EXPECT_TRUE(AssetLoader::IsAssetLoading("a.bundle", name)) << name;
  Frames(2);
  EXPECT_EQ(AssetCache::ItemCount(), 3u);
  EXPECT_EQ(AssetLoader::LoadAsset("a.bundle", "a3", false)->text(), "alpha three\n");
  // Each of the three items gives back its own reference to the bundle, leaving the one taken by
  // the load of all assets.
  AssetCache::ClearCache("a.bundle", false);
  EXPECT_EQ(Counts(), "a=1 b=1");  // the load-all reference stays until the bundle is unloaded by name
  AssetBundleManager::UnloadAssetBundle("a.bundle");
  ExpectNothingHeld();

  // The bundle cannot be opened, so the call logs the error and queues nothing.
  AssetLoader::LoadAllAssetAsync("broken.bundle", false);
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "broken.bundle is not a valid asset bundle."));
  ExpectNothingHeld();
}

// Covers a level that loads and one that its bundle lacks. The first leaves a persistent record
// owning the bundle reference, the second leaves nothing held.
TEST_F(AssetLoaderTest, LoadsALevelIntoAPersistentRecordWithoutObject) {
  int heardGood = 0;
  AssetLoader::LoadLevel("scenes.bundle", "Town", true, [&](const engine::Result<>& outcome) {
    EXPECT_TRUE(outcome) << outcome.error();
    ++heardGood;
  });
  Frames(2);
  EXPECT_EQ(heardGood, 1);
  const auto record = AssetCache::Find("scenes.bundle", "Town");
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->persistent());
  EXPECT_EQ(record->assetObject(), nullptr);
  ASSERT_NE(engine::World::Require().GetSceneByName("Town"), nullptr);
  // The level's record is a cache hit with a null object, so this returns null without acquiring
  // the bundle again.
  EXPECT_EQ(AssetLoader::LoadAsset("scenes.bundle", "Town", false), nullptr);
  EXPECT_EQ(Counts(), "scenes=1");
  // Clearing with false spares persistent items, so the level keeps its bundle. Clearing by key
  // removes the record all the same.
  AssetCache::ClearAllCaches(false);
  EXPECT_EQ(Counts(), "scenes=1");
  AssetCache::ClearItem("scenes.bundle", "Town");
  ExpectNothingHeld();

  // Without a callback the failure is only logged.
  AssetLoader::LoadLevel("scenes.bundle", "Harbour", false);
  Frames(2);
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "Level Harbour is not in bundle scenes.bundle"));
  ExpectNothingHeld();
}

TEST_F(AssetLoaderTest, ALevelThatIsAnObjectTemplateGetsACopyOfItAsItsRootAndStaysInactiveUntilAsked) {
  // The maker names the root after the first line of the asset's text, so the later check for
  // "Port" shows that the text reached it. The child shows that the copy includes the hierarchy.
  AssetObject::RegisterTemplateKind(".prefab", [](const engine::Asset& asset) {
    const std::string_view text = asset.text();
    engine::GameObject* root = engine::GameObject::Create(std::string(text.substr(0, text.find('\n'))));
    engine::GameObject::Create("Dock", root->transform());
    return root;
  });
  engine::World& world = engine::World::Require();
  // Remembered before the loads, to compare with the active scene after both additive levels are
  // in.
  engine::Scene* active = world.activeScene();
  AssetLoader::LoadLevel("scenes.bundle", "Port", true);
  AssetLoader::LoadLevel("scenes.bundle", "Town", true);
  Frames(2);
  const engine::Scene* port = world.GetSceneByName("Port");
  ASSERT_NE(port, nullptr);
  ASSERT_EQ(port->rootCount(), 1);
  const engine::GameObject* root = port->GetRootGameObjects().front();
  EXPECT_EQ(root->name(), "Port");
  // The template sits under an inactive parent, but the copy in the scene must be active itself.
  EXPECT_TRUE(root->activeSelf());
  ASSERT_NE(root->transform()->Find("Dock"), nullptr);
  EXPECT_EQ(world.GetSceneByName("Town")->rootCount(), 0);  // a plain scene asset: an empty scene
  EXPECT_EQ(world.activeScene(), active);
}

// A component whose routine waits for a load operation to be done.
class Waiter : public engine::Component {
 public:
  void WaitFor(std::shared_ptr<LoadOperation> operation) { StartRoutine(Run(std::move(operation))); }
  bool resumed = false;

 private:
  // Taken by value, so the coroutine frame owns a share of the operation while it is suspended.
  engine::Routine Run(std::shared_ptr<LoadOperation> operation) {
    co_await LoadOperation::Wait(std::move(operation));
    resumed = true;
  }
};

TEST_F(AssetLoaderTest, ARoutineCanWaitForALoadOperation) {
  // Opens the bundle first, so the next call has only the asset left to load.
  AssetLoader::LoadAsset("a.bundle", "a2", false);
  AssetLoader::LoadAssetAsync("a.bundle", "a1", {}, nullptr, false);
  Waiter* waiter = engine::GameObject::Create("Waiter")->AddComponent<Waiter>();
  // The operation queued last is the one for a1.
  waiter->WaitFor(AssetBundleManager::loadingOperations().back());
  // One frame only starts the engine's read, so the routine must still be waiting.
  Frames();
  EXPECT_FALSE(waiter->resumed);
  // Leaves room for the operation to be done and for the routine to resume after it.
  Frames(2);
  EXPECT_TRUE(waiter->resumed);
  AssetCache::ClearAllCaches(false);
  ExpectNothingHeld();
}

}  // namespace
}  // namespace Quillon

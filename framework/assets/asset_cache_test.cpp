/*
 * Drives the static asset cache through real loads and then clears, withdraws or releases,
 * checking both what stays cached and how many bundle references remain. Counts() shows those
 * references: a loaded a.bundle keeps one on b.bundle itself, so a1 alone reads a=1 b=1.
 * Asynchronous loads answer during Frames(2), so whatever a test does before that call happens
 * while the request is still waiting. The cache is shared static state, so each test clears what
 * it loaded and checks with ExpectNothingHeld().
 */
#include "framework/assets/asset_cache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "framework/assets/testing/asset_test.h"
#include "framework/l10n/time_utils.h"

namespace Quillon {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Starts the loader before each test. Recorded calls read as name=text, with none for a failed
// load and @datum appended when the caller passed one.
class AssetCacheTest : public AssetTest {
 protected:
  void SetUp() override { StartLoader(); }
};

// Loads of a1, a2 and a3 hold a.bundle three times. b.bundle is held twice, once by the b1 load
// and once as a dependency of a.bundle.
TEST_F(AssetCacheTest, ClearAllCachesKeepsPersistentItemsAndRequests) {
  LoadRecorder recorder;
  ASSERT_NE(AssetLoader::LoadAsset("a.bundle", "a1", true), nullptr);
  ASSERT_NE(AssetLoader::LoadAsset("a.bundle", "a2", false), nullptr);
  AssetLoader::LoadAssetAsync("a.bundle", "a3", recorder.callback(), nullptr, true);
  AssetLoader::LoadAssetAsync("b.bundle", "b1", recorder.callback(), nullptr, false);
  EXPECT_EQ(Counts(), "a=3 b=2");

  const std::int64_t before = AssetCache::GetCacheClearTime();
  // Only a2 and the b1 request go, as neither is persistent. Dropping a2 gives its reference back
  // at once (a=2), but b stays at 2 because the running b1 operation, not its request, owns that
  // reference until it finishes.
  AssetCache::ClearAllCaches(false);
  EXPECT_GT(AssetCache::GetCacheClearTime(), before);
  EXPECT_TRUE(AssetCache::HasItem("a.bundle", "a1"));
  EXPECT_FALSE(AssetCache::HasItem("a.bundle", "a2"));
  EXPECT_TRUE(AssetCache::HasRequest("a.bundle", "a3"));
  EXPECT_FALSE(AssetCache::HasRequest("b.bundle", "b1"));
  EXPECT_EQ(Counts(), "a=2 b=2");

  // The cleared request's load finishes unheard and gives its reference back.
  Frames(2);
  EXPECT_THAT(recorder.calls, ElementsAre("a3=alpha three"));
  EXPECT_EQ(Counts(), "a=2 b=1");

  AssetCache::ClearAllCaches(true);
  ExpectNothingHeld();
}

TEST_F(AssetCacheTest, ClearsTheItemsOfABundleExceptTheKeptOnes) {
  LoadRecorder recorder;
  AssetLoader::LoadAsset("a.bundle", "a1", true);
  AssetLoader::LoadAsset("a.bundle", "a2", false);
  AssetLoader::LoadAssetAsync("a.bundle", "a3", recorder.callback(), nullptr, false);
  const std::set<std::string> keep = {"a2"};
  // This overload ignores the persistent flag and leaves requests alone, so a1 goes while the
  // waiting a3 load still reaches its caller.
  AssetCache::ClearItems("a.bundle", &keep);
  EXPECT_FALSE(AssetCache::HasItem("a.bundle", "a1"));  // persistent, cleared all the same
  EXPECT_TRUE(AssetCache::HasItem("a.bundle", "a2"));
  EXPECT_TRUE(AssetCache::HasRequest("a.bundle", "a3"));
  Frames(2);
  EXPECT_THAT(recorder.calls, ElementsAre("a3=alpha three"));

  // By now a3 has turned from a request into an item, so both names are cleared as items.
  AssetCache::ClearItems("a.bundle", std::vector<std::string>{"a2", "a3"});
  ExpectNothingHeld();
}

// Only a2 is stamped inside the window: a1 comes before start and b1 after end. The expected
// counts rely on successive stamps differing, since both ends of the window are included.
TEST_F(AssetCacheTest, ClearsTheKeysLastRequestedInATimeWindow) {
  AssetLoader::LoadAsset("a.bundle", "a1", false);
  const std::int64_t start = TimeUtils::BinaryStamp();
  AssetLoader::LoadAsset("a.bundle", "a2", true);
  const std::int64_t end = TimeUtils::BinaryStamp();
  AssetLoader::LoadAsset("b.bundle", "b1", false);

  // The end lies before the start here, so nothing is cleared even though persistent items are
  // allowed.
  AssetCache::ClearAllCachesBetween(end, start - 1, true);
  EXPECT_EQ(AssetCache::ItemCount(), 3u);
  AssetCache::ClearAllCachesBetween(start, end, false);
  EXPECT_EQ(AssetCache::ItemCount(), 3u);  // a2 is persistent
  AssetCache::ClearAllCachesBetween(start, end, true);
  EXPECT_FALSE(AssetCache::HasItem("a.bundle", "a2"));
  EXPECT_EQ(AssetCache::ItemCount(), 2u);

  // A hit stamps the item again, so a window from now takes it.
  const std::int64_t now = TimeUtils::BinaryStamp();
  AssetLoader::LoadAsset("a.bundle", "a1", false);
  // b1 was stamped before now and survives this call, which is why its bundle is cleared
  // separately below.
  AssetCache::ClearAllCachesSince(now, false);
  EXPECT_FALSE(AssetCache::HasItem("a.bundle", "a1"));
  AssetCache::ClearCache("b.bundle", false);
  ExpectNothingHeld();
}

// A failed request is not removed when it answers; it stays in the cache until something clears
// it.
TEST_F(AssetCacheTest, ClearingAFailedRequestRemovesItUnheard) {
  LoadRecorder recorder;
  AssetLoader::LoadAssetAsync("a.bundle", "nothing", recorder.callback(), nullptr, false);
  Frames(2);
  EXPECT_THAT(recorder.calls, ElementsAre("nothing=none"));
  ASSERT_TRUE(AssetCache::HasRequest("a.bundle", "nothing"));
  // Emptied so that the check below sees only what the first ClearItem() logs. That call finds the
  // request and must stay silent; the second finds neither item nor request and logs.
  m_log.Clear();
  AssetCache::ClearItem("a.bundle", "nothing");
  EXPECT_FALSE(AssetCache::HasRequest("a.bundle", "nothing"));
  EXPECT_THAT(recorder.calls, ElementsAre("nothing=none"));
  EXPECT_FALSE(m_log.Contains(LogLevel::Info, "there is no asset and no request"));

  AssetCache::ClearItem("a.bundle", "nothing");
  EXPECT_TRUE(m_log.Contains(LogLevel::Info,
                             "AssetCache.ClearItem() - there is no asset and no request for key nothing in "
                             "AssetCache(a.bundle)"));
  ExpectNothingHeld();
}

TEST_F(AssetCacheTest, ReleaseBelowZeroClearsNothingAgain) {
  const AssetRef first = AssetLoader::LoadAsset("a.bundle", "a1", false);
  // This pointer keeps the item alive after the cache drops it, so the stale release further down
  // acts on a real object.
  const auto item = AssetCache::Find("a.bundle", "a1");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(CachedAsset::Find(first.get()), item);
  item->Retain();
  EXPECT_TRUE(item->Release());  // the last holder: cleared
  EXPECT_FALSE(AssetCache::HasItem("a.bundle", "a1"));
  EXPECT_EQ(CachedAsset::Find(first.get()), nullptr);

  // The key now belongs to a new item. The old one has count 0, so releasing it again must not
  // clear by name, or it would take this newer item and its bundle reference with it.
  const AssetRef second = AssetLoader::LoadAsset("a.bundle", "a1", false);
  EXPECT_TRUE(item->Release());  // a stale extra release: logged, the newer item stays
  EXPECT_TRUE(
      m_log.Contains(LogLevel::Warning, "CachedAsset.Release() - a1 in a.bundle released more often"));
  EXPECT_TRUE(AssetCache::HasItem("a.bundle", "a1"));
  EXPECT_EQ(Counts(), "a=1 b=1");
  AssetCache::ClearItem("a.bundle", "a1");
  ExpectNothingHeld();
}

// With a count of 1 the item passes through four different clears untouched, persistent or not
// being irrelevant; the release that brings the count to 0 then does the clearing.
TEST_F(AssetCacheTest, HeldItemsOutliveEveryClearButTheForcedOne) {
  AssetLoader::LoadAsset("a.bundle", "a1", false);
  const auto item = AssetCache::Find("a.bundle", "a1");
  item->Retain();
  AssetCache::ClearAllCaches(true);
  AssetCache::ClearItem("a.bundle", "a1");
  AssetCache::ClearItems("a.bundle", static_cast<const std::set<std::string>*>(nullptr));
  AssetCache::ClearAllCachesSince(0, true);
  EXPECT_TRUE(AssetCache::HasItem("a.bundle", "a1"));
  EXPECT_TRUE(item->Release());  // the last holder lets go: cleared now
  EXPECT_FALSE(AssetCache::HasItem("a.bundle", "a1"));

  AssetLoader::LoadAsset("a.bundle", "a1", false);
  const auto held = AssetCache::Find("a.bundle", "a1");
  held->Retain();
  AssetCache::ForceClearAllCaches();
  ExpectNothingHeld();
  // The answer is true whether or not a holder was left, so a late release after a forced clear is
  // harmless to the caller.
  EXPECT_TRUE(held->Release());  // finds nothing left to clear
}

TEST_F(AssetCacheTest, ASecondItemOfACachedNameGivesItsReferenceBack) {
  const AssetRef asset = AssetLoader::LoadAsset("a.bundle", "a1", false);
  EXPECT_EQ(Counts(), "a=1 b=1");
  // The reference the second item comes with.
  AssetBundleManager::AcquiredBundle second = AssetBundleManager::AcquireAssetBundle("a.bundle");
  // Only a rises, because the dependency on b.bundle is counted once per loaded bundle and not
  // once per reference.
  EXPECT_EQ(Counts(), "a=2 b=1");
  // The refused item shares its object with the first one, so refusing it must give back only the
  // reference (a from 2 to 1). Lookup by object must still lead to the first item, as checked
  // below.
  AssetCache::Add("a.bundle", "a1", true, asset, std::move(second.reference));
  EXPECT_TRUE(
      m_log.Contains(LogLevel::Warning,
                     "AssetCache: Loaded asset a1 twice.  This probably happened because it was loaded "
                     "asynchronously and synchronously."));
  EXPECT_EQ(Counts(), "a=1 b=1");
  EXPECT_FALSE(AssetCache::Find("a.bundle", "a1")->persistent());  // the first stays
  EXPECT_EQ(CachedAsset::Find(asset.get()), AssetCache::Find("a.bundle", "a1"));
  AssetCache::ClearItem("a.bundle", "a1");
  ExpectNothingHeld();
}

TEST_F(AssetCacheTest, WithdrawingTheOnlyCallerDropsTheRequest) {
  LoadRecorder recorder;
  LoadRecorder other;
  const CallbackData datum = Datum("mine");
  AssetLoader::LoadAssetAsync("a.bundle", "a1", recorder.callback(), datum, false);
  // Both the callback and the datum have to match. Data are compared by identity, so a second
  // Datum("mine") with equal text does not withdraw the caller.
  EXPECT_FALSE(AssetCache::RemoveRequest("a.bundle", "a1", other.callback(), datum));
  EXPECT_FALSE(
      AssetCache::RemoveRequest("a.bundle", "a1", recorder.callback(), Datum("mine")));  // another datum
  EXPECT_TRUE(AssetCache::RemoveRequest("a.bundle", "a1", recorder.callback(), datum));
  EXPECT_FALSE(AssetCache::HasRequest("a.bundle", "a1"));
  // The load still runs to its end, finds no request and gives its bundle reference back without
  // calling anyone.
  Frames(2);
  EXPECT_THAT(recorder.calls, IsEmpty());
  ExpectNothingHeld();
}

TEST_F(AssetCacheTest, AThrowingCallbackDoesNotStopTheOthers) {
  LoadRecorder before;
  LoadRecorder after;
  int thrower = 0;
  // The int serves only as a target for the binding; the lambda does not use it.
  const ObjectCallback throwing = ObjectCallback::Bind(
      &thrower,
      [](const std::string&, const AssetRef&, const CallbackData&) { throw std::runtime_error("boom"); });
  AssetLoader::LoadAssetAsync("a.bundle", "a1", before.callback(), Datum("1"), false);
  // Joins between the two recorders, so that after.calls shows the callers behind the exception
  // are still reached.
  AssetLoader::LoadAssetAsync("a.bundle", "a1", throwing, nullptr, false);
  AssetLoader::LoadAssetAsync("a.bundle", "a1", after.callback(), Datum("3"), false);
  Frames(2);
  EXPECT_THAT(before.calls, ElementsAre("a1=alpha one@1"));
  EXPECT_THAT(after.calls, ElementsAre("a1=alpha one@3"));
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "boom"));
  AssetCache::ClearAllCaches(false);
  ExpectNothingHeld();
}

TEST_F(AssetCacheTest, ACallerWhoseTargetIsGoneIsSkipped) {
  LoadRecorder after;
  engine::GameObject* listener = engine::GameObject::Create("Listener");
  int calls = 0;
  const ObjectCallback onLoaded = ObjectCallback::Bind(
      listener, [&calls](const std::string&, const AssetRef&, const CallbackData&) { ++calls; }, "OnLoaded");
  AssetLoader::LoadAssetAsync("a.bundle", "a1", onLoaded, nullptr, false);
  AssetLoader::LoadAssetAsync("a.bundle", "a1", after.callback(), Datum("2"), false);
  // Destroyed after the caller joined but before the load finishes, so the target has to be
  // checked when the callback is called, not when it is bound.
  engine::Object::DestroyImmediate(listener);
  Frames(2);
  EXPECT_EQ(calls, 0);
  EXPECT_THAT(after.calls, ElementsAre("a1=alpha one@2"));
  // The name given to Bind() is what identifies the skipped callback in the log.
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "Target for callback OnLoaded is null."));
  AssetCache::ClearAllCaches(false);
  ExpectNothingHeld();
}

}  // namespace
}  // namespace Quillon

/*
 * Runs the static AssetBundleManager through loads, unloads, frames and cleanups and compares its
 * reference counts and log lines with what each step should leave. Most tests call the fixture's
 * StartLoader first, act by bundle name, read the state back as text through Counts, and finish
 * with ExpectNothingHeld. The expected counts show the bundles in use: a needs b, c needs a,
 * broken needs b, and d needs a bundle that cannot be loaded. Asynchronous and web loads advance
 * while frames pass, so those tests pump frames between request and check. A small scripted
 * operation stands in for real loads where the polling itself is under test.
 */
#include "framework/assets/asset_bundle_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "framework/assets/asset_bundle_load_operation.h"
#include "framework/assets/asset_load_operation.h"
#include "framework/assets/testing/asset_test.h"

namespace Quillon {
namespace {

using BundleManagerTest = AssetTest;

// One action and the state it must leave. Frame and Cleanup act on the manager as a whole and
// ignore the bundle name.
struct Step {
  enum Kind { Load, LoadAsync, Unload, Frame, Cleanup } kind;
  std::string bundle;
  // Bundles appear in name order without their extension. One that is still loading is not listed,
  // so a LoadAsync step can leave the text unchanged.
  std::string countsAfter;  // Counts() after the step
};

// A repeated load raises the named bundle's own count and leaves its dependencies alone: loading a
// twice gives a=2 b=1. A bundle first pulled in as a dependency takes its own hold on its
// dependencies once it is loaded by name: after c the counts are a=1 b=1 c=1, and loading a then
// gives a=2 b=2. It keeps that hold until its own count reaches zero, so unloading a once can
// leave b=2.
TEST_F(BundleManagerTest, CountsReferencesThroughDependencies) {
  struct Script {
    std::string name;
    std::vector<Step> steps;
  };
  const std::vector<Script> scripts = {
      {"A depending on B, loaded and unloaded twice",
       {{Step::Load, "a.bundle", "a=1 b=1"},
        {Step::Load, "a.bundle", "a=2 b=1"},
        {Step::Unload, "a.bundle", "a=1 b=1"},
        {Step::Unload, "a.bundle", ""}}},
      {"three asynchronous requests before the load finishes",
       {{Step::LoadAsync, "a.bundle", ""},
        {Step::LoadAsync, "a.bundle", ""},
        {Step::LoadAsync, "a.bundle", ""},
        {Step::Frame, "", "a=3 b=1"},
        {Step::Unload, "a.bundle", "a=2 b=1"},
        {Step::Unload, "a.bundle", "a=1 b=1"},
        {Step::Unload, "a.bundle", ""}}},
      {"a chain C on A on B",
       {{Step::Load, "c.bundle", "a=1 b=1 c=1"},
        {Step::Load, "a.bundle", "a=2 b=2 c=1"},  // A now holds B as well
        {Step::Unload, "c.bundle", "a=1 b=1"},
        {Step::Unload, "a.bundle", ""}}},
      {"a bundle loaded directly and as a dependency gives back its own dependencies when it goes",
       {{Step::Load, "a.bundle", "a=1 b=1"},
        {Step::Load, "c.bundle", "a=2 b=2 c=1"},
        {Step::Unload, "a.bundle", "a=1 b=2 c=1"},
        {Step::Unload, "c.bundle", ""}}},
      {"a failed asynchronous load keeps its dependencies until it is unloaded by name",
       {{Step::LoadAsync, "broken.bundle", ""},
        {Step::Frame, "", "b=1"},
        {Step::Unload, "broken.bundle", ""}}},
      {"a failed synchronous load gives its dependencies back at once",
       {{Step::Load, "broken.bundle", ""}, {Step::Load, "nothing.bundle", ""}}},
      {"a missing dependency leaves the bundle loaded",
       {{Step::Load, "d.bundle", "d=1"}, {Step::Unload, "d.bundle", ""}}},
      {"a synchronous load while the asynchronous one runs is refused",
       {{Step::LoadAsync, "a.bundle", ""},
        {Step::Load, "a.bundle", ""},
        {Step::Frame, "", "a=1 b=1"},
        {Step::Unload, "a.bundle", ""}}},
      {"unloading what is not loaded changes nothing",
       {{Step::Load, "b.bundle", "b=1"}, {Step::Unload, "c.bundle", "b=1"}, {Step::Unload, "b.bundle", ""}}},
      {"cleanup unloads everything",
       {{Step::Load, "c.bundle", "a=1 b=1 c=1"},
        {Step::LoadAsync, "d.bundle", "a=1 b=1 c=1"},
        {Step::Cleanup, "", ""}}},
  };
  // One loader serves all the scripts in turn, so each must end with nothing held or the next
  // would start from wrong counts.
  StartLoader();
  for (const Script& script : scripts) {
    SCOPED_TRACE(script.name);
    for (std::size_t i = 0; i < script.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i + 1));
      const Step& step = script.steps[i];
      switch (step.kind) {
        case Step::Load:
          AssetBundleManager::LoadAssetBundle(step.bundle);
          break;
        case Step::LoadAsync:
          AssetBundleManager::LoadAssetBundleAsync(step.bundle);
          break;
        case Step::Unload:
          AssetBundleManager::UnloadAssetBundle(step.bundle);
          break;
        // Lets the pending asynchronous loads finish. In the second script this one step turns
        // three waiting requests into a=3 b=1.
        case Step::Frame:
          Frames();
          break;
        case Step::Cleanup:
          AssetBundleManager::Cleanup();
          break;
      }
      // A mismatch is recorded without stopping the script, so the trace also shows how the later
      // steps went.
      EXPECT_EQ(Counts(), step.countsAfter);
    }
    ExpectNothingHeld();
  }
  // The log is not cleared between scripts, so these messages can be checked once at the end. The
  // warning belongs to the script that loads a synchronously while its asynchronous load runs.
  EXPECT_TRUE(m_log.Contains(LogLevel::Warning, "LoadAsset Failed! - a.bundle is loading async."));
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "broken.bundle is not a valid asset bundle."));
}

// GetLoadedAssetBundle has three outcomes here: a null success while a dependency is still
// loading, the bundle once all of them are there, and an error once a dependency has failed.
TEST_F(BundleManagerTest, GivesALoadedBundleOnlyWithAllItsDependencies) {
  StartLoader();
  // Reading a few bytes a frame, the large bundle A finishes frames after B and C.
  engine::BundleLoads::SetBytesPerFrame(16);
  AssetBundleManager::LoadAssetBundleAsync("c.bundle");
  while (!AssetBundleManager::ReferenceCounts().contains("c.bundle")) Frames();
  // The missing a is the point of the slow reading: c itself has arrived while one of its
  // dependencies has not.
  EXPECT_EQ(Counts(), "b=1 c=1");
  // The result is a success holding null, which tells the caller to ask again later, not that the
  // load failed.
  const auto loading = AssetBundleManager::GetLoadedAssetBundle("c.bundle");
  ASSERT_TRUE(loading) << loading.error();
  EXPECT_EQ(loading.value(), nullptr);
  while (!AssetBundleManager::ReferenceCounts().contains("a.bundle")) Frames();
  const auto loaded = AssetBundleManager::GetLoadedAssetBundle("c.bundle");
  ASSERT_TRUE(loaded) << loaded.error();
  ASSERT_NE(loaded.value(), nullptr);
  EXPECT_TRUE(AssetBundleManager::HasAsset("c.bundle", "c1"));
  // The question is put to c alone: an asset name is not looked up in its dependencies, though a
  // is loaded by now.
  EXPECT_FALSE(AssetBundleManager::HasAsset("c.bundle", "a1"));
  AssetBundleManager::UnloadAssetBundle("c.bundle");

  // The dependency fails, not d itself, and the error names that dependency. The small read rate
  // set above still applies, so the load gets thirty frames.
  AssetBundleManager::LoadAssetBundleAsync("d.bundle");
  Frames(30);
  EXPECT_EQ(AssetBundleManager::GetLoadedAssetBundle("d.bundle").error(),
            "Failed downloading bundle missing.bundle: missing.bundle is not a valid asset bundle.");
  EXPECT_FALSE(AssetBundleManager::HasAsset("d.bundle", "d1"));
  AssetBundleManager::UnloadAssetBundle("d.bundle");
  ExpectNothingHeld();
}

// The order of the active variants decides: with sd before hd, a request for x.hd becomes x.sd.
// When no active variant matches, as with ld, a variant is still chosen and a warning is logged.
// Names not built in variants come back unchanged.
TEST_F(BundleManagerTest, RemapsVariantsToTheBestActiveOne) {
  StartLoader();
  struct Case {
    // No value is a case of its own: the requested name is then kept as it is.
    std::optional<std::vector<std::string>> active;
    std::string name;
    std::string remapped;
    bool ambiguous;
  };
  const std::vector<Case> cases = {
      {std::vector<std::string>{"sd", "hd"}, "x.hd", "x.sd", false},
      {std::vector<std::string>{"hd"}, "x.sd", "x.hd", false},
      {std::vector<std::string>{"ld"}, "x.hd", "x.sd", true},
      {std::vector<std::string>{"sd"}, "a.bundle", "a.bundle", false},
      {std::nullopt, "x.hd", "x.hd", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the warning logged by the ld case would still be found in the two cases after
    // it, which expect none.
    m_log.Clear();
    AssetBundleManager::setActiveVariants(c.active);
    EXPECT_EQ(AssetBundleManager::RemapVariantName(c.name), c.remapped);
    EXPECT_EQ(m_log.Contains(
                  LogLevel::Warning,
                  "Ambigious asset bundle variant chosen because there was no matching active variant: x.sd"),
              c.ambiguous);
  }
  EXPECT_TRUE(AssetBundleManager::HasAssetBundle("a.bundle"));
  EXPECT_FALSE(AssetBundleManager::HasAssetBundle("zzz.bundle"));
}

// StartLoader is left out on purpose of the case: with no manifest the manager cannot know that a
// needs b, so a is counted alone. HasAssetBundle answers from the manifest and so says false even
// for the loaded a.
TEST_F(BundleManagerTest, WithoutTheManifestLoadsNoDependencies) {
  AssetBundleManager::LoadAssetBundle("a.bundle");
  EXPECT_EQ(Counts(), "a=1");
  EXPECT_FALSE(AssetBundleManager::HasAssetBundle("a.bundle"));
  EXPECT_TRUE(m_log.Contains(
      LogLevel::Error, "Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize()"));
  AssetBundleManager::UnloadAssetBundle("a.bundle");
  EXPECT_TRUE(m_log.Contains(LogLevel::Info, "a.bundle has been unloaded successfully"));
  ExpectNothingHeld();
}

// A BundleReference gives its count back when its holder goes, when it is reset, and not at all
// once a cleanup has ended the load it came from.
TEST_F(BundleManagerTest, AReferenceGoesBackWithItsHolderAndNotAfterACleanup) {
  StartLoader();
  {
    AssetBundleManager::AcquiredBundle held = AssetBundleManager::AcquireAssetBundle("a.bundle");
    ASSERT_NE(held.bundle, nullptr);
    // Moving empties the source. Both objects end with this scope, yet the count must go back just
    // once.
    BundleReference moved = std::move(held.reference);
    EXPECT_FALSE(held.reference);
    EXPECT_EQ(Counts(), "a=1 b=1");
  }
  EXPECT_EQ(Counts(), "");
  // A failed acquire hands out an empty reference, so the caller has nothing to give back.
  EXPECT_FALSE(AssetBundleManager::AcquireAssetBundle("broken.bundle").reference);

  // One taken before a cleanup must not give back a reference of the load after it.
  BundleReference stale = AssetBundleManager::AcquireAssetBundleAsync("a.bundle");
  AssetBundleManager::Cleanup();
  AssetBundleManager::LoadAssetBundle("a.bundle");
  // The new load stands at a=1. If the old reference still counted, this reset would take it to
  // zero and unload both bundles.
  stale.Reset();
  EXPECT_EQ(Counts(), "a=1 b=1");
  AssetBundleManager::UnloadAssetBundle("a.bundle");
  ExpectNothingHeld();
}

// An operation that reports what the manager did with it.
class ScriptedOperation : public LoadOperation {
 public:
  explicit ScriptedOperation(bool doneAtOnce) : m_done(doneAtOnce) {}
  bool isDone() const override { return m_done; }
  float progress() const override { return m_done ? 1.0f : 0.5f; }
  // One update is enough to finish, so an operation built as not done is ready by the following
  // pass.
  void Update() override {
    ++updates;
    m_done = true;
  }
  // The count goes up before the callback runs, so a callback that throws is still counted as a
  // finish.
  void OnFinished() override {
    ++finishes;
    if (onFinished) onFinished();
  }
  int updates = 0;
  int finishes = 0;
  std::function<void()> onFinished;

 private:
  bool m_done;
};

// Needs no loader, because the operations are added by hand. A pass finishes those already done
// without updating them, updates the others once and keeps them, and reaches an operation that was
// added while the pass was running.
TEST_F(BundleManagerTest, PollsEachPendingOperationOncePerPass) {
  // A reference to the manager's own list, so the checks below see it change from pass to pass.
  const auto& pending = AssetBundleManager::loadingOperations();
  auto doneAtOnce = std::make_shared<ScriptedOperation>(true);
  auto later = std::make_shared<ScriptedOperation>(false);
  auto throwing = std::make_shared<ScriptedOperation>(true);
  auto addedByACompletion = std::make_shared<ScriptedOperation>(true);
  // Adds to the list while the manager is walking it and then throws, which covers both a growing
  // list and a failing completion. The captured locals outlive both passes.
  throwing->onFinished = [&] {
    AssetBundleManager::AddOperation(addedByACompletion);
    throw std::runtime_error("completion failed");
  };
  for (const auto& operation : {doneAtOnce, later, throwing}) AssetBundleManager::AddOperation(operation);

  AssetBundleManager::Update();
  EXPECT_EQ(doneAtOnce->updates, 0);
  EXPECT_EQ(doneAtOnce->finishes, 1);
  EXPECT_EQ(later->updates, 1);
  EXPECT_EQ(later->finishes, 0);
  EXPECT_EQ(throwing->finishes, 1);
  EXPECT_EQ(addedByACompletion->finishes, 1);  // appended during the pass, polled in it
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "completion failed"));
  // The remaining one is later: the throwing operation leaves the list although its completion
  // failed.
  ASSERT_EQ(pending.size(), 1u);

  // The first pass's update made later done, so this pass finishes it and empties the list.
  AssetBundleManager::Update();
  EXPECT_EQ(later->finishes, 1);
  EXPECT_TRUE(pending.empty());
}

// Web loads read each bundle's file address on a worker thread; frames pass until the bytes arrive.
TEST_F(BundleManagerTest, LoadsBundlesThroughWebDownloadsOfTheirFileAddresses) {
  StartLoader();
  AssetBundleManager::LoadAssetBundleFromWWW("c.bundle");
  AssetBundleManager::LoadAssetBundleFromWWW("c.bundle");  // joins the running load
  std::vector<std::string> urls;
  // Two requests leave three operations, one for each of c, a and b, because the second request
  // joined the first.
  for (const auto& operation : AssetBundleManager::loadingOperations()) {
    const auto* download = dynamic_cast<const AssetBundleDownloadOperation*>(operation.get());
    ASSERT_NE(download, nullptr);
    urls.push_back(download->url());
  }
  // Bundle files lie in a folder named after the platform, and the expected addresses are built
  // the same way.
  const auto url = [](const std::string& name) {
    return FileUtils::GetFileUrl(FileUtils::PlatformName() + "/" + name);
  };
  EXPECT_THAT(urls, ::testing::UnorderedElementsAre(url("c.bundle"), url("a.bundle"), url("b.bundle")));
  EXPECT_THAT(urls[0], ::testing::StartsWith("file://"));
  // The worker thread sets the pace, so the frames are pumped until a condition holds instead of a
  // fixed number of times. Both requests count for c, while a and b are held once.
  ASSERT_TRUE(PumpUntil([] { return Counts() == "a=1 b=1 c=2"; })) << Counts();
  EXPECT_TRUE(AssetBundleManager::HasAsset("c.bundle", "c1"));
  AssetBundleManager::UnloadAssetBundle("c.bundle");
  AssetBundleManager::UnloadAssetBundle("c.bundle");
  EXPECT_EQ(Counts(), "");

  std::string missing, broken;
  AssetBundleManager::LoadAssetBundleFromWWW("missing.bundle");
  AssetBundleManager::LoadAssetBundleFromWWW("broken.bundle");
  // The error text is empty until a failure is known, so both strings are read again on each
  // round.
  ASSERT_TRUE(PumpUntil([&] {
    missing = AssetBundleManager::GetLoadedAssetBundle("missing.bundle").error();
    broken = AssetBundleManager::GetLoadedAssetBundle("broken.bundle").error();
    // The failed operations leave the pending list on the loader's next poll after their errors are known.
    return !missing.empty() && !broken.empty() && AssetBundleManager::loadingOperations().empty();
  }));
  // Only the start is fixed, as the rest is the download's own message. The broken bundle does
  // download and is refused for its content, so its whole text is known.
  EXPECT_THAT(missing, ::testing::StartsWith("Failed downloading bundle missing.bundle: "));
  EXPECT_EQ(broken, "Failed downloading bundle broken.bundle: broken.bundle is not a valid asset bundle.");
  AssetBundleManager::UnloadAssetBundle("missing.bundle");
  AssetBundleManager::UnloadAssetBundle("broken.bundle");
  ExpectNothingHeld();
}

TEST_F(BundleManagerTest, AManifestLoadKeepsItsAssetAndGivesItsBundleBack) {
  StartLoader();
  const std::string bundle = FileUtils::PlatformName() + ".bundle";
  auto operation = std::make_shared<ManifestLoadOperation>(
      bundle, "AssetBundleManifest", AssetBundleManager::AcquireAssetBundleAsync(bundle));
  AssetBundleManager::AddOperation(operation);
  // The frame limit turns a load that never ends into a failed check below instead of an endless
  // loop.
  for (int frame = 0; frame < 30 && AssetBundleManager::IsPending(*operation); ++frame) Frames();
  ASSERT_FALSE(AssetBundleManager::IsPending(*operation));
  ASSERT_NE(operation->GetAsset(), nullptr);
  EXPECT_THAT(std::string(operation->GetAsset()->text()),
              ::testing::StartsWith("manifest 1\nbundle a.bundle"));
  // The operation is still alive here, so the bundle was given back when the load finished and not
  // by the operation's destructor. The asset's text could be read above all the same.
  ExpectNothingHeld();
}

}  // namespace
}  // namespace Quillon

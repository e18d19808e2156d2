/*
 * Tests the scene manager by stepping frames and comparing a journal, into which the recording
 * mode objects and the fixture's listeners write in call order. The fixture sets up an application
 * object, a manager and three modes, and most checks start from a mode entered and reported
 * loaded, with the journal emptied. Time is simulated, so delays are crossed by running frames or
 * advancing the clock. The tests cover switching, reloading, waiting and withdrawn requests,
 * failures, low memory, reset, listeners and the predicates that pick objects to destroy.
 */
#include "framework/scene/scene_mgr.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bundle/asset_bundle.h"
#include "engine/bundle/bundle_writer.h"
#include "engine/singleton.h"
#include "engine/time.h"
#include "framework/app/application_mgr.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/assets/asset_cache.h"
#include "framework/testing/framework_fixture.h"

namespace Quillon {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What the mode objects and the listeners saw, in order.
using Journal = std::vector<std::string>;

// Stands in for a mode object. Start, PreUnload and Destroy go into the journal, while the
// per-frame hooks are just counted, so that they don't swamp the sequence. Setting unloading holds
// a switch back, and failOnStart makes Start throw after its entry is written. The journal is held
// by reference and must outlive these calls.
class RecordingScene : public Scene {
 public:
  RecordingScene(std::string name, Journal& journal) : m_name(std::move(name)), m_journal(journal) {}
  void Start() override {
    m_journal.push_back("start " + m_name);
    if (failOnStart) throw std::runtime_error("start of " + m_name + " failed");
  }
  void Destroy() override { m_journal.push_back("destroy " + m_name); }
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
  void PreUnload() override { m_journal.push_back("preUnload " + m_name); }
  bool IsUnloading() override { return unloading; }

  int updates = 0;
  int lateUpdates = 0;
  bool unloading = false;
  bool failOnStart = false;

 private:
  std::string m_name;
  Journal& m_journal;
};

class SceneMgrTest : public ::testing::Test, public FrameworkFixture {
 protected:
  SceneMgrTest() {
    // Created ahead of the manager, whose Awake looks the application up to follow its reset.
    m_application = engine::GameObject::Create("App")->AddComponent<ApplicationMgr>();
    engine::GameObject::Create("Root")->AddComponent<SceneMgr>();
    for (const char* name : {"S0", "S1", "S2"}) {
      m_scenes.push_back(std::make_shared<RecordingScene>(name, m_journal));
      // The manager numbers modes by registration order, so S0, S1 and S2 become modes 0, 1 and 2.
      SceneMgr::RegisterSecne(m_scenes.back());
    }
    SceneMgr::RegisterScenePreUnloadEvent(ScenePreUnloadCallback(this, &SceneMgrTest::OnPreUnload));
    SceneMgr::RegisterSceneUnloadedEvent(SceneUnloadedCallback(this, &SceneMgrTest::OnUnloaded));
    SceneMgr::RegisterScenePreLoadEvent(ScenePreLoadCallback(this, &SceneMgrTest::OnPreLoad));
    SceneMgr::RegisterSceneLoadedEvent(SceneLoadedCallback(this, &SceneMgrTest::OnLoaded));
    Frames();  // the application object starts
  }
  // The scenes write to the journal, which goes before the loop.
  ~SceneMgrTest() override { engine::ResetAllSingletons(); }

  // Enters a mode from none and reports it loaded.
  void Enter(int mode) {
    SceneMgr::SetNextMode(mode);
    Frames();
    // The mode objects here don't report their own loading, so the fixture does it for them.
    // Clearing the journal afterwards lets a test list just what follows.
    SceneMgr::NotifySceneLoaded();
    m_journal.clear();
  }
  // A cached asset, so that clears show.
  static void Cache(const std::string& name, bool persistent) {
    AssetCache::Add("x.bundle", name, persistent,
                    std::make_shared<AssetObject>(
                        std::make_shared<engine::Asset>(name, "x.bundle", std::vector<std::uint8_t>{})));
  }

  void OnPreUnload(int prevMode, Scene* scene, const UserData&) {
    m_journal.push_back("event preUnload " + std::to_string(prevMode) + " " + Name(scene));
  }
  void OnUnloaded(int prevMode, Scene* scene, const UserData&) {
    m_journal.push_back("event unloaded " + std::to_string(prevMode) + " " + Name(scene));
  }
  void OnPreLoad(int prevMode, int mode, const UserData&) {
    m_journal.push_back("event preLoad " + std::to_string(prevMode) + " " + std::to_string(mode));
  }
  void OnLoaded(int mode, Scene* scene, const UserData&) {
    m_journal.push_back("event loaded " + std::to_string(mode) + " " + Name(scene));
  }
  // Identifies the object by address and turns its index into a label; a null pointer matches none
  // of them and gives "none".
  std::string Name(Scene* scene) const {
    for (std::size_t i = 0; i < m_scenes.size(); ++i) {
      if (m_scenes[i].get() == scene) return "S" + std::to_string(i);
    }
    return "none";
  }

  ApplicationMgr* m_application = nullptr;
  std::vector<std::shared_ptr<RecordingScene>> m_scenes;
  Journal m_journal;
};

TEST_F(SceneMgrTest, EntersAModeAtOnceWhenNoneIsCurrent) {
  EXPECT_FALSE(SceneMgr::WillTransition());
  SceneMgr::SetNextMode(0);
  EXPECT_FALSE(SceneMgr::WillTransition());  // 0 does not count
  SceneMgr::SetNextMode(1);
  EXPECT_TRUE(SceneMgr::WillTransition());
  EXPECT_TRUE(SceneMgr::IsModeRequested(1));
  Frames();
  // No unload entries appear, because there was no object to leave; -1 is the previous mode.
  EXPECT_THAT(m_journal, ElementsAre("event preLoad -1 1", "start S1"));  // the later request won
  EXPECT_EQ(SceneMgr::GetMode(), 1);
  EXPECT_EQ(SceneMgr::GetScene(), m_scenes[1].get());
  EXPECT_TRUE(SceneMgr::IsTransitioning());
  SceneMgr::NotifySceneLoaded();
  EXPECT_FALSE(SceneMgr::IsTransitioning());
  EXPECT_TRUE(SceneMgr::IsSceneLoaded());
  EXPECT_EQ(m_journal.back(), "event loaded 1 S1");
  EXPECT_TRUE(m_log.Contains(LogLevel::Info, "Profile Scene Load 1: "));
  Frames(2);
  // In the entering frame the manager's Update looked for an object before S1 became current, so
  // that frame adds to lateUpdates alone.
  EXPECT_EQ(m_scenes[1]->updates, 2);
  EXPECT_EQ(m_scenes[1]->lateUpdates, 3);  // from the frame it started in
}

TEST_F(SceneMgrTest, SwitchesModesAfterTheUnloadDelayInGameTime) {
  Enter(0);
  Cache("kept", true);
  Cache("cleared", false);
  SceneMgr::SetNextMode(2);
  // With game time stopped the delay cannot run out, however many frames pass.
  engine::Time::setTimeScale(0);
  Frames();
  EXPECT_THAT(m_journal, ElementsAre("preUnload S0", "event preUnload 0 S0"));
  Frames(30);  // half a second of frames, no game time
  EXPECT_THAT(m_journal, ElementsAre("preUnload S0", "event preUnload 0 S0"));
  engine::Time::setTimeScale(1);
  // Thirty frames make half a second, so a frame is 1/60 s and 12 frames are 0.2 s, enough to pass
  // the 0.15 s delay.
  Frames(12);
  EXPECT_THAT(m_journal, ElementsAre("preUnload S0", "event preUnload 0 S0", "destroy S0",
                                     "event unloaded 0 S0", "event preLoad 0 2", "start S2"));
  // The cleanup of a switch spares persistent cache items and drops the others.
  EXPECT_TRUE(AssetCache::HasItem("x.bundle", "kept"));
  EXPECT_FALSE(AssetCache::HasItem("x.bundle", "cleared"));
  EXPECT_TRUE(m_log.Contains(LogLevel::Debug, "Scene start switch mode 2"));
  EXPECT_TRUE(m_log.Contains(LogLevel::Debug, "Scene finish switch mode 2"));
}

TEST_F(SceneMgrTest, RequestingTheCurrentModeDoesNothingAndAReloadDoesNotWait) {
  Enter(1);
  SceneMgr::SetNextMode(1);
  Frames();
  // Update discarded the request, since it named the mode already current.
  EXPECT_EQ(SceneMgr::GetNextMode(), -1);
  EXPECT_THAT(m_journal, IsEmpty());
  // A reload makes the previous and the new mode equal, so the whole sequence fits in one frame.
  SceneMgr::ReloadMode();
  EXPECT_TRUE(SceneMgr::WillTransition());
  Frames();
  EXPECT_THAT(m_journal, ElementsAre("preUnload S1", "event preUnload 1 S1", "destroy S1",
                                     "event unloaded 1 S1", "event preLoad 1 1", "start S1"));
  EXPECT_FALSE(SceneMgr::ShouldUseSceneUnloadDelays());
}

TEST_F(SceneMgrTest, ASecondRequestDuringTheDelayAbandonsTheFirstSwitch) {
  Enter(0);
  SceneMgr::SetNextMode(1);
  Frames();
  // The first switch has announced the unload and is waiting, so the mode is already 1 while S0 is
  // still the current object. The second switch starts over: S0 hears PreUnload again, and the
  // events now pair previous mode 1 with S0. S1 is never started.
  SceneMgr::SetNextMode(2);
  Frames(30);
  EXPECT_THAT(m_journal,
              ElementsAre("preUnload S0", "event preUnload 0 S0", "preUnload S0", "event preUnload 1 S0",
                          "destroy S0", "event unloaded 1 S0", "event preLoad 1 2", "start S2"));
  EXPECT_EQ(SceneMgr::GetMode(), 2);
  EXPECT_EQ(SceneMgr::GetPrevMode(), 1);
}

TEST_F(SceneMgrTest, ARequestWaitsUntilTheModeObjectHasFinishedUnloading) {
  Enter(0);
  m_scenes[0]->unloading = true;
  SceneMgr::SetNextMode(1);
  // A third of a second is longer than the unload delay, so it is the unloading object that holds
  // the request back. Mode, object and transition mark must all stay untouched meanwhile.
  Frames(20);
  EXPECT_THAT(m_journal, IsEmpty());
  EXPECT_EQ(SceneMgr::GetMode(), 0);
  EXPECT_EQ(SceneMgr::GetNextMode(), 1);
  EXPECT_EQ(SceneMgr::GetScene(), m_scenes[0].get());
  EXPECT_FALSE(SceneMgr::IsTransitioning());
  SceneMgr::SetNextMode(1);  // asked again, it is still a request, not the current mode
  Frames();
  EXPECT_TRUE(SceneMgr::IsModeRequested(1));

  m_scenes[0]->unloading = false;
  Frames(12);
  EXPECT_THAT(m_journal, ElementsAre("preUnload S0", "event preUnload 0 S0", "destroy S0",
                                     "event unloaded 0 S0", "event preLoad 0 1", "start S1"));
  EXPECT_EQ(SceneMgr::GetMode(), 1);
  EXPECT_EQ(SceneMgr::GetPrevMode(), 0);
}

TEST_F(SceneMgrTest, MinusOneWithdrawsAPendingRequest) {
  Enter(0);
  SceneMgr::SetNextMode(2);
  SceneMgr::SetNextMode(-1);
  EXPECT_EQ(SceneMgr::GetNextMode(), -1);
  EXPECT_FALSE(SceneMgr::WillTransition());
  // A reload is held in a flag besides the next mode, and the withdrawal has to clear both.
  SceneMgr::ReloadMode();
  SceneMgr::SetNextMode(-1);
  EXPECT_FALSE(SceneMgr::WillTransition());
  // Long enough for a switch to get past its delay, so the empty journal below shows that none
  // began.
  Frames(20);
  // A request that waits on an unloading object can be withdrawn too.
  m_scenes[0]->unloading = true;
  SceneMgr::SetNextMode(1);
  Frames();
  SceneMgr::SetNextMode(-1);
  m_scenes[0]->unloading = false;
  Frames(20);
  EXPECT_THAT(m_journal, IsEmpty());
  EXPECT_EQ(SceneMgr::GetMode(), 0);
  EXPECT_FALSE(m_log.Contains(LogLevel::Warning, "SceneMgr.SetNextMode()"));
}

TEST_F(SceneMgrTest, RefusesModesWithoutObjectAndGoesOnWithLaterOnes) {
  // One past the last index, so it is refused with a warning; the -2 that follows counts as a
  // withdrawal like any negative mode.
  SceneMgr::SetNextMode(3);
  SceneMgr::SetNextMode(-2);
  Frames();
  EXPECT_EQ(SceneMgr::GetMode(), -1);
  EXPECT_TRUE(m_log.Contains(LogLevel::Warning,
                             "SceneMgr.SetNextMode() - mode 3 has no mode object; 3 are registered"));
  SceneMgr::SetNextMode(2);
  Frames();
  EXPECT_EQ(SceneMgr::GetScene(), m_scenes[2].get());

  // A start that throws is logged; the new object stays current and the manager transitioning.
  SceneMgr::NotifySceneLoaded();
  m_scenes[0]->failOnStart = true;
  SceneMgr::SetNextMode(0);
  Frames(20);
  EXPECT_TRUE(m_log.Contains(LogLevel::Warning, "start of S0 failed"));
  EXPECT_EQ(SceneMgr::GetScene(), m_scenes[0].get());
  EXPECT_TRUE(SceneMgr::IsTransitioning());
  // S0 stayed current in spite of its failed start, so the manager can unload it and move on in
  // the usual way.
  SceneMgr::SetNextMode(1);
  Frames(20);
  EXPECT_EQ(SceneMgr::GetScene(), m_scenes[1].get());
}

TEST_F(SceneMgrTest, ClearsCachesByTheSeverityOfLowMemoryWarnings) {
  struct Case {
    std::string message;
    double secondsSinceLastClear;
    int severity;
    bool persistentCleared;
    bool othersCleared;
    bool unusedAssetsFreed;
  };
  // The seconds count from the forced clear in the loop. "20" is above 15 and empties everything.
  // The text "warning" is rated by time: 1 s lies between 0.5 and 2 and gives 10, 60 s gives 0,
  // and 130 s is past 120 and gives 10 again. "3" is taken as a number and is too low to free
  // anything. At 10 unused assets go while both cache items stay.
  const std::vector<Case> cases = {
      {"20", 0, 20, true, true, true},         {"warning", 1, 10, false, false, true},
      {"warning", 60, 0, false, false, false}, {"warning", 130, 10, false, false, true},
      {"3", 0, 3, false, false, false},
  };
  auto packed = engine::PackBundle({"held.bundle", {}, {{"unused.txt", {'u'}}, {"used.txt", {'h'}}}});
  ASSERT_TRUE(packed) << packed.error();
  const auto bundle = engine::AssetBundle::LoadFromMemory(packed.value().bytes).value();
  // Held for the whole test, so that every round can check that an asset in use survives the
  // freeing.
  const auto used = bundle->LoadAsset("used.txt").value();
  SceneMgr* manager = engine::GameObject::Find("Root")->GetComponent<SceneMgr>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message + " after " + std::to_string(c.secondsSinceLastClear) + " s");
    manager->LowMemoryWarning("20");  // a clear now, to measure from
    // Empties the caches so that each case starts with the same two items.
    AssetCache::ClearAllCaches(true);
    Cache("persistent", true);
    Cache("other", false);
    // The test keeps a weak reference, so it expires exactly when the manager frees unused assets.
    const std::weak_ptr<engine::Asset> unused =
        bundle->LoadAsset("unused.txt").value();  // held by its bundle
    m_log.Clear();
    clock.Advance(c.secondsSinceLastClear);
    manager->LowMemoryWarning(c.message);
    EXPECT_TRUE(
        m_log.Contains(LogLevel::Info, "receiving low memory warning " + std::to_string(c.severity) + " "))
        << m_log.Text();
    EXPECT_EQ(!AssetCache::HasItem("x.bundle", "persistent"), c.persistentCleared);
    EXPECT_EQ(!AssetCache::HasItem("x.bundle", "other"), c.othersCleared);
    EXPECT_EQ(unused.expired(), c.unusedAssetsFreed);
    EXPECT_TRUE(used->isLoaded());
    EXPECT_EQ(
        m_log.Contains(LogLevel::Warning, "Clearing Caches; this will force assets to be reloaded off disk"),
        c.severity > 5);
  }
}

TEST_F(SceneMgrTest, AResetDropsTheModeAndStillClearsTheCaches) {
  Cache("cleared", false);
  m_application->ResetImmediately();
  // Without a current mode the two events still fire, with -1 and no object.
  EXPECT_THAT(m_journal, ElementsAre("event preUnload -1 none", "event unloaded -1 none"));
  EXPECT_FALSE(AssetCache::HasItem("x.bundle", "cleared"));
  EXPECT_TRUE(m_log.Contains(LogLevel::Info, "\tSceneMgr.OnReset() completed"));

  Enter(1);
  SceneMgr::SetNextMode(2);
  Frames();  // the switch waits out its delay
  m_journal.clear();
  m_application->ResetImmediately();
  // The switch to 2 had already begun, yet the events report -1, because the reset clears the
  // modes before it unloads S1.
  EXPECT_THAT(m_journal,
              ElementsAre("preUnload S1", "event preUnload -1 S1", "destroy S1", "event unloaded -1 S1"));
  Frames(20);  // the abandoned switch does nothing more
  // Twenty frames go past the delay, so a switch that survived the reset would have added entries.
  EXPECT_EQ(m_journal.size(), 4u);
  EXPECT_EQ(SceneMgr::GetMode(), -1);
  EXPECT_EQ(SceneMgr::GetScene(), nullptr);
}

TEST_F(SceneMgrTest, KeepsEqualListenersOnceAndFiresOverACopy) {
  const UserData datum = std::make_shared<int>(1);
  int loaded = 0;
  const SceneLoadedCallback count =
      SceneLoadedCallback::Bind(&loaded, [&loaded](int, Scene*, const UserData&) { ++loaded; });
  // The pair registered twice is kept once, and the same callback without a datum counts as a
  // listener of its own. That makes two calls per load: 2 after the first and 4 after the second.
  SceneMgr::RegisterSceneLoadedEvent(count, datum);
  SceneMgr::RegisterSceneLoadedEvent(count, datum);
  SceneMgr::RegisterSceneLoadedEvent(count);
  // A listener that unregisters itself while the event runs.
  SceneLoadedCallback once;
  // Captured by reference, because the callback needs its own finished value to unregister itself.
  once = SceneLoadedCallback::Bind(&once, [&](int, Scene*, const UserData&) {
    m_journal.push_back("once");
    SceneMgr::UnregisterSceneLoadedEvent(once);
  });
  SceneMgr::RegisterSceneLoadedEvent(once);
  Enter(0);
  EXPECT_EQ(loaded, 2);
  // A second load shows that the self-removing listener is gone: its entry is missing from the
  // journal.
  SceneMgr::ReloadMode();
  Frames();
  m_journal.clear();
  SceneMgr::NotifySceneLoaded();
  EXPECT_THAT(m_journal, ElementsAre("event loaded 0 S0"));
  EXPECT_EQ(loaded, 4);
  EXPECT_TRUE(SceneMgr::UnregisterSceneLoadedEvent(count, datum));
  EXPECT_FALSE(SceneMgr::UnregisterSceneLoadedEvent(count, datum));
  EXPECT_FALSE(SceneMgr::UnregisterSceneLoadedEvent(count, std::make_shared<int>(1)));
}

TEST_F(SceneMgrTest, DestroysTheObjectsThatTheLastPredicateChoosesAtOnce) {
  const engine::WeakRef<engine::GameObject> doomed = engine::GameObject::Create("Doomed");
  engine::GameObject::Create("Spared");
  bool goneBeforeLoad = false;
  // Looks at the weak reference from within the pre-load event, which tells destruction during the
  // switch from destruction at the end of the frame.
  SceneMgr::RegisterScenePreLoadEvent(
      ScenePreLoadCallback::Bind(this, [&](int, int, const UserData&) { goneBeforeLoad = !doomed; }));
  const auto everything = ShouldDestroyPredicate::Bind(this, [](engine::GameObject*) { return true; });
  const auto onlyDoomed = ShouldDestroyPredicate::Bind(
      this, [](engine::GameObject* object) { return object->name() == "Doomed"; });
  // The order of these two matters: the last predicate decides, so only Doomed goes although the
  // first one would pick every object.
  SceneMgr::AddShouldDestroyOnModeSwitch(everything);
  SceneMgr::AddShouldDestroyOnModeSwitch(onlyDoomed);
  Enter(0);
  EXPECT_TRUE(goneBeforeLoad);
  Frames();
  EXPECT_NE(engine::GameObject::Find("Spared"), nullptr);
  EXPECT_NE(engine::GameObject::Find("Root"), nullptr);
  EXPECT_TRUE(SceneMgr::RemoveShouldDestroyOnModeSwitch(onlyDoomed));
  EXPECT_FALSE(SceneMgr::RemoveShouldDestroyOnModeSwitch(onlyDoomed));

  // The objects whose hooks run the switch (the manager's, the application's) go at the end of its frame.
  const engine::WeakRef<engine::GameObject> root = engine::GameObject::Find("Root");
  // With onlyDoomed removed, the predicate that picks everything is the last one left. The reload
  // has no delay, so a single step covers the switch and the end of its frame.
  SceneMgr::ReloadMode();
  loop.Step();
  EXPECT_FALSE(root);
  EXPECT_EQ(engine::GameObject::Find("Spared"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("App"), nullptr);
}

}  // namespace
}  // namespace Quillon

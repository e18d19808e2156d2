/*
 * Tests the frame from outside: probes append each hook they receive to a shared log, and the
 * tests compare it with the exact order expected. Around that they cover starting, enabling and
 * destroying in the middle of a frame, failures, scaled time, frame services, quitting and pacing.
 * The clock is a manual one, so waiting moves time on without sleeping.
 */
#include "engine/loop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/testing/probe.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::HookLog;
using ::testing::IsEmpty;
using testing::Probe;
using testing::ProbeLoopFixture;

class FrameRunnerTest : public ::testing::Test, public ProbeLoopFixture {
 protected:
  // Empties the log as it returns it, so each expectation covers only what happened since the one
  // before.
  HookLog TakeLog() { return std::exchange(log, {}); }
  void Frame() { loop.RunFrames(1, 0.1); }
};

TEST_F(FrameRunnerTest, HookOrderOverATree) {
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child", root->transform());
  GameObject* hidden = GameObject::Create("Hidden", root->transform());
  // Made inactive before its probe is attached, which holds back Awake until the object is
  // activated further down.
  hidden->SetActive(false);

  root->AddComponent<Probe>(log, "Root");
  Probe* childProbe = child->AddComponent<Probe>(log, "Child");
  hidden->AddComponent<Probe>(log, "Hidden");  // inactive: nothing yet
  EXPECT_THAT(TakeLog(), ElementsAre("Root.Awake", "Root.OnEnable", "Child.Awake", "Child.OnEnable"));

  Frame();
  EXPECT_THAT(TakeLog(), ElementsAre("Root.Start", "Child.Start", "Root.Update", "Child.Update",
                                     "Root.LateUpdate", "Child.LateUpdate"));

  // Added during Update: awake at once, started before its first update in the next frame.
  childProbe->On("Update", [&] {
    // The hook removes itself first; otherwise each later frame would attach another "Late".
    childProbe->On("Update", nullptr);
    child->AddComponent<Probe>(log, "Late");
  });
  Frame();
  EXPECT_THAT(TakeLog(), ElementsAre("Root.Update", "Child.Update", "Late.Awake", "Late.OnEnable",
                                     "Root.LateUpdate", "Child.LateUpdate"));
  Frame();
  // Late is started ahead of every Update of the frame, but it updates last because it was
  // attached last.
  EXPECT_THAT(TakeLog(), ElementsAre("Late.Start", "Root.Update", "Child.Update", "Late.Update",
                                     "Root.LateUpdate", "Child.LateUpdate", "Late.LateUpdate"));

  // Destroyed during Update: no further hooks this frame, destruction at the end of the frame.
  hidden->SetActive(true);
  EXPECT_THAT(TakeLog(), ElementsAre("Hidden.Awake", "Hidden.OnEnable"));
  // Destroys the object with both its probes. Child has already begun its Update, while Late's
  // turn is still to come and is dropped. Both are disabled before either gets OnDestroy.
  childProbe->On("Update", [&] { Object::Destroy(child); });
  Frame();
  EXPECT_THAT(TakeLog(), ElementsAre("Hidden.Start", "Root.Update", "Child.Update", "Hidden.Update",
                                     "Root.LateUpdate", "Hidden.LateUpdate", "Child.OnDisable",
                                     "Late.OnDisable", "Child.OnDestroy", "Late.OnDestroy"));
  // Root and Hidden are what is left.
  EXPECT_EQ(root->transform()->childCount(), 1);
  EXPECT_EQ(loop.world().objectCount(), 2u);
  EXPECT_THAT(failures, IsEmpty());
}

TEST_F(FrameRunnerTest, StartsFollowTheOrderOfAttachmentWhateverMadeThemStartable) {
  // Each probe sits on an object of its own and logs under that object's name.
  auto probe = [&](const char* name) { return GameObject::Create(name)->AddComponent<Probe>(log, name); };
  Probe* early = probe("E");
  early->setEnabled(false);
  Probe* a = probe("A");
  a->gameObject()->SetActive(false);
  Probe* b = probe("B");
  b->setEnabled(false);
  Probe* d = probe("D");
  d->setEnabled(false);
  // No probe can start in this frame: A's object is inactive and the other three are disabled. The
  // log of their setup is thrown away.
  Frame();
  TakeLog();

  b->setEnabled(true);  // startable before A, attached after it
  a->gameObject()->SetActive(true);
  a->On("Start", [&] {
    d->setEnabled(true);                             // further on: starts in this pass
    a->gameObject()->AddComponent<Probe>(log, "N");  // so does what a Start attaches
  });
  b->On("Start", [&] { early->setEnabled(true); });  // already passed: starts in the next frame
  Frame();
  // The pass goes by attachment: E, A, B, D, N. A's Start enables D and attaches N, both further
  // on, so they start after B. B's Start enables E, whose place has passed: it logs OnEnable at
  // once but gets neither Start nor Update in this frame.
  EXPECT_THAT(TakeLog(),
              ElementsAre("B.OnEnable", "A.OnEnable", "A.Start", "D.OnEnable", "N.Awake", "N.OnEnable",
                          "B.Start", "E.OnEnable", "D.Start", "N.Start", "A.Update", "B.Update", "D.Update",
                          "N.Update", "A.LateUpdate", "B.LateUpdate", "D.LateUpdate", "N.LateUpdate"));
  Frame();
  EXPECT_THAT(TakeLog(), ::testing::Contains("E.Start"));
  EXPECT_THAT(failures, IsEmpty());
}

TEST_F(FrameRunnerTest, DisabledAndInactiveAreSkipped) {
  GameObject* object = GameObject::Create("Object");
  Probe* probe = object->AddComponent<Probe>(log, "P");
  // Attaching already ran Awake and OnEnable, so disabling adds OnDisable, and the frame then
  // finds nothing to start.
  probe->setEnabled(false);
  Frame();
  EXPECT_THAT(TakeLog(), ElementsAre("P.Awake", "P.OnEnable", "P.OnDisable"));  // no Start while disabled

  probe->setEnabled(true);
  Frame();
  EXPECT_THAT(TakeLog(), ElementsAre("P.OnEnable", "P.Start", "P.Update", "P.LateUpdate"));

  object->SetActive(false);
  Frame();
  object->SetActive(true);
  // The frame run while the object was inactive logged nothing, and reactivating it calls OnEnable
  // alone.
  EXPECT_THAT(TakeLog(), ElementsAre("P.OnDisable", "P.OnEnable"));  // Start runs only once

  // An inactive parent deactivates the whole subtree.
  GameObject* parent = GameObject::Create("Parent");
  object->transform()->SetParent(parent->transform());
  parent->SetActive(false);
  // The object's own flag stays set; only its effective state follows the parent.
  EXPECT_TRUE(object->activeSelf());
  EXPECT_FALSE(object->activeInHierarchy());
  Frame();
  // No frame ran between the reactivation and the parent's deactivation, so there is no Update to
  // log.
  EXPECT_THAT(TakeLog(), ElementsAre("P.OnDisable"));
}

// Components with one of the two per-frame hooks, with one inherited, and with none, side by side: each
// hook reaches exactly the components that have it, in order of attachment, also after one with none
// starts, is switched off and on again between them.
class UpdateOnly : public Component {
 public:
  explicit UpdateOnly(HookLog& log) : m_log(log) {}

 protected:
  void Update() override { m_log.push_back(name() + ".Update"); }
  HookLog& m_log;
};
class InheritsUpdate final : public UpdateOnly {
 public:
  using UpdateOnly::UpdateOnly;
};
class LateOnly final : public Component {
 public:
  explicit LateOnly(HookLog& log) : m_log(log) {}

 protected:
  void LateUpdate() override { m_log.push_back(name() + ".LateUpdate"); }
  HookLog& m_log;
};
class NoFrameHooks final : public Component {};

TEST_F(FrameRunnerTest, PerFrameHooksReachTheComponentsThatHaveThem) {
  GameObject::Create("A")->AddComponent<UpdateOnly>(log);
  NoFrameHooks* none = GameObject::Create("N")->AddComponent<NoFrameHooks>();
  GameObject::Create("B")->AddComponent<LateOnly>(log);
  GameObject::Create("C")->AddComponent<InheritsUpdate>(log);
  // C comes before B although it was attached later, because the whole Update pass ends before
  // LateUpdate begins.
  const HookLog expected = {"A.Update", "C.Update", "B.LateUpdate"};
  Frame();
  EXPECT_EQ(TakeLog(), expected);
  none->setEnabled(false);
  Frame();
  none->setEnabled(true);
  none->gameObject()->SetActive(false);
  none->gameObject()->SetActive(true);
  // This is the log of the frame run while `none` was disabled; switching it back on adds no
  // entries, as it has no hooks that log.
  EXPECT_EQ(TakeLog(), expected);
  Frame();
  EXPECT_EQ(TakeLog(), expected);
  EXPECT_THAT(failures, IsEmpty());
}

TEST_F(FrameRunnerTest, ComponentDestroyedAloneAndImmediately) {
  GameObject* object = GameObject::Create("Object");
  Probe* first = object->AddComponent<Probe>(log, "First");
  object->AddComponent<Probe>(log, "Second");
  Frame();
  TakeLog();

  Object::Destroy(first);
  // The component can still be read here, since destruction waits for the end of the next frame.
  EXPECT_TRUE(first->destroyPending());
  Frame();
  // First is skipped by the Update passes as soon as it is marked, and its closing hooks run after
  // Second's LateUpdate.
  EXPECT_THAT(TakeLog(),
              ElementsAre("Second.Update", "Second.LateUpdate", "First.OnDisable", "First.OnDestroy"));
  // GetComponent gives the first match, which was First until it was removed.
  EXPECT_EQ(object->GetComponent<Probe>()->label(), "Second");

  WeakRef<GameObject> weak(object);
  // Runs the closing hooks inside the call, with no frame needed, and empties weak references to
  // the object.
  Object::DestroyImmediate(object);
  EXPECT_THAT(TakeLog(), ElementsAre("Second.OnDisable", "Second.OnDestroy"));
  EXPECT_FALSE(weak);
}

TEST_F(FrameRunnerTest, AFailingHookIsReportedAndTheFrameGoesOn) {
  GameObject* object = GameObject::Create("Object");
  // Attached before Good on the same object, so Good's Update shows that the exception did not cut
  // the pass short.
  object->AddComponent<Probe>(log, "Bad")->On("Update", [] { throw std::runtime_error("broken update"); });
  object->AddComponent<Probe>(log, "Good");
  Frame();
  EXPECT_THAT(failures, ElementsAre("broken update"));
  EXPECT_THAT(TakeLog(), ::testing::Contains("Good.Update"));
  EXPECT_EQ(loop.unhandledExceptionCount(), 1);
}

TEST_F(FrameRunnerTest, TimeFollowsTheClockAndTheScale) {
  struct Case {
    float scale;
    float delta;
    float scaledTimeAfterFourFrames;
  } cases[] = {{1, 0.25f, 1.0f}, {2, 0.5f, 2.0f}, {0, 0.0f, 0.0f}, {0.5f, 0.125f, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    // Its loop becomes the current one, so the static Time calls below read it; each case starts
    // again from frame 0 and time 0.
    ProbeLoopFixture fresh;
    Time::setTimeScale(c.scale);
    EXPECT_EQ(fresh.loop.RunFrames(4, 0.25), 4);
    EXPECT_EQ(Time::frameCount(), 4);
    EXPECT_FLOAT_EQ(Time::deltaTime(), c.delta);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Time::time(), c.scaledTimeAfterFourFrames);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.0f);  // the last frame began at 1 s
    // Moves the clock without running a frame, which sets the live reading apart from the values
    // taken when the frame began.
    fresh.clock.Advance(0.1);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 1.1f);  // read now, not at the frame's start
  }
}

TEST_F(FrameRunnerTest, FrameCountDuringTheFirstFrameIsZero) {
  std::vector<int> seen;
  GameObject::Create("Object")->AddComponent<Probe>(log, "P")->On(
      "Update", [&] { seen.push_back(Time::frameCount()); });
  loop.RunFrames(3, 0.1);
  // The count goes up between frames, so three frames show 0, 1 and 2.
  EXPECT_THAT(seen, ElementsAre(0, 1, 2));
}

TEST_F(FrameRunnerTest, FrameServicesRunFirstAndCanBeRemoved) {
  GameObject::Create("Object")->AddComponent<Probe>(log, "P");
  int service = loop.AddFrameService([&] { log.push_back("service"); });
  Frame();
  // Awake was logged when the probe was attached, before any frame ran. The order against Update
  // is therefore checked on the next frame, when Start is over as well.
  EXPECT_EQ(TakeLog().front(), "P.Awake");
  Frame();
  EXPECT_THAT(TakeLog(), ElementsAre("service", "P.Update", "P.LateUpdate"));
  loop.RemoveFrameService(service);
  Frame();
  EXPECT_THAT(TakeLog(), ElementsAre("P.Update", "P.LateUpdate"));
}

TEST_F(FrameRunnerTest, ServicesAddedOrRemovedByAServiceChangeTheNextFrame) {
  int second = 0;
  int third = 0;
  loop.AddFrameService([&] {
    log.push_back("first");
    // Acts only in the second frame, whose count is 1. `second` is captured by reference because
    // its id is assigned after this service is added.
    if (Time::frameCount() != 1) return;
    loop.RemoveFrameService(second);
    third = loop.AddFrameService([&] { log.push_back("third"); });
  });
  second = loop.AddFrameService([&] { log.push_back("second"); });
  Frame();
  Frame();
  // In the second frame the removed service still runs and the added one does not yet.
  EXPECT_THAT(TakeLog(), ElementsAre("first", "second", "first", "second"));
  Frame();
  EXPECT_THAT(TakeLog(), ElementsAre("first", "third"));
  loop.RemoveFrameService(third);
  Frame();
  EXPECT_THAT(TakeLog(), ElementsAre("first"));
}

TEST_F(FrameRunnerTest, QuitEndsTheFrameThenRaisesQuitOnce) {
  int quits = 0;
  loop.applicationQuit.Add(Callback<void()>::Bind(this, [&] { ++quits; }));
  GameObject::Create("Object")->AddComponent<Probe>(log, "P")->On("Update", [&] {
    if (Time::frameCount() == 2) loop.Quit();
  });
  // Count 2 belongs to the third frame, so three of the ten frames run.
  EXPECT_EQ(loop.RunFrames(10, 0.1), 3);
  EXPECT_EQ(TakeLog().back(), "P.LateUpdate");  // the frame that asked finished
  EXPECT_EQ(quits, 1);
  // Between frames a quit is raised at once, but it has been raised already, so the listener is
  // not called again.
  loop.Quit();
  EXPECT_EQ(quits, 1);
}

TEST_F(FrameRunnerTest, RunPacesToTheTargetFrameRate) {
  Time::setTargetFrameRate(20);
  EXPECT_EQ(loop.Run(5), 5);
  // Five frames have four waits between them: 4 * 0.05 s = 0.2 s.
  EXPECT_NEAR(clock.Now(), 0.2, 1e-9);  // the first frame starts at once, then one every 1/20 s
  // Run asks for the quit itself when it reaches its frame limit.
  EXPECT_TRUE(loop.quitRequested());
}

TEST_F(FrameRunnerTest, PauseAndFocusReachTheirListeners) {
  std::vector<std::string> seen;
  loop.applicationPause.Add(
      Callback<void(bool)>::Bind(this, [&](bool paused) { seen.push_back(paused ? "paused" : "resumed"); }));
  loop.applicationFocus.Add(Callback<void(bool)>::Bind(
      this, [&](bool focused) { seen.push_back(focused ? "focused" : "unfocused"); }));
  // No frame is run in this test, so the listeners must be called from within the Notify calls.
  loop.NotifyFocus(true);
  loop.NotifyPause(true);
  loop.NotifyPause(false);
  EXPECT_THAT(seen, ElementsAre("focused", "paused", "resumed"));
}

TEST_F(FrameRunnerTest, EndingTheLoopDestroysEverything) {
  // Declared outside the block because the probe still writes to it while the inner loop is being
  // destroyed.
  HookLog ended;
  {
    ManualClock otherClock;
    // Becomes the current loop, so the object created below belongs to its world and not to the
    // fixture's.
    Loop other(otherClock);
    GameObject* object = GameObject::Create("Object");
    object->AddComponent<Probe>(ended, "P");
    // Keeping an object across loads does not exempt it from the end of its loop.
    Object::DontDestroyOnLoad(object);
  }
  EXPECT_THAT(ended, ElementsAre("P.Awake", "P.OnEnable", "P.OnDisable", "P.OnDestroy"));
}

}  // namespace
}  // namespace engine

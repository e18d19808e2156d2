/*
 * Runs routines in a loop and checks in which frame and phase each wait ends, how nested routines
 * and exceptions behave, and what stops a routine. A test builds a coroutine from a lambda, starts
 * it, advances the loop and reads the log or a counter. Starting runs the first step at once, and
 * a routine started before frame 0 can already resume in frame 0. Results are written through
 * pointers to the test's locals, so routines that loop for ever are stopped before those locals
 * go.
 */
#include "engine/routine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/testing/probe.h"

// Routine lambdas cannot capture (the frame outlives the lambda object), so they take pointers to the test's
// locals as parameters named like those locals.
#pragma GCC diagnostic ignored "-Wshadow"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::HookLog;
using ::testing::IsEmpty;
using testing::Probe;
using testing::ProbeLoopFixture;

class RoutineTest : public ::testing::Test, public ProbeLoopFixture {
 public:
  RoutineTest() {
    owner = GameObject::Create("Owner")->AddComponent<Probe>(log, "P");
    // Drops what creating the component logged, so expected logs begin with the first frame.
    log.clear();
  }
  // A quarter second is exact in binary, so four frames add up to exactly 1 second and waits end
  // on predictable frames.
  void Frames(int count) { loop.RunFrames(count, 0.25); }
  HookLog TakeLog() { return std::exchange(log, {}); }
  void Mark(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::frameCount())); }

  Probe* owner;
};

// Sets a flag when the routine's frame is destroyed, which shows that its locals were released.
struct ReleaseFlag {
  bool* released;
  ~ReleaseFlag() { *released = true; }
};

TEST_F(RoutineTest, WaitsEndInTheirPhases) {
  auto routine = [](RoutineTest* test) -> Routine {
    test->Mark("first step");
    co_await NextFrame();
    test->Mark("next frame");
    co_await EndOfFrame();
    test->Mark("end of frame");
    // Awaited at the end of frame 1, this wait does not end in that same phase but in frame 2.
    co_await EndOfFrame();
    test->Mark("end of next frame");
  };
  owner->On("Update", [&] {
    if (Time::frameCount() == 0) owner->StartRoutine(routine(this));
  });
  Frames(3);
  EXPECT_THAT(TakeLog(), ElementsAre("P.Start", "P.Update", "first step@0", "P.LateUpdate",         // frame 0
                                     "P.Update", "next frame@1", "P.LateUpdate", "end of frame@1",  // frame 1
                                     "P.Update", "P.LateUpdate", "end of next frame@2"));           // frame 2
}

// Both waits last 1 second from time 0. At scale 1, frame 3 begins at 4 * 0.25 = 1 s. At scale 2 a
// frame adds 0.5 scaled seconds, so frame 1 reaches 1 s. At scale 0 scaled time stands still and
// the wait never ends. The real wait ignores the scale and ends in frame 3 throughout.
TEST_F(RoutineTest, TimedWaitsUnderTimeScales) {
  struct Case {
    float scale;
    int scaledFrame;  // -1: never
    int realFrame;
  } cases[] = {{1, 3, 3}, {2, 1, 3}, {0, -1, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    ProbeLoopFixture fresh;
    Probe* probe = GameObject::Create("Owner")->AddComponent<Probe>(fresh.log, "P");
    Time::setTimeScale(c.scale);
    int scaledFrame = -1, realFrame = -1;
    auto scaled = [](int* frame) -> Routine {
      co_await WaitSeconds(1.0f);
      *frame = Time::frameCount();
    };
    auto real = [](int* frame) -> Routine {
      co_await WaitRealSeconds(1.0f);
      *frame = Time::frameCount();
    };
    probe->StartRoutine(scaled(&scaledFrame));
    probe->StartRoutine(real(&realFrame));
    fresh.loop.RunFrames(20, 0.25);  // frame n begins at (n + 1) * 0.25 s
    EXPECT_EQ(scaledFrame, c.scaledFrame);
    EXPECT_EQ(realFrame, c.realFrame);
  }
}

TEST_F(RoutineTest, ConditionIsTestedOnceAFrameFromTheNextFrame) {
  int tests = 0;
  bool ready = false;
  auto routine = [](RoutineTest* test, int* tests, bool* ready) -> Routine {
    co_await WaitUntil([=] {
      ++*tests;
      return *ready;
    });
    test->Mark("ready");
    co_await WaitWhile([=] { return *ready; });
    test->Mark("not ready");
  };
  owner->StartRoutine(routine(this, &tests, &ready));
  // Awaiting the condition does not test it; the first test comes in frame 0.
  EXPECT_EQ(tests, 0);
  owner->On("Update", [&] {
    // Set in Update, before the conditions of the same frame are tested, so the wait ends in frame
    // 2. WaitWhile is first tested in frame 3, still true, and ends in frame 4.
    if (Time::frameCount() == 2) ready = true;
    if (Time::frameCount() == 4) ready = false;
  });
  Frames(5);
  EXPECT_EQ(tests, 3);  // frames 0, 1 and 2
  EXPECT_THAT(TakeLog(), ::testing::IsSupersetOf({"ready@2", "not ready@4"}));
}

TEST_F(RoutineTest, NestedRoutinesRunInsideTheirCaller) {
  auto child = [](RoutineTest* test) -> Routine {
    test->Mark("child begins");
    co_await NextFrame();
    co_await NextFrame();
    test->Mark("child ends");
  };
  auto failing = []() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("child failed");
  };
  // The routine reads the captured child and failing from this lambda object, the latter after
  // having been suspended, so parent must stay in scope until the routine ends.
  auto parent = [=](RoutineTest* test) -> Routine {
    co_await child(test);
    test->Mark("parent goes on");
    try {
      // The child's exception comes out of co_await in the caller, where it can be caught;
      // failures then stays empty.
      co_await failing();
    } catch (const std::runtime_error& e) {
      test->Mark(e.what());
    }
  };
  owner->StartRoutine(parent(this));
  Frames(4);
  // The child's two waits end in frames 0 and 1, and the parent goes on in frame 1 without losing
  // a frame. The failing child starts there and throws in frame 2.
  EXPECT_THAT(TakeLog(), ::testing::IsSupersetOf(
                             {"child begins@0", "child ends@1", "parent goes on@1", "child failed@2"}));
  EXPECT_THAT(failures, IsEmpty());
  EXPECT_EQ(loop.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, AFailingRoutineIsReportedAndEnds) {
  auto routine = []() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("routine failed");
  };
  RoutineHandle handle = owner->StartRoutine(routine());
  Frames(2);
  EXPECT_THAT(failures, ElementsAre("routine failed"));
  EXPECT_FALSE(loop.routines().IsRunning(handle));
}

TEST_F(RoutineTest, StoppingRoutines) {
  bool released = false;
  int steps = 0;
  auto counting = [](int* steps, bool* released) -> Routine {
    ReleaseFlag flag{released};
    for (;;) {
      ++*steps;
      co_await NextFrame();
    }
  };
  RoutineHandle handle = owner->StartRoutine(counting(&steps, &released));
  Frames(2);
  // One step on starting and one in each of the 2 frames.
  EXPECT_EQ(steps, 3);
  owner->StopRoutine(handle);
  EXPECT_TRUE(released);
  Frames(2);
  EXPECT_EQ(steps, 3);
  owner->StopRoutine(handle);  // already ended: nothing

  // A routine that stops itself finishes its step and does not resume.
  auto selfStopping = [](Probe* owner, int* steps) -> Routine {
    owner->StopAllRoutines();
    ++*steps;
    co_await NextFrame();
    ++*steps;
  };
  steps = 0;
  owner->StartRoutine(selfStopping(owner, &steps));
  Frames(2);
  EXPECT_EQ(steps, 1);

  // StopAll touches only the owner's routines.
  Probe* other = owner->gameObject()->AddComponent<Probe>(log, "Other");
  int mine = 0, theirs = 0;
  owner->StartRoutine(counting(&mine, &released));
  other->StartRoutine(counting(&theirs, &released));
  owner->StopAllRoutines();
  Frames(2);
  EXPECT_EQ(mine, 1);
  EXPECT_EQ(theirs, 3);
  // Its frame points at this test's locals: it goes before they do.
  other->StopAllRoutines();
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwner) {
  struct Case {
    const char* name;
    std::function<void(Probe*)> end;
    int stepsAfter;  // steps in the frame that ends the owner and the next
  } cases[] = {
      {"object destroyed", [](Probe* p) { Object::Destroy(p->gameObject()); }, 0},
      {"component destroyed", [](Probe* p) { Object::Destroy(p); }, 0},
      {"object deactivated", [](Probe* p) { p->gameObject()->SetActive(false); }, 0},
      {"component disabled: goes on", [](Probe* p) { p->setEnabled(false); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Probe* probe = GameObject::Create("Owner")->AddComponent<Probe>(log, "Q");
    bool released = false;
    int steps = 0;
    auto counting = [](int* steps, bool* released) -> Routine {
      ReleaseFlag flag{released};
      for (;;) {
        co_await NextFrame();
        ++*steps;
      }
    };
    RoutineHandle handle = probe->StartRoutine(counting(&steps, &released));
    Frames(1);
    steps = 0;
    // Ends the owner in Update, before the routine's turn in that frame, so 0 steps means that it
    // does not get even that turn.
    probe->On("Update", [&] { c.end(probe); });
    Frames(2);
    EXPECT_EQ(steps, c.stepsAfter);
    EXPECT_EQ(released, c.stepsAfter == 0);
    EXPECT_EQ(loop.routines().IsRunning(handle), c.stepsAfter != 0);
    // The disabled component's routine is still running here and points to locals of this
    // iteration. For the ended ones this does nothing.
    loop.routines().Stop(handle);
  }
}

TEST_F(RoutineTest, InactiveObjectsStartNothing) {
  owner->gameObject()->SetActive(false);
  bool ran = false;
  auto routine = [](bool* ran) -> Routine {
    *ran = true;
    co_return;
  };
  // Calling the lambda only creates the routine. Its body would begin in StartRoutine, which here
  // returns an empty handle and leaves ran false.
  EXPECT_FALSE(owner->StartRoutine(routine(&ran)));
  EXPECT_FALSE(ran);
}

TEST_F(RoutineTest, WaitingForAnotherRoutine) {
  auto slow = []() -> Routine { co_await WaitSeconds(0.5f); };
  auto waiter = [](RoutineTest* test, RoutineHandle other) -> Routine {
    co_await WaitFor(other);
    test->Mark("other ended");
  };
  RoutineHandle other = owner->StartRoutine(slow());
  owner->StartRoutine(waiter(this, other));
  Frames(3);
  // The 0.5 s wait ends in frame 1, which begins at 2 * 0.25 s, and the waiter resumes in that
  // same frame.
  EXPECT_THAT(TakeLog(), ::testing::Contains("other ended@1"));
}

TEST_F(RoutineTest, LoopRoutinesNeedNoOwner) {
  int steps = 0;
  auto routine = [](int* steps) -> Routine {
    for (int i = 0; i < 2; ++i) {
      ++*steps;
      co_await NextFrame();
    }
  };
  RoutineHandle handle = loop.routines().Start(nullptr, routine(&steps));
  Frames(3);
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(loop.routines().IsRunning(handle));
}

}  // namespace
}  // namespace engine

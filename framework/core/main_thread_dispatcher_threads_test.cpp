/*
 * Steps an engine loop by hand and checks in which frame queued actions, tasks, delays and
 * routines run. Worker threads queue or complete work, while the test's own thread plays the main
 * thread and moves frames forward. Where a worker is joined before the next step, the frame
 * numbers are exact; where work really runs in the background, StepUntil polls for it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/loop.h"
#include "engine/send_message.h"
#include "framework/core/log_capture.h"
#include "framework/core/main_thread_dispatcher.h"
#include "framework/core/task_completion_source.h"
#include "framework/testing/framework_fixture.h"

namespace Quillon {
namespace {

class DispatcherTest : public ::testing::Test, public FrameworkFixture {
 protected:
  // Base classes are constructed first, so the fixture's loop already exists when the dispatcher
  // object is made.
  DispatcherTest() { Dispatcher::Initialize(); }
  // Steps frames until the condition holds; the work it waits for runs on other threads.
  bool StepUntil(const std::function<bool()>& condition, int maxFrames = 2000) {
    // Sleeps a millisecond a frame to give the other threads time. The limit of 2000 frames turns
    // a condition that never comes true into a failed test after a few seconds, not a hang.
    for (int i = 0; i < maxFrames && !condition(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Frames(1, 0.1);
    }
    return condition();
  }
};

class InstanceSetUp : public engine::Component {
 public:
  void InitializeInstance() { ++calls; }
  int calls = 0;
};

TEST(DispatcherStartTest, SendsInitializeInstanceToTheObjectItMakesOrFinds) {
  engine::ManualClock clock;
  engine::Loop loop(clock);
  engine::MessageReceivers::Register<InstanceSetUp>("InitializeInstance", &InstanceSetUp::InitializeInstance);
  // The object exists before Initialize, which must adopt it and add its component there; the
  // shared gameObject below proves that.
  auto* setUp = engine::GameObject::Create("Dispatcher")->AddComponent<InstanceSetUp>();
  Dispatcher::Initialize();
  EXPECT_EQ(Dispatcher::instance().gameObject(), setUp->gameObject());
  EXPECT_EQ(setUp->calls, 1);
  Dispatcher::Initialize();  // once only
  EXPECT_EQ(setUp->calls, 1);
  // Registrations are not tied to this loop, so the handler is removed for the tests that follow.
  engine::MessageReceivers::Clear();
}

TEST_F(DispatcherTest, EachFrameRunsWhatWasQueuedBeforeIt) {
  int runs = 0;
  bool keepGoing = true;
  // Queues itself again while it runs. Three frames give three runs and leave a fourth queued;
  // with keepGoing then false, that one runs and queues nothing, so the total stops at 4.
  std::function<void()> requeue = [&] {
    ++runs;
    if (keepGoing) Dispatcher::ToMainThread(requeue);
  };
  Dispatcher::ToMainThread(requeue);

  Frames(3, 0.1);
  EXPECT_EQ(runs, 3);  // once per frame, never in a loop within one frame

  Dispatcher::ToMainThread({});  // an empty action is skipped
  keepGoing = false;
  Frames(3, 0.1);
  EXPECT_EQ(runs, 4);
}

// The failing action stands between two good ones, so the result 1, 3 shows that the pass went on
// after it. The failure is both logged and reported once.
TEST_F(DispatcherTest, AFailingActionIsLoggedAndTheOthersStillRun) {
  LogCapture log("System");
  std::vector<int> ran;
  Dispatcher::ToMainThread([&] { ran.push_back(1); });
  Dispatcher::ToMainThread([] { throw std::runtime_error("broken action"); });
  Dispatcher::ToMainThread([&] { ran.push_back(3); });

  loop.Step();

  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "broken action")) << log.Text();
  ASSERT_EQ(failures.size(), 1u);
}

TEST_F(DispatcherTest, WorkersHandResultsAndFailuresToTheMainThread) {
  const auto mainThread = std::this_thread::get_id();
  std::shared_ptr<Task<int>> answer;
  std::shared_ptr<Task<bool>> failing;
  std::thread worker([&] {
    answer = Dispatcher::instance().TaskToMainThread<int>([&] {
      EXPECT_EQ(std::this_thread::get_id(), mainThread);
      return 42;
    });
    failing = Task<>::RunInMainThread([] { throw std::runtime_error("main thread refused"); });
  });
  // The join makes both task pointers, assigned on the worker, readable here. No frame has run
  // yet, so the answer is still open.
  worker.join();
  EXPECT_FALSE(answer->isCompleted());

  loop.Step();

  EXPECT_EQ(answer->state(), TState::Successful);
  EXPECT_EQ(answer->Result(), 42);
  EXPECT_TRUE(failing->isFaulted());
  EXPECT_EQ(failing->exception()->ToString(), "main thread refused");
  EXPECT_TRUE(failures.empty());  // a task's failure is its own, not the frame's
}

TEST_F(DispatcherTest, ContinuationOnTheMainThreadAfterBackgroundWork) {
  const auto mainThread = std::this_thread::get_id();
  std::atomic<bool> release{false};
  auto work = Task<int>::Run([&] {
    while (!release) std::this_thread::yield();
    return 5;
  });
  int seen = 0;
  auto continued = work->ContinueInMainThreadWith([&](const std::shared_ptr<Task<int>>& task) {
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
    seen = task->Result();
  });
  // The work is held back by the flag, so these frames must pass without the continuation running.
  Frames(3, 0.1);
  EXPECT_EQ(seen, 0);

  release = true;
  ASSERT_TRUE(StepUntil([&] { return continued->isCompleted(); }));
  EXPECT_EQ(seen, 5);
  EXPECT_TRUE(continued->Result());

  // The work is already complete here. The continuation still runs through the queue, and its
  // exception faults the task it returned.
  auto refused = work->ContinueInMainThreadWith(
      [](const std::shared_ptr<Task<int>>&) { throw std::runtime_error("continuation refused"); });
  ASSERT_TRUE(StepUntil([&] { return refused->isCompleted(); }));
  EXPECT_EQ(refused->exception()->ToString(), "continuation refused");
}

TEST_F(DispatcherTest, DelayedActionWaitsGameTimeFromItsDispatch) {
  std::atomic<int> ranAtFrame{-1};
  std::thread([&] {
    Dispatcher::instance().ToMainThreadAfterDelay(2, [&] { ranAtFrame = engine::Time::frameCount(); });
  }).join();

  // Frames of 0.5 s: frame 0 dispatches and starts the wait, which ends at 2 s of game time (frame 4);
  // the action then waits for the next frame's dispatch.
  Frames(5, 0.5);
  EXPECT_EQ(ranAtFrame, -1);
  Frames(1, 0.5);
  EXPECT_EQ(ranAtFrame, 5);

  // Game time stands still at time scale 0.
  ranAtFrame = -1;
  engine::Time::setTimeScale(0);
  Dispatcher::instance().ToMainThreadAfterDelay(0.5, [&] { ranAtFrame = engine::Time::frameCount(); });
  // Ten frames would be 5 s at normal scale, well past the 0.5 s delay. The start of the wait is
  // dispatched, but the wait can't end.
  Frames(10, 0.5);
  EXPECT_EQ(ranAtFrame, -1);
  engine::Time::setTimeScale(1);
  Frames(3, 0.5);
  EXPECT_NE(ranAtFrame, -1);
}

TEST_F(DispatcherTest, RoutineWaitingOnATaskResumesTheFrameAfterItCompletes) {
  TaskCompletionSource<int> source;
  int resumedAtFrame = -1;
  // The routine reads its captures from this lambda object, so the lambda is kept in a variable
  // that outlives the wait.
  auto waiting = [&]() -> engine::Routine {
    co_await WaitForTask(source.Task());
    resumedAtFrame = engine::Time::frameCount();
  };
  Dispatcher::instance().LaunchCoroutine(waiting());
  Frames(3, 0.1);
  EXPECT_EQ(resumedAtFrame, -1);

  std::thread([&] { source.SetResult(1); }).join();
  // Between steps the frame count is already the number of the frame about to run, so equality
  // means that the routine resumed in the very next frame.
  const int completedBefore = engine::Time::frameCount();
  Frames(1, 0.1);
  EXPECT_EQ(resumedAtFrame, completedBefore);
}

TEST(DispatcherWithoutInitializeTest, InstanceRefusesUntilInitialized) {
  engine::ManualClock clock;
  // An earlier test may have initialised a dispatcher in this process, but it went with its own
  // loop, so the reference is empty again.
  engine::Loop loop(clock);  // a new world, where no dispatcher exists yet
  LogCapture log;
  try {
    Dispatcher::instance();
    FAIL() << "the dispatcher answered before Initialize";
  } catch (const std::logic_error& failure) {
    EXPECT_STREQ(failure.what(),
                 "You need to call Initialize on the Main thread before using the Dispatcher");
  }
  EXPECT_TRUE(log.Contains(LogLevel::Error, "You need to call Initialize"));

  Dispatcher::Initialize();
  Dispatcher::Initialize();  // once per world
  // Counts the components, as a second Initialize that added another would still leave instance()
  // working.
  EXPECT_EQ(engine::GameObject::Find("Dispatcher")->GetComponents<Dispatcher>().size(), 1u);
  EXPECT_NO_THROW(Dispatcher::instance());
}

}  // namespace
}  // namespace Quillon

/*
 * Exercises tasks with real threads: final states, promises, cooperative abort, completion sources
 * and continuations. Tests that need a fixed order complete a source on a helper thread and join
 * it, which guarantees that its completion actions have run too. Tests of races release several
 * threads from a latch or repeat a short race many times, then check results that hold for every
 * interleaving.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <stdexcept>
#include <thread>
#include <vector>

#include "framework/core/task.h"
#include "framework/core/task_completion_source.h"

namespace Quillon {
namespace {

using ::testing::HasSubstr;

// Every wait of these tests is bounded, so that a task that never ends fails its test instead of hanging it.
constexpr std::chrono::seconds kBound{10};

bool Ends(const std::shared_ptr<Task<>>& task) { return task->Wait(kBound); }

// The task must be Faulted, since its exception is dereferenced. For a promise the inner failure
// is itself an aggregate, which ExceptionText unwraps to the original message.
std::string InnerText(const std::shared_ptr<Task<>>& task, std::size_t index = 0) {
  return ExceptionText(task->exception()->InnerExceptions().at(index));
}

TEST(TaskTest, WorkRunsOnItsOwnThreadAndEndsInItsFinalState) {
  const auto caller = std::this_thread::get_id();
  std::atomic<bool> otherThread{false};
  auto succeeded = Task<>::Run([&] { otherThread = std::this_thread::get_id() != caller; });
  auto faulted = Task<>::Run([] { throw std::runtime_error("disk full"); });
  auto typed = Task<int>::Run([] { return 42; });

  ASSERT_TRUE(Ends(succeeded));
  ASSERT_TRUE(Ends(faulted));
  ASSERT_TRUE(Ends(typed));

  EXPECT_EQ(succeeded->state(), TState::Successful);
  EXPECT_TRUE(otherThread);
  EXPECT_EQ(succeeded->exception(), nullptr);
  EXPECT_TRUE(faulted->isFaulted());
  // With a single inner failure ToString gives that failure's own text, while what() stays the
  // fixed message.
  EXPECT_EQ(faulted->exception()->ToString(), "disk full");
  EXPECT_STREQ(faulted->exception()->what(), "Target invocation caused an exception, check InnerExceptions");
  EXPECT_EQ(typed->Result(), 42);
}

TEST(TaskTest, WhenAllFaultsOnceItsLastTaskFaults) {
  auto done = Task<int>::Run([] { return 1; });
  ASSERT_TRUE(Ends(done));
  TaskCompletionSource<int> later;

  auto all = Task<>::WhenAll({done, later.Task()});
  EXPECT_EQ(all->state(), TState::Running);  // evaluated at once for the finished task

  EXPECT_FALSE(all->Wait(std::chrono::milliseconds(1)));  // gives up

  // The join returns after SetError has run the promise's action, so the promise has been
  // evaluated by then.
  std::thread([&] { later.SetError(std::make_exception_ptr(std::runtime_error("lost"))); }).join();
  ASSERT_TRUE(Ends(all));

  EXPECT_EQ(all->state(), TState::Faulted);
  ASSERT_EQ(all->exception()->InnerExceptions().size(), 1u);
  EXPECT_EQ(InnerText(all), "lost");
}

TEST(TaskTest, WhenAnyIgnoresFaultsUntilATaskSucceedsThenReportsThem) {
  TaskCompletionSource<int> first;
  TaskCompletionSource<int> second;
  auto any = Task<>::WhenAny({first.Task(), second.Task()});

  std::thread([&] { first.SetError(std::make_exception_ptr(std::runtime_error("first failed"))); }).join();
  // The first task is Faulted and the second still Created: the promise was evaluated, as it left
  // Created, but nothing counts as done yet.
  EXPECT_EQ(any->state(), TState::Running);

  std::thread([&] { second.SetResult(2); }).join();
  ASSERT_TRUE(Ends(any));
  // The second task's success ends the promise, and the earlier fault decides how it ends.
  EXPECT_EQ(any->state(), TState::Faulted);
  EXPECT_EQ(InnerText(any), "first failed");
}

TEST(TaskTest, PromisesOfNoTasksAndOfMissingTasks) {
  // Compares pointers: both promises of no tasks are the one shared completed task.
  EXPECT_EQ(Task<>::WhenAll({}), Task<>::CompletedTask());
  EXPECT_EQ(Task<>::WhenAny({}), Task<>::CompletedTask());
  EXPECT_EQ(Task<>::CompletedTask()->state(), TState::Successful);

  TaskCompletionSource<int> pending;
  try {
    // The null comes second, so this also shows that the whole list is checked before the first
    // task is watched.
    Task<>::WhenAll({pending.Task(), nullptr});
    FAIL() << "a null task was accepted";
  } catch (const std::invalid_argument& failure) {
    EXPECT_STREQ(failure.what(), "A task cannot be null");
  }
  // Nothing was attached to the valid task before the refusal.
  pending.SetResult(1);
}

TEST(TaskTest, EveryTaskOfAPromiseCompletingOnItsOwnThread) {
  std::vector<std::shared_ptr<Task<>>> tasks;
  std::latch start(1);
  for (int i = 0; i < 16; ++i) {
    tasks.push_back(Task<>::Run([&start, i] {
      // Holds the work back until the promise watches all 16 tasks, so their completions then
      // compete to evaluate it from different threads.
      start.wait();
      if (i % 5 == 0) throw std::runtime_error("task " + std::to_string(i));
    }));
  }
  auto all = Task<>::WhenAll(tasks);
  start.count_down();
  ASSERT_TRUE(Ends(all));

  EXPECT_EQ(all->state(), TState::Faulted);
  EXPECT_EQ(all->exception()->InnerExceptions().size(), 4u);  // tasks 0, 5, 10 and 15
  for (const auto& task : tasks) EXPECT_TRUE(task->isCompleted());
}

TEST(TaskTest, AbortIsCooperative) {
  std::atomic<bool> started{false};
  // Returns normally after the request, whereas the next task leaves by throwing TaskAbortedError;
  // both ways must end as Aborted.
  auto polling = Task<>::Run([&] {
    started = true;
    while (!Task<>::AbortRequested()) std::this_thread::yield();
  });
  auto throwing = Task<>::Run([] {
    for (;;) {
      Task<>::ThrowIfAbortRequested();
      std::this_thread::yield();
    }
  });
  const auto deadline = std::chrono::steady_clock::now() + kBound;
  while (!started && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  // Only the first task is known to have started. The second is already Running, because RunAsync
  // sets that before creating the thread, so the promise forwards the abort to it as well.
  ASSERT_TRUE(started);

  auto any = Task<>::WhenAny({polling, throwing});
  any->AbortThread();  // aborts every running task of the promise
  ASSERT_TRUE(Ends(any));
  // The promise may end with the first aborted task, so both tasks are waited for separately.
  ASSERT_TRUE(Ends(polling));
  ASSERT_TRUE(Ends(throwing));

  EXPECT_TRUE(polling->isAborted());
  EXPECT_TRUE(throwing->isAborted());
  EXPECT_EQ(any->state(), TState::Successful);  // an aborted task counts as done without failure
  EXPECT_FALSE(Task<>::AbortRequested());       // outside any task's work
}

TEST(TaskTest, CompletionSourceCompletesOnceUnderContention) {
  TaskCompletionSource<int> source;
  std::atomic<int> winners{0};
  std::vector<std::thread> threads;
  std::latch start(1);
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&, i] {
      start.wait();
      // Odd threads offer a result and even ones an error, so successes and faults compete for the
      // single completion.
      if (i % 2 ? source.TrySetResult(i)
                : source.TrySetError(std::make_exception_ptr(std::runtime_error("e")))) {
        ++winners;
      }
    });
  }
  start.count_down();
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(winners, 1);
  EXPECT_TRUE(source.Task()->isCompleted());

  try {
    source.SetResult(5);
    FAIL() << "a completed task took a second result";
  } catch (const std::logic_error& failure) {
    // The message ends with the refused value, 5, whichever thread won.
    EXPECT_STREQ(failure.what(), "Set Result: TaskT_TransitionToFinal_AlreadyCompletd\n5");
  }
  EXPECT_THROW(source.SetError(std::make_exception_ptr(std::runtime_error("late"))), std::logic_error);
  try {
    source.SetIsRunning();
    FAIL() << "a completed task went back to Running";
  } catch (const std::logic_error& failure) {
    // The state before the arrow depends on the winner, Successful or Faulted, so only the text
    // around it is checked.
    EXPECT_THAT(failure.what(), HasSubstr("Invalid state transition; "));
    EXPECT_THAT(failure.what(), HasSubstr(" -> Running"));
  }
}

TEST(TaskTest, CompletionActionsAddedWhileTheTaskCompletesAreNeverLost) {
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    TaskCompletionSource<bool> source;
    std::atomic<int> ran{0};
    // Completes the source while this thread adds actions, so an action may be queued for the
    // completer or run here at once; the counter is atomic for that reason.
    std::thread completer([&] { source.SetResult(true); });
    for (int i = 0; i < 4; ++i)
      source.Task()->AddCompletionAction([&](const std::shared_ptr<Task<>>&) { ++ran; });
    completer.join();
    // After the join the queue has been drained, so all four actions must have run, on either
    // thread.
    EXPECT_EQ(ran, 4);
  }
}

TEST(TaskTest, ContinuationsRunAfterTheTaskOnAnotherThread) {
  TaskCompletionSource<int> source;
  std::atomic<int> seen{0};
  auto continuation =
      source.Task()->ContinueWith([&](const std::shared_ptr<Task<int>>& task) { seen = task->Result(); });
  // The source has no result yet, so the continuation's thread is still blocked in Wait.
  EXPECT_FALSE(continuation->isCompleted());

  source.SetResult(7);
  ASSERT_TRUE(Ends(continuation));
  EXPECT_EQ(seen, 7);
  EXPECT_EQ(continuation->state(), TState::Successful);

  // The source is already final, so the wait ends at once; the failure belongs to the
  // continuation's task and leaves the source Successful.
  auto failing = source.Task()->ContinueWith(
      [](const std::shared_ptr<Task<int>>&) { throw std::runtime_error("continuation failed"); });
  ASSERT_TRUE(Ends(failing));
  EXPECT_EQ(InnerText(failing), "continuation failed");
}

}  // namespace
}  // namespace Quillon
